#pragma once

#include <QVariant>

// The longest sample label the forms take: as long as the patient block prints in every one of
// its linear codes at a module a 300 dpi print keeps apart. Generated labels are far shorter.
inline constexpr int kSampleLabelMaxLength = 25;

// Filters of the sample list; a null, zero or empty value applies no filter.
struct SampleListFilter {
    QVariant patient_id = {};
    QVariant center_id = {};
    QVariant status = {};
    QVariant search = {};     // LIKE over patient first/last name, collected_by and the label
    QVariant date_from = {};  // year-month-day, compared with date(collection_date)
    QVariant date_to = {};
    int limit = 500;
};
