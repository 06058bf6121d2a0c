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
    };
}
