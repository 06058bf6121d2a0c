#pragma once

#include <QList>
#include <QString>

#include <optional>

// A collected specimen as the pages show, pick and save it. Saving writes the stored columns
// and `test_ids`; the names after them are what a read joins in and a save ignores.
struct Sample {
    qint64 id = 0;  // the row id; 0 for a sample not stored yet
    QString label;  // blank: a save generates one
    std::optional<qint64> patient_id;
    std::optional<qint64> center_id;
    std::optional<qint64> collector_id;
    std::optional<qint64> doctor_id;
    QString collected_by;
    QString collection_date;
    QString status = QStringLiteral("pending");
    QString notes;
    QList<qint64> test_ids;

    QString patient_name;
    QString patient_phone;
    QString center_name;
    QString center_address;
    QString collector_full_name;
    QString test_names;  // "CBC, TSH", as the list joins them

    bool operator==(const Sample&) const = default;
};
