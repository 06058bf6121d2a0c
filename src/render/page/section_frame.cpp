/*
 * Paints what sections have in common: the filled, optionally outlined frame and the designer's
 * placeholder. Neither function saves or restores the painter, so the pen, brush and font they set
 * stay in force for whatever is drawn next.
 */
#include "render/page/section_frame.h"

#include "render/print_palette.h"
#include "render/render_helpers.h"
#include "render/results/result_classification.h"
#include "render/settings_values.h"

#include <QPainter>

void paint_section_frame(QPainter& painter, const QRectF& rect, const QVariantMap& settings,
                         const SectionFrame& defaults)
{
    painter.fillRect(rect, setting_color(settings, QStringLiteral("bg_color"), defaults.bg_color));
    const double border_width = setting_number(settings, QStringLiteral("border_width"), 0);
    if (border_width > 0) {
        painter.setPen(
            QPen(setting_color(settings, QStringLiteral("border_color"), defaults.border_color), border_width,
                 PageRenderer::_pen_style(setting(settings, QStringLiteral("border_style"), QStringLiteral("solid")))));
        // drawRect also fills with the current brush, so a brush left from earlier drawing would
        // cover the background just painted.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
    }
}

void paint_design_placeholder(QPainter& painter, const QRectF& rect, const QColor& bg_color, const QString& title,
                              const QString& hint)
{
    QColor faint = bg_color;
    // 60 of 255 is about 24 percent opacity, and it replaces any alpha `bg_color` came with.
    faint.setAlpha(60);
    painter.fillRect(rect, faint);
    painter.setPen(QPen(QColor(PRINT_PLACEHOLDER_OUTLINE), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    painter.setPen(QColor(PRINT_PLACEHOLDER_TEXT));
    painter.setFont(report_font(9));
    painter.drawText(rect, Qt::AlignCenter, title + QLatin1Char('\n') + hint);
}
