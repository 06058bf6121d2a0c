#pragma once

#include <QList>
#include <QString>

#include <optional>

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
