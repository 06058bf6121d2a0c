#pragma once

#include "data/record.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>

class Db;

// One load of the collectors list: the first 500 collectors by name (of those a search finds,
// with one), each with its centre's name, and beside each its photo's round thumbnail (null
// where the photo names no file), made here so that filling the table decodes nothing.
struct CollectorListLoad {
    Records collectors_list;
    QList<QImage> photos;
};

Q_DECLARE_METATYPE(CollectorListLoad)

// Runs on the loader's own connection; `search` is list_sample_collectors' search.
CollectorListLoad load_collector_list(Db& conn, const QString& search, int photo_size, const QColor& ring);
