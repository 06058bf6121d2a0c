/*
 * Draws a row's action buttons inside its table cell and makes them react like real ones. The
 * buttons come from the model through ACTIONS_ROLE each time they are needed, and button_rect
 * gives their places for painting, hit-testing and tooltips alike. An event filter on the view's
 * viewport turns mouse events into hits, remembers the hovered and the pressed button, and runs
 * the callback when press and release fall on the same one.
 */
#include "ui/widgets/row_actions_delegate.h"

#include "ui/widgets/row_actions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int kLeftMargin = 4;
constexpr int kIconSize = 16;

// If the model returns nothing for this role, value gives an empty RowActions, so the cell shows
// no buttons and none can be hit.
RowActions actions_of(const QModelIndex& index)
{
    return index.data(RowActionsDelegate::ACTIONS_ROLE).value<RowActions>();
}

}  // namespace

RowActionsDelegate::RowActionsDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view)
{
    view->viewport()->setAttribute(Qt::WA_Hover);
    // Without tracking, move events arrive only while a mouse button is held, and hovering would
    // go unnoticed.
    view->viewport()->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
}

// Button 0 starts 4 pixels from the cell's left edge, and each further one lies one button size
// plus one spacing to the right. Changing this moves the drawn and the clickable areas together.
QRect RowActionsDelegate::button_rect(const QRect& cell, int index)
{
    constexpr int size = ActionButtonContainer::BUTTON_SIZE;
    const int left = cell.left() + kLeftMargin + index * (size + ActionButtonContainer::BUTTON_SPACING);
    return {left, cell.top() + (cell.height() - size) / 2, size, size};
}

void RowActionsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    // Clears the text in the copy only, so the style still draws the cell's background and
    // selection beneath the buttons.
    cell.text.clear();
    const QWidget* widget = option.widget;
    (widget ? widget->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    const QList<TableAction> actions = actions_of(index).actions();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < actions.size(); ++i) {
        const TableAction& action = actions[i];
        const QRect button = button_rect(option.rect, i);
        if (hovered_.index == index && hovered_.button == i) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(action.hover);
        } else {
            painter->setPen(QPen(action.border, 1));
            painter->setBrush(Qt::NoBrush);
        }
        // Moving the edge in by half a pixel keeps the one-pixel outline inside the button's
        // rectangle.
        painter->drawEllipse(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5));
        // QRect::center rounds down for even sizes, which the -1 makes up for: in a 24-pixel
        // button at 0 the centre is 11, the icon starts at 4 and ends at 19, leaving 4 pixels on
        // both sides.
        const QPoint corner = button.center() - QPoint(kIconSize / 2 - 1, kIconSize / 2 - 1);
        action.icon.paint(painter, QRect(corner, QSize(kIconSize, kIconSize)));
    }
    painter->restore();
}

QSize RowActionsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int count = static_cast<int>(actions_of(index).actions().size());
    // Needed before the sum below, which would count -1 gaps for a row without buttons.
    if (count == 0) return QStyledItemDelegate::sizeHint(option, index);
    const int buttons =
        count * ActionButtonContainer::BUTTON_SIZE + (count - 1) * ActionButtonContainer::BUTTON_SPACING;
    return {2 * kLeftMargin + buttons, ActionButtonContainer::BUTTON_SIZE};
}

QWidget* RowActionsDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const
{
    // With no editor the cell cannot be opened for editing, even if the model marks it editable.
    return nullptr;
}

RowActionsDelegate::Hit RowActionsDelegate::hit_at(const QPoint& pos) const
{
    const QModelIndex index = view_->indexAt(pos);
    // The filter sees the whole viewport, so cells drawn by other delegates are ruled out here. A
    // cell of this delegate hit beside its buttons gives its index with button -1.
    if (!index.isValid() || view_->itemDelegateForIndex(index) != this) return {};
    const QRect cell = view_->visualRect(index);
    const qsizetype count = actions_of(index).actions().size();
    for (int i = 0; i < count; ++i) {
        if (button_rect(cell, i).contains(pos)) return {index, i};
    }
    return {index, -1};
}

void RowActionsDelegate::set_hovered(const Hit& hit)
{
    if (hit == hovered_) return;
    // Kept before hovered_ is overwritten, since the old cell must be repainted too or its button
    // would stay filled.
    const QPersistentModelIndex before = hovered_.index;
    hovered_ = hit;
    if (before.isValid()) view_->viewport()->update(view_->visualRect(before));
    if (hit.index.isValid()) view_->viewport()->update(view_->visualRect(hit.index));
    if (hit.button >= 0) {
        view_->viewport()->setCursor(Qt::PointingHandCursor);
    } else {
        view_->viewport()->unsetCursor();
    }
}

bool RowActionsDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view_->viewport()) return QStyledItemDelegate::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove: {
        const Hit hit = hit_at(static_cast<QMouseEvent*>(event)->position().toPoint());
        // A spot beside the buttons counts as no hover at all, so moving across the empty part of
        // cells causes no repaint.
        set_hovered(hit.button >= 0 ? hit : Hit{});
        // Over a button the view neither selects nor changes the cursor.
        return hit.button >= 0;
    }
    case QEvent::Leave: set_hovered({}); return false;
    case QEvent::MouseButtonPress:
    // The second press of a quick pair arrives as a double click; treating it as a press lets both
    // clicks count.
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const Hit hit = hit_at(mouse->position().toPoint());
        if (mouse->button() != Qt::LeftButton || hit.button < 0) return false;
        pressed_ = hit;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || pressed_.button < 0) return false;
        const Hit pressed = pressed_;
        // Cleared before the callback runs, because a callback that opens a dialog processes
        // further events while this one is still unfinished.
        pressed_ = {};
        // Releasing elsewhere cancels the click. The event is still consumed, as the view was
        // never given the press.
        if (!(hit_at(mouse->position().toPoint()) == pressed)) return true;
        // Copied first: the callback may refill the table and drop this row's actions.
        const ActionCallback callback = actions_of(pressed.index).actions().value(pressed.button).callback;
        if (callback) callback();
        return true;
    }
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        const Hit hit = hit_at(help->pos());
        if (!hit.index.isValid()) return false;
        // Between the buttons of an own cell any open tooltip is hidden; for cells of other
        // delegates the event was passed on above.
        if (hit.button < 0) {
            QToolTip::hideText();
            return true;
        }
        const QString tooltip = actions_of(hit.index).actions().value(hit.button).tooltip;
        // The rectangle makes the tooltip disappear as soon as the mouse leaves this button.
        QToolTip::showText(help->globalPos(), tooltip, view_->viewport(),
                           button_rect(view_->visualRect(hit.index), hit.button));
        return true;
    }
    default: return false;
    }
}
