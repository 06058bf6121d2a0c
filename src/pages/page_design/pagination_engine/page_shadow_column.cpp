#include "pages/page_design/pagination_engine/page_shadow_column.h"

#include "pages/page_design/pagination_engine/a4_page_widget.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

// Offset (0, 4) and about 20 pixels of spread at alpha 60, as rings fading outwards.
constexpr int kShadowRings = 10;
constexpr int kShadowOffsetY = 4;
constexpr int kShadowAlpha = 60;

}  // namespace

PageShadowColumn::PageShadowColumn(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_StyledBackground); }

void PageShadowColumn::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const A4PageWidget* page : findChildren<A4PageWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect sheet = page->geometry().translated(0, kShadowOffsetY);
        if (!event->rect().intersects(
                sheet.adjusted(-2 * kShadowRings, -2 * kShadowRings, 2 * kShadowRings, 2 * kShadowRings))) {
            continue;
        }
        for (int ring = kShadowRings; ring >= 1; --ring) {
            const int alpha = kShadowAlpha * (kShadowRings - ring + 1) / (kShadowRings * kShadowRings / 2);
            painter.setBrush(QColor(0, 0, 0, alpha));
            const int spread = ring * 2;
            painter.drawRoundedRect(QRectF(sheet.adjusted(-spread, -spread, spread, spread)), spread, spread);
        }
    }
}
