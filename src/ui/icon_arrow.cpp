/*
 * Recolours the chevron icon for the theme in force and paints it near the right edge of a widget.
 * A renderer keeps the colour it was made with, so a change of theme needs a new one from
 * make_arrow_renderer().
 */
#include "ui/icon_arrow.h"

#include "ui/icon_loader.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

namespace {

constexpr int kDropZoneWidth = 32;
constexpr int kArrowSize = 14;
constexpr int kInset = (kDropZoneWidth - kArrowSize) / 2;

// Division rounding towards minus infinity, so a widget lower than the chevron gets y = -1.
int floor_half(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

}  // namespace

QString _arrow_color()
{
    return theme_colors(current_theme).drop_chevron;
}

std::unique_ptr<QSvgRenderer> make_arrow_renderer()
{
    const QString svg = recolor_svg(get_raw_svg(QStringLiteral("chevron-down")), _arrow_color());
    return std::make_unique<QSvgRenderer>(svg.toUtf8());
}

QRect arrow_rect(const QSize& widget_size)
{
    // For a 100 x 30 widget x is 100 - 32 + 9 = 77 and y is 16 / 2 = 8, which leaves 9 pixels free
    // on the right.
    return {widget_size.width() - kDropZoneWidth + kInset, floor_half(widget_size.height() - kArrowSize), kArrowSize,
            kArrowSize};
}

void paint_drop_arrow(QWidget& widget, QSvgRenderer& renderer)
{
    QPainter painter(&widget);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(arrow_rect(widget.size())));
    painter.end();
}
