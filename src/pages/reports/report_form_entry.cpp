// The report form's values: what it hands its host to save, and a stored report shown in it.
#include "pages/reports/report_form_widget.h"

#include "operations/common/services.h"
#include "operations/pathologists/pathologist.h"
#include "pages/forms/ai_note_controller.h"
#include "pages/forms/ai_note_inputs.h"
#include "pages/forms/searchable_combo.h"
#include "pages/reports/read_only_test_list_widget.h"
#include "pages/reports/report_entry_payload.h"
#include "pages/reports/report_form_parts.h"
#include "pages/reports/result_section.h"
#include "pages/samples/sample_combo_box.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/icon_date_edit.h"
#include "ui/widgets/rich_text_editor/rich_text_editor_widget.h"

#include <QAction>
#include <QSet>
#include <QSignalBlocker>

#include <cstdio>
#include <exception>

using report_form::has_value;

std::optional<QString> ReportFormWidget::typed_doctor_failure() const
{
    return unnamed_entry_failure(doctor_combo, QStringLiteral("doctor"), QStringLiteral("Referral Doctor"));
}

// header_data() leaves test_groups empty; the result rows are added only here.
ReportEntry ReportFormWidget::get_data()
{
    ReportEntry entry = header_data();
    entry.test_groups = result_section->test_groups();
    return entry;
}

// The rows are left out of the comparison, as header_data() does not carry them. The result
// section answers for them through its resting state, so `opened` should be an entry taken without
// rows too.
bool ReportFormWidget::has_changed_from(const ReportEntry& opened)
{
    return header_data() != opened || !result_section->is_at_rest();
}

ReportEntry ReportFormWidget::header_data()
{
    QList<QVariant> ticked;
    for (const QAction* action : std::as_const(_pathologist_actions)) {
        if (action->isChecked()) ticked << action->data();
    }
    const QVariant sample = sample_combo->currentData();
    // Typing only filters the list: the doctor is the one the box's text names.
    const QVariant doctor = named_entry_id(doctor_combo);
    // A blank value is turned into a null one because build_report_entry tests the sample with
    // isNull(): an empty but set value would be searched for as a sample, and the report's own
    // patient would not be used.
    ReportEntry entry = build_report_entry({.sample_id = has_value(sample) ? sample : QVariant(),
                                            .sample_list = _sample_list,
                                            .test_ids = test_widget->get_selected_test_ids(),
                                            .report_date = date_input->date(),
                                            .result_text = remarks_input->toHtml(),
                                            .test_groups = {},
                                            .referral_doctor_id = has_value(doctor) ? doctor : QVariant(),
                                            .ticked_pathologists = ticked,
                                            .report_patient_id = _report_patient_id});
    // Replaces the date text build_report_entry formatted: _report_date was given the stored text
    // in show_report_date and decides what is saved for the date box.
    entry.report_date = _report_date.text_of(date_input);
    return entry;
}

void ReportFormWidget::show_report_date(const QString& stored) { _report_date.show(date_input, stored, _today()); }

// Works from the form as it stands, including unsaved results. A failed patient lookup is only
// printed, and the note's inputs then carry the rows without patient details.
AiNoteInputs ReportFormWidget::_ai_note_inputs()
{
    const ReportEntry entry = get_data();
    AiNoteInputs inputs;
    if (entry.patient_id) {
        try {
            if (const std::optional<Patient> patient = _services.samples.patient_to_pick(*entry.patient_id)) {
                inputs.patient = note_patient(*patient);
            }
        } catch (const std::exception& error) {
            std::printf("Error fetching patient for AI context: %s\n", error.what());
        }
    }
    for (const TestResults& group : entry.test_groups) {
        for (const ResultRow& result : group.params) inputs.rows << note_row(group.test_name, result);
    }
    return inputs;
}

// Replaces everything the form shows with a stored report. The order matters: header fields and
// test selection are set with signals blocked, then the parameter rows are built for those tests,
// then the stored results are filled in, and last that state is marked as resting.
void ReportFormWidget::load_data(const ReportHeader& report, std::optional<qint64> sample_id,
                                 const QList<TestResults>& test_groups, const QList<qint64>& pathologist_ids)
{
    // A note still streaming belongs to the report shown before.
    ai_note->stop();
    // Kept for header_data(), which passes it on as the patient of a report that has no sample.
    _report_patient_id = report.patient_id ? QVariant(*report.patient_id) : QVariant();
    QList<qint64> stored_test_ids;
    // Rows an older version stored without their test are shown as rows of their own, not as a test.
    for (const TestResults& group : test_groups) {
        if (group.test_id > 0) stored_test_ids << group.test_id;
    }
    // So are the rows of a test removed from the catalogue since, which the report can no longer name.
    QSet<qint64> in_catalogue;
    for (const DiagnosticTest& test : _services.reports.tests_of(stored_test_ids)) in_catalogue.insert(test.id);
    QList<qint64> test_ids;
    // Filters the stored ids rather than taking the service's list, which keeps the report's own
    // order. With 9 and 4 stored and 9 gone from the catalogue, only 4 is selected, while
    // load_results below still receives the groups of both.
    for (const qint64 id : std::as_const(stored_test_ids)) {
        if (in_catalogue.contains(id)) test_ids << id;
    }
    {
        // Without the blockers, showing the stored sample would count as a user's choice, which
        // brings in the sample's own tests and doctor over those of the report.
        const QSignalBlocker sample_blocker(sample_combo);
        const QSignalBlocker tests_blocker(test_widget);
        // Comes before the centre, which is looked up in the _sample_list this call may extend.
        _show_sample(sample_id ? QVariant(*sample_id) : QVariant());
        _show_report_center(sample_id);
        _show_doctor(report.referral_doctor_id ? QVariant(*report.referral_doctor_id) : QVariant(), true);
        show_report_date(report.report_date);
        remarks_input->setHtml(report.result_text);
        for (QAction* action : std::as_const(_pathologist_actions)) {
            action->setChecked(pathologist_ids.contains(pathologist_from_record(action->data().toMap()).id));
        }
        // The toggled signal comes only from ticks that change, so the button text is set once
        // more for the case where none did.
        _update_pathologist_btn_text();
        test_widget->set_selected_test_ids(test_ids, false);
    }
    test_widget->update_selected_count();
    // Only this report's own rows come back; nothing typed before survives.
    result_section->_load_all_checked_test_parameters(ResultSection::CarryOver::Nothing);
    // Needs the rows made by the call above. Marking the state as resting before this would make
    // the stored results look like typed ones.
    result_section->load_results(test_groups);
    result_section->mark_at_rest();
    _focus_first_field();
}
