/*
 * Loads the collector rows together with the thumbnails of the first screen, and decodes further
 * ranges on request. Both go through collector_photos, which splits the rows over threads and
 * returns only when every thread has ended.
 */
#include "operations/sample_collectors/collector_list_load.h"

#include "data/repositories/sample_collectors.h"
#include "operations/common/typed_rows.h"
#include "operations/sample_collectors/collector_photo.h"

#include <QThread>

#include <future>
#include <vector>

CollectorListLoad load_collector_list(Db& conn, const QString& search, int photo_size, const QColor& ring)
{
    CollectorListLoad load;
    load.collectors_list = typed_rows(list_sample_collectors(conn, std::nullopt, search), sample_collector_from_record);
    load.photos = collector_photos(load.collectors_list, 0, qMin(load.collectors_list.size(), COLLECTOR_PHOTOS_FIRST),
                                   photo_size, ring);
    return load;
}

QList<QImage> collector_photos(const QList<SampleCollector>& rows, qsizetype first, qsizetype end, int photo_size,
                               const QColor& ring, PhotoCores cores, const std::stop_token& wanted)
{
    if (end <= first) return {};
    // Sized before the threads start and never resized: each thread writes its own slots, so no
    // lock is needed.
    std::vector<QImage> photos(static_cast<size_t>(end - first));
    // Each photo is a file to read and decode: a share of them per core.
    const int all = QThread::idealThreadCount();
    // At least one worker, even for half of a single core, and never more than there are photos.
    const qsizetype workers = qMin(qsizetype(qMax(1, cores == PhotoCores::All ? all : all / 2)), end - first);
    std::vector<std::future<void>> shares;
    for (qsizetype worker = 0; worker < workers; ++worker) {
        shares.push_back(
            std::async(std::launch::async, [&rows, &photos, &wanted, worker, workers, first, end, photo_size, ring] {
                // Rows are dealt out in turn: with 20 rows and 8 workers, worker 0 takes offsets
                // 0, 8 and 16. A stop is noticed between photos, not during one.
                for (qsizetype row = first + worker; row < end && !wanted.stop_requested(); row += workers) {
                    photos[static_cast<size_t>(row - first)] =
                        round_photo_thumbnail(rows.at(row).photo_path, photo_size, ring);
                }
            }));
    }
    // The threads hold references to locals, so all must finish before the return; get() also
    // passes on an exception thrown in a share.
    for (std::future<void>& share : shares) share.get();
    return QList<QImage>(photos.begin(), photos.end());
}
