#include "operations/sample_collectors/collector_list_load.h"

#include "data/repositories/sample_collectors.h"
#include "operations/sample_collectors/collector_photo.h"

#include <QThread>

#include <future>
#include <vector>

CollectorListLoad load_collector_list(Db& conn, const QString& search, int photo_size, const QColor& ring)
{
    CollectorListLoad load;
    load.collectors_list = list_sample_collectors(conn, std::nullopt, search);
    const Records& rows = load.collectors_list;
    if (rows.isEmpty()) return load;
    std::vector<QImage> photos(static_cast<size_t>(rows.size()));
    // Each photo is a file to read and decode: a share of them per core.
    const qsizetype workers = qMin(qsizetype(qMax(1, QThread::idealThreadCount())), rows.size());
    std::vector<std::future<void>> shares;
    for (qsizetype worker = 0; worker < workers; ++worker) {
        shares.push_back(std::async(std::launch::async, [&rows, &photos, worker, workers, photo_size, ring] {
            for (qsizetype row = worker; row < rows.size(); row += workers) {
                photos[static_cast<size_t>(row)] = round_photo_thumbnail(
                    rows.at(row).value(QStringLiteral("photo_path")).toString(), photo_size, ring);
            }
        }));
    }
    for (std::future<void>& share : shares) share.get();
    load.photos = QList<QImage>(photos.begin(), photos.end());
    return load;
}
