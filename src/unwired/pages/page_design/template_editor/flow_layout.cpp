/*
 * Arranges items in wrapping rows. Measuring and placing share _do_layout(), so the height
 * reported for a width matches the rows setGeometry() then makes at that width.
 */
#include "unwired/pages/page_design/template_editor/flow_layout.h"

#include <algorithm>

namespace template_editor {

FlowLayout::FlowLayout(QWidget* parent, int margin, int spacing)
    : QLayout(parent), _h_spacing(spacing >= 0 ? spacing : 6), _v_spacing(spacing >= 0 ? spacing : 4)
{
    setContentsMargins(margin, margin, margin, margin);
}

// The layout owns its items, though deleting a widget's layout item leaves the widget itself to
// its parent.
FlowLayout::~FlowLayout() { qDeleteAll(_items); }

void FlowLayout::addItem(QLayoutItem* item) { _items.append(item); }

int FlowLayout::count() const { return static_cast<int>(_items.size()); }

QLayoutItem* FlowLayout::itemAt(int index) const { return index >= 0 && index < count() ? _items.at(index) : nullptr; }

// The caller owns the item taken out. An index out of range gives null, which ends the usual loop
// of taking items until none is left.
QLayoutItem* FlowLayout::takeAt(int index) { return index >= 0 && index < count() ? _items.takeAt(index) : nullptr; }

Qt::Orientations FlowLayout::expandingDirections() const { return {}; }

bool FlowLayout::hasHeightForWidth() const { return true; }

int FlowLayout::heightForWidth(int width) const { return _do_layout(QRect(0, 0, width, 0), true); }

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    _do_layout(rect, false);
}

QSize FlowLayout::sizeHint() const { return minimumSize(); }

QSize FlowLayout::minimumSize() const
{
    QSize size;
    // Wide enough for the widest single item and high enough for the tallest; the height of
    // several rows comes from heightForWidth().
    for (const QLayoutItem* item : _items) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return {size.width() + m.left() + m.right(), size.height() + m.top() + m.bottom()};
}

int FlowLayout::_do_layout(const QRect& rect, bool test_only) const
{
    const QMargins m = contentsMargins();
    const QRect effective = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int x = effective.x();
    int y = effective.y();
    int row_height = 0;
    for (QLayoutItem* item : _items) {
        const QSize hint = item->sizeHint();
        int next_x = x + hint.width() + _h_spacing;
        // right() is the last column inside: an item may end exactly on the edge.
        if (next_x - _h_spacing > effective.right() + 1 && row_height > 0) {
            x = effective.x();
            y += row_height + _v_spacing;
            next_x = x + hint.width() + _h_spacing;
            row_height = 0;
        }
        if (!test_only) item->setGeometry(QRect(QPoint(x, y), hint));
        x = next_x;
        row_height = std::max(row_height, hint.height());
    }
    // Without items this is just the top and bottom margins.
    return y + row_height - rect.y() + m.bottom();
}

}  // namespace template_editor
