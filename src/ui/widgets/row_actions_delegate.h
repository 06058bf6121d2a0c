#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class QAbstractItemView;

// Draws the RowActions a ListTable keeps in a cell (ACTIONS_ROLE) as ActionButtonContainer lays
// out its buttons: 30 px outlined circles 3 px apart from 4 px into the cell, vertically
// centred, the one under the mouse filled with its hover colour. Watching the view's viewport,
// it gives them the buttons' pointing hand, tooltips and clicks (on release over the pressed
// button); a press on a button leaves the row selection alone.
class RowActionsDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int ACTIONS_ROLE = Qt::UserRole + 0x4B1E;

    explicit RowActionsDelegate(QAbstractItemView* view);

    // Button `index` of a cell at `cell`.
    static QRect button_rect(const QRect& cell, int index);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // As wide as the cell's buttons with their margin on both sides.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // None: a cell of buttons has no text to edit.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Hit {
        QPersistentModelIndex index;
        int button = -1;
        bool operator==(const Hit& other) const { return index == other.index && button == other.button; }
    };

    Hit hit_at(const QPoint& pos) const;
    void set_hovered(const Hit& hit);

    QAbstractItemView* view_;
    Hit hovered_;
    Hit pressed_;
};
