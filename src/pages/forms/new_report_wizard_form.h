#pragma once

#include "render/results/result_row.h"
#include "operations/sample_collectors/collector_choices.h"
#include "pages/forms/patient_fields.h"
#include "pages/forms/patient_form_widget.h"
#include "ui/widgets/form_navigation/form_navigation_mixin.h"

#include <QDate>
#include <QList>
#include <QVariant>
#include <QWidget>

#include <functional>

class AiNoteController;
class FlatCard;
class IconComboBox;
class IconDateEdit;
class ModernInput;
class PrimaryButton;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class ResultSection;
class RichTextEditorWidget;
class TestMultiSelectWidget;
struct AiNoteInputs;
struct Services;

// The front desk's one pass from a walk-in patient to a first report: the patient with the
// collector, the sample with its doctor and tests, then the results and notes. Nothing is stored
// before "Finish Registration", which hands the whole PatientRegistration to the host; only
// records added through the "+" dialogs and catalogue ranges corrected in place are written
// earlier. The host calls refresh_collectors() and load_data() before each showing.
class NewReportWizardForm : public QWidget, public FormNavigationMixin, public PatientFields {
    Q_OBJECT

public:
    NewReportWizardForm(Services& services, PatientSaveCallback on_save, std::function<void()> on_cancel,
                        QWidget* parent = nullptr, std::function<QDate()> today = &QDate::currentDate);

    // Styles the progress line for step `index` (0, 1, 2) and scopes Enter to that step.
    void update_progress(int index);
    void on_next_clicked();
    void on_next2_clicked();
    void on_back_clicked();
    void on_back2_clicked();
    // Back to an empty step 1 for a new patient; `data` is not read.
    void load_data(const QVariant& data = {});
    // Reloads the collectors, the doctors and the test picker.
    void refresh_collectors();

    void _populate_collectors();
    void _populate_doctors();
    void on_quick_add_collector();
    void on_quick_add_doctor();
    // Builds step 3 anew for `test_ids`; results and interpretations typed for tests still
    // chosen are kept.
    void _populate_report_parameters(const QList<qint64>& test_ids);

    PatientDraft get_patient_data() const;
    Sample get_sample_data() const;
    // One result row per result of every test, in page order, a test's interpretation on its
    // first row.
    FirstReportDraft get_report_data() const;
    // Whether anything was typed or picked on any step since the last load_data().
    bool has_unsaved_input() const { return typed_input() != _loaded_input; }
    void on_save_clicked();

    FlatCard* card;
    QWidget* progress_container;
    QLabel* step1_indicator;
    QLabel* step2_indicator;
    QLabel* step3_indicator;
    QStackedWidget* wizard_stack;
    QWidget* step1_widget;
    QWidget* step2_widget;
    QWidget* step3_widget;

    IconComboBox* collector_combo;
    PrimaryButton* btn_add_collector;
    QPushButton* btn_cancel1;
    PrimaryButton* btn_next;
    QList<CollectorChoice> _collector_data_list;

    ModernInput* sample_id_input;
    IconDateEdit* date_input;
    IconComboBox* status_combo;
    IconComboBox* doctor_combo;
    PrimaryButton* btn_add_doctor;
    TestMultiSelectWidget* test_widget;
    QTextEdit* notes_input;
    QPushButton* btn_back;
    PrimaryButton* btn_next2;

    IconDateEdit* report_date_input;
    ResultSection* result_section;
    QLabel* no_parameters_label;
    QLabel* ai_note_status_lbl;
    PrimaryButton* btn_ai_note;
    AiNoteController* ai_note;
    RichTextEditorWidget* report_notes_input;
    QPushButton* btn_back2;
    PrimaryButton* btn_finish;

    QList<QWidget*> _step1_tab_order;
    QList<QWidget*> _step2_tab_order;
    QList<QWidget*> _step3_tab_order;

protected:
    void _on_nav_end() override;

private:
    QWidget* build_step1();
    QWidget* build_step2();
    QWidget* build_step3();
    QWidget* build_progress_line();
    void show_step(int index);
    void _set_step_tab_order(int step_index);
    void _add_parameter_inputs_to_navigation();
    // The step-1 checks, in order; the first failure is shown and stops the move.
    bool patient_is_valid();
    // Each "+" shows only with the create right of its module, read at every opening.
    void update_quick_add_buttons();
    // A result of step 3 with the test it belongs to.
    struct StepResult {
        QVariant test_id;
        QString test_name;
        ResultRow fields;
    };
    // Every result of step 3, in page order.
    QList<StepResult> _step_results() const;
    // The patient's age and gender and the results of step 3; the name stays in the laboratory.
    AiNoteInputs _ai_note_inputs() const;

    Services& _services;
    PatientSaveCallback on_save_callback;
    std::function<void()> on_cancel_callback;
    std::function<QDate()> _today;
    QString _combo_style;
    QString _completer_style;
    QList<qint64> _step3_test_ids;
    PatientRegistration typed_input() const;
    PatientRegistration _loaded_input;
};
