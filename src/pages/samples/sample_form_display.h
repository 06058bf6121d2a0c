#pragma once

#include "operations/doctors/doctor.h"
#include "operations/patients/patient.h"
#include "operations/sample_collectors/sample_collector.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

struct Theme;

// What the sample form's pickers show of a patient, doctor or collector, and their styles.

// Completed years on `today`; none for an empty or unreadable date of birth.
std::optional<int> _calc_age(const QVariant& dob, const QDate& today);
// The local time of the UTC stamp, "21 Dec 2026, 02:05 PM"; a bare day at its own midnight; an
// unreadable value comes back as stored, an empty one empty.
QString _fmt_reg_date(const QVariant& value);
// "Asha Rao  |  34 yrs  |  Reg: 01 Mar 2024, 09:30 AM", the age and registration when known.
QString _build_patient_display(const Patient& patient, const QDate& today);
// The doctor's name (or "Dr. " and the stored one when blank), " — " and the hospital when known.
QString doctor_display(const Doctor& doctor);
// The collector's names, " — " and the centre when known.
QString collector_display(const SampleCollector& collector);
// The collector's name out of a picker text: what stands before " — ".
QString collector_name_of(const QString& picker_text);

QString _build_combo_style(const Theme& theme);
QString _build_completer_style(const Theme& theme);
