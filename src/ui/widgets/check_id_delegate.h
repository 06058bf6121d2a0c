#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

// Paints column 0 of a multi-select ListTable as a check cell: the tick icon followed by the
// row's ID, with a faint primary tint under the mouse. The tick lives in the column-0 item
// (CHECKED_ROLE), so a table of ten thousand rows carries no widget per row.
class CheckIdDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int CHECKED_ROLE = Qt::UserRole + 0x4B1D;

    CheckIdDelegate(const QIcon& icon_unchecked, const QIcon& icon_checked, QObject* parent = nullptr);

    static bool is_checked(const QModelIndex& index) { return index.data(CHECKED_ROLE).toBool(); }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The tick and the ID beside it, with the margins the painting keeps.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // None: the ID is the row's record id, which ticks hand to bulk actions, not a user's text.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QIcon _icon_off;
    QIcon _icon_on;
    QColor _hover_tint;
    QColor _text_color;
};

// The icon `name` in `color`, with its view box widened by one unit so that a filled tick keeps
// its edge, read from the icon folder at every call; a missing file gives an empty icon.
QIcon load_filled_icon(const QString& name, const QString& color, int size);
