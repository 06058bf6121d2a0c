#pragma once

#include "operations/sample_collectors/sample_collector.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>

#include <stop_token>

class Db;

// One load of the collectors list: the first 500 collectors by name (of those a search finds,
// with one), each with its centre's name, and beside the first COLLECTOR_PHOTOS_FIRST of them
// (a screen's worth) their photos' round thumbnails (null where the photo names no file), made
// here so that filling the table decodes nothing. The rest come from collector_photos.
struct CollectorListLoad {
    QList<SampleCollector> collectors_list;
    QList<QImage> photos;
};

Q_DECLARE_METATYPE(CollectorListLoad)

inline constexpr qsizetype COLLECTOR_PHOTOS_FIRST = 20;

// Runs on the loader's own connection; `search` is list_sample_collectors' search.
CollectorListLoad load_collector_list(Db& conn, const QString& search, int photo_size, const QColor& ring);
// The round thumbnails of rows [first, end) of a load's collectors, in order; off the
// user-interface thread, on every core or, for photos nobody waits on, half of them so that the
// window stays quick meanwhile. Once `wanted` is stopped the rest are left null.
enum class PhotoCores { All, Half };
QList<QImage> collector_photos(const QList<SampleCollector>& rows, qsizetype first, qsizetype end, int photo_size,
                               const QColor& ring, PhotoCores cores = PhotoCores::All,
                               const std::stop_token& wanted = {});
