/*
 * Writes the looks of the template library, the report and invoice designers, and their dialogs
 * and popups. add_designer_looks is the way in: it passes one sheet through the helpers in turn
 * and then appends the text of page_backdrop_rules, which fills a sheet of its own. Widgets are
 * found by object name, or by the dynamic property `look` where several share an appearance, so
 * these strings must match the ones set on the widgets; a mismatch fails silently. Where two rules
 * of equal weight reach the same widget the later one wins, which makes the order inside a helper
 * matter.
 */
#include "render/print_palette.h"
#include "ui/icon_loader.h"
#include "ui/style/designer_colours.h"
#include "ui/style/page_backdrop_rules.h"
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/style_sheet_images.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/color_tint.h"

namespace {

// The library's grid of template cards and the header above it.
void add_library_grid_looks(StyleSheetText& sheet, const Theme& t)
{
    // The line is drawn by filling the frame, so its thickness comes from the widget's size and
    // not from a border.
    sheet.add(QStringLiteral("QFrame#TemplateRule { background: %1; }").arg(t.border));
    sheet.add(QStringLiteral("QWidget#ReportTemplatesPage, QWidget#InvoiceSettingsPage { background: %1; }")
                  .arg(t.bg_main));
    sheet.add(
        QStringLiteral("QFrame#TemplatePageHeader, #TemplatePageTitle, #TemplatePageDescription, "
                       "#TemplateNewButton { background: transparent; }"));
    // Two object names make this heavier than the list above. They also tie the look to the
    // header: a title of the same name placed elsewhere gets neither the colour nor the size. The
    // size is in points, which follow the screen's logical DPI, unlike the px sizes used further
    // down.
    sheet.add(QStringLiteral("#TemplatePageHeader QLabel#TemplatePageTitle { color: %1; background: transparent; "
                             "font-size: 18pt; font-weight: bold; }")
                  .arg(t.text_primary));
    sheet.add(QStringLiteral("#TemplatePageHeader QLabel#TemplatePageDescription { color: %1; "
                             "background: transparent; font-size: 12pt; }")
                  .arg(t.text_secondary));
    // The second selector reaches scroll areas nested at any depth inside the grid. It matches
    // QScrollArea only, so other widgets in there keep whatever background they have.
    sheet.add(QStringLiteral("QScrollArea#TemplateCardGrid, #TemplateCardGrid QScrollArea { background: transparent; }"));
    sheet.add(QStringLiteral("QLabel#TemplateGridEmpty { color: %1; font-size: 13pt; }").arg(t.text_secondary));
}

// The bar over a template's designer: back, the name and save.
void add_designer_bar_looks(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QPushButton#TemplateBackButton { background: transparent; border: 1px solid %1; "
                             "border-radius: 6px; color: %2; padding: 0px 12px; }"
                             "QPushButton#TemplateBackButton:hover { background-color: %3; }")
                  .arg(t.border, t.text_primary, t.bg_hover));
    sheet.add(QStringLiteral("QLabel#TemplateNameCaption { color: %1; font-size: 10pt; "
                             "font-weight: 600; background: transparent; }")
                  .arg(t.text_secondary));
    // The focus rule replaces the border alone; padding, fill and text carry over from the first
    // rule. With the border at 2px, border and left padding together take 12px, against 11px at
    // rest.
    sheet.add(QStringLiteral("QLineEdit#TemplateNameInput { background: %1; border: 1px solid %2; "
                             "border-radius: 6px; padding: 0 10px; color: %3; font-size: 12px; }"
                             "QLineEdit#TemplateNameInput:focus { border: 2px solid %4; }")
                  .arg(t.input_bg, t.input_border, t.text_primary, t.primary));
    // Values go to the markers by number and not by where they stand in the text: %3, the text
    // colour, appears before %2, the hover fill. Reordering the arguments to match the reading
    // order would swap the two.
    sheet.add(QStringLiteral("QPushButton#TemplateSaveButton { background: %1; color: %3; "
                             "border: none; border-radius: 6px; font-size: 10pt; font-weight: 600; padding: 0 12px; }"
                             "QPushButton#TemplateSaveButton:hover { background: %2; }")
                  .arg(t.primary, color_tint(t.primary, 0xE6), ON_ACCENT));
}

// The dialog of a template's pictures and their sizes. The scroll's content, and what it holds
// without a look of its own, shows the dialog through.
void add_image_settings_looks(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QDialog#TemplateImageSettings { background-color: %1; border-radius: 12px; }"
                             "#TemplateImageSettings QLabel { background: transparent; border: none; }")
                  .arg(t.bg_surface));
    // The `*` selector has an object name and so outweighs rules that give only a class, such as a
    // background for QSpinBox in general. A widget inside the scroll that needs a fill must be
    // styled by its own object name, as the spin boxes below are; with a type beside the name it
    // wins wherever it stands.
    sheet.add(QStringLiteral("QScrollArea#TemplateImageScroll, #TemplateImageScroll * { background: transparent; }"));
    // Naming the dialog as well as the label lifts this above both the dialog's transparent QLabel
    // rule and the scroll's `*` rule, so the preview keeps its fill and border.
    sheet.add(QStringLiteral("#TemplateImageSettings QLabel#TemplateImagePreview { background: %1; "
                             "border: 1px solid %2; border-radius: 6px; color: %3; font-size: 10px; }")
                  .arg(t.bg_main, t.border, t.text_secondary));
    sheet.add(QStringLiteral("QLabel#TemplateImagePath { color: %1; font-size: 11px; }")
                  .arg(t.text_secondary));
    // Focus changes only the border's colour and keeps it 1px wide, so nothing inside the box
    // moves.
    sheet.add(QStringLiteral("QSpinBox#TemplateImageSpin { background: %1; border: 1px solid %2; border-radius: 4px; "
                             "padding: 0 4px; color: %3; font-size: 12px; }"
                             "QSpinBox#TemplateImageSpin:focus { border: 1px solid %4; }")
                  .arg(t.input_bg, t.input_border, t.text_primary, t.primary));
    // With `image: none` the checked state is shown by the fill alone, without a tick. A box that
    // is checked and hovered matches both of the last rules; the hover rule sets only
    // border-color, so the checked fill stays. control_border is not a member read from the theme
    // directly but looked up through theme_colors, since this helper is given just the Theme.
    sheet.add(QStringLiteral("QCheckBox#TemplateFieldBox { color: %1; font-size: 12px; spacing: 5px; "
                             "background: transparent; }"
                             "QCheckBox#TemplateFieldBox::indicator { width: 16px; height: 16px; border-radius: 3px; "
                             "border: 1.5px solid %2; background: %3; }"
                             "QCheckBox#TemplateFieldBox::indicator:checked { background: %4; border-color: %4; "
                             "image: none; }"
                             "QCheckBox#TemplateFieldBox::indicator:hover { border-color: %4; }")
                  .arg(t.text_primary, theme_colors(t).control_border, t.input_bg, t.primary));
    sheet.add(QStringLiteral("QLineEdit#InvoiceImagePath { background: %1; border: 1px solid %2; border-radius: 6px; "
                             "padding: 0 12px; color: %3; font-size: 13px; }"
                             "QLineEdit#InvoiceImagePath:focus { border: 2px solid %4; }")
                  .arg(t.input_bg, t.input_border, t.text_primary, t.primary));
    sheet.add(QStringLiteral("QSpinBox#InvoiceImageSpin { background: %1; border: 1px solid %2; border-radius: 6px; "
                             "padding: 0 10px; color: %3; font-size: 13px; }"
                             "QSpinBox#InvoiceImageSpin:focus { border: 2px solid %4; }"
                             "QSpinBox#InvoiceImageSpin::up-button, QSpinBox#InvoiceImageSpin::down-button "
                             "{ width: 20px; border: none; }")
                  .arg(t.input_bg, t.input_border, t.text_primary, t.primary));
}

// The preview dialogs of a template, and the scroll the invoice designer sits in.
void add_preview_looks(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QLabel#TemplatePreviewFailure { color: %1; font-size: 13px; }").arg(t.text_secondary));
    // One value serves both directions: %2 colours the vertical and the horizontal handle. The
    // bars are 8px thick and the handles' 4px radius is half of that, which gives round ends;
    // change the two together. The 30px minimum keeps a handle large enough to grab when the page
    // is long, and the zero-sized line controls remove the arrow buttons.
    sheet.add(QStringLiteral("QScrollArea#InvoiceDesignerScroll { background: %1; border: none; }"
                             "#InvoiceDesignerScroll QScrollBar:vertical { background: transparent; width: 8px; "
                             "margin: 0; }"
                             "#InvoiceDesignerScroll QScrollBar::handle:vertical { background: %2; "
                             "border-radius: 4px; min-height: 30px; }"
                             "#InvoiceDesignerScroll QScrollBar::add-line:vertical, "
                             "#InvoiceDesignerScroll QScrollBar::sub-line:vertical { height: 0; }"
                             "#InvoiceDesignerScroll QScrollBar:horizontal { background: transparent; height: 8px; "
                             "margin: 0; }"
                             "#InvoiceDesignerScroll QScrollBar::handle:horizontal { background: %2; "
                             "border-radius: 4px; min-width: 30px; }"
                             "#InvoiceDesignerScroll QScrollBar::add-line:horizontal, "
                             "#InvoiceDesignerScroll QScrollBar::sub-line:horizontal { width: 0; }")
                  .arg(t.bg_main, t.border));
}


// The same declarations under each of `selectors`, each with `state` appended.
QString each(const QStringList& selectors, const QString& state)
{
    // The state has to be added to each selector because in a comma list it binds only to the one
    // it is written on. With selectors `A` and `B` and the state `:hover` the result is `A:hover,
    // B:hover`; joining first would give `A, B:hover` and style A all the time. An empty state
    // returns the plain list. The list must not be empty, or the caller's declarations would
    // follow no selector.
    QStringList states;
    for (const QString& selector : selectors) states << selector + state;
    return states.join(QStringLiteral(", "));
}

// The designers' toolbar: its frame, captions, the sample and layout pickers, the toggles, the
// zoom group and the outlined and cloud buttons.
void add_designer_toolbar_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    // The order of declarations matters: `border: none` clears all four sides, and border-bottom
    // then brings one back. The other way round the line would be cleared as well.
    sheet.add(QStringLiteral("QFrame#TemplateToolbar { background: %1; border: none; border-bottom: 1px solid %2; }")
                  .arg(t.bg_surface, t.border));
    // Matches any label whose `look` property has this value. Qt evaluates property selectors when
    // a widget is polished, so code that changes `look` on a widget already shown must have it
    // polished again before the new rules apply.
    sheet.add(QStringLiteral("QLabel[look=\"designer-caption\"] { color: %1; font-size: 11px; font-weight: 600; "
                             "font-family: 'Segoe UI'; letter-spacing: 0.3px; text-transform: uppercase; }")
                  .arg(t.text_secondary));
    const QStringList inputs{QStringLiteral("QComboBox[look=\"designer-input\"]"),
                             QStringLiteral("QPushButton[look=\"designer-input\"]"),
                             QStringLiteral("QPushButton[look=\"designer-picker\"]")};
    // Despite the name, this is not the hover fill of the pickers, which is t.bg_hover. It goes to
    // the item view further down, for its selection and its hovered rows.
    const QString hover = t.primary + in.by_theme("18", "25");
    // %1, %2 and %3 are whole selector lists made by each(), and the colours start at %4. The one
    // arg call fills every marker in a single pass, so inserted text is not searched for markers
    // again. An input that is focused and hovered matches both state rules: the later one gives it
    // bg_hover as its fill, while the 1.5px width from the focus rule stays, because border-color
    // leaves the width alone.
    sheet.add(QStringLiteral("%1 { border: 1px solid %4; border-radius: 6px; padding: 4px 12px; background: %5; "
                             "color: %6; font-size: 12px; font-family: 'Segoe UI'; min-height: 20px; "
                             "max-height: 32px; }"
                             "%2 { border: 1.5px solid %7; background: %5; }"
                             "%3 { background: %8; border-color: %7; }")
                  .arg(each(inputs, QString()), each(inputs, QStringLiteral(":focus")),
                       each(inputs, QStringLiteral(":hover")), t.border, t.bg_main, t.text_primary, t.primary,
                       t.bg_hover));
    sheet.add(QStringLiteral("QComboBox[look=\"designer-input\"]::drop-down { subcontrol-origin: padding; "
                             "subcontrol-position: center right; border: none; width: 24px; background: transparent; }"
                             "QComboBox[look=\"designer-input\"]::down-arrow { image: url(%1); width: 14px; "
                             "height: 14px; margin-right: 4px; }")
                  .arg(get_svg_data_uri(QStringLiteral("chevron-down"), t.text_secondary)));
    // The property is looked for on the view itself and not on the combo box that opens it, so
    // both need `look` set. The selected text takes the same %2 as ordinary text, which leaves the
    // fill to mark the selection.
    sheet.add(QStringLiteral("QAbstractItemView[look=\"designer-input\"] { background-color: %1; color: %2; "
                             "selection-background-color: %3; selection-color: %2; outline: none; "
                             "border: 1px solid %4; border-radius: 6px; padding: 4px; }"
                             "QAbstractItemView[look=\"designer-input\"]::item { padding: 6px 12px; "
                             "min-height: 26px; border-radius: 4px; }"
                             "QAbstractItemView[look=\"designer-input\"]::item:hover, "
                             "QAbstractItemView[look=\"designer-input\"]::item:selected { background-color: %3; }")
                  .arg(t.bg_surface, t.text_primary, hover, t.border));
    // Must stay below the shared input rule, which weighs the same and sets `padding: 4px 12px`.
    // This changes the left side to 10px and the right to 20px and keeps the 4px above and below.
    // The zero width hides the arrow Qt draws on a button with a menu.
    sheet.add(QStringLiteral("QPushButton[look=\"designer-picker\"] { text-align: left; padding-left: 10px; "
                             "padding-right: 20px; }"
                             "QPushButton[look=\"designer-picker\"]::menu-indicator { width: 0px; }"));
    // The button and its menu share one `look` value, and the class name in front tells them
    // apart. The menu needs the property set on it too.
    sheet.add(QStringLiteral("QMenu[look=\"designer-picker\"] { background: %1; border: 1px solid %2; "
                             "border-radius: 6px; padding: 4px; }"
                             "QMenu[look=\"designer-picker\"]::item { padding: 6px 16px; color: %3; }"
                             "QMenu[look=\"designer-picker\"]::item:selected { background: %4; }"
                             "QMenu[look=\"designer-picker\"]::indicator { width: 16px; height: 16px; }")
                  .arg(t.bg_surface, t.border, t.text_primary, t.primary + QStringLiteral("20")));
    // A checked toggle under the pointer matches both state rules, and the checked one wins by
    // coming last, so an active toggle doesn't lose its mark while hovered.
    sheet.add(QStringLiteral("QPushButton[look=\"designer-toggle\"] { background: %1; border: 1px solid %2; "
                             "border-radius: 6px; padding: 4px 10px; color: %3; font-size: 12px; font-weight: 500; }"
                             "QPushButton[look=\"designer-toggle\"]:hover { background: %4; }"
                             "QPushButton[look=\"designer-toggle\"]:checked { background: %5; border: 1px solid %6; }")
                  .arg(t.bg_main, t.border, t.text_primary, t.primary + QStringLiteral("15"),
                       t.primary + QStringLiteral("20"), t.primary));
    sheet.add(QStringLiteral("QPushButton[look=\"designer-zoom\"] { background: %1; border: 1px solid %2; "
                             "border-radius: 4px; color: %3; }"
                             "QPushButton[look=\"designer-zoom\"]:hover { background: %4; }")
                  .arg(t.bg_main, t.border, t.text_primary, t.primary + QStringLiteral("15")));
    sheet.add(QStringLiteral("QLabel[look=\"designer-zoom\"] { color: %1; font-size: 11px; }").arg(t.text_secondary));
    sheet.add(QStringLiteral("QPushButton[look=\"designer-outline\"] { background: transparent; border: 1px solid %1; "
                             "border-radius: 6px; padding: 4px 10px; color: %2; font-size: 12px; font-weight: 600; }"
                             "QPushButton[look=\"designer-outline\"]:hover { background: %3; }")
                  .arg(t.border, t.text_primary, t.bg_main));
    // The fill and its hover shade are fixed colours from designer_colours.h, so this button
    // doesn't change with the theme. As with the save button, the text colour is %3 although it is
    // read before %2.
    sheet.add(QStringLiteral("QPushButton[look=\"designer-cloud\"] { background: %1; border: none; border-radius: 6px; "
                             "padding: 4px 12px; color: %3; font-size: 12px; font-weight: 600; }"
                             "QPushButton[look=\"designer-cloud\"]:hover { background: %2; }")
                  .arg(CLOUD_BUTTON, CLOUD_BUTTON_HOVER, ON_ACCENT));
}

// The strip of page-wide options under a designer's toolbar and the menus it opens.
void add_layout_bar_looks(StyleSheetText& sheet, const Theme& t)
{
    // The scroll bar is selected by its own property and not as a child of the area, so `look` has
    // to be set on the bar as well as on the scroll area. Otherwise it keeps the general scroll
    // bar look.
    sheet.add(QStringLiteral("QScrollArea[look=\"layout-bar\"] { background: %1; border-bottom: 1px solid %2; }"
                             "QScrollBar[look=\"layout-bar\"]:horizontal { height: 4px; background: transparent; }"
                             "QScrollBar[look=\"layout-bar\"]::handle:horizontal { background: %2; border-radius: 2px; }"
                             "QScrollBar[look=\"layout-bar\"]::add-line:horizontal, "
                             "QScrollBar[look=\"layout-bar\"]::sub-line:horizontal { width: 0; }")
                  .arg(t.bg_surface, t.border));
    sheet.add(QStringLiteral("QLabel[look=\"layout-bar-group\"] { color: %1; font-weight: 700; font-size: 11px; }")
                  .arg(t.text_primary));
    sheet.add(QStringLiteral("QLabel[look=\"layout-bar-caption\"] { color: %1; font-size: 11px; font-weight: 500; }")
                  .arg(t.text_secondary));
    sheet.add(QStringLiteral("QSpinBox[look=\"layout-bar\"] { background: %1; border: 1px solid %2; border-radius: 6px; "
                             "padding: 2px 4px; color: %3; font-size: 11px; min-height: 22px; }"
                             "QSpinBox[look=\"layout-bar\"]:focus { border-color: %4; }")
                  .arg(t.bg_main, t.border, t.text_primary, t.primary));
    sheet.add(QStringLiteral("QComboBox[look=\"layout-bar\"] { background: %1; border: 1px solid %2; border-radius: 6px; "
                             "padding: 2px 6px; color: %3; font-size: 11px; min-height: 22px; }"
                             "QComboBox[look=\"layout-bar\"]:focus { border-color: %4; }"
                             "QComboBox[look=\"layout-bar\"]::drop-down { subcontrol-origin: padding; "
                             "subcontrol-position: center right; width: 20px; border: none; }"
                             "QComboBox[look=\"layout-bar\"]::down-arrow { image: url(%5); width: 12px; height: 12px; "
                             "margin-right: 2px; }")
                  .arg(t.bg_main, t.border, t.text_primary, t.primary,
                       get_svg_data_uri(QStringLiteral("chevron-down"), t.text_secondary)));
    sheet.add(QStringLiteral("QPushButton[look=\"layout-bar\"] { background: %1; border: 1px solid %2; "
                             "border-radius: 6px; padding: 2px 8px; color: %3; font-size: 11px; text-align: left; "
                             "min-height: 22px; }"
                             "QPushButton[look=\"layout-bar\"]:hover { background: %4; }"
                             "QPushButton[look=\"layout-bar\"]::menu-indicator { width: 0px; }")
                  .arg(t.bg_main, t.border, t.text_primary, t.primary + QStringLiteral("15")));
    sheet.add(QStringLiteral("QFrame[look=\"layout-bar-rule\"] { color: %1; }").arg(t.border));
    // The disabled rule comes last and sets only the text colour. A disabled entry that is also
    // selected therefore keeps the selection fill but shows its text in text_secondary.
    sheet.add(QStringLiteral("QMenu[look=\"layout-bar\"] { background: %1; border: 1px solid %2; border-radius: 6px; "
                             "padding: 4px; }"
                             "QMenu[look=\"layout-bar\"]::item { padding: 6px 16px; color: %3; font-size: 12px; }"
                             "QMenu[look=\"layout-bar\"]::item:selected { background: %4; }"
                             "QMenu[look=\"layout-bar\"]::item:disabled { color: %5; }"
                             "QMenu[look=\"layout-bar\"]::indicator { width: 16px; height: 16px; }")
                  .arg(t.bg_surface, t.border, t.text_primary, t.primary + QStringLiteral("20"), t.text_secondary));
}


// The notes editor popup: its frame, title, tool row and its buttons, the size box, the editing
// area that shows the printed page's colours, and Cancel and Apply.
void add_notes_editor_looks(StyleSheetText& sheet, const Theme& t)
{
    // The type selector is compared with the class name in Qt's meta-object, so it holds only
    // while the class is called NotesEditorDialog and declares Q_OBJECT. Renaming the class would
    // drop the frame without any error. The same goes for the custom widget classes named in
    // page_backdrop_rules.
    sheet.add(QStringLiteral("NotesEditorDialog#NotesEditor { background: %1; border: 2px solid %2; "
                             "border-radius: 10px; }")
                  .arg(t.bg_surface, t.primary));
    sheet.add(QStringLiteral("QLabel#NotesEditorTitle { font-size: 13px; font-weight: 700; color: %1; }")
                  .arg(t.text_primary));
    // The tool row's frame rule reached every frame in it: its dividers carry the same box.
    sheet.add(QStringLiteral("QFrame#NotesEditorTools, QFrame[look=\"notes-rule\"] { background: %1; "
                             "border: 1px solid %2; border-radius: 6px; }"
                             "QFrame[look=\"notes-rule\"] { color: %2; }")
                  .arg(t.bg_main, t.border));
    // The resting border is transparent but still 1px wide, which reserves its room: hover and
    // checked only recolour it, and the buttons don't shift. The checked rule follows the hover
    // rule, so a button that is both shows the checked fill and the full primary border. Bold text
    // can widen a checked button beyond the 28px minimum.
    sheet.add(QStringLiteral("QPushButton[look=\"notes-tool\"] { background: transparent; border: 1px solid transparent; "
                             "border-radius: 4px; padding: 2px 6px; font-size: 13px; color: %1; min-width: 28px; "
                             "min-height: 26px; }"
                             "QPushButton[look=\"notes-tool\"]:hover { background: %2; border-color: %3; }"
                             "QPushButton[look=\"notes-tool\"]:checked { background: %4; border-color: %5; "
                             "font-weight: 700; }")
                  .arg(t.text_primary, color_tint(t.primary, 0x20), color_tint(t.primary, 0x40),
                       color_tint(t.primary, 0x30), t.primary));
    sheet.add(QStringLiteral("QLabel#NotesEditorSizeCaption { color: %1; font-size: 10px; background: transparent; "
                             "border: none; }")
                  .arg(t.text_secondary));
    // Its own border leaves the arrows undrawn; the small box names the program's caret icons.
    sheet.add(QStringLiteral("QSpinBox#NotesEditorSize { background: %1; border: 1px solid %2; border-radius: 3px; "
                             "padding: 1px 2px; padding-right: 14px; color: %3; font-size: 10px; }"
                             "QSpinBox#NotesEditorSize::up-button, QSpinBox#NotesEditorSize::down-button { "
                             "subcontrol-origin: border; width: 13px; border: none; border-left: 1px solid %2; "
                             "background: transparent; }"
                             "QSpinBox#NotesEditorSize::up-button { subcontrol-position: top right; }"
                             "QSpinBox#NotesEditorSize::down-button { subcontrol-position: bottom right; }"
                             "QSpinBox#NotesEditorSize::up-arrow { image: url(\"%4\"); width: 9px; height: 9px; }"
                             "QSpinBox#NotesEditorSize::down-arrow { image: url(\"%5\"); width: 9px; height: 9px; }")
                  .arg(t.bg_surface, t.border, t.text_primary,
                       style_sheet_icon_file(QStringLiteral("caret-up"), t.text_secondary),
                       style_sheet_icon_file(QStringLiteral("caret-down"), t.text_secondary)));
    // The page prints dark text on white in every theme; the editing area shows it so.
    sheet.add(QStringLiteral("QTextEdit#NotesEditorText { background: %2; border: 1px solid %1; border-radius: 6px; "
                             "padding: 8px; font-size: 11px; color: %3; }")
                  .arg(t.border, PRINTED_PAPER, PRINTED_INK));
    sheet.add(QStringLiteral("QPushButton#NotesEditorCancel { background: %1; border: 1px solid %2; "
                             "border-radius: 6px; color: %3; font-size: 11px; }"
                             "QPushButton#NotesEditorCancel:hover { background: %4; }")
                  .arg(t.bg_main, t.border, t.text_primary, color_tint(t.primary, 0x15)));
    // Selected by property, while Cancel goes by object name, so other buttons can take this look
    // by setting the same value. Hover switches to t.secondary, not to a tint of the primary
    // colour.
    sheet.add(QStringLiteral("QPushButton[look=\"notes-apply\"] { background: %1; border: none; border-radius: 6px; "
                             "color: %3; font-weight: 600; font-size: 11px; }"
                             "QPushButton[look=\"notes-apply\"]:hover { background: %2; }")
                  .arg(t.primary, t.secondary, ON_ACCENT));
}


}  // namespace

void add_designer_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    add_library_grid_looks(sheet, in.theme);
    add_designer_bar_looks(sheet, in.theme);
    add_image_settings_looks(sheet, in.theme);
    add_preview_looks(sheet, in.theme);
    // This helper gets the whole of `in` because it also picks a value by theme; the others need
    // only the colours.
    add_designer_toolbar_looks(sheet, in);
    add_layout_bar_looks(sheet, in.theme);
    add_notes_editor_looks(sheet, in.theme);
    // Added last, as one finished block of text, so on a tie its rules win over those of the
    // helpers above.
    sheet.add(page_backdrop_rules(in.theme));
}

// Stands outside the unnamed namespace and returns plain text, so the rules around the page can be
// used without the rest of the designers' looks. It depends only on `t` and constants, and each
// call builds the text anew.
QString page_backdrop_rules(const Theme& t)
{
    StyleSheetText sheet;
    // The backdrop is a constant and not one of the theme's colours, so the area around the page
    // does not follow `t`; in the rules here only the lines along the top edge do.
    sheet.add(QStringLiteral("QWidget#InvoicePageArea, PageShadowColumn#DesignerPageColumn { background: %1; }")
                  .arg(PREVIEW_BACKDROP));
    sheet.add(QStringLiteral("QScrollArea#DesignerPageScroll { background: %1; border: none; }"
                             "QScrollArea#InvoicePageScroll { background: %1; border: none; border-top: 1px solid %2; }")
                  .arg(PREVIEW_BACKDROP, t.border));
    // The names sit on the scroll bar itself, and the :vertical and :horizontal states let one
    // object name serve both directions. Track thickness and handle radius, 10px and 5px, belong
    // together as in the invoice designer's bars.
    sheet.add(QStringLiteral("QScrollBar#DesignerPageBar:vertical { background: transparent; width: 10px; margin: 0; }"
                             "QScrollBar#DesignerPageBar::handle:vertical { background: %1; border-radius: 5px; "
                             "min-height: 30px; }"
                             "QScrollBar#DesignerPageBar::handle:vertical:hover { background: %2; }"
                             "QScrollBar#DesignerPageBar::add-line:vertical, "
                             "QScrollBar#DesignerPageBar::sub-line:vertical { height: 0; }"
                             "QScrollBar#DesignerPageBar:horizontal { background: transparent; height: 10px; margin: 0; }"
                             "QScrollBar#DesignerPageBar::handle:horizontal { background: %1; border-radius: 5px; "
                             "min-width: 30px; }"
                             "QScrollBar#DesignerPageBar::handle:horizontal:hover { background: %2; }"
                             "QScrollBar#DesignerPageBar::add-line:horizontal, "
                             "QScrollBar#DesignerPageBar::sub-line:horizontal { width: 0; }")
                  .arg(PAGE_SCROLL_HANDLE, PAGE_SCROLL_HANDLE_HOVER));
    // The top line has to be declared after `border: none`, which would otherwise erase it.
    sheet.add(QStringLiteral("PaginatedPreviewWidget#ReportDesignerPreview { border: none; border-top: 1px solid %1; }")
                  .arg(t.border));
    return sheet.text();
}

