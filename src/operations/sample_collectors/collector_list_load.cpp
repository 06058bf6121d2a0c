#include "operations/sample_collectors/collector_list_load.h"

#include "data/repositories/sample_collectors.h"
#include "operations/sample_collectors/collector_photo.h"

CollectorListLoad load_collector_list(Db& conn, const QString& search, int photo_size, const QColor& ring)
{
    CollectorListLoad load;
    load.collectors_list = list_sample_collectors(conn, std::nullopt, search);
    load.photos.reserve(load.collectors_list.size());
    for (const Record& collector : std::as_const(load.collectors_list)) {
        load.photos.append(
            round_photo_thumbnail(collector.value(QStringLiteral("photo_path")).toString(), photo_size, ring));
    }
    return load;
}
