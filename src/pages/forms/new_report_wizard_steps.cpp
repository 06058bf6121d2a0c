// The three step pages of the new-report wizard, their pick lists and what each step hands on.
#include "pages/forms/new_report_wizard_form.h"

#include "core/doctor_title.h"
#include "core/isolated_text.h"
#include "data/sample_list_filter.h"
#include "operations/common/services.h"
#include "pages/forms/collector_entry.h"
#include "pages/forms/form_look.h"
#include "pages/forms/patient_fields.h"
#include "pages/forms/quick_add_dialogs.h"
#include "pages/forms/searchable_combo.h"
#include "pages/reports/result_section.h"
#include "pages/reports/test_result_card.h"
#include "permissions/guards.h"
#include "ui/icon_combo_box.h"
#include "ui/icon_loader.h"
#include "ui/permission_guards.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/form_navigation/number_text.h"
#include "ui/widgets/form_navigation/phone_row.h"
#include "ui/widgets/icon_date_edit.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/rich_text_editor/rich_text_editor_widget.h"
#include "ui/widgets/test_multi_select.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Shared by the inputs, pickers, plus buttons and step buttons so that they line up. The combo
// style and the button from form_look.h are made for 42 px too, so a change here has to be matched
// there.
constexpr int kFieldHeight = 42;
// The pickers list every record, so a record added in place is always there to be chosen.
constexpr int kEveryRow = -1;
// The same module name decides whether a plus button is shown and whether its press is let
// through, so both checks ask about the same right.
const QString kCollectorModule = QStringLiteral("sample_collectors");
const QString kDoctorModule = QStringLiteral("doctors");

// lineEdit() is null while a QComboBox is not editable, so the combo is set up for searching
// before its placeholder is set.
IconComboBox* picker_combo(const QString& placeholder, const QString& style)
{
    auto* combo = new IconComboBox;
    setup_searchable_combo(combo);
    combo->setFixedHeight(kFieldHeight);
    combo->setStyleSheet(style);
    combo->lineEdit()->setPlaceholderText(placeholder);
    return combo;
}

PrimaryButton* plus_button()
{
    auto* button = new PrimaryButton(QString(), load_svg_icon(QStringLiteral("plus"), ON_ACCENT, 20));
    button->setFixedSize(kFieldHeight, kFieldHeight);
    return button;
}

// The combo has the only stretch and takes the spare width. When update_quick_add_buttons() hides
// the plus button, the layout gives its room to the combo as well.
QWidget* picker_row(QComboBox* combo, QPushButton* plus)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(combo, 1);
    layout->addWidget(plus);
    return row;
}

// Takes the closing button of the forms and changes its text alone, so Back keeps the 120 x 42
// size and the colours of the Close button on step 1.
QPushButton* outlined_button(const QString& text)
{
    QPushButton* button = form_close_button();
    button->setText(text);
    return button;
}

// A stretch, then the step's buttons at the right.
QHBoxLayout* button_row(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 10, 0, 0);
    row->setSpacing(10);
    row->addStretch();
    for (QWidget* button : buttons) row->addWidget(button);
    return row;
}

// `look`: a "wizard-caption", "wizard-heading", "wizard-spaced-caption" or "wizard-hint".
QLabel* secondary_label(const QString& text, const QString& look)
{
    auto* label = new QLabel(text);
    label->setProperty("look", look);
    return label;
}

// The clinic helps to tell doctors of the same name apart. Without one the dash is left out too,
// and the entry is the titled name alone.
QString doctor_entry_text(const Doctor& doctor)
{
    QString text = titled_doctor_name(doctor.name);
    if (!doctor.clinic_name.isEmpty()) text += QStringLiteral(" — ") + isolated(doctor.clinic_name);
    return text;
}

// What a test card's interpretation held before step 3 is rebuilt. It is a copy, because the card
// it was read from may not outlast the rebuild.
struct Interpretation {
    bool active;
    QString name;
    QString text;
};

}  // namespace

QWidget* NewReportWizardForm::build_step1()
{
    // The reference names the PatientFields part of this form, so the assignment fills the
    // inherited pointers, such as fname_input, in one go and leaves the other members alone. It
    // has to come before the first use of those inputs.
    PatientFields& fields = *this;
    fields = build_patient_fields(_services.settings, PatientFormWidget::TITLES, PatientFormWidget::GENDERS,
                                  _combo_style, current_theme);
    // As high as the combos beside them, so the captions of a row line up.
    for (ModernInput* input : {fname_input, lname_input, age_input, phone_input, address_input})
        input->setFixedHeight(kFieldHeight);
    collector_combo = picker_combo(QStringLiteral("Search by collector or center name..."), _combo_style);
    _populate_collectors();
    btn_add_collector = plus_button();
    connect(btn_add_collector, &QPushButton::clicked, this, &NewReportWizardForm::on_quick_add_collector);

    // The collector picker is passed in with its plus button as one widget, so it takes its place
    // in the grid of patient fields.
    QGridLayout* grid = patient_fields_grid(fields, picker_row(collector_combo, btn_add_collector));

    btn_cancel1 = form_close_button();
    // "&&" shows one ampersand rather than marking a shortcut letter.
    btn_next = new PrimaryButton(QStringLiteral("Save && Next"));
    btn_next->setFixedSize(140, kFieldHeight);
    // Only tells the host. Nothing is cleared here; that is left to the next load_data().
    connect(btn_cancel1, &QPushButton::clicked, this, [this] { on_cancel_callback(); });
    connect(btn_next, &QPushButton::clicked, this, &NewReportWizardForm::on_next_clicked);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(button_row({btn_cancel1, btn_next}));
    return page;
}

QWidget* NewReportWizardForm::build_step2()
{
    sample_id_input = new ModernInput;
    sample_id_input->setFixedHeight(kFieldHeight);
    // Typing and pasting stop at the limit, so a longer label never gets into the Sample.
    sample_id_input->setMaxLength(kSampleLabelMaxLength);
    date_input = new IconDateEdit;
    date_input->setCalendarPopup(true);
    // Asked of _today() rather than of the system clock, so the date follows the function the
    // constructor was given. load_data() sets it anew for each patient.
    date_input->setDate(_today());
    date_input->setFixedHeight(kFieldHeight);
    date_input->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    status_combo = new IconComboBox;
    status_combo->setFixedHeight(kFieldHeight);
    status_combo->setStyleSheet(_combo_style);
    // The second argument is the value that get_sample_data() stores, so a caption can be reworded
    // without changing saved data. Pending comes first because load_data() selects entry 0.
    status_combo->addItem(QStringLiteral("Pending"), QStringLiteral("pending"));
    status_combo->addItem(QStringLiteral("Processed"), QStringLiteral("processed"));
    status_combo->addItem(QStringLiteral("Completed"), QStringLiteral("completed"));
    doctor_combo = picker_combo(QStringLiteral("Search Doctor..."), _combo_style);
    btn_add_doctor = plus_button();
    connect(btn_add_doctor, &QPushButton::clicked, this, &NewReportWizardForm::on_quick_add_doctor);
    test_widget = new TestMultiSelectWidget(_services.diagnostic_tests);
    test_widget->setMinimumHeight(220);
    notes_input = new QTextEdit;
    // Pasted text loses its formatting at once, so the field shows what get_sample_data() will
    // take with toPlainText().
    notes_input->setAcceptRichText(false);
    notes_input->setMaximumHeight(80);
    // The colours are copied into the sheet as text, so this field keeps them until a new sheet is
    // set.
    notes_input->setStyleSheet(
        QStringLiteral("QTextEdit { background: %1; border: 1px solid %2; border-radius: 6px; padding: 10px; "
                       "font-size: 14px; color: %3; }"
                       "QTextEdit:hover { border-color: %4; }")
            .arg(current_theme.input_bg, current_theme.border, current_theme.text_primary, current_theme.primary));

    auto* halves = new QHBoxLayout;
    halves->addWidget(form_labelled(QStringLiteral("Collection Date *"), date_input), 1);
    halves->addWidget(form_labelled(QStringLiteral("Status"), status_combo), 1);
    auto* left = new QVBoxLayout;
    left->setSpacing(16);
    left->addWidget(form_labelled(QStringLiteral("Sample ID (optional)"), sample_id_input));
    left->addLayout(halves);
    left->addWidget(form_labelled(QStringLiteral("Ref. By"), picker_row(doctor_combo, btn_add_doctor)));
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->setSpacing(10);
    right->addWidget(secondary_label(QStringLiteral("Tests (Select Multiple)"), QStringLiteral("wizard-caption")));
    // The test picker gets two shares of the spare height and the notes one, though the notes stop
    // growing at their maximum of 80 px.
    right->addWidget(test_widget, 2);
    right->addWidget(secondary_label(QStringLiteral("Notes"), QStringLiteral("wizard-caption")));
    right->addWidget(notes_input, 1);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(30);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    btn_back = outlined_button(QStringLiteral("Back"));
    btn_next2 = new PrimaryButton(QStringLiteral("Next"));
    btn_next2->setFixedSize(140, kFieldHeight);
    connect(btn_back, &QPushButton::clicked, this, &NewReportWizardForm::on_back_clicked);
    connect(btn_next2, &QPushButton::clicked, this, &NewReportWizardForm::on_next2_clicked);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    layout->addLayout(columns);
    layout->addStretch();
    layout->addLayout(button_row({btn_back, btn_next2}));
    return page;
}

// Builds the page without results: the cards appear when _populate_report_parameters() runs for
// the chosen tests. The widgets for the generated note must exist when this returns, since the
// constructor hands them to the note controller.
QWidget* NewReportWizardForm::build_step3()
{
    report_date_input = new IconDateEdit;
    report_date_input->setCalendarPopup(true);
    report_date_input->setDate(_today());
    report_date_input->setFixedHeight(kFieldHeight);
    // The date shares the heading's line: at 768 px a block of its own left room for three rows.
    auto* heading = new QHBoxLayout;
    heading->setSpacing(12);
    heading->addWidget(secondary_label(QStringLiteral("Test Parameters"), QStringLiteral("wizard-heading")));
    heading->addStretch();
    heading->addWidget(secondary_label(QStringLiteral("Report Target Date"), QStringLiteral("wizard-caption")));
    heading->addWidget(report_date_input);

    // The section gets a function instead of a list, because the ids change after this point. It
    // reads _step3_test_ids as it stands at each call.
    result_section = new ResultSection(_services.reports, [this] { return _step3_test_ids; });
    no_parameters_label =
        secondary_label(QStringLiteral("No parameters defined for selected tests."), QStringLiteral("wizard-hint"));
    // Hidden until a rebuild finds no card to show.
    no_parameters_label->hide();

    report_notes_input = new RichTextEditorWidget(QString(), nullptr, 250);
    report_notes_input->_editor->setMinimumHeight(150);
    ai_note_status_lbl = new QLabel;
    btn_ai_note =
        new PrimaryButton(QStringLiteral(" AI Note"), load_svg_icon(QStringLiteral("sparkles"), ON_ACCENT, 16));
    btn_ai_note->setFixedHeight(28);
    btn_ai_note->setToolTip(
        QStringLiteral("Generate a clinical summary note from the current parameter values using AI."));
    // The status and the button sit in the editor's own toolbar, beside the text they concern, and
    // so scroll along with it.
    report_notes_input->toolbar_layout->addWidget(ai_note_status_lbl);
    report_notes_input->toolbar_layout->addWidget(btn_ai_note);
    auto* notes_header = new QHBoxLayout;
    notes_header->addWidget(
        secondary_label(QStringLiteral("Report Summary Notes"), QStringLiteral("wizard-spaced-caption")));
    notes_header->addStretch();

    // See-through, as the wizard's pages all are.
    auto* content = new QWidget;
    auto* content_layout = new QVBoxLayout(content);
    // Keeps a short page together at the top instead of spreading its parts over the height of the
    // scroll area.
    content_layout->setAlignment(Qt::AlignTop);
    content_layout->setContentsMargins(0, 0, 0, 0);
    content_layout->setSpacing(16);
    content_layout->addLayout(heading);
    content_layout->addWidget(result_section);
    content_layout->addWidget(no_parameters_label);
    content_layout->addLayout(notes_header);
    content_layout->addWidget(report_notes_input);
    auto* scroll = new QScrollArea;
    // Lets the content follow the width of the scroll area; otherwise it would stay at its own
    // size.
    scroll->setWidgetResizable(true);
    scroll->setObjectName(QStringLiteral("WizardReportScroll"));
    scroll->setWidget(content);

    btn_back2 = outlined_button(QStringLiteral("Back"));
    btn_finish = new PrimaryButton(QStringLiteral("Finish Registration"));
    // Wide enough for its text in the button's own padding.
    btn_finish->setFixedSize(200, kFieldHeight);
    connect(btn_back2, &QPushButton::clicked, this, &NewReportWizardForm::on_back2_clicked);
    connect(btn_finish, &QPushButton::clicked, this, &NewReportWizardForm::on_save_clicked);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // Only the content scrolls. The button row is added below the scroll area, so Back and Finish
    // stay in view however many results there are.
    layout->addWidget(scroll, 1);
    layout->addLayout(button_row({btn_back2, btn_finish}));
    return page;
}

// The list is kept beside the combo because an entry holds just a text and an id;
// get_sample_data() needs it to find the collector's centre. Both are renewed together here, so an
// id picked in the combo has its record in the list.
void NewReportWizardForm::_populate_collectors()
{
    _collector_data_list = _services.sample_collectors.choices(kEveryRow);
    QList<PickerEntry> entries;
    for (const CollectorChoice& collector : std::as_const(_collector_data_list))
        entries.append({collector_entry_text(collector), collector.id});
    fill_picker(collector_combo, entries, _completer_style);
    collector_combo->setPlaceholderText(QStringLiteral("Select collector or center..."));
    // Chosen from the list only: the text part shows the choice and opens the list.
    collector_combo->lineEdit()->setReadOnly(true);
}

// No list is kept, unlike for the collectors: the id in the entry is all that get_sample_data()
// needs of a doctor.
void NewReportWizardForm::_populate_doctors()
{
    QList<PickerEntry> entries;
    for (const Doctor& doctor : _services.doctors.doctors({}, kEveryRow))
        entries.append({doctor_entry_text(doctor), doctor.id});
    // The empty first entry is "no referring doctor".
    fill_picker(doctor_combo, entries, _completer_style, QString());
}

// This only sets what is shown. The two handlers below ask for the right again when pressed, which
// covers a right withdrawn while the form is open.
void NewReportWizardForm::update_quick_add_buttons()
{
    btn_add_collector->setVisible(can_create(this, kCollectorModule));
    btn_add_doctor->setVisible(can_create(this, kDoctorModule));
}

// Stops before the dialog is made when the right is missing. The function passed along reloads the
// picker from the service, so that a new collector can appear in it without reopening the form.
void NewReportWizardForm::on_quick_add_collector()
{
    if (!enforce_permission(this, kCollectorModule, QStringLiteral("create"))) return;
    QuickAddCollectorDialog dialog(_services, this);
    run_quick_add(dialog, collector_combo, [this] { _populate_collectors(); });
}

// Follows the same course as the collector's button. The doctors are reloaded as a whole, which
// keeps the empty first entry in place.
void NewReportWizardForm::on_quick_add_doctor()
{
    if (!enforce_permission(this, kDoctorModule, QStringLiteral("create"))) return;
    QuickAddDoctorDialog dialog(_services, this);
    run_quick_add(dialog, doctor_combo, [this] { _populate_doctors(); });
}

// The form passes itself as PatientFields, and typed_patient() takes the remaining values from
// there. An age that is not a number arrives as an empty optional, so it cannot be mistaken for 0.
// patient_is_valid() calls this as well, and so checks the same draft that is saved later.
PatientDraft NewReportWizardForm::get_patient_data() const
{
    // Read as the age check reads it, so an age it lets through is stored.
    const std::optional<qlonglong> age = parse_int_text(age_input->text());
    // Typing only filters the list: the collector is the one the box's text names.
    return typed_patient(*this, age, phone_row->phone(), named_entry_id(collector_combo));
}

// Assembles the sample from step 2 and from the collector, who is picked on step 1. It reads the
// widgets without checking them; the required tests are checked in on_next2_clicked().
Sample NewReportWizardForm::get_sample_data() const
{
    Sample sample;
    const QVariant collector_id = named_entry_id(collector_combo);
    // When the box names no collector, the id, the name and the centre are all left unset
    // together.
    if (collector_id.isValid()) {
        sample.collector_id = collector_id.toLongLong();
        // The name is taken back out of the entry's text, found by the same lookup as the id, so
        // both come from one entry even when the combo's current index is a different one.
        sample.collected_by = collector_name_of_entry(collector_combo->itemText(named_entry_index(collector_combo)));
        // The centre is looked up by id in the list the picker was filled from. With collectors 3,
        // 8 and 12 and 8 chosen, the second turn sets the centre and ends the search.
        for (const CollectorChoice& collector : _collector_data_list) {
            if (collector.id == *sample.collector_id) {
                sample.center_id = collector.center_id;
                break;
            }
        }
    }
    sample.label = sample_id_input->text().trimmed();
    sample.test_ids = test_widget->get_selected_test_ids();
    // A fixed order of year, month and day, whatever format the field displays: the fifth of March
    // ends in "-03-05".
    sample.collection_date = date_input->date().toString(QStringLiteral("yyyy-MM-dd"));
    const QVariant doctor_id = doctor_combo->currentData();
    // An entry without an id has null data and leaves doctor_id unset. Converting it unchecked
    // would give 0, which would look like the id of a doctor.
    if (!doctor_id.isNull()) sample.doctor_id = doctor_id.toLongLong();
    // Reads the entry's data, for instance "pending", not the caption "Pending".
    sample.status = status_combo->currentData().toString();
    sample.notes = notes_input->toPlainText().trimmed();
    return sample;
}

// Interpretations are set aside by test id, the cards are rebuilt, and the texts are put back
// where the test is still chosen. Going from tests 4 and 9 to 9 and 12, the card of 9 gets its
// text again, that of 4 is dropped, and 12 keeps what its new card starts with. The typed results
// themselves are carried over by the section.
void NewReportWizardForm::_populate_report_parameters(const QList<qint64>& test_ids)
{
    QHash<qint64, Interpretation> interpretations;
    for (const TestResultCard* test_card : std::as_const(result_section->test_cards())) {
        interpretations.insert(test_card->_test_id.toLongLong(),
                               {test_card->_interp_active->isChecked(), test_card->_interp_test_name_input->text(),
                                test_card->_interp_text_input->text()});
    }
    // Has to be set before the load, as the section asks for the ids through the function it got
    // in build_step3().
    _step3_test_ids = test_ids;
    result_section->_load_all_checked_test_parameters(ResultSection::CarryOver::Typed);
    for (TestResultCard* test_card : std::as_const(result_section->test_cards())) {
        const auto kept = interpretations.constFind(test_card->_test_id.toLongLong());
        // A test that was not on the page before has nothing to restore.
        if (kept == interpretations.constEnd()) continue;
        // An interpretation that was not ticked gets its name and text back too, so ticking it
        // later brings up the earlier wording.
        test_card->_interp_test_name_input->setText(kept->name);
        test_card->_interp_text_input->setText(kept->text);
        test_card->_interp_active->setChecked(kept->active);
    }
    // Exactly one of the two is visible: the section when there is at least one card, otherwise
    // the hint.
    const bool any_card = !result_section->test_cards().isEmpty();
    result_section->setVisible(any_card);
    no_parameters_label->setVisible(!any_card);
    // Comes last, because the keyboard order must be gathered from the inputs of the new cards;
    // those of the old ones may be gone.
    _add_parameter_inputs_to_navigation();
}
