/*
 * Keeps a pixmap list beside the base model's rows, matched by position: photo n belongs to row n.
 * A fill replaces both together, later thumbnails are written in by row number, and data() answers
 * the photo column's decoration from the pixmaps and leaves other requests to the base class.
 */
#include "pages/sample_collectors/collector_rows.h"

#include "pages/sample_collectors/sample_collectors_page.h"

namespace {

const QString kNone = QStringLiteral("\u2014");

QString number_text(const std::optional<qint64>& number) { return number ? QString::number(*number) : QString(); }

QList<ListColumn<SampleCollector>> collector_columns()
{
    // Definitions are taken by position, so reordering COLUMNS means reordering the entries below.
    const QList<ColumnDef>& defs = SampleCollectorsPage::COLUMNS;
    return {
        {defs[0], [](const SampleCollector& collector) { return QString::number(collector.id); }},
        {defs[1], [](const SampleCollector& collector) { return full_name(collector); }},
        {defs[2], [](const SampleCollector& collector) { return number_text(collector.age); }, kNone},
        {defs[3], [](const SampleCollector& collector) { return collector.gender; }, kNone},
        {defs[4], [](const SampleCollector& collector) { return collector.address; }, kNone},
        {defs[5], [](const SampleCollector& collector) { return collector.center_name; },
         QStringLiteral("Not Assigned")},
        {defs[SampleCollectorsPage::PHOTO_COLUMN]},
        {defs[7]},
    };
}

}  // namespace

CollectorRows::CollectorRows(QObject* parent) : RowListModel<SampleCollector>(collector_columns(), parent) {}

void CollectorRows::set_collectors(QList<SampleCollector> collectors, const QList<QImage>& photos, Actions actions)
{
    // Cleared first because resize() alone would keep the previous fill's pixmaps in rows that get
    // no new one.
    _photos.clear();
    _photos.resize(collectors.size());
    for (qsizetype row = 0; row < photos.size() && row < _photos.size(); ++row) {
        if (!photos.at(row).isNull()) _photos[row] = QPixmap::fromImage(photos.at(row));
    }
    // Comes last: the size is read before the list is moved away, and a view that asks for data
    // during the row change finds the new photos.
    set_rows(std::move(collectors), std::move(actions));
}

void CollectorRows::set_photos(qsizetype first, const QList<QImage>& photos)
{
    // Stays -1 when no photo fell on a row, and then no change is signalled.
    qsizetype last = -1;
    for (qsizetype i = 0; i < photos.size() && first + i < _photos.size(); ++i) {
        _photos[first + i] = photos.at(i).isNull() ? QPixmap() : QPixmap::fromImage(photos.at(i));
        last = first + i;
    }
    if (last < 0) return;
    // The signal may name existing rows only: with photos written up to row 29 but 25 rows in the
    // model, it ends at 24.
    const int shown_end = std::min(static_cast<int>(last), rowCount() - 1);
    if (shown_end < first) return;
    emit dataChanged(index(static_cast<int>(first), SampleCollectorsPage::PHOTO_COLUMN),
                     index(shown_end, SampleCollectorsPage::PHOTO_COLUMN), {Qt::DecorationRole});
}

QVariant CollectorRows::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DecorationRole || index.column() != SampleCollectorsPage::PHOTO_COLUMN)
        return RowListModel<SampleCollector>::data(index, role);
    if (!index.isValid() || index.row() >= rowCount()) return {};
    // value() gives a null pixmap for a row beyond the list, where at() would assert.
    const QPixmap& photo = _photos.value(index.row());
    return photo.isNull() ? QVariant() : QVariant(photo);
}
