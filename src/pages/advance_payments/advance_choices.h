#pragma once

#include "operations/advance_payments/advance_texts.h"
#include "operations/patients/patient.h"

#include <QList>
#include <QString>
#include <QStringList>

class AdvancesService;
class QComboBox;

// The patient and report choosers of the advance payment form and the quick dialog.

// The patient chooser's first entry, standing for no patient.
extern const QString NO_PATIENT_TEXT;

// Refills the editable chooser with NO_PATIENT_TEXT (no data) and one entry per patient (its text, the
// patient's id as data), and gives it a completer over the patients' texts that matches anywhere,
// in any case, the text as it reads (without the isolates around the name and the phone). The chooser's signals do not
// run; the entry current afterwards is the first.
void fill_patient_choices(QComboBox* chooser, const QList<Patient>& patients);

// Refills the report chooser with the patient's reports, newest first, each with its row as data
// and the newest current, or the single entry "No reports found" without data. A failing read
// leaves the entries made so far and is logged.
void fill_report_choices(QComboBox* chooser, AdvancesService& advances, qint64 patient_id, PaidMark mark);

// Lists in `reports` the reports of the patient of entry `index` of `patients`, as
// fill_report_choices does; an entry without a patient (the placeholder) empties it.
void show_patient_reports(QComboBox* reports, const QComboBox* patients, int index, AdvancesService& advances,
                          PaidMark mark);
