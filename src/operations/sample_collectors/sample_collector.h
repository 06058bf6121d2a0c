#pragma once

#include "data/record.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// A person who collects samples, as their page lists and edits them; id 0 for one not yet stored.
// Texts the row leaves null are empty; the images are stored paths (relative to the data folder)
// or, from the form, the files picked. `center_name` is read with the row, never written.
struct SampleCollector {
    qint64 id = 0;
    QString first_name;
    QString last_name;
    std::optional<qint64> age;
    QString gender;
    QString address;
    QString photo_path;
    QString id_card_path;
    std::optional<qint64> center_id;
    QString center_name;

    bool operator==(const SampleCollector&) const = default;
};

// From a row of the collectors list (with its centre's name), or from the form's values.
SampleCollector sample_collector_from_record(const Record& record);
// The row's columns and the centre's name.
Record sample_collector_to_record(const SampleCollector& collector);
// "First Last", without the blank when either is missing.
QString full_name(const SampleCollector& collector);
