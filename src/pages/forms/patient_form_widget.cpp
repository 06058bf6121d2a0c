/*
 * Builds the form for adding or editing one patient, fills it from a Patient and passes checked
 * input to the save callback. load_data() fixes the mode through patient_id and ends by taking a
 * snapshot of the input, which both has_unsaved_input() and the check of an edit compare against.
 * Title, gender, names and address of a stored patient are shown through helper members, and
 * get_patient_data() reads them back through the same helpers. The collector list has to be filled
 * before load_data(), because that selects the collector by id among the entries present.
 */
#include "pages/forms/patient_form_widget.h"

#include "operations/common/services.h"
#include "operations/patients/patients_service.h"
#include "operations/sample_collectors/collector_choices.h"
#include "pages/forms/collector_entry.h"
#include "pages/forms/form_look.h"
#include "pages/forms/patient_fields.h"
#include "pages/forms/quick_add_dialogs.h"
#include "pages/forms/searchable_combo.h"
#include "permissions/guards.h"
#include "ui/icon_combo_box.h"
#include "ui/icons.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/popup_list_look.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/form_navigation/number_text.h"
#include "ui/widgets/form_navigation/phone_row.h"
#include "ui/widgets/inputs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Names the module both for showing the "+" and for the check at its click, so the two ask about
// the same right.
const QString kCollectorModule = QStringLiteral("sample_collectors");

// The selection in the open list is the theme's, as the application sheet gives it.
QString combo_style(const Theme& theme)
{
    // The colours fill the markers by position: %1 input_bg, %2 border, %3 text_primary, %4
    // primary, %5 bg_surface. %2 and %3 are each used twice, so a further colour is best appended
    // as %6 instead of shifting the others.
    return QStringLiteral(
               "QComboBox { background-color: %1; border: 1px solid %2; border-radius: 6px; padding: 10px 12px; "
               "padding-right: 32px; color: %3; font-size: 14px; }"
               "QComboBox:hover { border-color: %4; }"
               "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; border: none; "
               "width: 28px; padding-right: 4px; }"
               "QComboBox::down-arrow { width: 16px; height: 16px; margin-right: 6px; }"
               "QComboBox QAbstractItemView { background-color: %5; border: 1px solid %2; border-radius: 4px; "
               "padding: 4px; color: %3; font-size: 13px; outline: none; }"
               "QComboBox QAbstractItemView::item { padding: 8px 12px; min-height: 28px; border-radius: 4px; }")
        .arg(theme.input_bg, theme.border, theme.text_primary, theme.primary, theme.bg_surface);
}

}  // namespace

const QStringList PatientFormWidget::TITLES = {
    QStringLiteral("Mr."),   QStringLiteral("Mrs."), QStringLiteral("Ms."),    QStringLiteral("Dr."),
    QStringLiteral("Prof."), QStringLiteral("Smt"),  QStringLiteral("Master"), QStringLiteral("Miss"),
};
const QStringList PatientFormWidget::GENDERS = {QStringLiteral("Male"), QStringLiteral("Female"),
                                                QStringLiteral("Other")};

// Both callbacks are later called without a test for empty, and an empty std::function throws when
// called, so a host must supply both. The services are held by reference and have to outlive the
// form.
PatientFormWidget::PatientFormWidget(Services& services, PatientSaveCallback on_save, std::function<void()> on_cancel,
                                     QWidget* parent)
    : QWidget(parent), _services(services), on_save_callback(std::move(on_save)),
      on_cancel_callback(std::move(on_cancel))
{
    build();
}

PatientFormWidget::~PatientFormWidget() = default;

void PatientFormWidget::build()
{
    setObjectName(QStringLiteral("PatientFormWidgetInner"));

    const Theme& theme = current_theme;
    // Both styles must be set before build_collector_row() runs: it applies _combo_style itself
    // and uses _completer_style through _populate_collectors().
    _combo_style = combo_style(theme);
    _completer_style = popup_list_sheet(theme);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* card = new FlatCard;
    // Together with the top alignment given to the card below, the Maximum height policy leaves
    // spare height under the card instead of stretching its rows.
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(24, 20, 24, 24);
    card_layout->setSpacing(0);

    header_label = new QLabel(QStringLiteral("Add New Patient"));
    header_label->setProperty("look", QStringLiteral("form-header"));
    card_layout->addWidget(header_label);
    card_layout->addSpacing(4);

    // Assigning through a reference to the PatientFields base fills all the inherited pointers at
    // once, so title_combo, phone_row and the others are usable as members from here on.
    PatientFields& fields = *this;
    fields = build_patient_fields(_services.settings, TITLES, GENDERS, _combo_style, theme);
    // build_collector_row() also sets collector_combo and btn_add_collector, which the tab order
    // and showEvent() rely on.
    QGridLayout* grid = patient_fields_grid(fields, build_collector_row());
    card_layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 10, 0, 0);
    buttons->setSpacing(10);
    buttons->addStretch();
    btn_cancel = form_close_button();
    btn_save = new PrimaryButton(QStringLiteral("Save"));
    btn_save->setFixedSize(120, 42);
    buttons->addWidget(btn_cancel);
    buttons->addWidget(btn_save);
    card_layout->addLayout(buttons);
    connect(btn_cancel, &QPushButton::clicked, this, [this] { on_cancel_callback(); });
    connect(btn_save, &QPushButton::clicked, this, &PatientFormWidget::on_save_clicked);

    outer->addWidget(card, 0, Qt::AlignTop);
    // The country code combo and the "+" are not in this list. The collector comes last, and
    // running past the end of the list reaches _on_nav_end(), which saves.
    _tab_order = {title_combo,  fname_input, lname_input,   age_input,
                  gender_combo, phone_input, address_input, collector_combo};
    install_form_navigation();
}

QWidget* PatientFormWidget::build_collector_row()
{
    collector_combo = new IconComboBox;
    // lineEdit() is null while a combo is not editable, so the searchable setup has to come before
    // the placeholder is set.
    setup_searchable_combo(collector_combo);
    collector_combo->setFixedHeight(42);
    collector_combo->setStyleSheet(_combo_style);
    collector_combo->lineEdit()->setPlaceholderText(QStringLiteral("Search by collector or center name..."));
    _populate_collectors();

    btn_add_collector = new PrimaryButton(QString(), load_svg_icon(QStringLiteral("plus"), ON_ACCENT, 20));
    btn_add_collector->setFixedSize(42, 42);
    connect(btn_add_collector, &QPushButton::clicked, this, &PatientFormWidget::on_quick_add_collector);

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(collector_combo, 1);
    layout->addWidget(btn_add_collector);
    return row;
}

void PatientFormWidget::showEvent(QShowEvent* event)
{
    // The right is read at each show only, so a change while the form stays open does not move the
    // button. on_quick_add_collector() therefore asks again at the click.
    btn_add_collector->setVisible(can_create(this, kCollectorModule));
    QWidget::showEvent(event);
}

// Reads the choices from the service afresh on each call. It runs while the form is built, on
// refresh_collectors() and after a quick add, where run_quick_add() then selects the new row.
void PatientFormWidget::_populate_collectors()
{
    QList<PickerEntry> entries;
    for (const CollectorChoice& collector : _services.sample_collectors.choices())
        entries.append({collector_entry_text(collector), collector.id});
    collector_combo->setPlaceholderText(QStringLiteral("Select collector or center..."));
    // The empty entry is "no collector", where a patient without one stays.
    fill_picker(collector_combo, entries, _completer_style, QString());
}

void PatientFormWidget::refresh_collectors() { _populate_collectors(); }

void PatientFormWidget::load_data(const Patient& patient)
{
    // An id of 0 means the patient is not stored, so the default argument gives add mode. Id 17
    // gives "Edit Patient" and patient_id 17; id 0 gives "Add New Patient" and no patient_id,
    // which is how the save callback tells the two apart.
    const bool edit = patient.id != 0;
    header_label->setText(edit ? QStringLiteral("Edit Patient") : QStringLiteral("Add New Patient"));
    patient_id = edit ? std::optional<qint64>(patient.id) : std::nullopt;
    // A title or gender the lists lack stays as stored (an older version wrote it).
    if (edit) {
        _title_choice.show(title_combo, patient.title);
        _gender_choice.show(gender_combo, patient.gender);
    } else {
        _title_choice.start_new(title_combo);
        _gender_choice.start_new(gender_combo);
    }
    // Runs in both modes and before the first show(), so texts of the previous patient are dropped
    // before new ones are registered. Add mode sets the inputs directly and registers none.
    _texts.start_new();
    if (edit) {
        _texts.show(fname_input, patient.first_name);
        _texts.show(lname_input, patient.last_name);
        _texts.show(address_input, patient.address);
    } else {
        fname_input->setText(patient.first_name);
        lname_input->setText(patient.last_name);
        address_input->setText(patient.address);
    }
    // A missing age becomes an empty text, an age of 34 becomes "34". on_save_clicked() compares
    // the input with exactly this text.
    _shown_age = patient.age ? QString::number(*patient.age) : QString();
    age_input->setText(_shown_age);
    if (edit) {
        phone_row->show_stored(patient.phone);
    } else {
        phone_row->show_new();
    }
    // Back to the empty entry first, otherwise a patient without a collector would keep the one
    // selected for the previous patient.
    collector_combo->setCurrentIndex(0);
    if (patient.collector_id) select_picker_id(collector_combo, *patient.collector_id);
    // Must stay last, once all widgets are filled. Reading the form back, instead of copying
    // `patient`, puts any change the widgets make to a value into the snapshot too, so an
    // untouched form does not count as edited.
    _loaded_input = get_patient_data();
}

PatientDraft PatientFormWidget::get_patient_data() const
{
    // Read as the age check reads it, so an age it lets through is stored.
    const std::optional<qlonglong> age = parse_int_text(age_input->text());
    // Typing only filters the list: the collector is the one the box's text names.
    PatientDraft patient = typed_patient(*this, age, phone_row->phone(), named_entry_id(collector_combo));
    // These five assignments replace what typed_patient() read, so only age, phone and collector
    // remain from it. Dropping one would bypass the helper that load_data() used to show the
    // stored value.
    patient.title = _title_choice.value_of(title_combo);
    patient.gender = _gender_choice.value_of(gender_combo);
    patient.first_name = _texts.text_of(fname_input);
    patient.last_name = _texts.text_of(lname_input);
    patient.address = _texts.text_of(address_input);
    return patient;
}

void PatientFormWidget::on_save_clicked()
{
    // Read once, so the draft that is checked is the very one handed over.
    const PatientDraft patient = get_patient_data();
    // The name first, then the age as typed (a text that is no number reads as no age), then the
    // rest of what the service refuses.
    const bool age_as_shown = age_input->text() == _shown_age;
    // All four entries are worked out before run_validations() starts, so a later check cannot
    // count on an earlier one having passed. With a stored age shown as "34", an untouched "34"
    // skips validate_age(), while "35" or "34 " goes through it, the latter after trimming. Only
    // an edit passes the loaded input to entry_failure(); a new patient has nothing to compare
    // with.
    const ValidationMessage message = run_validations({
        required_failure(patient.first_name, QStringLiteral("First Name")),
        age_as_shown ? std::nullopt : validate_age(age_input->text().trimmed()),
        PatientsService::entry_failure(patient, patient_id ? std::optional(_loaded_input) : std::nullopt),
        unnamed_entry_failure(collector_combo, QStringLiteral("collector"), QStringLiteral("Collected By")),
    });
    if (message) {
        show_warning(this, QStringLiteral("Validation Error"), *message);
        return;
    }
    // Only the patient is filled in; the sample and report parts stay empty. The form neither
    // clears nor closes itself afterwards, so what follows is up to the host.
    on_save_callback({.patient = patient, .first_sample = {}, .first_report = {}}, patient_id);
}

void PatientFormWidget::on_quick_add_collector()
{
    if (!enforce_permission(this, kCollectorModule, QStringLiteral("create"))) return;
    QuickAddCollectorDialog dialog(_services, this);
    // run_quick_add() blocks until the dialog closes, so the local dialog and the captured `this`
    // stay valid throughout. Cancelling leaves the list and its selection as they were.
    run_quick_add(dialog, collector_combo, [this] { _populate_collectors(); });
}
