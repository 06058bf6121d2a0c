#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <functional>

class QTreeView;

// Draws the download button a commission row keeps in its actions cell (the cell's text is the
// button's): filled in the primary colour, a darker blue under the pointer, with a white icon and
// text, 8 px into the cell and vertically centred. A click (released over the pressed button)
// calls back with the row; the pointer turns to a hand over a button. Painted, so a tree of a thousand doctor-months
// holds no widget per row.
class DownloadButtonDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using Clicked = std::function<void(const QModelIndex& index)>;

    DownloadButtonDelegate(QTreeView* view, Clicked on_click);

    // Where the button of `text` stands in `cell`; empty for a cell without text.
    QRect button_rect(const QRect& cell, const QString& text) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize button_size(const QString& text) const;
    // The row's index whose button is at `pos` of the viewport; invalid when none.
    QModelIndex button_at(const QPoint& pos) const;
    void set_hovered(const QModelIndex& index);

    QTreeView* view_;
    QWidget* viewport_;
    Clicked on_click_;
    QPersistentModelIndex pressed_;
    QPersistentModelIndex hovered_;
};
