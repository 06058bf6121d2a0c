/*
 * Runs a three-page wizard in a stacked widget: the constructor builds the pages first, then the
 * note controller and the tab orders, which need the pages' widgets. Each Next checks its page
 * before show_step() turns it, and the second Next also rebuilds the result inputs for the chosen
 * tests. Page, highlighted step and keyboard order change together in show_step(). typed_input()
 * gathers all pages into one PatientRegistration, which serves both as the payload of the finish
 * callback and as the baseline load_data() keeps for telling whether something was entered.
 */
#include "pages/forms/new_report_wizard_form.h"

#include "operations/common/services.h"
#include "operations/patients/patients_service.h"
#include "pages/forms/ai_note_controller.h"
#include "pages/forms/form_look.h"
#include "pages/forms/searchable_combo.h"
#include "pages/reports/parameter_result_row.h"
#include "pages/reports/result_section.h"
#include "pages/reports/test_result_card.h"
#include "pages/reports/titration_result_table.h"
#include "ui/icon_combo_box.h"
#include "ui/message_box.h"
#include "ui/popup_list_look.h"
#include "ui/restyle.h"
#include "ui/save_error_text.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/form_navigation/number_text.h"
#include "ui/widgets/form_navigation/phone_row.h"
#include "ui/widgets/icon_date_edit.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/rich_text_editor/rich_text_editor_widget.h"
#include "ui/widgets/test_multi_select.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QLabel* step_indicator(const QString& text)
{
    auto* label = new QLabel(text);
    label->setProperty("look", QStringLiteral("wizard-step"));
    return label;
}

// The sheet's rules read the property when the label is polished, so a change polishes again.
void mark_current(QLabel* label, bool current) { restyle(label, "current", current); }

// Zero counts as no id, just like an invalid or null variant: 7 gives true, 0 gives false. Text
// that is not a number converts to 0 and is refused too.
bool is_set_id(const QVariant& id) { return id.isValid() && !id.isNull() && id.toLongLong() != 0; }

// One result entry as the payload carries it: the row's own fields, then the test it belongs to.
ResultRow result_entry(ResultRow row, const QVariant& test_id, const QString& test_name)
{
    // An unset id or an empty name leaves what the row already holds. The row came in by value, so
    // only the copy that is returned changes.
    if (is_set_id(test_id)) row.test_id = test_id;
    if (!test_name.isEmpty()) row.test_name = test_name;
    return row;
}

}  // namespace

// Both style strings are made from the theme in the initializer list, because build_step1()
// already needs them for its combos and for filling the collector picker.
NewReportWizardForm::NewReportWizardForm(Services& services, PatientSaveCallback on_save,
                                         std::function<void()> on_cancel, QWidget* parent, std::function<QDate()> today)
    : QWidget(parent), _services(services), on_save_callback(std::move(on_save)),
      on_cancel_callback(std::move(on_cancel)), _today(std::move(today)), _combo_style(form_combo_style()),
      _completer_style(popup_list_sheet(current_theme))
{
    setObjectName(QStringLiteral("NewReportWizardForm"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    card = new FlatCard;
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(24, 20, 24, 24);
    card_layout->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 10);
    header->addWidget(build_progress_line());
    header->addStretch();
    card_layout->addLayout(header);

    auto* separator = new QFrame;
    separator->setFrameShape(QFrame::HLine);
    separator->setFixedHeight(1);
    separator->setProperty("look", QStringLiteral("wizard-separator"));
    card_layout->addWidget(separator);
    card_layout->addSpacing(20);

    wizard_stack = new QStackedWidget;
    wizard_stack->setStyleSheet(QStringLiteral("background: transparent;"));
    card_layout->addWidget(wizard_stack);
    step1_widget = build_step1();
    step2_widget = build_step2();
    step3_widget = build_step3();
    // The order of adding fixes the page indexes 0, 1 and 2 that show_step(),
    // _set_step_tab_order() and _on_nav_end() count on.
    wizard_stack->addWidget(step1_widget);
    wizard_stack->addWidget(step2_widget);
    wizard_stack->addWidget(step3_widget);
    outer->addWidget(card);
    // Created only after build_step3(), which makes the editor, button and status label handed
    // over here. The inputs are passed as a function, so a call reads what the form holds at that
    // moment.
    ai_note = new AiNoteController(
        _services.settings,
        {this, report_notes_input, btn_ai_note, ai_note_status_lbl, QStringLiteral("AI Generation Failed")},
        [this] { return _ai_note_inputs(); });
    // Registering while the note streams would store half a note.
    connect(ai_note, &AiNoteController::generating_changed, btn_finish, &QWidget::setDisabled);

    // The collectors were filled in build_step1(); the doctors follow here, once build_step2() has
    // made their combo.
    _populate_doctors();
    _step1_tab_order = {title_combo,  fname_input, lname_input,   age_input,
                        gender_combo, phone_input, address_input, collector_combo};
    _step2_tab_order = {sample_id_input, date_input, status_combo, doctor_combo};
    // Only the date for now: _add_parameter_inputs_to_navigation() appends the result inputs once
    // tests are chosen.
    _step3_tab_order = {report_date_input};
    _tab_order = _step1_tab_order;
    install_form_navigation();
}

QWidget* NewReportWizardForm::build_progress_line()
{
    progress_container = new QWidget;
    progress_container->setObjectName(QStringLiteral("ProgressContainer"));
    auto* layout = new QHBoxLayout(progress_container);
    layout->setContentsMargins(0, 0, 0, 0);
    auto arrow = [] {
        auto* label = new QLabel(QStringLiteral("  ➡  "));
        label->setProperty("look", QStringLiteral("wizard-step-arrow"));
        return label;
    };
    step1_indicator = step_indicator(QStringLiteral("1. Patient Information"));
    // Set directly, without mark_current(): the label has not been shown yet, so its first polish
    // will find the property.
    step1_indicator->setProperty("current", true);
    step2_indicator = step_indicator(QStringLiteral("2. Sample Information"));
    step3_indicator = step_indicator(QStringLiteral("3. Report Options"));
    layout->addWidget(step1_indicator);
    layout->addWidget(arrow());
    layout->addWidget(step2_indicator);
    layout->addWidget(arrow());
    layout->addWidget(step3_indicator);
    return progress_container;
}

void NewReportWizardForm::update_progress(int index)
{
    const QList<QLabel*> steps{step1_indicator, step2_indicator, step3_indicator};
    // Each label is written on each call, so the step left loses its mark. Index 1 marks the
    // second label alone; steps already passed look like those still to come.
    for (qsizetype step = 0; step < steps.size(); ++step) mark_current(steps.at(step), step == index);
    _set_step_tab_order(index);
}

// Turning the page and moving the keyboard order belong together: _on_nav_end() picks its action
// from the page shown, while the inputs it follows come from the order set here.
void NewReportWizardForm::show_step(int index)
{
    wizard_stack->setCurrentIndex(index);
    update_progress(index);
}

// Takes the event filter off the inputs of the old order before the new one is installed;
// otherwise the inputs of the step just left would still be filtered.
void NewReportWizardForm::_set_step_tab_order(int step_index)
{
    // The result inputs of a rebuilt step 3 may be gone already; their entries hold null.
    for (const NavEntry& entry : nav_widgets()) {
        if (entry.target) entry.target->removeEventFilter(nav_filter());
    }
    // An index other than 1 or 2 falls back to the order of step 1.
    _tab_order = step_index == 1 ? _step2_tab_order : step_index == 2 ? _step3_tab_order : _step1_tab_order;
    install_form_navigation();
}

// Goes through the handlers of the two Next buttons, so moving on by keyboard meets the same
// checks as a click.
void NewReportWizardForm::_on_nav_end()
{
    switch (wizard_stack->currentIndex()) {
    case 0: on_next_clicked(); break;
    case 1: on_next2_clicked(); break;
    default:
        // Only "Finish Registration" finishes.
        break;
    }
}

// Runs at the first Next and again in on_save_clicked(). The messages are optionals: one that
// holds a text is a failure, an empty one lets the next check run.
bool NewReportWizardForm::patient_is_valid()
{
    // Trimmed first, so a name made of spaces alone is refused as well.
    if (fname_input->text().trimmed().isEmpty()) {
        show_warning(this, QStringLiteral("Validation Error"), QStringLiteral("First name is required"));
        return false;
    }
    if (const ValidationMessage message = validate_age(age_input->text().trimmed())) {
        show_warning(this, QStringLiteral("Validation Error"), *message);
        return false;
    }
    // The rest of what the finish would refuse, the phone's digits, is told on this step.
    if (const ValidationMessage message = PatientsService::entry_failure(get_patient_data())) {
        show_warning(this, QStringLiteral("Validation Error"), *message);
        return false;
    }
    if (const ValidationMessage message =
            unnamed_entry_failure(collector_combo, QStringLiteral("collector"), QStringLiteral("Collected By"))) {
        show_warning(this, QStringLiteral("Validation Error"), *message);
        return false;
    }
    return true;
}

void NewReportWizardForm::on_next_clicked()
{
    if (patient_is_valid()) show_step(1);
}

// Step 3 is rebuilt on each pass, since the selection may have changed after a Back.
void NewReportWizardForm::on_next2_clicked()
{
    const QList<qint64> test_ids = test_widget->get_selected_test_ids();
    if (test_ids.isEmpty()) {
        show_warning(this, QStringLiteral("Validation Error"),
                     QStringLiteral("Please select at least one Test to proceed to Report generation."));
        return;
    }
    // The page turns only after this block, so when loading throws, the user stays on step 2 with
    // the selection in place and can press Next again.
    try {
        _populate_report_parameters(test_ids);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Failed to load the test parameters:\n") + error_text(error));
        return;
    }
    show_step(2);
}

// Going back clears nothing, so the values are still there on the way forward.
void NewReportWizardForm::on_back_clicked() { show_step(0); }

void NewReportWizardForm::on_back2_clicked() { show_step(1); }

void NewReportWizardForm::load_data(const QVariant&)
{
    // A note still streaming belongs to the patient registered before.
    ai_note->stop();
    show_step(0);
    title_combo->setCurrentIndex(0);
    fname_input->clear();
    lname_input->clear();
    age_input->clear();
    gender_combo->setCurrentIndex(0);
    phone_row->show_new();
    address_input->clear();
    // Starts with the first collector chosen. An empty list has no entry 0, so -1 selects nothing.
    collector_combo->setCurrentIndex(collector_combo->count() > 0 ? 0 : -1);

    sample_id_input->clear();
    date_input->setDate(_today());
    // Entry 0 is the empty one that _populate_doctors() puts first.
    doctor_combo->setCurrentIndex(0);
    status_combo->setCurrentIndex(0);
    notes_input->clear();
    test_widget->search_input->clear();
    test_widget->set_selected_test_ids({});

    report_date_input->setDate(_today());
    report_notes_input->setHtml(QString());
    // The old cards have to go: _populate_report_parameters() carries typed values over for tests
    // chosen again, so cards left here would bring one patient's results into the next
    // registration.
    _step3_test_ids.clear();
    result_section->_clear_parameters();
    no_parameters_label->hide();
    // This list holds plain pointers, so the inputs of the cleared cards must not stay in it.
    _step3_tab_order = {report_date_input};
    update_quick_add_buttons();
    // Must stay last: a field reset after this line would differ from the baseline, and
    // has_unsaved_input() would report an untouched form as changed.
    _loaded_input = typed_input();
}

// Read from the widgets at each call. Because the baseline and the saved payload are built the
// same way, the comparison sees just what a save would hand over.
PatientRegistration NewReportWizardForm::typed_input() const
{
    return {.patient = get_patient_data(), .first_sample = get_sample_data(), .first_report = get_report_data()};
}

void NewReportWizardForm::refresh_collectors()
{
    _populate_collectors();
    _populate_doctors();
    test_widget->refresh_tests();
}

void NewReportWizardForm::_add_parameter_inputs_to_navigation()
{
    QList<QWidget*> order{report_date_input};
    for (QWidget* input : result_section->editable_inputs()) {
        // Left out are null entries, read-only inputs, duplicates and text editors, in which Enter
        // starts a new line.
        if (!input || qobject_cast<QTextEdit*>(input) || input->property("readOnly").toBool() || order.contains(input))
            continue;
        order.append(input);
    }
    // Stored first, because _set_step_tab_order(2) copies this list into the active order.
    _step3_tab_order = order;
    _set_step_tab_order(2);
}

// A titration table is one entry on the page but yields one result per cell: a plain row followed
// by a table of eight cells gives nine results, the last eight sharing the table's test id and
// name.
QList<NewReportWizardForm::StepResult> NewReportWizardForm::_step_results() const
{
    QList<StepResult> results;
    for (QWidget* entry : result_section->parameter_rows()) {
        if (const auto* table = qobject_cast<const TitrationResultTable*>(entry)) {
            for (const ResultRow& cell : table->get_data()) results.append({table->test_id, table->test_name, cell});
        } else if (const auto* row = qobject_cast<const ParameterResultRow*>(entry)) {
            results.append({row->test_id, row->test_name, row->get_data()});
        }
    }
    return results;
}

FirstReportDraft NewReportWizardForm::get_report_data() const
{
    // `parameters` gets one row per entry of `results` in the same order, so an index found in one
    // is valid in the other. With results of tests 4, 4 and 9, the interpretation of test 9 lands
    // on row 2 and that of test 4 on row 0.
    const QList<StepResult> results = _step_results();
    QList<ResultRow> parameters;
    for (const StepResult& result : results)
        parameters.append(result_entry(result.fields, result.test_id, result.test_name));
    for (const TestResultCard* test_card : result_section->test_cards()) {
        // An interpretation counts only while it is ticked and has text; a name alone is not
        // handed on.
        if (!test_card->_interp_active->isChecked()) continue;
        const QString text = test_card->_interp_text_input->text().trimmed();
        if (text.isEmpty()) continue;
        for (qsizetype at = 0; at < results.size(); ++at) {
            if (results[at].test_id.toLongLong() != test_card->_test_id.toLongLong()) continue;
            parameters[at].interpretation_name = test_card->_interp_test_name_input->text().trimmed();
            parameters[at].interpretation_text = text;
            // Without this stop each further row of the test would carry the interpretation too.
            break;
        }
    }
    return {
        .report_date = report_date_input->date().toString(QStringLiteral("yyyy-MM-dd")),
        .result_text = report_notes_input->toHtml().trimmed(),
        .parameters = parameters,
    };
}

AiNoteInputs NewReportWizardForm::_ai_note_inputs() const
{
    // Read as the saved patient reads it.
    const std::optional<qlonglong> age = parse_int_text(age_input->text());
    // An age that cannot be read goes on as an invalid variant rather than as 0, which would pass
    // for a newborn.
    AiNoteInputs inputs{note_patient(age ? QVariant(*age) : QVariant(), gender_combo->currentText()), {}};
    for (const StepResult& result : _step_results())
        inputs.rows << note_row(result.test_name, result.fields);
    return inputs;
}

void NewReportWizardForm::on_save_clicked()
{
    // A press that arrives while the host is still saving (a box it shows runs events) is not
    // a second registration.
    if (!btn_finish->isEnabled() || !patient_is_valid()) return;
    // Disabled before the callback runs, as the check above recognises a second press by this
    // state. The same check holds while a note is being generated, when the button is disabled as
    // well.
    btn_finish->setEnabled(false);
    // The guard enables the button on every way out, also when the callback throws.
    const auto enable_again = qScopeGuard([this] { btn_finish->setEnabled(true); });
    on_save_callback(typed_input(), std::nullopt);
}
