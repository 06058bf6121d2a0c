#pragma once

#include "data/record.h"

#include <QString>
#include <QtGlobal>

// A label of the test catalogue as the categories page shows and edits it; id 0 for one not yet
// stored.
struct TestCategory {
    qint64 id = 0;
    QString name;
    QString description;

    bool operator==(const TestCategory&) const = default;
};

// From a row of the categories table, or from a form's values (name and description).
TestCategory test_category_from_record(const Record& record);
// The row's columns.
Record test_category_to_record(const TestCategory& category);
