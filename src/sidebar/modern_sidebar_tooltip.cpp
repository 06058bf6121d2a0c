/*
 * Sizes a frameless window around its text, places it next to an anchor and paints shadow, bubble
 * and arrow by hand. The constructor measures the text once, and paintEvent draws from those
 * stored sizes.
 */
#include "sidebar/modern_sidebar_tooltip.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

ModernSidebarTooltip::ModernSidebarTooltip(const QString& text_, QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), text(text_)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    QFont bubble_font(QStringLiteral("Segoe UI"), 12);
    bubble_font.setWeight(QFont::Medium);
    setFont(bubble_font);
    // The font must be set before it is measured. Text 100 px wide gives rect_w 124 and a window
    // of 2 * 8 + 8 + 124 = 148 px.
    const QFontMetrics metrics(font());
    rect_w = metrics.horizontalAdvance(text) + 24;
    rect_h = metrics.height() + 16;
    setFixedSize(2 * shadow_margin + arrow_width + rect_w, 2 * shadow_margin + rect_h);
}

void ModernSidebarTooltip::show_beside(const QWidget* anchor, int x_offset)
{
    const QPoint corner = anchor->mapToGlobal(anchor->rect().topRight());
    // Floored as a double because integer division rounds towards zero: 44 - 51 = -7 gives -4
    // here, not -3.
    const int dy = static_cast<int>(std::floor((anchor->height() - height()) / 2.0));
    move(corner.x() + x_offset, corner.y() + dy);
    show();
}

void ModernSidebarTooltip::dismiss(QPointer<ModernSidebarTooltip>& tooltip)
{
    if (!tooltip) return;
    // Deletion waits for the event loop, so the window is hidden first to vanish at once.
    tooltip->hide();
    tooltip->deleteLater();
    tooltip = nullptr;
}

void ModernSidebarTooltip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int rect_x = shadow_margin + arrow_width;
    const int rect_y = shadow_margin;

    QPainterPath bubble;
    bubble.addRoundedRect(rect_x, rect_y, rect_w, rect_h, 6, 6);
    const double arrow_y = rect_y + rect_h / 2.0;
    bubble.moveTo(rect_x, arrow_y - arrow_height / 2.0);
    bubble.lineTo(shadow_margin + 2, arrow_y);
    bubble.lineTo(rect_x, arrow_y + arrow_height / 2.0);
    bubble.closeSubpath();

    painter.setPen(Qt::NoPen);
    // Eight layers shrink from 8 px to 1 px beyond the bubble while alpha climbs from 1 to 15;
    // their overlap makes the shadow darkest at the bubble's edge.
    for (int i = 0; i < shadow_margin; ++i) {
        const int d = shadow_margin - i;
        painter.setBrush(QColor(0, 0, 0, 15 * (i + 1) / shadow_margin));
        painter.drawRoundedRect(rect_x - d, rect_y - d, rect_w + 2 * d, rect_h + 2 * d, 6, 6);
    }
    painter.setBrush(QColor(30, 41, 59, 242));
    painter.drawPath(bubble);

    painter.setPen(QColor(255, 255, 255));
    painter.drawText(QRect(rect_x, rect_y, rect_w, rect_h), Qt::AlignCenter, text);
}
