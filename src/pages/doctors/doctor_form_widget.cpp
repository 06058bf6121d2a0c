/*
 * Builds the doctor form, fills it from a stored doctor or blank, and turns its fields back into a
 * draft. load_data remembers the loaded doctor with its texts and commission, and get_data
 * consults that memory so that untouched values go back as stored. Typing in the hospital box
 * leads to the full list at once or, through a single-shot timer, to a filtered one; both end in
 * fill_clinic_combo. A failed hospital read is logged when typing caused it, but passes to the
 * caller from the constructor and load_data.
 */
#include "pages/doctors/doctor_form_widget.h"

#include "core/logging.h"
#include "data/record_ids.h"
#include "operations/common/services.h"
#include "operations/doctors/doctors_service.h"
#include "pages/forms/form_look.h"
#include "pages/forms/searchable_combo.h"
#include "ui/icon_combo_box.h"
#include "ui/popup_list_look.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/form_navigation/phone_row.h"
#include "ui/widgets/inputs.h"

#include <QBrush>
#include <QColor>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QStandardItemModel>
#include <QTimer>

#include <exception>
#include <utility>

namespace {

// Serves both as the combo's first entry and as the hint in its empty line edit.
const QString kNoClinic = QStringLiteral("Select Hospital...");
constexpr int kFieldHeight = 42;

// A combo as wide as its column allows, never as wide as its longest entry: the three columns
// share the form's width equally.
void share_column_width(QComboBox* combo)
{
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(8);
}

// The name becomes the entry's text and the id its data, which get_data later reads back through
// itemData.
QList<PickerEntry> clinic_entries(const QList<DoctorHospital>& clinics)
{
    QList<PickerEntry> entries;
    entries.reserve(clinics.size());
    for (const DoctorHospital& clinic : clinics) entries.append({clinic.name, clinic.id});
    return entries;
}

}  // namespace

// "Dr." has to stay first, because load_data picks the title by index 0.
const QStringList DoctorFormWidget::TITLES = {QStringLiteral("Dr."), QStringLiteral("Prof."), QStringLiteral("Mr."),
                                              QStringLiteral("Ms."), QStringLiteral("Mrs."),  QStringLiteral("Other")};

// The doctors and settings services are held by reference, so they must outlive the form.
DoctorFormWidget::DoctorFormWidget(Services& services, DoctorSaveCallback on_save, std::function<void()> on_cancel,
                                   QWidget* parent)
    : DraftFormWidget(QStringLiteral("DoctorFormWidget"),
                      {QStringLiteral("Add New Doctor"), QStringLiteral("Edit Doctor")}, std::move(on_save),
                      std::move(on_cancel), parent),
      _doctors(services.doctors), _settings(services.settings)
{
    const Theme& theme = current_theme;

    _clinic_search_timer = new QTimer(this);
    _clinic_search_timer->setSingleShot(true);
    _clinic_search_timer->setInterval(CLINIC_SEARCH_PAUSE_MS);
    connect(_clinic_search_timer, &QTimer::timeout, this, &DoctorFormWidget::_do_clinic_search);

    auto* grid = field_grid(3, 16, 14);

    title_combo = new IconComboBox;
    title_combo->addItems(TITLES);
    title_combo->setFixedHeight(kFieldHeight);
    share_column_width(title_combo);
    title_combo->setProperty("look", QStringLiteral("form_combo"));
    name_input = new ModernInput(QStringLiteral("Doctor Name"));
    education_input = new ModernInput(QStringLiteral("e.g. MBBS, MD"));

    clinic_combo = new IconComboBox;
    setup_searchable_combo(clinic_combo);
    clinic_combo->setFixedHeight(kFieldHeight);
    share_column_width(clinic_combo);
    clinic_combo->setProperty("look", QStringLiteral("form_combo"));
    // A combo has a line edit only while it is editable, so this follows setup_searchable_combo.
    // textEdited fires for the user's typing alone; the form's own clear() and refills therefore
    // start no search.
    connect(clinic_combo->lineEdit(), &QLineEdit::textEdited, this, &DoctorFormWidget::_on_clinic_search_text_changed);

    contact_input = new ModernInput(QStringLiteral("Contact Number"));
    const PhoneRow phone_row = build_phone_row(contact_input, _settings, theme);
    phone_container = phone_row.container;
    phone_country_combo = phone_row.combo;
    email_input = new ModernInput(QStringLiteral("Email Address"));

    commission_input = new QDoubleSpinBox;
    commission_input->setRange(0.0, 100.0);
    commission_input->setDecimals(2);
    commission_input->setSuffix(QStringLiteral(" %"));
    commission_input->setFixedHeight(kFieldHeight);
    commission_input->setValue(0.0);
    commission_input->setProperty("look", QStringLiteral("commission_input"));
    address_input = new ModernInput(QStringLiteral("Full Address"));

    _grid = grid;
    // Reading order on screen. The address must stay last, since place_fields stretches the last
    // field to the row's end. The phone entry is the whole container, not contact_input, so that
    // the code box moves with it.
    _labelled_fields = {form_labelled(QStringLiteral("Title"), title_combo),
                        form_labelled(QStringLiteral("Name *"), name_input),
                        form_labelled(QStringLiteral("Education"), education_input),
                        form_labelled(QStringLiteral("Hospital"), clinic_combo),
                        form_labelled(QStringLiteral("Contact Number"), phone_container),
                        form_labelled(QStringLiteral("Email"), email_input),
                        form_labelled(QStringLiteral("Commission"), commission_input),
                        form_labelled(QStringLiteral("Address"), address_input)};
    place_fields(3);
    card_layout->addLayout(grid);

    add_buttons();

    // Read once every widget has its parent, so that a failed read leaves nothing behind.
    _populate_clinics();

    // Lists the inputs themselves, not their labelled wrappers; the dialling code combo is not
    // among them.
    _tab_order = {title_combo,   name_input,  education_input,  clinic_combo,
                  contact_input, email_input, commission_input, address_input};
    install_form_navigation();
}

void DoctorFormWidget::place_fields(int columns)
{
    // Resizing calls this again and again, so an unchanged count leaves the grid alone. _columns
    // starts at 0, which lets the constructor's first call through.
    if (columns == _columns) return;
    _columns = columns;
    for (QWidget* field : std::as_const(_labelled_fields)) _grid->removeWidget(field);
    // With two columns the third gets stretch 0, or it would go on claiming a share of the width
    // while empty.
    for (int column = 0; column < 3; ++column) _grid->setColumnStretch(column, column < columns ? 1 : 0);
    const qsizetype last = _labelled_fields.size() - 1;
    for (qsizetype i = 0; i < last; ++i)
        _grid->addWidget(_labelled_fields[i], static_cast<int>(i / columns), static_cast<int>(i % columns));
    // The eight fields make last 7: with three columns the address lands in row 2, column 1 and
    // spans 2; with two it lands in row 3, column 1 and spans 1.
    const int end = static_cast<int>(last % columns);
    _grid->addWidget(_labelled_fields[last], static_cast<int>(last / columns), end, 1, columns - end);
}

void DoctorFormWidget::resizeEvent(QResizeEvent* event)
{
    RecordFormWidget::resizeEvent(event);
    // The hint, the field's 12 px padding and border each side, the code box and the row's gap.
    const int phone_room = phone_country_combo->width() + 6
                           + contact_input->fontMetrics().horizontalAdvance(contact_input->placeholderText()) + 2 * 14
                           + 4;
    // Before the first layout pass the grid has no width yet, so the form's own width stands in.
    const int grid_room = _grid->geometry().width() > 0 ? _grid->geometry().width() : width();
    // Three columns need three phone rows and the two gaps between them: with a phone_room of 200
    // and a spacing of 16, that is 632 pixels.
    place_fields(grid_room >= 3 * phone_room + 2 * _grid->horizontalSpacing() ? 3 : 2);
}

void DoctorFormWidget::fill_clinic_combo(const QList<DoctorHospital>& clinics, bool as_typed)
{
    const QList<PickerEntry> entries = clinic_entries(clinics);
    const QString completer_style = popup_list_sheet(current_theme);
    if (as_typed) {
        refill_picker_as_typed(clinic_combo, entries, completer_style, kNoClinic);
    } else {
        fill_picker(clinic_combo, entries, completer_style, kNoClinic);
    }
    // The placeholder entry only stands for "no hospital": it is drawn muted and cannot be picked.
    // Quietly, or the combo would put the entry's text over what was typed.
    if (auto* model = qobject_cast<QStandardItemModel*>(clinic_combo->model())) {
        const QSignalBlocker quiet(model);
        if (QStandardItem* placeholder = model->item(0)) {
            placeholder->setForeground(QBrush(QColor(theme_colors(current_theme).picker_placeholder_text)));
            placeholder->setFlags(placeholder->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        }
    }
}

void DoctorFormWidget::_populate_clinics()
{
    // Read before the combo is touched, so a read that throws leaves the former list and text in
    // place.
    _clinic_list = _doctors.hospitals();
    fill_clinic_combo(_clinic_list, false);
    clinic_combo->lineEdit()->setPlaceholderText(kNoClinic);
    // Comes after the fill, which makes the placeholder entry current; clearing leaves only the
    // grey hint to be seen.
    clinic_combo->lineEdit()->clear();
}

void DoctorFormWidget::_on_clinic_search_text_changed(const QString& text)
{
    if (!text.trimmed().isEmpty()) {
        // Starting a running timer restarts it, so three letters typed 100 ms apart cause one
        // search, 300 ms after the last.
        _clinic_search_timer->start();
        return;
    }
    // A search still waiting from earlier letters must not run after the field was blanked.
    _clinic_search_timer->stop();
    // Qt does not support exceptions leaving a slot, so the failure is logged and the old list
    // stays.
    try {
        _populate_clinics();
    } catch (const std::exception& error) {
        get_logger(QStringLiteral("src.pages.doctors"))
            .error(QStringLiteral("Listing the hospitals failed: ") + QString::fromUtf8(error.what()));
        return;
    }
    open_full_completion(clinic_combo);
}

void DoctorFormWidget::_do_clinic_search()
{
    // Takes the text as it is when the timer fires, not as it was when the timer started.
    const QString search = clinic_combo->lineEdit()->text().trimmed().toLower();
    if (search.isEmpty()) return;
    QList<DoctorHospital> matches;
    try {
        for (const DoctorHospital& clinic : _doctors.hospitals()) {
            // Matches anywhere in the name: "city" finds "Old City Hospital". With no match, the
            // combo is refilled with the placeholder alone.
            if (clinic.name.toLower().contains(search)) matches.append(clinic);
        }
    } catch (const std::exception& error) {
        get_logger(QStringLiteral("src.pages.doctors"))
            .error(QStringLiteral("Searching the hospitals failed: ") + QString::fromUtf8(error.what()));
        return;
    }
    fill_clinic_combo(matches, true);
}

void DoctorFormWidget::load_data(const std::optional<Doctor>& doctor)
{
    // A search pending from the form's previous use would otherwise refill the combo over the
    // doctor loaded here.
    _clinic_search_timer->stop();
    // Precedes every field change, so a failed read leaves the earlier doctor's fields and mode
    // standing. It also has to come before select_picker_id, which chooses among the entries
    // filled here.
    _populate_clinics();
    show_mode(doctor ? std::optional<qint64>(doctor->id) : std::nullopt);
    // The doctors store keeps no title: every doctor opens as "Dr.".
    title_combo->setCurrentIndex(0);
    _loaded = doctor;
    _texts.start_new();
    if (!doctor) {
        name_input->clear();
        education_input->clear();
        phone_container->show_new();
        email_input->clear();
        address_input->clear();
        commission_input->setValue(0.0);
        _shown_commission.reset();
        return;
    }
    _texts.show(name_input, doctor->name);
    _texts.show(education_input, doctor->education);
    select_picker_id(clinic_combo, id_or_null(doctor->clinic_id));
    phone_container->show_stored(doctor->contact_number);
    _texts.show(email_input, doctor->email);
    _texts.show(address_input, doctor->address);
    commission_input->setValue(doctor->commission_percent);
    // Only a rounding is kept back: a percentage outside the box's range is saved as the box shows it.
    const bool in_range = doctor->commission_percent >= commission_input->minimum()
                          && doctor->commission_percent <= commission_input->maximum();
    if (in_range) {
        // The shown value is read back after setValue, so it holds the box's own rounding.
        _shown_commission = ShownCommission{.stored = doctor->commission_percent, .shown = commission_input->value()};
    } else {
        // A stored 120 is clamped to 100 by the box; with nothing remembered, get_data returns
        // that 100.
        _shown_commission.reset();
    }
}

DoctorDraft DoctorFormWidget::get_data() const
{
    DoctorDraft draft{.title = title_combo->currentText(), .doctor = {}};
    Doctor& doctor = draft.doctor;
    doctor.name = _texts.text_of(name_input);
    doctor.education = _texts.text_of(education_input);
    // Goes by the text in the box rather than the current index, because after a search the
    // placeholder is current whatever was typed. A name that matches no hospital is reported by
    // typed_hospital_failure.
    doctor.clinic_id = optional_id(clinic_combo->itemData(named_clinic_index()));
    doctor.contact_number = phone_container->phone();
    doctor.email = _texts.text_of(email_input);
    doctor.address = _texts.text_of(address_input);
    const double commission = commission_input->value();
    // The exact comparison works because both values come from the same box. With 12.345 stored
    // and 12.35 shown, an untouched box returns 12.345 and an entry of 13 returns 13; typing 12.35
    // again also brings back 12.345.
    doctor.commission_percent =
        _shown_commission && commission == _shown_commission->shown ? _shown_commission->stored : commission;
    return draft;
}

int DoctorFormWidget::named_clinic_index() const { return named_entry_index(clinic_combo); }

ValidationMessage DoctorFormWidget::typed_hospital_failure() const
{
    return unnamed_entry_failure(clinic_combo, QStringLiteral("hospital"), QStringLiteral("Hospital"));
}

ValidationMessage DoctorFormWidget::first_failure(const DoctorDraft& draft) const
{
    // Both checks run before run_validations receives their results. The loaded doctor goes along
    // so that entry_failure has the stored values beside the entered ones.
    return run_validations({DoctorsService::entry_failure(draft.doctor, _loaded), typed_hospital_failure()});
}
