#pragma once

#include <QList>
#include <QString>

#include <optional>

class SampleCollectorsService;

// A collector as a patient's form picks one: the name and the centre it works for.
struct CollectorChoice {
    qint64 id = 0;
    QString full_name;
    // None and empty for a collector without a centre.
    std::optional<qint64> center_id;
    QString center_name;
};

// "First Last", without the blank when either is missing.
QString collector_full_name(const QString& first_name, const QString& last_name);

// The first `limit` collectors by name (every one for a negative limit), with their centres.
QList<CollectorChoice> collector_choices(const SampleCollectorsService& collectors, int limit = 500);
// Stores a collector with a name and a centre alone, as a form adds a missing one, under the
// form's first gender ("Male"); the new id. A blank first name is refused as the collector form
// refuses it, writing nothing.
qint64 add_named_collector(SampleCollectorsService& collectors, const QString& first_name,
                           const std::optional<QString>& last_name, qint64 center_id);
