/*
 * Writes the style sheet text for the shortcuts page in two parts. add_shortcut_looks appends the
 * scroll area, its scroll bar and the content's own background to a sheet the caller is building.
 * shortcuts_content_sheet starts a sheet of its own, clears the backgrounds inside the content,
 * dresses the subtitle, actions and key badges, then adds a set of accent rules for each entry of
 * named_accents.
 */
#include "ui/hex_rgb.h"
#include "ui/style/area_sheets.h"
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QByteArray>

namespace {

// The rules of the cards, icons and key badges drawn in one accent.
void add_accent_rules(StyleSheetText& sheet, const Theme& t, const NamedAccent& accent)
{
    const QByteArray name(accent.name);
    // The name lands between quotes in an attribute selector, so it must hold no quote itself and
    // must equal the frame's card_accent property for the rule to match.
    const QByteArray card = "#ShortcutsContent QFrame[card_accent=\"" + name + "\"]";
    // border sets all four sides, so border-left has to follow it or the 4px stripe would be lost.
    sheet.rule(card.constData(), {
                                     {"background-color", t.bg_surface},
                                     {"border", "1px solid " + t.border},
                                     {"border-left", "4px solid " + accent.colour},
                                     {"border-radius", QString::number(t.card_border_radius) + QStringLiteral("px")},
                                 });
    // Repeats the stripe, since border alone would thin it to 1px on hover. The joined selector is
    // a temporary that lives until rule has copied its text.
    sheet.rule((card + ":hover").constData(),
               {{"border", "1px solid " + accent.colour}, {"border-left", "4px solid " + accent.colour}});
    const QByteArray icon = "#ShortcutsContent QLabel#ShortcutIcon[accent=\"" + name + "\"]";
    // The 0.12 is the alpha after three colour channels, so hex_to_rgb has to give them with
    // commas between.
    sheet.rule(icon.constData(), {
                                     {"background", QStringLiteral("rgba(%1, 0.12)").arg(hex_to_rgb(accent.colour))},
                                     {"border-radius", "10px"},
                                     {"border", "none"},
                                 });
    const QByteArray keys = "#ShortcutsContent QLabel#ShortcutKeys[accent=\"" + name + "\"]";
    sheet.rule(keys.constData(), {{"color", accent.colour}});
}

}  // namespace

void add_shortcut_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    sheet.rule("QScrollArea#ShortcutsScroll", {{"background", "transparent"}, {"border", "none"}});
    sheet.rule("QScrollBar#ShortcutsScrollBar:vertical", {{"width", "8px"}, {"background", "transparent"}});
    sheet.rule("QScrollBar#ShortcutsScrollBar::handle:vertical",
               {{"background", t.border}, {"min-height", "40px"}, {"border-radius", "4px"}});
    sheet.rule("QScrollBar#ShortcutsScrollBar::add-line:vertical, QScrollBar#ShortcutsScrollBar::sub-line:vertical",
               {{"height", "0px"}});
    sheet.rule("#ShortcutsContent", {{"background", "transparent"}});
}

QString shortcuts_content_sheet(const Theme& t)
{
    const ThemeColors d = theme_colors(t);
    StyleSheetText sheet;
    // With one id and no type this is the lightest selector in the sheet, so a rule below that
    // sets a background wins over it.
    sheet.rule("#ShortcutsContent *", {{"background", "transparent"}});
    sheet.rule("#ShortcutsContent QLabel#ShortcutsSubtitle", {
                                                                 {"color", t.text_secondary},
                                                                 {"background", "transparent"},
                                                                 {"border", "none"},
                                                                 {"padding", "0px 0px 8px 0px"},
                                                             });
    sheet.rule("#ShortcutsContent QLabel#ShortcutAction",
               {{"color", t.text_secondary}, {"background", "transparent"}, {"border", "none"}});
    sheet.rule("#ShortcutsContent QLabel#ShortcutKeys", {
                                                            {"background", d.shortcut_key_bg},
                                                            {"border", "1px solid " + d.shortcut_key_border},
                                                            {"border-radius", "8px"},
                                                            {"padding", "8px 20px"},
                                                            {"min-width", "80px"},
                                                        });
    // The accent's key rule names an attribute as well, so it adds a text colour to the badge rule
    // above and leaves the rest standing.
    for (const NamedAccent& accent : named_accents(t)) add_accent_rules(sheet, t, accent);
    return sheet.text();
}
