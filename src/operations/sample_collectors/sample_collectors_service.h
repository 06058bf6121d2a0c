#pragma once

#include "operations/collection_centers/collection_center.h"
#include "operations/common/entry_checks.h"
#include "operations/common/service_base.h"
#include "operations/sample_collectors/collector_choices.h"
#include "operations/sample_collectors/sample_collector.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <stop_token>

class Db;

// The sample collectors of each centre: listed with their photos, read, stored with their
// images, and deleted. Each write commits, or throws with the database as it was.
class SampleCollectorsService : public ServiceBase {
public:
    explicit SampleCollectorsService(Db& db);

    // The list's read for a loader's pool thread: a CollectorListLoad in the QVariant (see
    // load_collector_list), the photos `photo_size` px across in a ring of `ring`.
    std::function<QVariant()> list_read(const QString& search, int photo_size, const QColor& ring) const;
    // The thumbnails of `rows` from `first` on, for a pool thread: a QList<QImage> in the
    // QVariant (see collector_photos, on half the cores); none made once `wanted` is stopped.
    std::function<QVariant()> later_photos_read(const QList<SampleCollector>& rows, qsizetype first, int photo_size,
                                                const QColor& ring, const std::stop_token& wanted) const;
    // The collector as stored now; none when no collector has that id.
    std::optional<SampleCollector> collector(qint64 collector_id) const;
    // The centres a collector may work for, by name, as stored now.
    QList<CollectionCenter> centers() const;
    // What the collector form refuses: no first name, an age outside 0 to 150. The first such
    // message, or nothing.
    static ValidationMessage entry_failure(const SampleCollector& collector);
    // Stores a new collector when the id is 0, else updates the one with its id, as
    // store_sample_collector does (picked images are copied into the uploads folder). The id
    // stored, or none when the collector to update is gone. Refuses what entry_failure finds with
    // a DataError of its message, writing nothing.
    std::optional<qint64> save(const SampleCollector& collector);
    // False when no collector has that id. Their patients and samples stay, without them.
    bool remove(qint64 collector_id);
    // Deletes the collectors in one write, each on its own: one gone meanwhile is a failure. The
    // number that failed.
    int remove_each(const QList<qint64>& collector_ids);
    // The first `limit` collectors by name (every one for a negative limit), with their centres.
    QList<CollectorChoice> choices(int limit = 500) const;
    // Stores a collector with a name and a centre alone, as a form adds a missing one, under the
    // form's first gender ("Male"); the new id. A blank first name is refused as the collector form
    // refuses it, writing nothing.
    qint64 add_named(const QString& first_name, const std::optional<QString>& last_name, qint64 center_id);
};
