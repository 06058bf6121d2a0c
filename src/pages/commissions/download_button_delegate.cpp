/*
 * Paints a button into tree cells and turns mouse events on the viewport into clicks on it, with
 * no real button widget. button_size() and button_rect() are the one source of geometry: paint(),
 * sizeHint() and the hit test in button_at() go through them, so the clickable area matches the
 * drawn one. The constructor puts an event filter on the viewport, and eventFilter() keeps two
 * states, the hovered index and the pressed index. button_at() ignores cells served by another
 * delegate, so the view must also have this delegate set on the column or rows concerned.
 */
#include "pages/commissions/download_button_delegate.h"

#include "ui/icon_loader.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeView>

namespace {

constexpr int kLeftMargin = 8;
constexpr int kIconSize = 16;
constexpr int kIconGap = 4;
const QMargins kPadding(10, 4, 10, 4);
// Both sides of the items' padding in the tree's style (10 px vertical, 8 px horizontal).
const QSize kItemPadding(16, 20);

// Used both for measuring and for painting. With the plain view font in one of them, the wider
// demi-bold text would not fit its button.
QFont button_font(const QWidget* view)
{
    QFont font = view->font();
    font.setWeight(QFont::DemiBold);
    return font;
}

}  // namespace

DownloadButtonDelegate::DownloadButtonDelegate(QTreeView* view, Clicked on_click)
    : QStyledItemDelegate(view), view_(view), viewport_(view->viewport()), on_click_(std::move(on_click))
{
    // Without tracking, move events come only while a mouse button is held, and hovering would go
    // unnoticed.
    viewport_->setMouseTracking(true);
    viewport_->installEventFilter(this);
}

QSize DownloadButtonDelegate::button_size(const QString& text) const
{
    const QFontMetrics metrics(button_font(view_));
    // With text 80 px wide and 16 px high, the inner part is 16 + 4 + 80 = 100 by 16, and the
    // button with its padding 120 by 24.
    const int inner_width = kIconSize + kIconGap + metrics.horizontalAdvance(text);
    const int inner_height = std::max(kIconSize, metrics.height());
    return {inner_width + kPadding.left() + kPadding.right(), inner_height + kPadding.top() + kPadding.bottom()};
}

QRect DownloadButtonDelegate::button_rect(const QRect& cell, const QString& text) const
{
    if (text.isEmpty()) return {};
    const QSize size = button_size(text);
    return {QPoint(cell.left() + kLeftMargin, cell.top() + (cell.height() - size.height()) / 2), size};
}

void DownloadButtonDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const QString text = cell.text;
    // The style still draws the cell's background and selection, but not the text, which would
    // otherwise show beside and under the button.
    cell.text.clear();
    const QWidget* widget = option.widget;
    (widget ? widget->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    const QRect button = button_rect(option.rect, text);
    if (button.isEmpty()) return;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(
        QColor(index == hovered_ ? theme_colors(current_theme).commission_download_hover : current_theme.primary));
    painter->drawRoundedRect(QRectF(button), 4, 4);
    const QRect inner = button.marginsRemoved(kPadding);
    const QRect icon_box(inner.left(), inner.top() + (inner.height() - kIconSize) / 2, kIconSize, kIconSize);
    load_svg_icon(QStringLiteral("download"), ON_ACCENT, kIconSize).paint(painter, icon_box);
    painter->setPen(Qt::white);
    painter->setFont(button_font(view_));
    painter->drawText(inner.adjusted(kIconSize + kIconGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
}

QSize DownloadButtonDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    // The invalid index makes the base class measure a cell with no content.
    if (text.isEmpty()) return QStyledItemDelegate::sizeHint(option, QModelIndex());
    // The 120 by 24 button above asks for a cell of 120 + 16 + 8 = 144 by 24 + 20 = 44.
    return button_size(text) + kItemPadding + QSize(kLeftMargin, 0);
}

QWidget* DownloadButtonDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return nullptr;
}

QModelIndex DownloadButtonDelegate::button_at(const QPoint& pos) const
{
    const QModelIndex index = view_->indexAt(pos);
    if (!index.isValid() || view_->itemDelegateForIndex(index) != this) return {};
    const QRect button = button_rect(view_->visualRect(index), index.data(Qt::DisplayRole).toString());
    return button.contains(pos) ? index : QModelIndex();
}

void DownloadButtonDelegate::set_hovered(const QModelIndex& index)
{
    if (index == hovered_) return;
    // Copied before hovered_ changes, because the old button must be repainted too in order to
    // lose its hover colour.
    const QPersistentModelIndex before = hovered_;
    hovered_ = index;
    if (before.isValid()) viewport_->update(view_->visualRect(before));
    if (hovered_.isValid()) {
        viewport_->update(view_->visualRect(hovered_));
        viewport_->setCursor(Qt::PointingHandCursor);
    } else {
        viewport_->unsetCursor();
    }
}

bool DownloadButtonDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // Compared with the viewport kept at the start: the view may be half destroyed when its
    // viewport's last events arrive.
    if (watched != viewport_) return QStyledItemDelegate::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove: set_hovered(button_at(static_cast<QMouseEvent*>(event)->position().toPoint())); break;
    case QEvent::Leave: set_hovered({}); break;
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) break;
        pressed_ = button_at(mouse->position().toPoint());
        // Consumes the press, so the view does not also select or expand the row.
        if (pressed_.isValid()) return true;
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !pressed_.isValid()) break;
        const QPersistentModelIndex pressed = pressed_;
        // Cleared before the callback, which may run its own event loop or rebuild the tree. The
        // local copy is persistent, so it follows its row if rows move.
        pressed_ = QPersistentModelIndex();
        if (button_at(mouse->position().toPoint()) == pressed) on_click_(pressed);
        // Consumed even when the pointer has left the button: the view never saw the press that
        // belongs to this release.
        return true;
    }
    default: break;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
