/*
 * Defines the two palettes and the live one, and switches between them. set_theme copies a palette
 * over current_theme and then announces it through the signal object, if one has been made.
 * _ensure_theme_loaded applies the stored preference once, through the same path. Nothing here
 * takes a lock, so loading, switching and asking for the signal belong on one thread.
 */
#include "ui/theme.h"

#include "core/config.h"
#include "ui/named_colours.h"
#include "operations/settings/app_settings.h"

#include <QFileInfo>

#include <exception>

// The initialisers have to follow the field order of Theme. The pixel metrics are left out on
// purpose of the list and take the defaults in the struct, so both palettes share them. A colour
// left out would still compile and end up as an empty string. Globals in other files must not copy
// from a palette during start-up, as the order of initialisation between files is not fixed.
const Theme LIGHT_THEME{
    .name = QStringLiteral("light"),
    .bg_app = light_colours::brand_blue_paper,
    .bg_main = light_colours::brand_blue_paper,
    .bg_surface = light_colours::white,
    .bg_sidebar = light_colours::white,
    .text_primary = light_colours::ink_navy,
    .text_secondary = light_colours::steel_grey,
    .primary = light_colours::brand_blue,
    .secondary = light_colours::blue_600,
    .success = light_colours::green_600,
    .warning = light_colours::amber_500,
    .error = light_colours::red_600,
    .border = light_colours::steel_wash,
    .input_bg = light_colours::white,
    .accent_1 = light_colours::brand_blue_wash,
    .accent_2 = light_colours::blue_100,
    .accent_3 = light_colours::indigo_100,
    .accent_4 = light_colours::red_100,
    .ribbon_bg = light_colours::white,
    .ribbon_tab_active = light_colours::brand_blue,
    .ribbon_tab_hover = light_colours::brand_blue_wash,
    .ribbon_separator = light_colours::steel_wash,
    .ribbon_group_label = light_colours::steel_grey,
    .bg_hover = light_colours::brand_blue_mist,
    .bg_zebra = light_colours::cool_grey_100,
    .text_muted = light_colours::cool_grey_600,
    .badge_pending_bg = light_colours::amber_pending_wash,
    .badge_pending_fg = light_colours::amber_ink,
    .badge_success_bg = light_colours::green_success_wash,
    .badge_success_fg = light_colours::green_success_ink,
    .badge_error_bg = light_colours::red_100,
    .badge_error_fg = light_colours::red_ink,
    .badge_info_bg = light_colours::sky_100,
    .badge_info_fg = light_colours::sky_700,
    .badge_neutral_bg = light_colours::brand_blue_snow,
    .badge_neutral_fg = light_colours::steel_grey,
    .table_header_bg = light_colours::cool_grey_100,
    .table_header_text = light_colours::cool_grey_700,
    .hover_light_blue = light_colours::brand_blue_mist,
    .divider = light_colours::steel_mist,
    .soft_section_bg = light_colours::brand_blue_snow,
    .link_text = light_colours::brand_blue,
    .input_focus_glow = light_colours::brand_blue_glow,
    .input_border = light_colours::steel_line,
    .input_focus_border = light_colours::brand_blue,
};

// The name has to stay exactly "dark", because theme_colors compares it to choose its colours.
// accent_2 and accent_3 are the same colour here, while the light palette names two different
// ones, so the accents alone cannot tell things apart in both themes.
const Theme DARK_THEME{
    .name = QStringLiteral("dark"),
    .bg_app = dark_colours::night_page,
    .bg_main = dark_colours::night_page,
    .bg_surface = dark_colours::night_surface,
    .bg_sidebar = dark_colours::night_sidebar,
    .text_primary = dark_colours::slate_50,
    .text_secondary = dark_colours::slate_400,
    .primary = dark_colours::blue_500,
    .secondary = dark_colours::teal_bright,
    .success = dark_colours::emerald_400,
    .warning = dark_colours::amber_400,
    .error = dark_colours::red_400,
    .border = dark_colours::slate_800,
    .input_bg = dark_colours::slate_900,
    .accent_1 = dark_colours::sky_900,
    .accent_2 = dark_colours::emerald_900,
    .accent_3 = dark_colours::emerald_900,
    .accent_4 = dark_colours::red_900,
    .ribbon_bg = dark_colours::night_sidebar,
    .ribbon_tab_active = dark_colours::blue_500,
    .ribbon_tab_hover = dark_colours::blue_500_tint_12,
    .ribbon_separator = dark_colours::slate_800,
    .ribbon_group_label = dark_colours::slate_500,
    .bg_hover = dark_colours::blue_500_tint_08,
    .bg_zebra = dark_colours::night_zebra,
    .text_muted = dark_colours::slate_500,
    .badge_pending_bg = dark_colours::amber_900,
    .badge_pending_fg = dark_colours::amber_400,
    .badge_success_bg = dark_colours::emerald_900,
    .badge_success_fg = dark_colours::emerald_400,
    .badge_error_bg = dark_colours::red_900,
    .badge_error_fg = dark_colours::red_400,
    .badge_info_bg = dark_colours::sky_900,
    .badge_info_fg = dark_colours::sky_400,
    .badge_neutral_bg = dark_colours::night_raised,
    .badge_neutral_fg = dark_colours::slate_400,
    .table_header_bg = dark_colours::gray_900,
    .table_header_text = dark_colours::slate_400,
    .hover_light_blue = dark_colours::blue_500_tint_10,
    .divider = dark_colours::slate_800,
    .soft_section_bg = dark_colours::gray_900,
    .link_text = dark_colours::blue_400,
    .input_focus_glow = dark_colours::blue_500_glow,
    .input_border = dark_colours::slate_800,
    .input_focus_border = dark_colours::blue_500,
};

// Defined after the palettes in this file, so it is initialised from a complete copy.
Theme current_theme = LIGHT_THEME;

namespace {

// Null until signal() is first called.
ThemeSignal* g_signal = nullptr;
bool g_theme_loaded = false;

}  // namespace

// The reference is to a constant that lives as long as the program, so it may be kept. The
// comparison is case-sensitive: "Dark" gives the light palette.
const Theme& ThemeManager::get_theme(const QString& name)
{
    return name == QLatin1String("dark") ? DARK_THEME : LIGHT_THEME;
}

void ThemeManager::set_theme(const QString& name)
{
    // Assigning in place keeps every reference to current_theme valid. It comes before the emit so
    // that slots already read the new colours. Text built earlier, such as a button's style sheet,
    // keeps the old colours until it is built again.
    current_theme = get_theme(name);
    // Without a signal object nobody can have connected yet, so no listener misses the switch.
    if (g_signal) emit g_signal->theme_changed();
}

// The reference is writable, and a change made through it is not announced.
Theme& ThemeManager::current() { return current_theme; }

ThemeSignal* ThemeManager::signal()
{
    // Lives until the process ends, like the live palette it announces.
    if (!g_signal) g_signal = new ThemeSignal;
    return g_signal;
}

void _ensure_theme_loaded()
{
    if (g_theme_loaded) return;
    // Set before the attempt, so a missing file or a failed read is not tried again later in the
    // run.
    g_theme_loaded = true;
    try {
        const QString path = _compute_canonical_db_path();
        if (!QFileInfo(path).isFile()) return;
        // Only a stored "dark" has an effect. Any other value leaves the live palette alone, so a
        // dark theme set earlier is not turned back to light.
        if (read_app_setting_in_file(path, QStringLiteral("theme_mode")) == QStringLiteral("dark"))
            ThemeManager::set_theme(QStringLiteral("dark"));
    } catch (const std::exception&) {
        // No data folder: the light theme stays.
    }
}
