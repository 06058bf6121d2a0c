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
        .status_bad = QStringLiteral("#ef4444"),
        .status_pending = QStringLiteral("#f59e0b"),
        .status_idle = QStringLiteral("#94a3b8"),
        .progress_chunk = GradientStops{QStringLiteral("#2563EB"), QStringLiteral("#3B82F6")},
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
        .rights_full = {QStringLiteral("#DCFCE7"), QStringLiteral("#16A34A")},
        .rights_read_only = {QStringLiteral("#DBEAFE"), QStringLiteral("#2563EB")},
        .rights_data_entry = {QStringLiteral("#FEF3C7"), QStringLiteral("#B45309")},
        .rights_none = {QStringLiteral("#FEE2E2"), QStringLiteral("#DC2626")},
        .bulk_delete_bg = QStringLiteral("#DC2626"),
        .bulk_delete_hover = QStringLiteral("#B91C1C"),
        .bulk_delete_pressed = QStringLiteral("#991B1B"),
        .title_bar_bg = pick(light, QStringLiteral("#FFFFFF"), QStringLiteral("#1E293B")),
        .title_bar_line = pick(light, QStringLiteral("#E2E8F0"), QStringLiteral("#334155")),
        .title_bar_mark = pick(light, QStringLiteral("#CBD5E1"), QStringLiteral("#64748B")),
        .title_bar_button_text = QStringLiteral("#64748B"),
        .title_bar_close_hover = QStringLiteral("#EF4444"),
        .sidebar_bg = pick(light, theme.bg_sidebar, QStringLiteral("#0F1219")),
        .sidebar_hover = pick(light, QStringLiteral("#EEF4FF"), QStringLiteral("rgba(59, 130, 246, 0.10)")),
        .sidebar_toggle_hover = pick(light, QStringLiteral("#EEF4FF"), QStringLiteral("rgba(59, 130, 246, 0.12)")),
        .shortcut_key_bg = pick(light, QStringLiteral("#F0F4F8"), theme.input_bg),
        .shortcut_key_border = pick(light, QStringLiteral("#CBD5E1"), QStringLiteral("#555")),
        .receipt_paid = QStringLiteral("#16A34A"),
        .receipt_unpaid = QStringLiteral("#DC2626"),
        .receipt_partial = QStringLiteral("#F59E0B"),
        .receipt_action_pdf = QStringLiteral("#2563EB"),
        .receipt_action_print = QStringLiteral("#0078D4"),
        .receipt_action_whatsapp = QStringLiteral("#25D366"),
        .receipt_advance = QStringLiteral("#16A34A"),
        .receipt_due = QStringLiteral("#DC2626"),
        .receipted_mark = QStringLiteral("#16A34A"),
        .receipt_cancel_hover_border = QStringLiteral("#94A3B8"),
        .advance_cancel_hover_border = QStringLiteral("#CBD5E1"),
        .catalogue_remove = QStringLiteral("#EF4444"),
        .catalogue_remove_hover = QStringLiteral("#FEE2E2"),
        .catalogue_group_accent = QStringLiteral("#F59E0B"),
        .catalogue_group_hover = QStringLiteral("#FEF3C7"),
        .catalogue_notice_text = QStringLiteral("#92400E"),
        .section_note_text = QStringLiteral("#2563eb"),
        .section_note_bg = QStringLiteral("#eff6ff"),
        .section_note_border = QStringLiteral("#bfdbfe"),
        .advance_button = {QStringLiteral("#7C3AED"), QStringLiteral("#A855F7")},
        .advance_button_hover = {QStringLiteral("#6D28D9"), QStringLiteral("#9333EA")},
        .advance_button_pressed = QStringLiteral("#5B21B6"),
        .picker_placeholder_text = QStringLiteral("#9CA3AF"),
        .chart_grid = theme.name == QLatin1String("dark") ? QStringLiteral("#334155") : theme.divider,
        .culture_preview_antibiotics = QStringLiteral("#f59e0b"),
        .culture_preview_total = QStringLiteral("#16a34a"),
        .sign_in_primary_hover = pick(light, QStringLiteral("#0952B8"), QStringLiteral("#3B82F6")),
        .sign_in_primary_pressed = pick(light, QStringLiteral("#07408F"), QStringLiteral("#2563EB")),
        .sign_in_role_icon = QStringLiteral("#475569"),
        .drop_chevron = pick(dark_inputs, QStringLiteral("#CBD5E1"), QStringLiteral("#374151")),
        .sidebar_button_hover = pick(light, QStringLiteral("#EEF4FF"), QStringLiteral("rgba(59, 130, 246, 0.10)")),
        .column_menu_selected = pick(light, theme.hover_light_blue, QStringLiteral("#2C3A4F")),
        .table_delete_action = pick(light, QStringLiteral("#DC2626"), QStringLiteral("#F87171")),
        .table_delete_action_hover = pick(light, QStringLiteral("#FEE2E2"), QStringLiteral("rgba(248,113,113,0.12)")),
        .commission_download_hover = QStringLiteral("#0A58CA"),
    };
}

QList<NamedAccent> named_accents(const Theme& theme)
{
    const bool light = theme.name == QLatin1String("light");
    return {
        {"teal", light ? QStringLiteral("#20C997") : theme.success},
        {"warning", theme.warning},
        {"success", theme.success},
        {"primary", theme.primary},
        {"error", theme.error},
        {"amber", light ? QStringLiteral("#D97706") : theme.warning},
    };
}
