/*
 * Styles the ribbon parts whose look depends on a state: the network pill, the avatar of a
 * signed-in user and the tabs. The pill and avatar are matched through dynamic properties (net and
 * signed_in), the tabs through Qt's own hover and checked states. Qt does not reapply such
 * selectors by itself when a property changes, so the widget has to be repolished after setting
 * one.
 */
#include "ui/readable_colours.h"
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

namespace {

// The network pill in one state ("checking", "online" or "offline"): the pill and what is on it,
// then its dot and its word over that.
void add_network_pill(StyleSheetText& sheet, const char* state, const StatusPillColors& look, const QString& word,
                      const char* word_weight)
{
    // One argument fills all three markers, giving a selector list for the pill, dot and word. The
    // QLabel rules below weigh the same as these QWidget ones, so they win only by coming later;
    // moved above, the dot and word would get the pill's border and background.
    const QString pill = QStringLiteral(
                             "QWidget#RibbonNetPill[net=\"%1\"], QWidget#RibbonNetDot[net=\"%1\"], "
                             "QWidget#RibbonNetWord[net=\"%1\"]")
                             .arg(QLatin1String(state));
    sheet.add(QStringLiteral("%1 { background-color: %2; border: 1px solid %3; border-radius: 14px; }")
                  .arg(pill, look.background, look.border));
    sheet.add(
        QStringLiteral("QLabel#RibbonNetDot[net=\"%1\"] { background-color: %2; border-radius: 4px; border: none; }")
            .arg(QLatin1String(state), look.dot));
    // The weight is a whole declaration with its own leading space and semicolon, such as "
    // font-weight: 600;", because it is pasted straight in before the closing brace.
    sheet.add(QStringLiteral("QLabel#RibbonNetWord[net=\"%1\"] { color: %2; background: transparent; border: none; "
                             "padding: 0px;%3 }")
                  .arg(QLatin1String(state), word, QLatin1String(word_weight)));
}

// The word reads on the pill in the dot's colour, or in a shade of it that does.
QString readable_word(const StatusPillColors& look)
{
    // Both colours must be in a form QColor can parse, such as #RRGGBB; rgba() text would give an
    // invalid colour. name() drops any alpha, so the word is written opaque.
    return readable_on(QColor(look.dot), QColor(look.background)).name().toUpper();
}

}  // namespace

void add_ribbon_state_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    const ThemeColors& d = in.colors;
    // The checking state has no ready-made colour set, so one is put together here by position:
    // dot, background, border. Its word takes the secondary text colour and skips readable_word.
    add_network_pill(sheet, "checking", {d.net_checking_dot, d.net_checking_bg, t.border}, t.text_secondary, "");
    add_network_pill(sheet, "online", d.net_online, readable_word(d.net_online), " font-weight: 600;");
    add_network_pill(sheet, "offline", d.net_offline, readable_word(d.net_offline), " font-weight: 600;");
    // The extra property selector outweighs the plain #RibbonAvatar rule, so this look wins
    // whichever of the two is added first.
    sheet.rule("QLabel#RibbonAvatar[signed_in=\"true\"]", {
                                                              {"background", t.primary},
                                                              {"border-radius", "15px"},
                                                              {"font-size", "11px"},
                                                              {"font-weight", "bold"},
                                                              {"color", ON_ACCENT},
                                                              {"border", "2px solid " + t.accent_1},
                                                          });
    sheet.rule("QPushButton#RibbonTab", {
                                            {"background", "transparent"},
                                            {"border", "none"},
                                            {"color", t.text_secondary},
                                            {"padding", "4px 16px"},
                                            {"font-size", "11px"},
                                            {"font-weight", "600"},
                                            {"border-radius", "6px"},
                                            {"margin", "0px 2px"},
                                        });
    // Leaving checked tabs out keeps the selected tab's gradient and text colour while the pointer
    // is over it.
    sheet.rule("QPushButton#RibbonTab:hover:!checked", {{"color", t.primary}, {"background", t.ribbon_tab_hover}});
    sheet.rule("QPushButton#RibbonTab:checked",
               {
                   {"background", QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2)")
                                      .arg(t.primary, d.ribbon_tab_checked_end)},
                   {"color", ON_ACCENT},
                   {"font-weight", "700"},
               });
}
