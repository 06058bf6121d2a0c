#pragma once

#include <QStyledItemDelegate>

// Paints a sample's status (STATUS_ROLE of its cell) as the samples list's badge: the word with
// its first letter capitalised, centred on the rounded colour of its status (pending, processed,
// completed), or plain for any other status. One delegate draws the whole column, so a fill
// builds no widget per row.
class SampleStatusDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int STATUS_ROLE = Qt::UserRole + 0x5A7;
    static constexpr int BADGE_HEIGHT = 26;
    static constexpr int BADGE_PADDING = 12;

    using QStyledItemDelegate::QStyledItemDelegate;

    // The word a status shows: "processed" and "PROCESSED" both give "Processed".
    static QString badge_text(const QString& status);
    // Where the badge of `status` lies in a cell at `cell`; null for a status shown plain.
    static QRect badge_rect(const QRect& cell, const QString& status, const QFont& font);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // None: the status changes in the sample's form.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
