/*
 * Builds the entry form of one sample, fills it blank or from a stored sample, and hands the
 * result to on_save_callback. Four pickers share one mechanism: an entry of _pickers ties a combo
 * to its timer and to the functions that reload, search and fetch, and connect_picker() wires them
 * to typing. load_data() remembers the collector text it showed, and get_data() compares with it,
 * so an untouched collector name goes back as stored. The quick-adds end in after_quick_add(),
 * which reloads the lists, restores the other picks and picks the new record.
 */
#include "pages/samples/sample_form_widget.h"

#include "core/isolated_text.h"
#include "operations/common/services.h"
#include "operations/samples/samples_service.h"
#include "pages/collection_centers/new_collection_center_dialog.h"
#include "pages/doctors/new_doctor_dialog.h"
#include "pages/forms/patient_form_widget.h"
#include "pages/forms/searchable_combo.h"
#include "pages/sample_collectors/new_collector_dialog.h"
#include "pages/samples/sample_combo_box.h"
#include "pages/samples/sample_form_display.h"
#include "permissions/guards.h"
#include "ui/icon_loader.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/save_error_text.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/toast.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_date_edit.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/modern_dialog.h"
#include "ui/widgets/test_multi_select.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>

#include <exception>
#include <tuple>

namespace {

constexpr int kFieldHeight = 42;
// The short list is for a picker still empty; a search may bring up to kSearchCap entries, the
// centres apart, which are filtered here without a cap.
constexpr int kDefaultListSize = 10;
constexpr int kSearchCap = 50;
constexpr int kSearchPauseMs = 300;
constexpr int kOpenListMs = 100;

// An entry without data, such as the blank one, gives none rather than id 0, so an empty picker
// and a record stay distinct in the sample.
std::optional<qint64> chosen_id(const QComboBox* combo)
{
    const QVariant data = combo->currentData();
    if (!data.isValid() || data.isNull()) return std::nullopt;
    return data.toLongLong();
}

// A stored reference as the pickers look it up; none for a missing one.
QVariant picker_id(const std::optional<qint64>& id) { return id && *id != 0 ? QVariant(*id) : QVariant(); }

QString center_display(const CollectionCenter& center) { return center.name; }

QList<PickerEntry> patient_entries(const QList<PatientPick>& picks, const QDate& today)
{
    QList<PickerEntry> entries;
    entries.reserve(picks.size());
    for (const PatientPick& pick : picks)
        entries.append({_build_patient_display(pick.patient, today), pick.patient.id});
    return entries;
}

// Cut with "…" where its half of the row is too narrow.
QLabel* caption(const QString& text)
{
    auto* label = new ElidedLabel(text);
    label->setFixedHeight(20);
    label->setStyleSheet(QStringLiteral("color: %1; font-weight: 500;").arg(current_theme.text_secondary));
    return label;
}

// A caption above `field`, 6 apart.
QVBoxLayout* captioned(const QString& text, QWidget* field)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    column->addWidget(caption(text));
    column->addWidget(field);
    return column;
}

QVBoxLayout* captioned(const QString& text, QLayout* field)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    column->addWidget(caption(text));
    column->addLayout(field);
    return column;
}

QHBoxLayout* halves(QLayout* left, QLayout* right)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    row->addLayout(left, 1);
    if (right) {
        row->addLayout(right, 1);
    } else {
        // The stretch has the same factor as the missing half, so a lone field keeps to its own
        // half instead of spreading over the row.
        row->addStretch(1);
    }
    return row;
}

// Drops the measures `layout` and every layout within it keep, so that they measure afresh.
void invalidate_all(QLayout* layout)
{
    layout->invalidate();
    // itemAt() gives null past the last index, which ends the loop. Only nested layouts are
    // followed: a widget's item has no layout() here, so a layout inside a child widget is left
    // alone.
    for (int index = 0; QLayoutItem* item = layout->itemAt(index); ++index) {
        if (QLayout* inner = item->layout()) invalidate_all(inner);
    }
}

}  // namespace

// The services are held by reference, so they must outlive the form. `today` is moved into _today
// and has to be callable, since the body already asks it for the date and for the patients' ages.
// Both style sheets are built once from the theme current at this moment.
SampleFormWidget::SampleFormWidget(Services& services, SampleSaveCallback on_save, std::function<void()> on_cancel,
                                   QWidget* parent, TodayFunction today)
    : QWidget(parent), _services(services), _samples(services.samples), on_save_callback(std::move(on_save)),
      on_cancel_callback(std::move(on_cancel)), _today(std::move(today)),
      _combo_style(_build_combo_style(current_theme)), _completer_style(_build_completer_style(current_theme))
{
    setObjectName(QStringLiteral("SampleFormWidgetInner"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    card = new FlatCard;
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(18);
    outer->addWidget(card, 0, Qt::AlignTop);

    header_label = new QLabel(QStringLiteral("Add New Sample"));
    header_label->setProperty("look", QStringLiteral("form-header"));
    layout->addWidget(header_label);

    patient_combo = make_picker(QStringLiteral("Type to search patient..."));
    doctor_combo = make_picker(QStringLiteral("Search Doctor or Hospital..."));
    collector_combo = make_picker(QStringLiteral("Search Collector..."));
    center_combo = make_picker(QStringLiteral("Search Center..."));
    // Sets a picker and its "+" side by side and notes the button with its module, which is what
    // update_permissions() goes through later. A new picker row made here therefore follows the
    // rights without further wiring.
    const auto picker_row = [this](SampleComboBox* combo, void (SampleFormWidget::*slot)(), const QString& module) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(combo, 1);
        QPushButton* plus = _plus_btn([this, slot] { (this->*slot)(); });
        row->addWidget(plus);
        _plus_buttons.append({plus, module});
        return row;
    };
    QHBoxLayout* patient_row =
        picker_row(patient_combo, &SampleFormWidget::_quick_add_patient, QStringLiteral("patients"));
    QHBoxLayout* doctor_row = picker_row(doctor_combo, &SampleFormWidget::_quick_add_doctor, QStringLiteral("doctors"));
    QHBoxLayout* collector_row =
        picker_row(collector_combo, &SampleFormWidget::_quick_add_collector, QStringLiteral("sample_collectors"));
    QHBoxLayout* center_row =
        picker_row(center_combo, &SampleFormWidget::_quick_add_center, QStringLiteral("collection_centers"));

    sample_id_input = new ModernInput(QStringLiteral("e.g. SMP-12345 or leave blank"));
    sample_id_input->setFixedHeight(kFieldHeight);
    sample_id_input->setMaxLength(kSampleLabelMaxLength);
    date_input = new IconDateEdit;
    date_input->setFixedHeight(kFieldHeight);
    date_input->setCalendarPopup(true);
    // The date never gives way: it reads whole in the narrowest window.
    date_input->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    date_input->setDate(_today());
    status_combo = new SampleComboBox;
    status_combo->setFixedHeight(kFieldHeight);
    status_combo->setStyleSheet(_combo_style);
    // The shown word and the stored value are separate: the entry's data holds the lower-case
    // status.
    status_combo->addItem(QStringLiteral("Pending"), QStringLiteral("pending"));
    status_combo->addItem(QStringLiteral("Processed"), QStringLiteral("processed"));
    status_combo->addItem(QStringLiteral("Completed"), QStringLiteral("completed"));
    // The half of the row decides its width: a longer status an older version stored (shown as an
    // entry of its own) is cut rather than widening the left column over the tests.
    status_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    status_combo->setMinimumContentsLength(1);

    auto* left = new QVBoxLayout;
    left->setSpacing(16);
    left->addLayout(halves(captioned(QStringLiteral("Patient *"), patient_row),
                           captioned(QStringLiteral("Referred By"), doctor_row)));
    left->addLayout(halves(captioned(QStringLiteral("Sample ID (leave empty for auto-generate)"), sample_id_input),
                           captioned(QStringLiteral("Collection Date *"), date_input)));
    left->addLayout(halves(captioned(QStringLiteral("Collected By *"), collector_row),
                           captioned(QStringLiteral("Center"), center_row)));
    left->addLayout(halves(captioned(QStringLiteral("Status"), status_combo), nullptr));
    left->addStretch();

    test_widget = new TestMultiSelectWidget(_services.diagnostic_tests);
    test_widget->setMinimumHeight(220);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(6);
    right->addWidget(caption(QStringLiteral("Tests (Select Multiple)")));
    right->addWidget(test_widget, 1);

    _columns = new QHBoxLayout;
    _columns->setSpacing(30);
    _columns->addLayout(left, 1);
    _columns->addLayout(right, 1);
    layout->addLayout(_columns);

    notes_input = new QTextEdit;
    notes_input->setMaximumHeight(80);
    notes_input->setPlaceholderText(QStringLiteral("Optional notes about the sample..."));
    notes_input->setAcceptRichText(false);
    notes_input->setProperty("look", QStringLiteral("sample-notes"));
    layout->addLayout(captioned(QStringLiteral("Notes"), notes_input));

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 10, 0, 0);
    buttons->addStretch();
    btn_cancel = new QPushButton(QStringLiteral("Close"));
    btn_cancel->setFixedSize(120, kFieldHeight);
    btn_cancel->setCursor(Qt::PointingHandCursor);
    btn_cancel->setProperty("look", QStringLiteral("entry-form-cancel"));
    connect(btn_cancel, &QPushButton::clicked, this, [this] { on_cancel_callback(); });
    btn_save = new PrimaryButton(QStringLiteral("Save"));
    btn_save->setFixedSize(120, kFieldHeight);
    connect(btn_save, &QPushButton::clicked, this, [this] { on_save_clicked(); });
    buttons->addWidget(btn_cancel);
    buttons->addWidget(btn_save);
    layout->addLayout(buttons);

    // The entry order matters little, as pick_record() looks a picker up by its combo. The timers
    // are children of the form and go with it. `fetch` turns a single record into an entry with
    // the same display function that the lists use, so a fetched record reads like a listed one.
    _pickers = {
        {patient_combo, new QTimer(this), [this](int limit) { refresh_patients(limit); },
         [this] { _do_patient_search(); },
         [this](qint64 id) {
             return picker_entry(_samples.patient_to_pick(id),
                                 [this](const Patient& patient) { return _build_patient_display(patient, _today()); });
         }},
        {doctor_combo, new QTimer(this), [this](int limit) { refresh_doctors(limit); }, [this] { _do_doctor_search(); },
         [this](qint64 id) { return picker_entry(_samples.doctor_to_pick(id), doctor_display); }},
        {center_combo, new QTimer(this), [this](int limit) { refresh_centers(limit); }, [this] { _do_center_search(); },
         [this](qint64 id) { return picker_entry(_samples.center_to_pick(id), center_display); }},
        {collector_combo, new QTimer(this), [this](int limit) { refresh_collectors(limit); },
         [this] { _do_collector_search(); },
         [this](qint64 id) { return picker_entry(_samples.collector_to_pick(id), collector_display); }},
    };
    for (const Picker& picker : std::as_const(_pickers)) connect_picker(picker);
    refresh_patients(kDefaultListSize);
    refresh_doctors(kDefaultListSize);
    refresh_collectors(kDefaultListSize);
    refresh_centers(kDefaultListSize);
    // Connected after the first fills, so they cannot set off the choice of a patient's collector.
    connect(patient_combo, &QComboBox::currentIndexChanged, this, [this](int index) { _on_patient_changed(index); });

    // This order starts at the sample ID, though the patient stands first in the layout; a field
    // added to the form has to be placed here as well.
    _tab_order = {sample_id_input, patient_combo,   center_combo, date_input,
                  doctor_combo,    collector_combo, status_combo};
    install_form_navigation();
}

SampleComboBox* SampleFormWidget::make_picker(const QString& placeholder)
{
    auto* combo = new SampleComboBox;
    // Must come before the uses of lineEdit() below, which is null while a combo is not editable.
    combo->setEditable(true);
    // Enter on a typed text must not add it as an entry, since entries stand for stored records.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // A long patient text must not squeeze the picker beside it. The picker asks for room for its
    // placeholder (SampleComboBox) but gives way on a small screen, its placeholder then cut.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(1);
    combo->setFixedHeight(kFieldHeight);
    combo->lineEdit()->setPlaceholderText(placeholder);
    combo->setStyleSheet(_combo_style);
    show_entries_from_start(combo);
    // Its own list opens at a click into an empty picker; a click on Save with it open saves.
    pass_closing_press_on(combo->view()->window(), combo);
    return combo;
}

void SampleFormWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fit_pickers_to_width();
}

// Measured again on showing, as the catalogue or the styles may have changed the widths while no
// resize came.
void SampleFormWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fit_pickers_to_width();
}

// Tries the wide state first: whole placeholders and whole test names are set as minimums, and the
// width the card then needs is compared with the form's own. If that need is 1100, a form 1100
// wide keeps the placeholders whole, and one 1099 wide lets them give way. The outer layout has no
// margins, so width() is the card's room.
void SampleFormWidget::fit_pickers_to_width()
{
    const auto keep_placeholders_whole = [this](bool whole) {
        for (const Picker& picker : std::as_const(_pickers))
            picker.combo->setMinimumWidth(whole ? picker.combo->sizeHint().width() : 0);
    };
    // Measured afresh each time, with the tests' names whole: they change with the catalogue.
    keep_placeholders_whole(true);
    test_widget->setMinimumWidth(test_widget->whole_names_width());
    // The minimums have just changed, and the answer below must not come from sizes the nested
    // layouts kept from before.
    invalidate_all(card->layout());
    const bool room = width() >= card->layout()->totalMinimumSize().width();
    // The tests' minimum served the measuring alone and is dropped in both cases; the pickers keep
    // theirs only when there is room. A minimum of 0 hands the width back to the widget's own
    // minimum size hint.
    test_widget->setMinimumWidth(0);
    keep_placeholders_whole(room);
}

// Each edit restarts the single-shot timer, so a burst of typing costs one search: letters at 0
// and 200 ms lead to a search at 500 ms. An emptied text skips the wait, reloads the short list
// and opens it.
void SampleFormWidget::connect_picker(const Picker& picker)
{
    picker.timer->setSingleShot(true);
    connect(picker.timer, &QTimer::timeout, this, picker.search);
    QLineEdit* line_edit = picker.combo->lineEdit();
    line_edit->installEventFilter(this);
    // textEdited comes from the user's typing and not from setText(), so filling a picker starts
    // no search. The lambda holds its own copy of the picker and does not depend on the list's
    // storage.
    connect(line_edit, &QLineEdit::textEdited, this, [this, picker](const QString& text) {
        if (!text.trimmed().isEmpty()) {
            picker.timer->start(kSearchPauseMs);
            return;
        }
        picker.reload(kDefaultListSize);
        open_full_completion(picker.combo);
    });
}

QPushButton* SampleFormWidget::_plus_btn(const std::function<void()>& callback)
{
    auto* button = new PrimaryButton(QString(), load_svg_icon(QStringLiteral("plus"), ON_ACCENT, 20));
    button->setFixedSize(kFieldHeight, kFieldHeight);
    button->setToolTip(QStringLiteral("Add new"));
    connect(button, &QPushButton::clicked, this, callback);
    return button;
}

// A search must pass true, or the refill would wipe what the user is still typing; a reload passes
// false and starts from an empty text.
void SampleFormWidget::fill_combo(QComboBox* combo, const QList<PickerEntry>& entries, bool keep_text)
{
    if (keep_text) {
        refill_picker_as_typed(combo, entries, _completer_style);
    } else {
        fill_picker(combo, entries, _completer_style, QString());
    }
}

void SampleFormWidget::refresh_patients(int limit)
{
    // Replaces the list, dropping what earlier searches appended, so that it matches the entries
    // put into the combo next.
    _patient_list = _samples.patients_to_pick({}, limit);
    fill_combo(patient_combo, patient_entries(_patient_list, _today()), false);
}

void SampleFormWidget::refresh_doctors(int limit)
{
    fill_combo(doctor_combo, picker_entries(_samples.doctors_to_pick({}, limit), doctor_display), false);
}

// The limit is ignored because the centres are read whole; the parameter keeps the signature in
// line with the other reloads that _pickers calls.
void SampleFormWidget::refresh_centers(int /*limit*/)
{
    fill_combo(center_combo, picker_entries(_samples.centers_to_pick(), center_display), false);
}

void SampleFormWidget::refresh_collectors(int limit)
{
    fill_combo(collector_combo, picker_entries(_samples.collectors_to_pick({}, limit), collector_display), false);
}

void SampleFormWidget::_do_patient_search()
{
    const QString text = patient_combo->lineEdit()->text().trimmed();
    // The timer may still be running when the text is cleared; the search then ends here and
    // leaves the reloaded short list standing.
    if (text.isEmpty()) return;
    const QList<PatientPick> found = _samples.patients_to_pick(text, kSearchCap);
    QSet<qint64> known;
    // Found patients are added to _patient_list, not put in its place, because
    // _on_patient_changed() looks there for the collector and centre of the one picked. With 7
    // listed and 7 and 12 found, only 12 is appended, while the combo shows both.
    for (const PatientPick& pick : std::as_const(_patient_list)) known.insert(pick.patient.id);
    for (const PatientPick& pick : found) {
        if (!known.contains(pick.patient.id)) _patient_list.append(pick);
    }
    fill_combo(patient_combo, patient_entries(found, _today()), true);
}

void SampleFormWidget::_do_doctor_search()
{
    const QString text = doctor_combo->lineEdit()->text().trimmed();
    if (text.isEmpty()) return;
    fill_combo(doctor_combo, picker_entries(_samples.doctors_to_pick(text, kSearchCap), doctor_display), true);
}

// Filters the full list in memory, ignoring case, instead of passing the text to the service:
// "lab" keeps "City Lab".
void SampleFormWidget::_do_center_search()
{
    const QString text = center_combo->lineEdit()->text().trimmed();
    if (text.isEmpty()) return;
    QList<CollectionCenter> kept;
    for (const CollectionCenter& center : _samples.centers_to_pick()) {
        if (center_display(center).toLower().contains(text.toLower())) kept.append(center);
    }
    fill_combo(center_combo, picker_entries(kept, center_display), true);
}

void SampleFormWidget::_do_collector_search()
{
    const QString text = collector_combo->lineEdit()->text().trimmed();
    if (text.isEmpty()) return;
    fill_combo(collector_combo, picker_entries(_samples.collectors_to_pick(text, kSearchCap), collector_display), true);
}

// Patients come back as the short list, while collectors and doctors use the larger default of
// their reloads. The refills do not carry picks over, so a caller that needs them saves them
// first, as after_quick_add() does.
void SampleFormWidget::refresh_combos()
{
    refresh_patients(kDefaultListSize);
    refresh_centers();
    refresh_collectors();
    refresh_doctors();
    test_widget->refresh_tests();
}

// Id 0 stands for a new sample and takes the first branch, which returns early. In the edit branch
// the order counts: the patient may bring a collector and a centre, and the sample's own are
// picked after it so that they win.
void SampleFormWidget::load_data(const Sample& sample)
{
    if (sample.id == 0) {
        header_label->setText(QStringLiteral("Add New Sample"));
        sample_id = QVariant();
        sample_id_input->clear();
        // Entry 0 is the blank one, and _on_patient_changed() ignores it, so clearing the patient
        // does not touch the collector or centre.
        patient_combo->setCurrentIndex(0);
        test_widget->set_selected_test_ids({});
        center_combo->setCurrentIndex(0);
        collector_combo->setCurrentIndex(0);
        _collection_date.show(date_input, QString(), _today());
        doctor_combo->setCurrentIndex(0);
        _status_choice.start_new(status_combo);
        _texts.start_new();
        notes_input->clear();
        // With no stored name, get_data() takes the collector's name from the picker's text.
        _stored_collected_by.reset();
        return;
    }
    header_label->setText(QStringLiteral("Edit Sample"));
    sample_id = sample.id;
    _texts.start_new();
    _texts.show(sample_id_input, sample.label);
    // The patient's collector and its centre stand in only for a sample that names no collector.
    const bool names_collector = picker_id(sample.collector_id).isValid() || !sample.collected_by.isEmpty();
    {
        // A blocker given null blocks nothing, so without a named collector the pick reaches
        // _on_patient_changed(). The inner scope ends the blocking before the later fields are
        // filled.
        const QSignalBlocker keep_own_collector(names_collector ? patient_combo : nullptr);
        pick_record(patient_combo, picker_id(sample.patient_id));
    }
    test_widget->set_selected_test_ids(_samples.test_ids_of(sample_id.toLongLong()));
    pick_record(center_combo, picker_id(sample.center_id));
    // A collector an older version stored as text alone is shown as that text.
    if (!pick_record(collector_combo, picker_id(sample.collector_id)) && !sample.collected_by.isEmpty())
        collector_combo->setEditText(sample.collected_by);
    // Read back after both ways of showing a collector, pick or plain text, because get_data()
    // compares the picker with exactly this text to tell whether it was changed.
    _shown_collector = collector_combo->currentText();
    _stored_collected_by = sample.collected_by;
    _collection_date.show(date_input, sample.collection_date, _today());
    pick_record(doctor_combo, picker_id(sample.doctor_id));
    _status_choice.show(status_combo, sample.status);
    _texts.show(notes_input, sample.notes);
}

// Works from _patient_list, without asking the service again. A patient not in that list, or one
// without a collector, leaves both pickers as they are, and the centre is looked at only when
// there is a collector.
void SampleFormWidget::_on_patient_changed(int index)
{
    // Index 0 is the blank entry and -1 means no entry at all.
    if (index < 1) return;
    const qint64 id = patient_combo->itemData(index).toLongLong();
    for (const PatientPick& patient : std::as_const(_patient_list)) {
        if (patient.patient.id != id) continue;
        if (!patient.collector_id) return;
        select_picker_id(collector_combo, *patient.collector_id);
        if (patient.center_id) select_picker_id(center_combo, *patient.center_id);
        return;
    }
}

// Focus on an empty picker reloads its short list and opens it a moment later. A picker that holds
// text is left alone, so tabbing through a filled form does not disturb a pick. The event is not
// consumed here: it goes on to the form navigation in either case.
bool SampleFormWidget::eventFilter(QObject* obj, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit*>(obj)) {
        for (const Picker& picker : std::as_const(_pickers)) {
            if (picker.combo->lineEdit() != obj) continue;
            if (picker.combo->lineEdit()->text().trimmed().isEmpty()) {
                picker.reload(kDefaultListSize);
                // The list opens after a delay, by which time the combo may be gone; the QPointer
                // then reads null. With the form as context, the call is dropped if the form
                // itself is destroyed first.
                const QPointer<SampleComboBox> combo = picker.combo;
                QTimer::singleShot(kOpenListMs, this, [combo] {
                    if (combo) combo->showPopup();
                });
            }
            break;
        }
    }
    return navigation_event_filter(obj, event);
}

// Collects the fields without checking them; on_save_clicked() does that. For a new sample
// sample_id is an empty QVariant, which reads as id 0.
Sample SampleFormWidget::get_data() const
{
    Sample sample;
    sample.id = sample_id.toLongLong();
    sample.label = _texts.text_of(sample_id_input);
    sample.patient_id = chosen_id(patient_combo);
    sample.test_ids = test_widget->get_selected_test_ids();
    sample.center_id = chosen_id(center_combo);
    sample.collector_id = chosen_id(collector_combo);
    const QString collector = collector_combo->currentText();
    // While the shown text is unchanged, the stored name goes back even if it differs from that
    // text. After a change to "Asha Rao — City Lab", "Asha Rao" is stored without the centre.
    sample.collected_by =
        _stored_collected_by && collector == _shown_collector ? *_stored_collected_by : collector_name_of(collector);
    sample.collection_date = _collection_date.text_of(date_input);
    sample.doctor_id = chosen_id(doctor_combo);
    sample.status = _status_choice.value_of(status_combo);
    sample.notes = _texts.text_of(notes_input);
    return sample;
}

// Reached from the Save button and from the end of the keyboard navigation, so both pass the same
// check. On a failure the host is not called and the fields keep what was entered.
void SampleFormWidget::on_save_clicked()
{
    const Sample sample = get_data();
    if (const ValidationMessage message = SamplesService::entry_failure(sample)) {
        show_warning(this, QStringLiteral("Validation Error"), *message);
        return;
    }
    on_save_callback(sample);
}

// The constructor does not call this, so the buttons keep their visibility until it runs; call it
// again when the rights change.
void SampleFormWidget::update_permissions()
{
    for (const auto& [button, module] : std::as_const(_plus_buttons)) button->setVisible(can_create(this, module));
}

void SampleFormWidget::stack_tests_under_fields() { _columns->setDirection(QBoxLayout::TopToBottom); }

// Finds the picker that owns `combo` to get its fetch function. A combo outside _pickers, such as
// status_combo, gives false.
bool SampleFormWidget::pick_record(QComboBox* combo, const QVariant& id)
{
    for (const Picker& picker : std::as_const(_pickers)) {
        if (picker.combo == combo) return select_or_fetch_picker_id(combo, id, picker.fetch);
    }
    return false;
}

// Saves the data and the text of the other pickers before the reload, since refilling would lose
// them. `combo` itself is left out, as it is about to receive the new record.
void SampleFormWidget::after_quick_add(QComboBox* combo, qint64 new_id, const QString& toast)
{
    QList<std::tuple<QComboBox*, QVariant, QString>> picked;
    for (const Picker& picker : std::as_const(_pickers)) {
        if (picker.combo != combo)
            picked.append({picker.combo, picker.combo->currentData(), picker.combo->currentText()});
    }
    try {
        // Every list is read again, as the chained form may have added to the others too (a new
        // patient's new collector and its centre); each of the others then shows again, quietly,
        // what was picked in it while that is still stored.
        refresh_combos();
        for (const auto& [other, id, text] : picked) {
            // Picking the patient again must not bring their usual collector: if the user had
            // chosen another collector and then added a doctor, that choice would be overwritten.
            const QSignalBlocker quiet(other);
            // A name that is no record's (a collector stored as text) shows again as it was.
            if (!pick_record(other, id) && id.isNull()) other->setEditText(text);
        }
        // Picked as the user picks: a new patient brings their collector and its centre.
        pick_record(combo, new_id);
    } catch (const std::exception& error) {
        show_warning(
            this, QStringLiteral("Warning"),
            QStringLiteral("The record was saved, but the lists could not be reloaded:\n") + error_text(error));
        // Leaves before the success toast, so a failed reload ends in the warning alone.
        return;
    }
    show_toast(toast, QStringLiteral("success"));
}

// exec() runs until the dialog closes, which is why the callbacks may hold the locals by
// reference. new_id is set once the patient is registered, and it decides afterwards whether the
// lists are reloaded; a cancelled dialog leaves it empty and changes nothing.
void SampleFormWidget::_quick_add_patient()
{
    ModernDialog dialog(QStringLiteral("New Patient"), this, 900);
    std::optional<qint64> new_id;
    QString first_name;
    PatientFormWidget* form = nullptr;
    form = new PatientFormWidget(
        _services,
        [&](const PatientRegistration& registration, std::optional<qint64>) {
            // The button followed the right when it was drawn; the save asks again.
            if (new_id || !enforce_permission(this, QStringLiteral("patients"), QStringLiteral("create"))) return;
            try {
                new_id = _services.patients.register_patient(registration).patient_id;
            } catch (const std::exception& error) {
                // new_id is still empty after a failure and the dialog stays open, so the user can
                // correct the entry and save again.
                show_error(this, QStringLiteral("Error"), error_text(error));
                return;
            }
            first_name = registration.patient.first_name;
            dialog.accept();
        },
        [&dialog] { dialog.reject(); });
    form->load_data();
    form->header_label->hide();
    if (dialog.footer) dialog.footer->hide();
    // The dialog's layout takes the form in as a child widget, so it is destroyed with the dialog
    // at the end of this method.
    dialog.body_layout->addWidget(form);
    dialog.exec();
    if (new_id) after_quick_add(patient_combo, *new_id, QStringLiteral("Patient '%1' added").arg(isolated(first_name)));
}

void SampleFormWidget::_quick_add_doctor()
{
    // No result means no doctor was added, and the lists and picks are then left untouched; the
    // centre and the collector below work the same way.
    if (const std::optional<AddedDoctor> added = add_doctor_in_dialog(_services, this))
        after_quick_add(doctor_combo, added->id, QStringLiteral("Doctor '%1' added").arg(isolated(added->name)));
}

void SampleFormWidget::_quick_add_center()
{
    if (const std::optional<AddedCenter> added = add_collection_center_in_dialog(_services, this))
        after_quick_add(center_combo, added->id, QStringLiteral("Center '%1' added").arg(isolated(added->name)));
}

void SampleFormWidget::_quick_add_collector()
{
    // This dialog is given the collectors service alone, where the doctor and centre dialogs take
    // the whole set of services.
    if (const std::optional<AddedCollector> added = add_collector_in_dialog(_services.sample_collectors, this))
        after_quick_add(collector_combo, added->id,
                        QStringLiteral("Collector '%1' added").arg(isolated(added->first_name)));
}
