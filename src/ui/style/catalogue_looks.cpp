/*
 * Writes the style rules of the test catalogue's forms: titles and labels, design tabs, parameter
 * groups, combos, section editors and the culture preview. add_catalogue_looks writes the form's
 * own rules and then calls a helper for each family of controls, all of them adding to the same
 * sheet. Most selectors pair a widget type with a "look" value and name no container, so a widget
 * that carries the value takes the look wherever the sheet reaches. Base rules come before their
 * variants and states, because the later of two equally heavy rules wins.
 */
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/color_tint.h"

#include <QStringList>

#include <utility>

namespace {

// A dashed add button of the reference-range page in `color`, tinted by `hover` under the pointer.
void add_dashed_button(StyleSheetText& sheet, const char* look, const QString& color, const QString& hover)
{
    // Type and look weigh as much as QPushButton:focus, whose general rule removes the border. If
    // both stand in one sheet, the later one decides whether a focused button keeps its dashes.
    const QString selector = QStringLiteral("QPushButton[look=\"%1\"]").arg(QLatin1String(look));
    sheet.add(QStringLiteral("%1 { background: transparent; color: %2; border: 2px dashed %2; border-radius: 6px; "
                             "font-weight: 500; padding: 0 16px; }")
                  .arg(selector, color));
    // Sets the ground alone, so the dashed border and the text colour stay as they are under the
    // pointer.
    sheet.add(QStringLiteral("%1:hover { background: %2; }").arg(selector, hover));
}

// A row's or group's remove button: an outline in the remove colour, shaded under the pointer.
void add_remove_button(StyleSheetText& sheet, const char* look, const char* radius, const ThemeColors& d)
{
    // The radius arrives as text with its unit, "5px" for a parameter and "4px" for a group, and
    // is put into the rule unchanged.
    const QString selector = QStringLiteral("QPushButton[look=\"%1\"]").arg(QLatin1String(look));
    sheet.add(QStringLiteral("%1 { background: transparent; border: 1px solid %2; border-radius: %3; }")
                  .arg(selector, d.catalogue_remove, QLatin1String(radius)));
    sheet.add(QStringLiteral("%1:hover { background: %2; }").arg(selector, d.catalogue_remove_hover));
}

// A column caption of the test designs' section editors.
void add_section_caption_look(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QLabel[look=\"section_caption\"] { color: %1; font-size: 11px; font-weight: 600; "
                             "text-transform: uppercase; letter-spacing: 0.5px; }")
                  .arg(t.text_secondary));
}

// The catalogue forms' 42 px combo: input colours, a primary border on hover, a tinted pop-up
// highlight. Its variants add their own rules after these.
void add_form_combo_looks(StyleSheetText& sheet, const Theme& t)
{
    const QStringList looks{QStringLiteral("form_combo"), QStringLiteral("form_combo_tall_rows"),
                            QStringLiteral("form_combo_dashed")};
    // Builds one selector per look with `tail` behind each: ":hover" gives
    // QComboBox[look="form_combo"]:hover and the same for the other two. Added once after the
    // join, the tail would reach the last look alone. A tail for something inside the combo starts
    // with a space, which makes it a descendant.
    const auto each = [&looks](const QString& tail) {
        QStringList selectors;
        for (const QString& look : looks) selectors << QStringLiteral("QComboBox[look=\"%1\"]%2").arg(look, tail);
        return selectors.join(QStringLiteral(", "));
    };
    // Style sheets read eight hex digits as #AARRGGBB, so the tint is written as rgba().
    const QString highlight = color_tint(t.primary, t.name == QStringLiteral("light") ? 0x18 : 0x25);
    // The right padding is set after the shorthand, which would otherwise reset it to 12 px; the
    // 32 px hold the drop-down button, 28 px wide with 4 px of padding.
    sheet.add(QStringLiteral("%1 { background-color: %2; border: 1px solid %3; border-radius: 6px; padding: 10px 12px; "
                             "padding-right: 32px; color: %4; font-size: 14px; }")
                  .arg(each({}), t.input_bg, t.border, t.text_primary));
    sheet.add(QStringLiteral("%1 { border-color: %2; }").arg(each(QStringLiteral(":hover")), t.primary));
    sheet.add(QStringLiteral("%1 { subcontrol-origin: padding; subcontrol-position: center right; border: none; "
                             "width: 28px; padding-right: 4px; }")
                  .arg(each(QStringLiteral("::drop-down"))));
    sheet.add(QStringLiteral("%1 { width: 16px; height: 16px; margin-right: 6px; }")
                  .arg(each(QStringLiteral("::down-arrow"))));
    sheet.add(QStringLiteral("%1 { background-color: %2; border: 1px solid %3; border-radius: 4px; padding: 4px; "
                             "color: %4; selection-background-color: %5; outline: none; }")
                  .arg(each(QStringLiteral(" QAbstractItemView")), t.bg_surface, t.border, t.text_primary, highlight));
    sheet.add(QStringLiteral("%1 { padding: 8px 12px; min-height: 28px; border-radius: 4px; }")
                  .arg(each(QStringLiteral(" QAbstractItemView::item"))));
    // Hovered and selected rows share one tint, so moving through the list with keys or pointer
    // looks the same.
    sheet.add(QStringLiteral("%1, %2 { background-color: %3; }")
                  .arg(each(QStringLiteral(" QAbstractItemView::item:hover")),
                       each(QStringLiteral(" QAbstractItemView::item:selected")), highlight));
    // The collection centres' list: its rows a little taller than the other lists'.
    sheet.add(QStringLiteral("QComboBox[look=\"form_combo_tall_rows\"] QAbstractItemView { font-size: 13px; }"));
    // Weighs the same as the shared item rule, so it has to stay below it: the later 32 px replace
    // the 28 px. The dashed border further down relies on the same order.
    sheet.add(QStringLiteral("QComboBox[look=\"form_combo_tall_rows\"] QAbstractItemView::item { min-height: 32px; }"));
    // The template chooser, dashed as a suggestion rather than a field.
    sheet.add(QStringLiteral("QComboBox[look=\"form_combo_dashed\"] { border: 2px dashed %1; }").arg(t.primary));
}

// The section editors' switches and options: the check boxes that choose columns and result
// families (their indicator `indicator_px` wide), the yes/no choices and the dilutions.
void add_section_option_looks(StyleSheetText& sheet, const Theme& t, const ThemeColors& d)
{
    // Adds three rules for one look: the text, the box and the checked box. Its two uses differ by
    // the size of the indicator alone.
    const auto check = [&](const char* look, int indicator_px) {
        const QString box = QStringLiteral("QCheckBox[look=\"%1\"]").arg(QLatin1String(look));
        sheet.add(QStringLiteral("%1 { font-size: 12px; color: %2; spacing: 6px; }").arg(box, t.text_primary));
        // %2 stands twice, for width and height, and one arg call fills both, which keeps the
        // indicator square. The last call then fills the two markers left, border and ground.
        sheet.add(QStringLiteral("%1::indicator { width: %2px; height: %2px; border: 1px solid %3; border-radius: 4px; "
                                 "background: %4; }")
                      .arg(box)
                      .arg(indicator_px)
                      .arg(d.control_border, t.input_bg));
        // A checked box is shown by its primary fill; the border and size from the rule above
        // remain.
        sheet.add(QStringLiteral("%1::indicator:checked { background: %2; }").arg(box, t.primary));
    };
    check("section_switch", 16);
    check("section_option_check", 15);
    // One look value serves two widget types, so both have to be named here.
    sheet.add(QStringLiteral("QRadioButton[look=\"section_option\"], QCheckBox[look=\"section_option\"] "
                             "{ font-size: 12px; color: %1; }")
                  .arg(t.text_primary));
    sheet.add(QStringLiteral("QCheckBox[look=\"section_dilution\"] { font-size: 12px; color: %1; font-weight: 500; }")
                  .arg(t.text_primary));
    sheet.add(QStringLiteral("QLabel[look=\"titration_antigen\"] { font-size: 11px; font-weight: 700; color: %1; "
                             "text-transform: uppercase; letter-spacing: 0.5px; }")
                  .arg(t.text_secondary));
}

// The culture design's preview of the parameters it will make.
void add_culture_preview_looks(StyleSheetText& sheet, const Theme& t, const ThemeColors& d)
{
    // Pairs a look with its finished declarations: the colour is already filled in, and the loop
    // below only wraps a selector around it. Each look stands once, so the order of the rows has
    // no effect. The antibiotics' group heading and the total take colours of their own from
    // ThemeColors, the other rows the theme's text colours.
    const std::pair<const char*, QString> looks[] = {
        {"culture_preview_title",
         QStringLiteral("color: %1; font-size: 12px; font-weight: 600; margin-top: 4px;").arg(t.text_secondary)},
        {"culture_preview_empty",
         QStringLiteral("color: %1; font-size: 11px; font-style: italic; padding: 6px 0;").arg(t.text_secondary)},
        {"culture_preview_head",
         QStringLiteral("font-size: 10px; font-weight: 600; color: %1; text-transform: uppercase;").arg(t.text_secondary)},
        {"culture_preview_name", QStringLiteral("font-size: 12px; color: %1; font-weight: 500;").arg(t.text_primary)},
        {"culture_preview_default", QStringLiteral("font-size: 12px; color: %1;").arg(t.text_secondary)},
        {"culture_preview_group", QStringLiteral("font-size: 10px; font-weight: 600; color: %1; padding: 4px 0 2px;")
                                      .arg(d.culture_preview_antibiotics)},
        {"culture_preview_antibiotic", QStringLiteral("font-size: 12px; color: %1;").arg(t.text_primary)},
        {"culture_preview_options", QStringLiteral("font-size: 11px; color: %1;").arg(t.text_secondary)},
        {"culture_preview_total", QStringLiteral("font-size: 11px; font-weight: 600; color: %1; padding-top: 4px;")
                                      .arg(d.culture_preview_total)},
    };
    for (const auto& [look, rule] : looks)
        sheet.add(QStringLiteral("QLabel[look=\"%1\"] { %2 }").arg(QLatin1String(look), rule));
}

// The section editors' add buttons, the titration grid's shaded rows and a group's name.
void add_section_editor_looks(StyleSheetText& sheet, const Theme& t)
{
    // One string holds two rules, the button and its hover state. %1 colours both the text and the
    // dashes; %2 is the primary colour at 0x15, 21 of 255 or about 8 %.
    sheet.add(QStringLiteral("QPushButton[look=\"section_add\"] { background: transparent; color: %1; "
                             "border: 2px dashed %1; border-radius: 6px; font-weight: 500; font-size: 12px; "
                             "padding: 4px 14px; }"
                             "QPushButton[look=\"section_add\"]:hover { background: %2; }")
                  .arg(t.primary, color_tint(t.primary, 0x15)));
    // 0x06 is 6 of 255, about 2 %: just enough to tell neighbouring rows apart.
    sheet.add(QStringLiteral("QWidget#TitrationOddRow { background: %1; border-radius: 4px; }")
                  .arg(color_tint(t.primary, 0x06)));
    // The name reads as a heading that can be edited: no box, just a dashed line underneath at
    // 0x80, half the strength of the text.
    sheet.add(QStringLiteral("QLineEdit#TestGroupName { background: transparent; border: none; "
                             "border-bottom: 1px dashed %2; color: %1; font-weight: 700; font-size: 13px; "
                             "padding: 2px 6px; }")
                  .arg(t.primary, color_tint(t.primary, 0x80)));
}

}  // namespace

void add_catalogue_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    const ThemeColors& d = in.colors;
    sheet.add(QStringLiteral("QScrollArea[look=\"test_form_scroll\"] { background: transparent; }"));
    // The area's own rule does not clear the page inside it. The first QWidget is the viewport,
    // the second the form set on it.
    sheet.add(QStringLiteral("QScrollArea[look=\"test_form_scroll\"] > QWidget > QWidget { background: transparent; }"));
    sheet.add(QStringLiteral("QLabel[look=\"test_form_title\"] { font-size: 20px; font-weight: bold; color: %1; }")
                  .arg(t.text_primary));
    sheet.add(QStringLiteral("QLabel[look=\"test_field_label\"] { color: %1; font-weight: 500; }").arg(t.text_secondary));
    sheet.add(QStringLiteral("QLabel[look=\"test_field_label_italic\"] { color: %1; font-weight: 500; font-style: italic; }")
                  .arg(t.text_secondary));
    sheet.add(QStringLiteral("QLabel[look=\"test_design_caption\"] { color: %1; font-weight: 500; margin-top: 10px; }")
                  .arg(t.text_secondary));
    sheet.add(QStringLiteral("QPushButton[look=\"test_design_tab\"] { background: %1; border: 1px solid %2; "
                             "border-radius: 6px; color: %3; font-weight: 500; font-size: 12px; padding: 0 12px; }")
                  .arg(t.bg_surface, t.border, t.text_primary));
    sheet.add(QStringLiteral("QPushButton[look=\"test_design_tab\"]:hover { background: %1; }").arg(t.bg_hover));
    // As heavy as the hover rule and placed after it, so the chosen tab keeps its tint and 2 px
    // border under the pointer.
    sheet.add(QStringLiteral("QPushButton[look=\"test_design_tab\"]:checked { background: %1; border: 2px solid %2; "
                             "color: %2; font-weight: bold; }")
                  .arg(color_tint(t.primary, 0x15), t.primary));
    // Shares its ground and outline with the add-group button, whose hover colour is the ground
    // here; changing either colour in ThemeColors changes both.
    sheet.add(QStringLiteral("QLabel[look=\"kept_design_notice\"] { color: %1; background: %2; border: 1px solid %3; "
                             "border-radius: 6px; padding: 8px 12px; }")
                  .arg(d.catalogue_notice_text, d.catalogue_group_hover, d.catalogue_group_accent));
    sheet.add(QStringLiteral("QStackedWidget[look=\"test_design_pages\"] { background: transparent; }"));
    // The top margin of 15 px leaves a strip for the title, and the top padding of 20 px keeps the
    // content below it.
    sheet.add(QStringLiteral("QGroupBox[look=\"test_parameters_box\"] { font-size: 15px; font-weight: 600; color: %1; "
                             "border: 1px solid %2; border-radius: 8px; margin-top: 15px; padding-top: 20px; }")
                  .arg(t.text_primary, t.border));
    // Placed from the margin, the title sits in the strip above the frame, 10 px from the left.
    sheet.add(QStringLiteral("QGroupBox[look=\"test_parameters_box\"]::title { subcontrol-origin: margin; left: 10px; "
                             "padding: 0 5px; }"));
    sheet.add(QStringLiteral("QLabel[look=\"test_ungrouped_caption\"] { color: %1; font-size: 12px; font-weight: 500; "
                             "padding: 2px 0; }")
                  .arg(t.text_secondary));
    // The parameter button takes a tint of its own colour for hover, while the group button has a
    // ready shade in ThemeColors.
    add_dashed_button(sheet, "test_add_parameter", t.primary, color_tint(t.primary, 0x15));
    add_dashed_button(sheet, "test_add_group", d.catalogue_group_accent, d.catalogue_group_hover);
    add_remove_button(sheet, "test_parameter_remove", "5px", d);
    add_remove_button(sheet, "test_group_remove", "4px", d);

    // The same primary colour twice: 0x15 for the ground, and 0x40, about a quarter, for an
    // outline that stands out from it.
    sheet.add(QStringLiteral("QFrame[look=\"test_group_header\"] { background: %1; border: 1px solid %2; "
                             "border-radius: 6px; }")
                  .arg(color_tint(t.primary, 0x15), color_tint(t.primary, 0x40)));
    sheet.add(QStringLiteral("QPushButton[look=\"test_group_toggle\"] { background: transparent; border: none; color: %1; "
                             "font-size: 11px; font-weight: bold; }")
                  .arg(t.primary));
    sheet.add(QStringLiteral("QPushButton[look=\"test_group_add\"] { background: %1; color: %2; border: none; "
                             "border-radius: 4px; font-size: 11px; font-weight: 600; padding: 0 10px; }")
                  .arg(t.primary, ON_ACCENT));
    // 0xDD is 221 of 255, about 87 %, so the button fades a little into what lies behind it
    // instead of taking another shade.
    sheet.add(QStringLiteral("QPushButton[look=\"test_group_add\"]:hover { background: %1; }")
                  .arg(color_tint(t.primary, 0xDD)));
    add_section_caption_look(sheet, t);
    // The combos' shared rules and their variants are added together in this call, which keeps
    // them in the order they depend on.
    add_form_combo_looks(sheet, t);
    add_section_option_looks(sheet, t, d);
    add_culture_preview_looks(sheet, t, d);
    add_section_editor_looks(sheet, t);
}
