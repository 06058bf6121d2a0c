#include "ui/theme_colors.h"

#include "ui/readable_colours.h"

namespace {

// Surface and page are both light or both dark, so moving away from one moves away from both.
QString control_border(const Theme& theme)
{
    constexpr double kControlContrast = 3.0;
    const QColor on_surface = readable_on(QColor(theme.input_border), QColor(theme.bg_surface), kControlContrast);
    return readable_on(on_surface, QColor(theme.bg_main), kControlContrast).name(QColor::HexRgb).toUpper();
}

}  // namespace

ThemeColors theme_colors(const Theme& theme)
{
    const bool light = theme.name == QLatin1String("light");
    const bool dark_inputs = theme.name == QLatin1String("dark");
    auto pick = [](bool first, const QString& a, const QString& b) { return first ? a : b; };
    return {
        .scrollbar_handle = pick(light, QStringLiteral("#C4CDD8"), QStringLiteral("#475569")),
        .scrollbar_handle_hover = pick(light, QStringLiteral("#9AA7B8"), QStringLiteral("#64748B")),
        .input_border_dark = pick(dark_inputs, QStringLiteral("#D4A017"), theme.border),
        .input_hover_border_dark = pick(dark_inputs, QStringLiteral("#E8B82A"), theme.input_border),
        .input_focus_border_dark = pick(dark_inputs, QStringLiteral("#3B82F6"), theme.primary),
        .disabled_text = pick(light, QStringLiteral("#9AA7B8"), QStringLiteral("#64748B")),
        .disabled_bg = theme.bg_main,
        .disabled_border = pick(light, QStringLiteral("#D0D7E5"), QStringLiteral("#475569")),
        .error_border = theme.error,
        .primary_hover = pick(light, QStringLiteral("#0952B8"), QStringLiteral("#2563EB")),
        .primary_active = pick(light, QStringLiteral("#07408F"), QStringLiteral("#1D4ED8")),
        .hover_tint = pick(light, QStringLiteral("#EAF2FF"), QStringLiteral("rgba(59, 130, 246, 0.12)")),
        .selected_bg = pick(light, QStringLiteral("#EAF2FF"), QStringLiteral("#2C3A4F")),
        .control_border = control_border(theme),
        // An unticked box's outline reads at 3 : 1 on the light surface too.
        .toggle_border = pick(light, control_border(theme), QStringLiteral("#94A3B8")),
        .control_hover_border = pick(light, QStringLiteral("#9AA7B8"), QStringLiteral("#CBD5E1")),
        .spin_button_pressed = pick(light, QStringLiteral("#D0D7E5"), QStringLiteral("#334155")),
        .status_good = QStringLiteral("#22c55e"),
        .primary_button = light ? GradientStops{QStringLiteral("#0B5ED7"), QStringLiteral("#2563EB")}
                                : GradientStops{QStringLiteral("#2563EB"), QStringLiteral("#1D4ED8")},
        .primary_button_hover = light ? GradientStops{QStringLiteral("#0952B8"), QStringLiteral("#1D4ED8")}
                                      : GradientStops{QStringLiteral("#1D4ED8"), QStringLiteral("#1E40AF")},
        .primary_button_pressed = light ? GradientStops{QStringLiteral("#07408F"), QStringLiteral("#1E40AF")}
                                        : GradientStops{QStringLiteral("#1E40AF"), QStringLiteral("#1E3A8A")},
        .secondary_button_bg = pick(light, QStringLiteral("#FFFFFF"), QStringLiteral("#1E293B")),
        .success_button_hover = pick(light, QStringLiteral("#0E6B0E"), QStringLiteral("#5AB54E")),
        .success_button_pressed = pick(light, QStringLiteral("#0C5A0C"), QStringLiteral("#4CA142")),
        .danger_button_bg = pick(light, QStringLiteral("#DC2626"), QStringLiteral("#7F1D1D")),
        .danger_button_text = pick(light, QStringLiteral("#FFFFFF"), QStringLiteral("#F87171")),
        .danger_button_hover = pick(light, QStringLiteral("#B91C1C"), QStringLiteral("#991B1B")),
        .danger_button_pressed = pick(light, QStringLiteral("#991B1B"), QStringLiteral("#7F1D1D")),
        .ribbon_scroll_handle = QStringLiteral("#CBD5E1"),
        .ribbon_scroll_handle_hover = QStringLiteral("#94A3B8"),
        .ribbon_icon = pick(light, theme.text_primary, QStringLiteral("#CBD5E1")),
        .ribbon_avatar_bg = pick(light, theme.bg_hover, QStringLiteral("#334155")),
        .ribbon_tab_checked_end = QStringLiteral("#3B82F6"),
        .net_checking_dot = QStringLiteral("#94A3B8"),
        .net_checking_bg = pick(light, QStringLiteral("#F1F5F9"), QStringLiteral("#1E293B")),
        .net_online =
            light ? StatusPillColors{QStringLiteral("#16A34A"), QStringLiteral("#F0FDF4"), QStringLiteral("#BBF7D0")}
                  : StatusPillColors{QStringLiteral("#4ADE80"), QStringLiteral("#14532D"), QStringLiteral("#166534")},
        .net_offline =
            light ? StatusPillColors{QStringLiteral("#D97706"), QStringLiteral("#FFFBEB"), QStringLiteral("#FDE68A")}
                  : StatusPillColors{QStringLiteral("#FBBF24"), QStringLiteral("#451A03"), QStringLiteral("#78350F")},
        .user_super_admin = {QStringLiteral("#DBEAFE"), QStringLiteral("#1D4ED8")},
        .user_staff = {QStringLiteral("#F0FDF4"), QStringLiteral("#16A34A")},
        .user_active = {QStringLiteral("#DCFCE7"), QStringLiteral("#166534")},
        .user_inactive = {QStringLiteral("#FEE2E2"), QStringLiteral("#991B1B")},
        .user_action_permissions = QStringLiteral("#3B82F6"),
        .user_action_password = QStringLiteral("#F59E0B"),
        .user_action_disable = QStringLiteral("#EF4444"),
        .user_action_enable = QStringLiteral("#10B981"),
        .bulk_delete_bg = QStringLiteral("#DC2626"),
        .bulk_delete_hover = QStringLiteral("#B91C1C"),
        .bulk_delete_pressed = QStringLiteral("#991B1B"),
        .advance_button = {QStringLiteral("#7C3AED"), QStringLiteral("#A855F7")},
        .advance_button_hover = {QStringLiteral("#6D28D9"), QStringLiteral("#9333EA")},
        .advance_button_pressed = QStringLiteral("#5B21B6"),
        .picker_placeholder_text = QStringLiteral("#9CA3AF"),
        .chart_grid = theme.name == QLatin1String("dark") ? QStringLiteral("#334155") : theme.divider,
    };
}
