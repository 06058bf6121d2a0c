#pragma once

#include "data/record.h"

#include <QString>
#include <QtGlobal>

// A place where samples are collected, as its page lists and edits it; id 0 for one not yet
// stored. A text the row leaves null is empty.
struct CollectionCenter {
    qint64 id = 0;
    QString name;
    QString address;
    QString phone;
    QString email;
    QString manager_name;

    bool operator==(const CollectionCenter&) const = default;
};

// From a row of the collection_centers table, or from a form's values (the same columns).
CollectionCenter collection_center_from_record(const Record& record);
// The row's columns.
Record collection_center_to_record(const CollectionCenter& center);
