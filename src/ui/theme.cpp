#include "ui/theme.h"

#include "core/config.h"
#include "operations/settings/app_settings.h"

#include <QFileInfo>

#include <exception>

const Theme LIGHT_THEME{
    .name = QStringLiteral("light"),
    .bg_app = QStringLiteral("#F4F8FF"),
    .bg_main = QStringLiteral("#F4F8FF"),
    .bg_surface = QStringLiteral("#FFFFFF"),
    .bg_sidebar = QStringLiteral("#FFFFFF"),
    .text_primary = QStringLiteral("#1F2D3D"),
    .text_secondary = QStringLiteral("#6B7C93"),
    .primary = QStringLiteral("#0B5ED7"),
    .secondary = QStringLiteral("#2563EB"),
    .success = QStringLiteral("#16A34A"),
    .warning = QStringLiteral("#F59E0B"),
    .error = QStringLiteral("#DC2626"),
    .border = QStringLiteral("#E3EAF5"),
    .input_bg = QStringLiteral("#FFFFFF"),
    .accent_1 = QStringLiteral("#EAF2FF"),
    .accent_2 = QStringLiteral("#DBEAFE"),
    .accent_3 = QStringLiteral("#E0E7FF"),
    .accent_4 = QStringLiteral("#FEE2E2"),
    .ribbon_bg = QStringLiteral("#FFFFFF"),
    .ribbon_tab_active = QStringLiteral("#0B5ED7"),
    .ribbon_tab_hover = QStringLiteral("#EAF2FF"),
    .ribbon_separator = QStringLiteral("#E3EAF5"),
    .ribbon_group_label = QStringLiteral("#6B7C93"),
    .bg_hover = QStringLiteral("#EAF4FF"),
    .bg_zebra = QStringLiteral("#F8F9FA"),
    .text_muted = QStringLiteral("#6C757D"),
    .badge_pending_bg = QStringLiteral("#FEF0C7"),
    .badge_pending_fg = QStringLiteral("#B54708"),
    .badge_success_bg = QStringLiteral("#D1FADF"),
    .badge_success_fg = QStringLiteral("#067647"),
    .badge_error_bg = QStringLiteral("#FEE2E2"),
    .badge_error_fg = QStringLiteral("#B42318"),
    .badge_info_bg = QStringLiteral("#E0F2FE"),
    .badge_info_fg = QStringLiteral("#0369A1"),
    .table_header_bg = QStringLiteral("#F8F9FA"),
    .table_header_text = QStringLiteral("#495057"),
    .hover_light_blue = QStringLiteral("#EAF4FF"),
    .divider = QStringLiteral("#EDF2F9"),
    .soft_section_bg = QStringLiteral("#F8FBFF"),
    .link_text = QStringLiteral("#0B5ED7"),
    .input_focus_glow = QStringLiteral("rgba(11,94,215,0.15)"),
    .input_border = QStringLiteral("#D0D7E5"),
    .input_focus_border = QStringLiteral("#0B5ED7"),
};

const Theme DARK_THEME{
    .name = QStringLiteral("dark"),
    .bg_app = QStringLiteral("#0B0E14"),
    .bg_main = QStringLiteral("#0B0E14"),
    .bg_surface = QStringLiteral("#151B2B"),
    .bg_sidebar = QStringLiteral("#0A0D14"),
    .text_primary = QStringLiteral("#F8FAFC"),
    .text_secondary = QStringLiteral("#94A3B8"),
    .primary = QStringLiteral("#3B82F6"),
    .secondary = QStringLiteral("#20C997"),
    .success = QStringLiteral("#34D399"),
    .warning = QStringLiteral("#FBBF24"),
    .error = QStringLiteral("#F87171"),
    .border = QStringLiteral("#1E293B"),
    .input_bg = QStringLiteral("#0F172A"),
    .accent_1 = QStringLiteral("#0C4A6E"),
    .accent_2 = QStringLiteral("#064E3B"),
    .accent_3 = QStringLiteral("#064E3B"),
    .accent_4 = QStringLiteral("#7F1D1D"),
    .ribbon_bg = QStringLiteral("#0A0D14"),
    .ribbon_tab_active = QStringLiteral("#3B82F6"),
    .ribbon_tab_hover = QStringLiteral("rgba(59, 130, 246, 0.12)"),
    .ribbon_separator = QStringLiteral("#1E293B"),
    .ribbon_group_label = QStringLiteral("#64748B"),
    .bg_hover = QStringLiteral("rgba(59, 130, 246, 0.08)"),
    .bg_zebra = QStringLiteral("#0E131F"),
    .text_muted = QStringLiteral("#64748B"),
    .badge_pending_bg = QStringLiteral("#78350F"),
    .badge_pending_fg = QStringLiteral("#FBBF24"),
    .badge_success_bg = QStringLiteral("#064E3B"),
    .badge_success_fg = QStringLiteral("#34D399"),
    .badge_error_bg = QStringLiteral("#7F1D1D"),
    .badge_error_fg = QStringLiteral("#F87171"),
    .badge_info_bg = QStringLiteral("#0C4A6E"),
    .badge_info_fg = QStringLiteral("#38BDF8"),
    .badge_neutral_bg = QStringLiteral("#2C3A4F"),
    .badge_neutral_fg = QStringLiteral("#94A3B8"),
    .table_header_bg = QStringLiteral("#111827"),
    .table_header_text = QStringLiteral("#94A3B8"),
    .hover_light_blue = QStringLiteral("rgba(59, 130, 246, 0.10)"),
    .divider = QStringLiteral("#1E293B"),
    .soft_section_bg = QStringLiteral("#111827"),
    .link_text = QStringLiteral("#60A5FA"),
    .input_focus_glow = QStringLiteral("rgba(59,130,246,0.25)"),
    .input_border = QStringLiteral("#1E293B"),
    .input_focus_border = QStringLiteral("#3B82F6"),
};

// Defined after the palettes in this file, so it is initialised from a complete copy.
Theme current_theme = LIGHT_THEME;

namespace {

ThemeSignal* g_signal = nullptr;
bool g_theme_loaded = false;

}  // namespace

const Theme& ThemeManager::get_theme(const QString& name)
{
    return name == QLatin1String("dark") ? DARK_THEME : LIGHT_THEME;
}

void ThemeManager::set_theme(const QString& name)
{
    current_theme = get_theme(name);
    if (g_signal) emit g_signal->theme_changed();
}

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
    g_theme_loaded = true;
    try {
        const QString path = _compute_canonical_db_path();
        if (!QFileInfo(path).isFile()) return;
        if (read_app_setting_in_file(path, QStringLiteral("theme_mode")) == QStringLiteral("dark"))
            ThemeManager::set_theme(QStringLiteral("dark"));
    } catch (const std::exception&) {
        // No data folder: the light theme stays.
    }
}
