#pragma once

#include "data/record.h"

#include <QString>
#include <QtGlobal>

// A hospital or clinic as its page lists and edits it; id 0 for one not yet stored. A text the
// row leaves empty or null is empty; a name absent from a form's values is null.
struct Clinic {
    qint64 id = 0;
    QString name;
    QString address;
    QString contact_number;

    bool operator==(const Clinic&) const = default;
};

// From a row of the clinics table, or from a form's values (name, address, contact_number).
Clinic clinic_from_record(const Record& record);
// The row's columns.
Record clinic_to_record(const Clinic& clinic);
