#pragma once

#include "data/record.h"

#include <QString>
#include <QtGlobal>

// A pathologist who signs reports, as their page lists and edits them; id 0 for one not yet
// stored. `signature` is the stored path of the image (relative to the data folder), or, from
// the form, the file picked; empty for none.
struct Pathologist {
    qint64 id = 0;
    QString name;
    QString education;
    QString designation;
    QString signature;
    bool is_default = false;

    bool operator==(const Pathologist&) const = default;
};

// From a row of the pathologists table, or from the form's values (the same columns).
Pathologist pathologist_from_record(const Record& record);
// The row's columns.
Record pathologist_to_record(const Pathologist& pathologist);
