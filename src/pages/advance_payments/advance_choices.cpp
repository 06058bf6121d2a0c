/*
 * Fills the patient and report choosers and links them through their entries' data: a patient
 * entry carries the id its reports are read by, and a report entry carries the whole report. An
 * entry without data stands for no choice. The patient chooser must already be editable when it is
 * filled, because its completer belongs to the line edit.
 */
#include "pages/advance_payments/advance_choices.h"

#include "core/isolated_text.h"
#include "core/logging.h"
#include "operations/advance_payments/advance_payments_service.h"
#include "pages/forms/searchable_combo.h"
#include "ui/popup_list_look.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalBlocker>

#include <exception>

const QString NO_PATIENT_TEXT = QStringLiteral("Select a patient\u2026");

namespace {

// A role of its own, because addItem keeps the patient's id under Qt::UserRole.
constexpr int kReadRole = Qt::UserRole + 0x5EA;

}  // namespace

void fill_patient_choices(QComboBox* chooser, const QList<Patient>& patients)
{
    // Without this, clear() and the first addItem would emit currentIndexChanged and run its
    // handlers on a half-built list.
    const QSignalBlocker quiet(chooser);
    chooser->clear();
    chooser->addItem(NO_PATIENT_TEXT);
    for (const Patient& patient : patients) {
        const QString text = advance_patient_text(patient);
        chooser->addItem(text, patient.id);
        // What the completer matches: the entry as it reads, without the isolates around the name
        // and the phone. The placeholder has none, so it is never offered.
        chooser->setItemData(chooser->count() - 1, without_isolates(text), kReadRole);
    }
    // Owned by the chooser's text, which deletes the completer it replaces. Over the chooser's own
    // entries, so a pick selects its entry.
    auto* completer = new QCompleter(chooser->model(), chooser->lineEdit());
    completer->setCompletionRole(kReadRole);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    chooser->setCompleter(completer);
    give_popup_list_look(completer->popup());
    pass_closing_press_on(completer->popup(), chooser);
    show_completer_picks(chooser, completer);
    // Still under the blocker, so listeners hear nothing of the reset; a caller has to empty the
    // report chooser itself, as _load_patients does.
    chooser->setCurrentIndex(0);
}

void fill_report_choices(QComboBox* chooser, AdvancesService& advances, qint64 patient_id, PaidMark mark)
{
    chooser->clear();
    try {
        // Both reads come before the first entry is added. If either throws, the chooser stays
        // empty, without "No reports found", which is kept for a read that succeeded and gave
        // nothing.
        const QString currency = advances.currency();
        const QList<AdvanceReport> reports = advances.reports_for_advance(patient_id);
        for (const AdvanceReport& report : reports) {
            chooser->addItem(advance_report_text(report, currency, mark), QVariant::fromValue(report));
        }
        if (reports.isEmpty()) chooser->addItem(QStringLiteral("No reports found"));
    } catch (const std::exception& error) {
        get_logger(QStringLiteral("src.ui.dialogs.advance_choices"))
            .warning(QStringLiteral("Failed to load reports: ") + QString::fromUtf8(error.what()));
    }
}

void show_patient_reports(QComboBox* reports, const QComboBox* patients, int index, AdvancesService& advances,
                          PaidMark mark)
{
    const QVariant patient = patients->itemData(index);
    // Index -1, which an emptied chooser reports, has no valid data either and ends here.
    if (!patient.isValid()) {
        reports->clear();
        return;
    }
    fill_report_choices(reports, advances, patient.toLongLong(), mark);
}
