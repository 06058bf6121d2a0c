/*
 * Builds the application's style sheet from a theme and sets it together with the fonts and the
 * combo pop-up palette. The text is made in two halves, widget kinds and then looks, each by
 * passing one sheet through a fixed run of functions. The application pointer and the last theme
 * name are shared state: applying fills both, while reapplying clears the name to force a rebuild
 * and then signals the listeners.
 */
#include "ui/styles.h"

#include "ui/style/billing_looks.h"
#include "ui/style/result_entry_looks.h"
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

// Becomes null by itself when the application object is destroyed, which turns a late reapply into
// a no-op.
QPointer<QApplication> g_app_ref;
std::optional<QString> g_cached_theme_name;

// Reads two characters as a number: from "0B5ED7" at 2 it takes "5E" and returns 94. Past the end
// of the text the pair is empty and throws, while a single remaining digit is accepted.
int hex_pair(const QString& hex, int from)
{
    static const QRegularExpression hex_digits(QStringLiteral("^[0-9A-Fa-f]+$"));
    const QString pair = hex.mid(from, 2);
    // The pattern is needed because toInt alone would also take a sign, as in "+5".
    if (!hex_digits.match(pair).hasMatch()) {
        throw std::invalid_argument(("not a hexadecimal colour: " + hex).toStdString());
    }
    return pair.toInt(nullptr, 16);
}

// The frame Qt puts around a combo box's open list (its popup window, above and below the items)
// takes no colour from a sheet: the toolkit's style fills it with its palette's base made 8 %
// lighter and outlines it in its window colour made darker by 60 %. Both are set so that the frame
// comes out as the list's surface inside the theme's border, not the light default palette.
void colour_combo_popup_frames(const Theme& theme)
{
    // Starting from the current palette keeps the other colour roles as they are.
    QPalette frame = QApplication::palette();
    // darker(108) divides the brightness by 1.08 and the style multiplies it again: 216 goes to
    // 200 and back to 216. In the same way lighter(160) turns 100 into 160, which the style brings
    // back to 100.
    frame.setColor(QPalette::Base, QColor(theme.bg_surface).darker(108));
    frame.setColor(QPalette::Window, QColor(theme.border).lighter(160));
    QApplication::setPalette(frame, "QComboBoxPrivateContainer");
}

}  // namespace

QString build_widget_kinds_sheet(const Theme& t)
{
    // Only the exact name "light" sets the flag; a theme with another name counts as not light.
    const StyleInputs in{t, theme_colors(t), t.name == QLatin1String("light")};
    StyleSheetText sheet;
    add_base_rules(sheet, in);
    add_line_edit_rules(sheet, in);
    add_combo_box_rules(sheet, in);
    add_date_edit_rules(sheet, in);
    add_calendar_rules(sheet, in);
    add_toggle_rules(sheet, in);
    add_push_button_rules(sheet, in);
    add_scroll_bar_rules(sheet, in);
    add_table_rules(sheet, in);
    add_dialog_rules(sheet, in);
    add_tool_tip_rules(sheet, in);
    add_spin_box_rules(sheet, in);
    add_group_box_rules(sheet, in);
    add_scroll_area_rules(sheet, in);
    add_menu_rules(sheet, in);
    add_content_area_rules(sheet, in);
    add_tree_view_rules(sheet, in);
    return sheet.text();
}

QString build_widget_looks_sheet(const Theme& t)
{
    const StyleInputs in{t, theme_colors(t), t.name == QLatin1String("light")};
    StyleSheetText sheet;
    // This order decides ties between looks of equal weight, and it differs from the order of the
    // declarations in the header.
    add_card_looks(sheet, in);
    add_bar_looks(sheet, in);
    add_page_looks(sheet, in);
    add_reference_data_looks(sheet, in);
    add_title_bar_looks(sheet, in);
    add_sidebar_looks(sheet, in);
    add_shortcut_looks(sheet, in);
    add_ribbon_looks(sheet, in);
    add_catalogue_looks(sheet, in);
    add_settings_looks(sheet, in);
    add_dashboard_looks(sheet, in);
    add_account_looks(sheet, in);
    add_report_form_looks(sheet, in);
    add_designer_looks(sheet, in);
    add_billing_looks(sheet, in);
    add_report_entry_looks(sheet, in);
    add_entry_form_looks(sheet, in);
    add_forms_looks(sheet, in);
    add_unwired_looks(sheet, in);
    add_sign_in_looks(sheet, in);
    add_ribbon_state_looks(sheet, in);
    add_toolkit_looks(sheet, in);
    add_report_pages_looks(sheet, in);
    add_dialog_looks(sheet, in);
    add_widget_looks(sheet, in);
    add_result_entry_looks(sheet, in);
    return sheet.text();
}

QString build_global_style_sheet(const Theme& t) { return build_widget_kinds_sheet(t) + build_widget_looks_sheet(t); }

void apply_global_styles(QApplication* app)
{
    g_app_ref = app;
    const Theme& theme = ThemeManager::current();
    // An empty optional equals no name, so the first call goes on to build.
    if (g_cached_theme_name == theme.name) return;
    // Remembered before building, so a failed build is not retried for the same theme.
    g_cached_theme_name = theme.name;
    QFont base_font = QApplication::font();
    base_font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("system-ui"), QStringLiteral("sans-serif")});
    base_font.setPixelSize(14);
    QApplication::setFont(base_font);
    QFont label_font = base_font;
    label_font.setWeight(QFont::Medium);
    // A font set for a class takes precedence over the general one, so labels are medium while
    // other widgets keep the base weight.
    QApplication::setFont(label_font, "QLabel");
    app->setStyleSheet(build_global_style_sheet(theme));
    colour_combo_popup_frames(theme);
}

StyleSignal* style_signal()
{
    // Made with new and not deleted, so the object stays valid for whatever still uses it during
    // shutdown.
    static auto* signal = new StyleSignal;
    return signal;
}

void reapply_global_styles()
{
    if (!g_app_ref) return;
    // Without this reset, a reapply under an unchanged theme name would return early and leave the
    // old sheet in place.
    g_cached_theme_name.reset();
    apply_global_styles(g_app_ref);
    emit style_signal()->styles_reapplied();
}

// With "#0B5ED7" and 10 the factor is 0.9: 11, 94 and 215 become 9, 84 and 193 after cutting the
// fractions, giving "#0954c1". Six digits are needed; "#abc" throws, as its third pair is empty.
QString _darken_color(const QString& hex_color, int percent)
{
    QString hex = hex_color;
    while (hex.startsWith(QLatin1Char('#'))) hex.remove(0, 1);
    const double factor = (100 - percent) / 100.0;
    QString result = QStringLiteral("#");
    for (int from : {0, 2, 4}) {
        // The lower bound matters for a percentage above 100, where the factor turns negative.
        const int channel = std::max(0, static_cast<int>(hex_pair(hex, from) * factor));
        result += QString::number(channel, 16).rightJustified(2, QLatin1Char('0'));
    }
    return result;
}
