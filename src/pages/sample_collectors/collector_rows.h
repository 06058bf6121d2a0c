#pragma once

#include "operations/sample_collectors/sample_collector.h"
#include "ui/widgets/list_table_model.h"

#include <QImage>
#include <QList>
#include <QPixmap>

// The collectors list's rows with their round photos: the photo column gives its row's
// thumbnail under Qt::DecorationRole, where CollectorPhotoDelegate paints it; a row without one
// gives none. The photos past the first screen arrive after the rows.
class CollectorRows : public RowListModel<SampleCollector> {
public:
    explicit CollectorRows(QObject* parent = nullptr);

    // Replaces the rows; `photos` are the thumbnails of the first rows, in order.
    void set_collectors(QList<SampleCollector> collectors, const QList<QImage>& photos, Actions actions);
    // The thumbnails of the rows from `first` on, in order; those past the rows are dropped.
    void set_photos(qsizetype first, const QList<QImage>& photos);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<QPixmap> _photos;
};
