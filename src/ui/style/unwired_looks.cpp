/*
 * Turns the theme into rules for the header bar, list rows, metric cards, the designer, the
 * template form and a few smaller dialogs. add_unwired_looks runs one helper per area, and each
 * appends its filled-in templates to the same sheet. Three further functions return text of their
 * own instead, for the page header, the design group and the template form dialog; these
 * complement the shared rules for the same widgets. Much of the result depends on selector weight
 * and on placeholders being filled in number order, so both need care when a rule is edited.
 */
#include "ui/style/area_sheets.h"
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

namespace {

// The header bar: its shade, the update notice, the profile block (shaded under the pointer) and
// the contact block, whose labels keep their own colours.
void add_header_bar_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    // The bottom line is a faint translucent black in a light theme and the primary colour
    // otherwise.
    sheet.add(QStringLiteral("#HeaderBar { background-color: %1; border-bottom: 1px solid %2; }")
                  .arg(t.bg_sidebar, in.light ? QStringLiteral("rgba(0, 0, 0, 0.1)") : t.primary));
    // The outer frame and the two inside it get the same fill, so the notice reads as one block.
    sheet.add(
        QStringLiteral("QFrame#HeaderNotice, QFrame#HeaderNoticeIcon, QFrame#HeaderNoticeText { background-color: %1;"
                       " border: none;"
                       " border-radius: 6px; }")
            .arg(t.accent_1));
    // These selectors name no widget type, so they match whatever class carries the name.
    sheet.add(
        QStringLiteral("#HeaderProfile, #HeaderProfileAvatar, #HeaderProfileName { background: transparent; "
                       "border-radius: 6px; }"));
    // Outside light themes the tint is a fixed blue at 15 per cent opacity, through which the
    // bar's own shade still shows; it does not follow the theme's primary colour.
    sheet.add(QStringLiteral("#HeaderProfile:hover, #HeaderProfileAvatar:hover, #HeaderProfileName:hover "
                             "{ background: %1; }")
                  .arg(in.light ? in.colors.hover_tint : QStringLiteral("rgba(59, 130, 246, 0.15)")));
    // A QLabel is a QFrame as well, so these selectors also match labels with these names. No text
    // colour is set, which leaves such labels the one they have.
    sheet.add(QStringLiteral(
        "QFrame#HeaderContact, QFrame#HeaderContactIcon, QFrame#HeaderContactText { background: transparent;"
        " border: none;"
        " border-radius: 6px; }"));
    sheet.add(QStringLiteral("#HeaderBar QLabel[look=\"header_icon\"] { background: transparent; }"));
    // The look property counts only inside #HeaderBar, so a label elsewhere with the same value is
    // not affected.
    sheet.add(QStringLiteral("#HeaderBar QLabel[look=\"header_muted\"] { color: %1; background: transparent; }")
                  .arg(t.text_secondary));
    sheet.add(QStringLiteral("#HeaderBar QLabel[look=\"header_name\"] { color: %1; background: transparent; }")
                  .arg(t.text_primary));
}

// A list row: shaded under the pointer, its round avatar, title and subtitle.
void add_list_item_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    // Named, not typed: a QFrame rule would also pad the labels, which are frames too.
    sheet.add(
        QStringLiteral("QFrame#ListViewItem { background-color: transparent; border: none; border-radius: 4px;"
                       " padding: 8px 12px; }"));
    // Only the fill changes under the pointer; padding and corners stay those of the resting rule,
    // so the row's contents do not move.
    sheet.add(QStringLiteral("QFrame#ListViewItem:hover { background-color: %1; }")
                  .arg(in.light ? t.hover_light_blue : in.colors.selected_bg));
    // An 18px radius makes a circle of a 36px square. On a larger avatar straight sides would
    // show, so size and radius belong together.
    sheet.add(QStringLiteral("#ListViewItem QLabel#ListViewItemAvatar { background-color: %1; border-radius: 18px;"
                             " font-size: 16px; border: none; }")
                  .arg(t.accent_1));
    sheet.add(QStringLiteral("#ListViewItem QLabel#ListViewItemTitle { font-size: 14px; font-weight: 500; color: %1;"
                             " background: transparent; border: none; }")
                  .arg(t.text_primary));
    sheet.add(QStringLiteral("#ListViewItem QLabel#ListViewItemSubtitle { font-size: 12px; color: %1;"
                             " background: transparent; border: none; }")
                  .arg(t.text_secondary));
}

// A figure card's labels: its icon, caption, figure and the indicator in its tone.
void add_metric_card_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    sheet.add(
        QStringLiteral("#MetricCard QLabel#MetricCardIcon { font-size: 16px; background: transparent;"
                       " border: none; }"));
    sheet.add(QStringLiteral("#MetricCard QLabel#MetricCardCaption { font-size: 13px; color: %1; font-weight: 500;"
                             " background: transparent; border: none; }")
                  .arg(t.text_secondary));
    sheet.add(QStringLiteral("#MetricCard QLabel#MetricCardValue { font-size: 26px; font-weight: 700; color: %1;"
                             " background: transparent; border: none; }")
                  .arg(t.text_primary));
    // The indicator's tone property must be one of these strings. Any other value matches no rule
    // here, and the label then also goes without the size and weight set below. As with any
    // property selector in Qt, a tone changed after the label was styled shows only once the label
    // is polished again.
    const std::pair<const char*, QString> tones[] = {
        {"muted", t.text_secondary}, {"success", t.success}, {"warning", t.warning},
        {"error", t.error},          {"info", t.primary},
    };
    for (const auto& [tone, colour] : tones) {
        // For the tone "error" this gives #MetricCard QLabel#MetricCardIndicator[tone="error"]
        // with the text in t.error.
        sheet.add(QStringLiteral("#MetricCard QLabel#MetricCardIndicator[tone=\"%1\"] { font-size: 12px; color: %2;"
                                 " font-weight: 500; background: transparent; border: none; }")
                      .arg(QLatin1String(tone), colour));
    }
}

// The rich-text dialog's outlined Cancel and filled Apply buttons, and a colour picker's text.
void add_small_dialog_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    // Two rules share one template, so the numbers run on across both: %1 and %2 belong to the
    // resting button, %3 to the hover fill.
    sheet.add(QStringLiteral("QPushButton#RichTextCancel { background: transparent; border: 1px solid %1;"
                             " border-radius: 6px; color: %2; }"
                             "QPushButton#RichTextCancel:hover { background-color: %3; }")
                  .arg(t.border, t.text_primary, t.bg_surface));
    sheet.add(QStringLiteral("QPushButton#RichTextApply { background-color: %1; border: none; border-radius: 6px;"
                             " color: %2; font-weight: 600; }")
                  .arg(t.primary, ON_ACCENT));
    sheet.add(QStringLiteral("QLabel#ColourPickerHex { font-family: monospace; font-size: 12px; }"));
}

// The header and footer designer: its title, group boxes (the small ones of the text design
// inside the large ones), captions, fields, previews and outlined buttons.
void add_designer_panel_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    // Writes the box rule and its title rule for one object name, so that both stay in step. The
    // font argument is dropped in straight after a finished declaration, so it must be either
    // empty or a complete declaration ending in a semicolon. The five numbers are pixels.
    const auto group = [&](const QString& selector, const QString& font, int radius, int margin_top, int padding,
                           int title_left, int title_padding) {
        // The first arg call fills %1 to %3 together, and each later call fills the lowest number
        // left. The calls must therefore keep the order of the placeholders: swapping radius and
        // margin_top would swap the two sizes without any error.
        sheet.add(QStringLiteral("QGroupBox#%1 { font-weight:bold;%2 border:1px solid %3; border-radius:%4px;"
                                 " margin-top:%5px; padding:%6px; background:%7; }")
                      .arg(selector, font, t.border)
                      .arg(radius)
                      .arg(margin_top)
                      .arg(padding)
                      .arg(t.bg_surface));
        // The title is placed in the box's margin, moved in from the left by title_left. The
        // margin-top of the rule above is what makes room for it, so a larger title font calls for
        // a larger margin.
        sheet.add(
            QStringLiteral("QGroupBox#%1::title { color:%2; subcontrol-origin:margin; left:%3px; padding:0 %4px; }")
                .arg(selector, t.primary)
                .arg(title_left)
                .arg(title_padding));
    };
    // Gives a 13px bold font, an 8px radius, a 12px top margin and 16px padding, with the title
    // 14px from the left and 6px of padding on either side of it.
    group(QStringLiteral("DesignGroup"), QStringLiteral(" font-size:13px;"), 8, 12, 16, 14, 6);
    // No font size is passed here; design_group_sheet sets 13px for group boxes that lie inside a
    // DesignGroup.
    group(QStringLiteral("DesignGroupSmall"), QString(), 6, 10, 14, 10, 5);
    group(QStringLiteral("LabInfoGroup"), QStringLiteral(" font-size:14px;"), 8, 14, 18, 14, 6);
    // This size is in points, which Qt scales with the screen's logical resolution, while the
    // pixel sizes used for most text nearby do not follow it.
    sheet.add(QStringLiteral("QLabel#DesignerTitle { color:%1; background:transparent; border:none; font-size:20pt;"
                             " font-weight:bold; }")
                  .arg(t.text_primary));
    sheet.add(
        QStringLiteral("QLabel#DesignerSubtitle { color:%1; font-size:13px; background:transparent; border:none; }")
            .arg(t.text_secondary));
    sheet.add(QStringLiteral("QPushButton#DesignerResetButton { background:transparent; border:1px solid %1;"
                             " border-radius:8px; color:%2; font-weight:600; padding:0 20px; font-size:13px; }"
                             "QPushButton#DesignerResetButton:hover { background:%3; }")
                  .arg(t.border, t.text_primary, t.bg_main));
    sheet.add(QStringLiteral("QRadioButton#SectionModeChoice { color:%1; font-size:13px; }").arg(t.text_primary));
    sheet.add(QStringLiteral("QLabel#LabInfoCaption { color:%1; border:none; background:transparent; font-size:11pt;"
                             " font-weight:600; }")
                  .arg(t.text_secondary));
    // One object name serves both single-line and multi-line fields, so each type is listed, and
    // :focus has to be repeated on both selectors.
    sheet.add(QStringLiteral("QLineEdit#LabInfoField, QTextEdit#LabInfoField { border:1px solid %1; border-radius:6px;"
                             " padding:8px 12px; background:%2; color:%3; font-size:13px; }"
                             "QLineEdit#LabInfoField:focus, QTextEdit#LabInfoField:focus { border:1.5px solid %4; }")
                  .arg(t.border, t.bg_main, t.text_primary, t.primary));
    sheet.add(QStringLiteral("QLabel#ImagePanelCaption { color:%1; background:transparent; border:none; font-size:9pt;"
                             " font-weight:bold; }")
                  .arg(t.text_secondary));
    // The error colour is outline and text at rest and becomes the fill under the pointer. The
    // hover rule must change the text as well, or it would vanish into a fill of its own colour.
    sheet.add(QStringLiteral("QPushButton#ImageRemoveButton { background:transparent; border:1px solid %1; color:%1;"
                             " border-radius:6px; padding:0 14px; font-weight:600; }"
                             "QPushButton#ImageRemoveButton:hover { background:%1; color:%2; }")
                  .arg(t.error, ON_ACCENT));
    sheet.add(QStringLiteral("QLabel#ImagePanelPreview { background:%1; border:1px dashed %2; border-radius:6px;"
                             " color:%3; font-size:12px; }")
                  .arg(t.bg_main, t.border, t.text_secondary));
    sheet.add(QStringLiteral("QLabel#LogoPreview { border:1px dashed %1; border-radius:6px; background:%2; }")
                  .arg(t.border, t.bg_main));
    sheet.add(QStringLiteral("QLabel#BackgroundImageName { color:%1; font-size:11px; }").arg(t.text_secondary));
    sheet.add(QStringLiteral("QLabel#StylingHeading { color:%1; background:transparent; border:none; }")
                  .arg(t.text_secondary));
    sheet.add(QStringLiteral("QLabel#StylingSectionLabel { color:%1; background:transparent; border:none;"
                             " margin-top:4px; }")
                  .arg(t.text_secondary));
}

// The template library's form: its panel, heading, captions, notice, picture preview and Cancel
// button; and the line under the library's header.
void add_template_form_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    sheet.add(
        QStringLiteral("QDialog#TemplateFormDialog { background-color: %1; border-radius: 12px; }").arg(t.bg_surface));
    sheet.add(QStringLiteral("QLabel#TemplateFormHeading { color: %1; }").arg(t.text_primary));
    sheet.add(QStringLiteral("QLabel#TemplateFieldCaption { color: %1; }").arg(t.text_secondary));
    sheet.add(QStringLiteral("QLabel#TemplateUnreadableNotice { color: %1; font-size: 12px; }").arg(t.warning));
    // The resting fill is the same as the dialog's, so the button stands out by its border until
    // the pointer shades it.
    sheet.add(QStringLiteral("QPushButton#TemplateFormCancel { background-color: %1; border: 1px solid %2;"
                             " border-radius: 6px; color: %3; font-weight: 600; font-size: 13px; }"
                             "QPushButton#TemplateFormCancel:hover { background-color: %4; }")
                  .arg(t.bg_surface, t.border, t.text_primary, t.bg_hover));
    // Only a fill is set, so the line's thickness has to come from the widget itself.
    sheet.add(QStringLiteral("QFrame#TemplateSeparator { background-color: %1; }").arg(t.border));
}

// The body designer's preview box and the notice shown where the web view is missing.
void add_live_preview_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    // Written out by hand, this matches what the designer's group helper would give for no font
    // size, radius 8, top margin 10, padding 16, title offset 14 and title padding 6. That helper
    // is local to its function, so a change to the shared look of the boxes has to be made in both
    // places.
    sheet.add(QStringLiteral("QGroupBox#LivePreviewBox { font-weight:bold; border:1px solid %1; border-radius:8px;"
                             " margin-top:10px; padding:16px; background:%2; }"
                             "QGroupBox#LivePreviewBox::title { color:%3; subcontrol-origin:margin; left:14px;"
                             " padding:0 6px; }")
                  .arg(t.border, t.bg_surface, t.primary));
    sheet.add(QStringLiteral("QLabel#LivePreviewNotice { color:%1; font-size:14px; background:%2; border:1px dashed %3;"
                             " border-radius:8px; }")
                  .arg(t.text_secondary, t.bg_main, t.border));
}

}  // namespace

// The helpers aim at differently named widgets, so their order can change freely; within a helper
// the order of rules may still matter.
void add_unwired_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    add_header_bar_looks(sheet, in);
    // Covers the header widget itself. The catch-all in page_header_sheet reaches only what lies
    // inside it.
    sheet.add(QStringLiteral("#PageHeader { background: transparent; }"));
    add_list_item_looks(sheet, in);
    add_metric_card_looks(sheet, in);
    add_small_dialog_looks(sheet, in);
    add_designer_panel_looks(sheet, in);
    add_template_form_looks(sheet, in);
    add_live_preview_looks(sheet, in);
}

// Opens with a catch-all that clears every widget inside the header. It weighs one object name,
// while the rules after it weigh two names and a type, so the accent bar still gets its primary
// fill.
QString page_header_sheet(const Theme& t)
{
    StyleSheetText sheet;
    sheet.add(QStringLiteral("#PageHeader * { background: transparent; }"));
    sheet.add(
        QStringLiteral("#PageHeader QLabel#PageHeaderCrumbs { font-size: 13px; background: transparent;"
                       " border: none; padding: 0 0 4px 0; }"));
    sheet.add(QStringLiteral("#PageHeader QFrame#PageHeaderAccent { background-color: %1; border-radius: 2px;"
                             " border: none; }")
                  .arg(t.primary));
    // The size must be filled in before the colour, since each arg call takes the lowest number
    // left; the other way round the colour would land in font-size.
    sheet.add(QStringLiteral("#PageHeader QLabel#PageHeaderTitle { font-size: %1px; font-weight: 700; color: %2;"
                             " background: transparent; border: none; padding: 0; }")
                  .arg(t.font_size_h1)
                  .arg(t.text_primary));
    sheet.add(QStringLiteral("#PageHeader QLabel#PageHeaderDescription { font-size: %1px; color: %2;"
                             " font-weight: 400; background: transparent; border: none; padding-left: 16px; }")
                  .arg(t.font_size_body)
                  .arg(t.text_secondary));
    return sheet.text();
}

// A small box inside a large one is set in the large one's type size.
QString design_group_sheet() { return QStringLiteral("QGroupBox#DesignGroup QGroupBox { font-size:13px; }"); }

// The first rule clears the background and border of the dialog's labels, so captions show the
// dialog's own surface. The preview is a label too and gets its box back from the second rule.
QString template_form_dialog_sheet(const Theme& t)
{
    // The preview comes after the labels' rule, which it outweighs only by coming later.
    return QStringLiteral("#TemplateFormDialog QLabel { background: transparent; border: none; }"
                          "QLabel#TemplateHeaderPreview { background-color: %1; border: 1px solid %2;"
                          " border-radius: 6px; color: %3; font-size: 11px; }")
        .arg(t.bg_main, t.border, t.text_secondary);
}
