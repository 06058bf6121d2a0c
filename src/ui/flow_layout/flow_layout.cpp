/*
 * Places items in rows that wrap at the available width, with doLayout() doing both the measuring
 * and the placing. heightForWidth() runs it without moving anything, and setGeometry() runs it for
 * real, so the reported height and the actual rows follow the same rules. Gaps come from the
 * constructor or, where negative there, from the parent. The layout owns its items until takeAt()
 * hands one out.
 */
#include "ui/flow_layout/flow_layout.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget* parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent), m_hSpace(hSpacing), m_vSpace(vSpacing)
{
    // A negative margin, the default, keeps the contents margins Qt gave the layout.
    if (margin >= 0) setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { _item_list.append(item); }

// A negative style or parent-layout gap would overlap neighbours; such a gap counts as none.
int FlowLayout::horizontalSpacing() const
{
    if (m_hSpace >= 0) return m_hSpace;
    return parent() ? qMax(0, smartSpacing(QStyle::PM_LayoutHorizontalSpacing)) : 0;
}

int FlowLayout::verticalSpacing() const
{
    if (m_vSpace >= 0) return m_vSpace;
    return parent() ? qMax(0, smartSpacing(QStyle::PM_LayoutVerticalSpacing)) : 0;
}

int FlowLayout::count() const { return static_cast<int>(_item_list.size()); }

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? _item_list.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    // The caller owns the item it gets. Null for an index out of range is also what ends the
    // destructor's loop.
    return index >= 0 && index < count() ? _item_list.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const { return {}; }

bool FlowLayout::hasHeightForWidth() const { return true; }

int FlowLayout::heightForWidth(int width) const { return doLayout(QRect(0, 0, width, 0), true); }

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

QSize FlowLayout::sizeHint() const { return minimumSize(); }

QSize FlowLayout::minimumSize() const
{
    QSize size;
    // Width and height may come from different items: 80 x 20 and 30 x 50 give 80 x 50, before the
    // margins are added.
    for (const QLayoutItem* item : _item_list) size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

int FlowLayout::smartSpacing(QStyle::PixelMetric pm) const
{
    QObject* owner = parent();
    if (!owner) return -1;
    if (owner->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(owner);
        return widget->style()->pixelMetric(pm, nullptr, widget);
    }
    // A layout's parent is either a widget or another layout, which is what makes this cast valid
    // after the check above.
    return static_cast<QLayout*>(owner)->spacing();
}

// The items go inside the contents margins; an item may end on the last column of that area
// and wraps only when it would pass it.
int FlowLayout::doLayout(const QRect& rect, bool testOnly) const
{
    const QMargins margins = contentsMargins();
    const QRect area = rect.adjusted(margins.left(), margins.top(), -margins.right(), -margins.bottom());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem* item : _item_list) {
        const int spaceX = horizontalSpacing();
        const int spaceY = verticalSpacing();
        const QSize hint = item->sizeHint();
        int nextX = x + hint.width() + spaceX;
        // nextX includes the gap after the item, which does not count at the edge. In an area 100
        // wide starting at 0 with a gap of 10, two items of 45 end at 100 and share a row, while
        // two of 46 would reach 102, so the second wraps. lineHeight is 0 at the start of a row,
        // so an item wider than the area stays there instead of wrapping again.
        if (nextX - spaceX > area.right() + 1 && lineHeight > 0) {
            x = area.x();
            y = y + lineHeight + spaceY;
            nextX = x + hint.width() + spaceX;
            lineHeight = 0;
        }
        if (!testOnly) item->setGeometry(QRect(QPoint(x, y), hint));
        x = nextX;
        lineHeight = qMax(lineHeight, hint.height());
    }
    // y already contains the top margin and the rectangle's own offset; the offset is taken off
    // and the bottom margin added.
    return y + lineHeight - rect.y() + margins.bottom();
}
