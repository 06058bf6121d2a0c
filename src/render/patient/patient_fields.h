#pragma once

#include "render/report_heading.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// One label/value pair of the patient block, in drawing order.
struct PatientField {
    QString label;
    QString value;
    QString key;  // a standard field key, or "flex_1" to "flex_3" for the free fields
    bool label_bold = false;
    bool value_bold = true;
};

// The standard fields whose show flag is set, in `field_order` (standard keys it lacks are
// appended), followed by the free fields that have a label; `hide_empty_fields` drops values
// that read "", "N/A", "—" or "-".
QList<PatientField> assemble_patient_fields(const QVariantMap& settings, const ReportHeading& report);
