/*
 * Builds the rules for the settings page: the scaffolding its cards share, then the general, AI,
 * update and backup cards, and last the status lines. Fixed parts are matched by their look
 * property, while status lines are matched by object name plus a tone property that picks the
 * colour. Small helpers write the patterns that recur, namely bare buttons, combo boxes and tones,
 * and everything ends up as text in the one sheet passed along.
 */
#include "ui/style/popup_combo_rules.h"
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/color_tint.h"

#include <QList>

#include <utility>

namespace {

// A push button drawn as bare text or a bare icon in every state.
void add_bare_button(StyleSheetText& sheet, const QString& look, const QString& rules)
{
    // The states are spelled out because a general QPushButton:hover rule weighs as much as a
    // plain look selector and could win by coming later. With the state added, this rule is the
    // heavier one.
    const QString button = QStringLiteral("QPushButton[look=\"%1\"]").arg(look);
    sheet.add(QStringLiteral("%1, %1:hover, %1:pressed, %1:focus, %1:disabled { %2 }").arg(button, rules));
}

// Turns a look name into a selector and leaves the rules to popup_combo_rules. Callers fill
// PopupComboLook by position with several plain numbers in a row, so swapping two of its fields
// would still compile and quietly change the combos.
void add_combo(StyleSheetText& sheet, const Theme& t, const QString& look, const PopupComboLook& combo)
{
    sheet.add(popup_combo_rules(QStringLiteral("QComboBox[look=\"%1\"]").arg(look), t, combo));
}

void add_card_scaffolding(StyleSheetText& sheet, const Theme& t)
{
    // The descendant selector reaches labels at any depth inside a section, not just its direct
    // children, so they show whatever lies behind the section.
    sheet.add(
        QStringLiteral("QWidget[look=\"settings_section\"], QWidget[look=\"settings_section\"] QLabel "
                       "{ background: transparent; border: none; }"));
    sheet.add(QStringLiteral("QLabel[look=\"settings_section_title\"] { color: %1; font-family: 'Segoe UI'; "
                             "font-size: 14pt; font-weight: bold; }")
                  .arg(t.text_primary));
    // A styled frame draws no line of its own: the 1 px background above the margin is the line.
    sheet.add(QStringLiteral("QFrame[look=\"settings_divider\"] { background: %1; border: none; margin-bottom: 10px; }")
                  .arg(t.border));
    // Three label looks differ only in minimum width, which lines up the fields beside them within
    // a form. std::pair turns each literal into a const char*, so names of different lengths still
    // make one list type.
    for (const auto& [look, width] :
         {std::pair{"settings_form_label_narrow", 140}, std::pair{"settings_form_label", 150},
          std::pair{"settings_form_label_wide", 180}}) {
        // The two strings go in together as %1 and %2; the number then fills the lowest marker
        // left, %3. For settings_form_label_narrow that ends in "min-width: 140px". Adding a
        // marker means keeping this order.
        sheet.add(QStringLiteral("QLabel[look=\"%1\"] { font-weight: 500; color: %2; border: none; min-width: %3px; }")
                      .arg(QLatin1String(look), t.text_secondary)
                      .arg(width));
    }
    sheet.add(QStringLiteral("QLabel[look=\"settings_hint\"] { color: %1; font-size: 12px; font-style: italic; }")
                  .arg(t.text_secondary));
    sheet.add(QStringLiteral("QCheckBox[look=\"settings_small_check\"] { color: %1; font-size: 13px; border: none; }")
                  .arg(t.text_primary));
}

void add_general_card(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QLabel[look=\"settings_logo_preview\"] { border: 1px dashed %1; color: %2; }")
                  .arg(t.border, t.text_secondary));
    // Red is fixed here rather than taken from the theme, so the button looks the same in light
    // and dark.
    add_bare_button(sheet, QStringLiteral("settings_remove_logo"),
                    QStringLiteral("color: red; border: none; background: transparent;"));
    add_combo(sheet, t, QStringLiteral("settings_phone_combo"), {QStringLiteral("8px 12px"), 14, 28, 28, true});
}

void add_ai_card(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QFrame[look=\"settings_ai_part\"] { border-radius: 8px; background: %1; "
                             "border: 1px solid %2; }")
                  .arg(t.bg_hover, t.border));
    sheet.add(QStringLiteral("QLabel[look=\"settings_ai_part_title\"] { font-size: 13px; font-weight: bold; color: %1; "
                             "border: none; }")
                  .arg(t.text_primary));
    sheet.add(QStringLiteral("QLabel[look=\"settings_ai_detail\"] { color: %1; font-size: 12px; border: none; }")
                  .arg(t.text_secondary));
    // No colour is set, since only the border and background need to go in each state.
    add_bare_button(sheet, QStringLiteral("settings_ai_eye"), QStringLiteral("border: none; background: transparent;"));
    // The three combos have a look each because their measures differ: the provider's has the
    // smaller padding, 6px 12px, while the model's differs from the mode's in a single number.
    add_combo(sheet, t, QStringLiteral("settings_ai_mode_combo"), {QStringLiteral("8px 12px"), 14, 28, 30, false});
    add_combo(sheet, t, QStringLiteral("settings_ai_provider_combo"), {QStringLiteral("6px 12px"), 13, 28, 30, false});
    add_combo(sheet, t, QStringLiteral("settings_ai_model_combo"), {QStringLiteral("8px 12px"), 14, 30, 30, false});
}

// Takes the whole inputs instead of the theme alone, because the required-update text and the
// progress gradient come from the derived colours.
void add_update_card(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    const ThemeColors& d = in.colors;
    sheet.add(
        QStringLiteral("QLabel[look=\"settings_update_version\"] { font-size: 14px; font-weight: bold; color: %1; "
                       "border: none; }")
            .arg(t.text_primary));
    sheet.add(QStringLiteral("QLabel[look=\"settings_update_offer\"] { font-size: 14px; font-weight: bold; color: %1; "
                             "border: none; }")
                  .arg(t.primary));
    sheet.add(QStringLiteral("QLabel[look=\"settings_update_required\"] { color: %1; font-size: 13px; "
                             "font-weight: bold; border: none; }")
                  .arg(d.status_bad));
    sheet.add(QStringLiteral("QLabel[look=\"settings_update_changelog\"] { color: %1; font-size: 12px; padding: 10px; "
                             "border-radius: 6px; background: %2; border: none; }")
                  .arg(t.text_secondary, t.bg_hover));
    sheet.add(QStringLiteral("QLabel[look=\"settings_update_note\"] { color: %1; font-size: 12px; border: none; }")
                  .arg(t.text_secondary));
    // The filled part lies inside the 1px border, so its radius is 5px against the outer 6px; that
    // keeps the two curves parallel. The gradient runs left to right across the filled part.
    sheet.add(
        QStringLiteral("QProgressBar[look=\"settings_update_progress\"] { border: 1px solid %1; border-radius: 6px; "
                       "text-align: center; height: 22px; background: %2; color: %3; }\n"
                       "QProgressBar[look=\"settings_update_progress\"]::chunk { background: "
                       "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %4, stop:1 %5); border-radius: 5px; }")
            .arg(t.border, t.bg_hover, t.text_primary, d.progress_chunk.from, d.progress_chunk.to));
}

void add_backup_card(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(
        QStringLiteral("QLabel[look=\"settings_backup_title\"] { color: %1; border: none; }").arg(t.text_primary));
    sheet.add(
        QStringLiteral("QLabel[look=\"settings_backup_privacy\"] { color: %1; font-size: 12px; padding: 8px 12px; "
                       "border-radius: 6px; background: %2; border: none; }")
            .arg(t.text_secondary, t.bg_hover));
    // Unlike the other boxed texts of this card, this one has a border, in the warning colour, to
    // set it apart on the same background.
    sheet.add(QStringLiteral("QLabel[look=\"settings_backup_needs_server\"] { color: %1; font-size: 12px; "
                             "padding: 8px 12px; border-radius: 6px; background: %2; border: 1px solid %3; }")
                  .arg(t.text_primary, t.bg_hover, t.warning));
    sheet.add(QStringLiteral("QLabel[look=\"settings_backup_note\"] { color: %1; font-size: 12px; border: none; }")
                  .arg(t.text_secondary));
    sheet.add(QStringLiteral("QLabel[look=\"settings_backup_percent\"] { color: %1; font-size: 11px; font-weight: 600; "
                             "border: none; }")
                  .arg(t.text_primary));
    sheet.add(QStringLiteral("QLabel[look=\"settings_backup_speed\"] { color: %1; font-size: 11px; border: none; }")
                  .arg(t.text_secondary));
    sheet.add(QStringLiteral("QLabel[look=\"settings_backup_hint\"] { color: %1; font-size: 11px; padding: 4px 8px; "
                             "border-radius: 4px; background: %2; border: none; }")
                  .arg(t.text_secondary, t.bg_hover));
    // With no border around the bar, groove and filled part share the same 7px radius, unlike the
    // update bar's 6px and 5px.
    sheet.add(QStringLiteral("QProgressBar[look=\"settings_backup_progress\"] { border: none; border-radius: 7px; "
                             "background: %1; }\n"
                             "QProgressBar[look=\"settings_backup_progress\"]::chunk { background: "
                             "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %2, stop:1 %3); border-radius: 7px; }")
                  .arg(t.bg_hover, t.primary, t.secondary));
    add_combo(sheet, t, QStringLiteral("settings_backup_frequency"), {QStringLiteral("6px 12px"), 13, 28, 30, false});
    // Adds to the rules add_combo has just written under the same selector. Coming later, it also
    // wins over any minimum width among them.
    sheet.add(QStringLiteral("QComboBox[look=\"settings_backup_frequency\"] { min-width: 150px; }"));
    // Rows are divided by a bottom border only. The selected row repeats the ordinary text colour,
    // so its text stays as it was and only the background marks it. The border and text colours
    // are each used twice from one argument.
    sheet.add(QStringLiteral("QListWidget[look=\"settings_backup_list\"] { border: 1px solid %1; border-radius: 8px; "
                             "background: %2; color: %3; padding: 6px; }\n"
                             "QListWidget[look=\"settings_backup_list\"]::item { padding: 8px; border-bottom: 1px "
                             "solid %1; }\n"
                             "QListWidget[look=\"settings_backup_list\"]::item:selected { background: %4; color: %3; "
                             "border-radius: 4px; }")
                  .arg(t.border, t.input_bg, t.text_primary, t.bg_hover));
}

// One colour per tone a status line of a card shows (see show_status_tone).
void add_tones(StyleSheetText& sheet, const QString& line, const QList<std::pair<QString, QString>>& tones,
               const QString& extra = {})
{
    // For the line AiTestResult and the tone "good" this writes QLabel#AiTestResult[tone="good"]
    // with the good colour, followed by extra. The property makes it heavier than the line's plain
    // rule, which still applies for a tone that is not listed. Extra must start with a space and
    // end with a semicolon, as it is pasted in as it stands.
    for (const auto& [tone, colour] : tones) {
        sheet.add(QStringLiteral("QLabel#%1[tone=\"%2\"] { color: %3;%4 }").arg(line, tone, colour, extra));
    }
}

// The status lines of the AI, update and backup cards, coloured by their state as it changes.
void add_status_lines(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    const ThemeColors& d = in.colors;
    // The banner's padding and corners reach its dot and line as well.
    sheet.add(QStringLiteral("QFrame#AiStatusBanner { border-radius: 8px; padding: 10px; background: %1; "
                             "border: 1px solid %2; }")
                  .arg(color_tint(t.primary, 0x18), color_tint(t.primary, 0x40)));
    // The idle colour here is the fallback: a dot whose tone is neither good nor pending keeps it,
    // a tone of "bad" included.
    sheet.add(QStringLiteral("QLabel#AiStatusDot { color: %1; font-size: 12px; border: none; background: transparent; "
                             "border-radius: 8px; padding: 10px; }")
                  .arg(d.status_idle));
    add_tones(sheet, QStringLiteral("AiStatusDot"),
              {{QStringLiteral("good"), d.status_good}, {QStringLiteral("pending"), d.status_pending}});
    sheet.add(QStringLiteral("QLabel#AiStatusLine { color: %1; font-size: 13px; border: none; "
                             "background: transparent; border-radius: 8px; padding: 10px; }")
                  .arg(t.text_secondary));
    // No colour is given in the plain rule, so the result's colour comes from the four tones
    // below; a new tone needs an entry there to be coloured.
    sheet.add(QStringLiteral("QLabel#AiTestResult { font-size: 12px; border: none; }"));
    add_tones(sheet, QStringLiteral("AiTestResult"),
              {{QStringLiteral("good"), d.status_good},
               {QStringLiteral("bad"), d.status_bad},
               {QStringLiteral("pending"), d.status_pending},
               {QStringLiteral("muted"), t.text_secondary}},
              QStringLiteral(" background: transparent;"));
    sheet.add(
        QStringLiteral("QLabel#UpdateStatusLine { color: %1; font-size: 13px; border: none; }").arg(t.text_secondary));
    // Bold comes with the tone, so the line is in normal weight until it reports a good or bad
    // outcome.
    add_tones(sheet, QStringLiteral("UpdateStatusLine"),
              {{QStringLiteral("good"), d.status_good}, {QStringLiteral("bad"), d.status_bad}},
              QStringLiteral(" font-weight: bold;"));
    sheet.add(QStringLiteral("QLabel#DriveStatusLine { font-size: 14px; font-weight: bold; color: %1; border: none; }")
                  .arg(t.text_primary));
    add_tones(sheet, QStringLiteral("DriveStatusLine"),
              {{QStringLiteral("good"), d.status_good}, {QStringLiteral("muted"), t.text_secondary}});
}

}  // namespace

// Only the update card and the status lines receive the full inputs, as they alone use the derived
// colours. A new card needs its own look names, since these selectors match across the whole
// application sheet and not just this page.
void add_settings_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    add_card_scaffolding(sheet, in.theme);
    add_general_card(sheet, in.theme);
    add_ai_card(sheet, in.theme);
    add_update_card(sheet, in);
    add_backup_card(sheet, in.theme);
    add_status_lines(sheet, in);
}
