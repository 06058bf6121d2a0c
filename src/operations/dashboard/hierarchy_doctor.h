#pragma once

#include "data/record.h"

#include <QMetaType>
#include <QString>

// A referring doctor as the doctors hierarchy shows it: the clinic it is grouped under, and the
// distinct patients of its samples and the revenue of their reports.
struct HierarchyDoctor {
    qint64 id = 0;
    // "Unknown" for none.
    QString name;
    // The clinic's name; "General" for none.
    QString specialty;
    QString qualification;
    QString contact;
    qint64 patients = 0;
    double revenue = 0;
    // "Active" for none.
    QString status;
};

Q_DECLARE_METATYPE(HierarchyDoctor)

// A row of get_doctors_hierarchy; a null text reads as its fallback or empty, a null number as 0.
HierarchyDoctor hierarchy_doctor_from_record(const Record& record);
