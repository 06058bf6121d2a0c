/*
 * Appends the sidebar's rules to the sheet being built: the panel, its tooltips, the header with
 * toggle and logo, two dividing lines, the scroll bar and the section headers. The panel's own
 * rule paints the shade, and most parts inside are made transparent so that it shows through.
 * Plain colours come from the theme, while the panel and hover shades come from the colours worked
 * out from it.
 */
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

void add_sidebar_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    const ThemeColors& d = in.colors;
    // border clears all four sides, so border-right has to come after it for the dividing line to
    // stay.
    sheet.rule("#Sidebar", {
                               {"background-color", d.sidebar_bg},
                               {"border", "none"},
                               {"border-right", "1px solid " + t.border},
                           });
    // The descendant selector keeps this look to tips shown for the sidebar and the widgets in it;
    // tips elsewhere take nothing from here.
    sheet.rule("#Sidebar QToolTip", {
                                        {"background-color", t.bg_surface},
                                        {"color", t.text_primary},
                                        {"border", "1px solid " + t.border},
                                        {"border-radius", "6px"},
                                        {"padding", "6px 12px"},
                                        {"font-size", "12px"},
                                    });
    sheet.rule("#SidebarHeader", {{"background", "transparent"}, {"border", "none"}});
    sheet.rule("QPushButton#SidebarToggle",
               {{"background", "transparent"}, {"border", "none"}, {"border-radius", "8px"}});
    sheet.rule("QPushButton#SidebarToggle:hover", {{"background", d.sidebar_toggle_hover}});
    sheet.rule("QLabel#SidebarLogo", {{"background", "transparent"}, {"border", "none"}, {"color", t.text_primary}});
    // A style sheet paints the background inside the margin, so the line stops 16px short of both
    // sides, with 8px free below it and nothing above. The bottom line's two-value margin leaves
    // 8px both above and below.
    sheet.rule("QFrame#SidebarRuleTop", {
                                            {"background-color", t.border},
                                            {"border", "none"},
                                            {"margin", "0px 16px 8px 16px"},
                                        });
    sheet.rule("QFrame#SidebarRuleBottom",
               {{"background-color", t.border}, {"border", "none"}, {"margin", "8px 16px"}});
    sheet.rule("QScrollArea#SidebarScroll", {{"background", "transparent"}, {"border", "none"}});
    // The margin runs top, right, bottom, left: the bar is held 4px off both ends and 2px off the
    // entries on its left.
    sheet.rule("QScrollBar#SidebarScrollBar:vertical", {
                                                           {"background", "transparent"},
                                                           {"width", "8px"},
                                                           {"border-radius", "4px"},
                                                           {"margin", "4px 0px 4px 2px"},
                                                       });
    // The border colour all but vanished on the light sidebar; entries hid behind it at 768 px.
    sheet.rule("QScrollBar#SidebarScrollBar::handle:vertical",
               {{"background", t.text_muted}, {"border-radius", "3px"}, {"min-height", "30px"}});
    // The hover state makes this selector heavier than the plain handle's; radius and minimum
    // height still come from that one.
    sheet.rule("QScrollBar#SidebarScrollBar::handle:vertical:hover", {{"background", t.primary}});
    sheet.rule("QScrollBar#SidebarScrollBar::add-line:vertical, QScrollBar#SidebarScrollBar::sub-line:vertical",
               {{"height", "0px"}});
    // Everything in the list lets the sidebar's shade through, as the entries' own rules allow.
    sheet.rule(
        "#SidebarNav, #SidebarNavButton, #SidebarSection, #SidebarSectionHeader, #SidebarSectionIcon, "
        "#SidebarSectionTitle, #SidebarSectionChevron, #SidebarSectionEntries",
        {{"background", "transparent"}});
    // Naming the type beside the id outweighs the shared rule above, so this one decides where
    // both speak. Push buttons centre their text unless text-align says otherwise, and the 12px
    // side margin keeps the hover shade off the sidebar's edges.
    sheet.rule("QPushButton#SidebarSectionHeader", {
                                                       {"text-align", "left"},
                                                       {"border", "none"},
                                                       {"border-radius", "10px"},
                                                       {"background", "transparent"},
                                                       {"margin", "2px 12px"},
                                                       {"padding", "0px"},
                                                       {"color", t.text_secondary},
                                                   });
    // Changes the button's own text colour. The icon, title and chevron labels are coloured by the
    // rule below, which has no hover form.
    sheet.rule("QPushButton#SidebarSectionHeader:hover", {{"background", d.sidebar_hover}, {"color", t.primary}});
    sheet.rule("QLabel#SidebarSectionIcon, QLabel#SidebarSectionTitle, QLabel#SidebarSectionChevron",
               {{"background", "transparent"}, {"color", t.text_secondary}, {"border", "none"}});
}
