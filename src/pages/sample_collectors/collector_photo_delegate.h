#pragma once

#include <QStyledItemDelegate>

// The photo column, painted rather than built of widgets, so that hundreds of rows fill at once:
// each cell shows, centred, the round thumbnail the list load made, or for a collector without a
// photo file a round "👤" placeholder, both PHOTO_SIZE across.
class CollectorPhotoDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int PHOTO_SIZE = 36;
    // The placeholder, for a cell whose item holds no thumbnail.
    static const QString PLACEHOLDER;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
