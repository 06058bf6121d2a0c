// The report form's choosers: their lists, the searches as the user types, and what choosing a
// sample brings with it.
#include "pages/reports/report_form_widget.h"

#include "core/doctor_title.h"
#include "core/isolated_text.h"
#include "operations/collection_centers/collection_center.h"
#include "operations/common/services.h"
#include "operations/doctors/doctor.h"
#include "operations/pathologists/pathologist.h"
#include "pages/forms/searchable_combo.h"
#include "pages/reports/read_only_test_list_widget.h"
#include "pages/reports/report_form_parts.h"
#include "pages/reports/result_section.h"
#include "pages/samples/sample_combo_box.h"
#include "ui/icon_combo_box.h"
#include "ui/icon_menu_button.h"
#include "ui/message_box.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>

#include <cstdio>
#include <exception>
#include <optional>

namespace {

using report_form::has_value;
using report_form::kNoPathologist;

constexpr int kDoctorSearchCap = 50;
const QString kSeparator = QStringLiteral("  \u2022  ");

// The pointer leads into `samples` and is valid only until that list changes or goes away. Null
// means the id is not in the list.
const Sample* find_by_id(const QList<Sample>& samples, qint64 id)
{
    for (const Sample& sample : samples) {
        if (sample.id == id) return &sample;
    }
    return nullptr;
}

// "SMP-0001  •  Asha Rao  •  05-Mar-2025"; without a label the patient and the date alone.
QString sample_entry_text(const Sample& sample)
{
    QStringList parts;
    if (!sample.label.isEmpty()) parts << sample.label;
    parts << (sample.patient_name.isNull() ? QStringLiteral("Unknown") : isolated(sample.patient_name));
    parts << report_form::shown_collection_date(sample.collection_date);
    return parts.join(kSeparator);
}

// Each entry carries the sample's id as its data, which is what findData and currentData work with
// later.
QList<PickerEntry> sample_entries(const QList<Sample>& samples)
{
    QList<PickerEntry> entries;
    entries.reserve(samples.size());
    for (const Sample& sample : samples) entries.append({sample_entry_text(sample), sample.id});
    return entries;
}

// The titled name, then the clinic in brackets when it has one.
QString doctor_entry_text(const Doctor& doctor)
{
    QString text = titled_doctor_name(doctor.name);
    const QString& clinic = doctor.clinic_name;
    if (!clinic.isEmpty()) text += QStringLiteral(" (") + isolated(clinic) + QLatin1Char(')');
    return text;
}

QString center_name(const CollectionCenter& center) { return center.name; }

QString pathologist_action_text(const Pathologist& pathologist)
{
    return isolated(pathologist.name) + QStringLiteral(" \u2014 ") + isolated(pathologist.designation);
}

}  // namespace

// The list and the combo are filled from the same reading. Choosing a sample and building the
// entry both look up its patient, doctor or centre in _sample_list, so an entry in the combo alone
// would lack them.
void ReportFormWidget::refresh_samples(int limit)
{
    _sample_list = _services.samples.list({.limit = limit});
    fill_picker(sample_combo, sample_entries(_sample_list), _completer_popup_style, QString());
}

void ReportFormWidget::refresh_doctors(int limit)
{
    fill_picker(doctor_combo, picker_entries(_services.samples.doctors_to_pick({}, limit), doctor_entry_text),
                _completer_popup_style, QString());
}

void ReportFormWidget::refresh_centers(int /*limit*/)
{
    fill_picker(center_combo, picker_entries(_services.samples.centers_to_pick(), center_name), _completer_popup_style,
                QString());
}

// Builds the menu anew. Ticks come from each pathologist's default flag, and `also_ticked` adds
// one more id, such as that of a pathologist just added.
void ReportFormWidget::refresh_pathologists(const QVariant& also_ticked)
{
    pathologist_menu->clear();
    // Clearing the menu deletes the actions it owns, so the pointers kept here have to go with
    // them.
    _pathologist_actions.clear();
    for (const Record& pathologist : _services.reports.pathologists_to_pick()) {
        const Pathologist typed = pathologist_from_record(pathologist);
        auto* action = new QAction(pathologist_action_text(typed), pathologist_menu);
        action->setCheckable(true);
        action->setData(pathologist);
        const bool is_new = also_ticked.isValid() && typed.id == also_ticked.toLongLong();
        action->setChecked(typed.is_default || is_new);
        // Connected after the first tick is set, so filling the menu does not rewrite the button
        // text for each action; the call after the loop does it once.
        connect(action, &QAction::toggled, this, [this] { _update_pathologist_btn_text(); });
        pathologist_menu->addAction(action);
        _pathologist_actions.append(action);
    }
    _update_pathologist_btn_text();
}

// A picker's first entry is the blank one, so a count of 1 still means not loaded. A list that
// came back empty is therefore read again on the next call.
void ReportFormWidget::_ensure_combos_loaded()
{
    if (sample_combo->count() <= 1) refresh_samples();
    if (doctor_combo->count() <= 1) refresh_doctors();
    if (_pathologist_actions.isEmpty()) refresh_pathologists();
    if (center_combo->count() <= 1) refresh_centers();
}

void ReportFormWidget::force_refresh_combos()
{
    refresh_samples();
    refresh_doctors();
    refresh_pathologists();
    refresh_centers();
}

void ReportFormWidget::_update_pathologist_btn_text()
{
    QStringList names;
    for (const QAction* action : std::as_const(_pathologist_actions)) {
        if (action->isChecked()) names << pathologist_from_record(action->data().toMap()).name;
    }
    pathologist_btn->setText(names.isEmpty() ? kNoPathologist : names.join(QStringLiteral(", ")));
}

// The result can arrive after the form is gone, which the QPointer detects. The searched text
// travels with the request so that _show_sample_matches can tell an outdated answer from a current
// one.
void ReportFormWidget::_do_sample_search()
{
    const QString text = sample_combo->lineEdit()->text().trimmed();
    if (text.isEmpty()) return;
    // A short text reads every sample: the typing goes on while the loader looks.
    const QPointer<ReportFormWidget> form = this;
    _sample_search.load(
        _services.samples.list_read({.search = text}),
        [form, text](const QVariant& result) {
            if (form) form->_show_sample_matches(text, result.value<QList<Sample>>());
        },
        [](const QString& message) {
            std::printf("Error fetching sample matches: %s\n", qPrintable(message));
            std::fflush(stdout);
        });
}

void ReportFormWidget::_show_sample_matches(const QString& text, const QList<Sample>& matches)
{
    // Typed on meanwhile: the search for the newer text follows.
    if (sample_combo->lineEdit()->text().trimmed() != text || matches.isEmpty()) return;
    // Matches can lie outside the samples loaded so far and are added to _sample_list, so that
    // choosing one finds its record. With 1 and 2 known and 2 and 3 matched, only 3 is appended.
    // The combo itself then lists just the matches.
    QSet<qint64> known;
    for (const Sample& sample : std::as_const(_sample_list)) known.insert(sample.id);
    for (const Sample& sample : matches) {
        if (!known.contains(sample.id)) _sample_list.append(sample);
    }
    refill_picker_as_typed(sample_combo, sample_entries(matches), _completer_popup_style);
}

// Filters the centres here rather than in the service, ignoring case and matching anywhere in the
// name: "north" keeps "Main North Lab".
void ReportFormWidget::_do_center_search()
{
    const QString text = center_combo->lineEdit()->text().trimmed();
    if (text.isEmpty()) return;
    QList<CollectionCenter> kept;
    for (const CollectionCenter& center : _services.samples.centers_to_pick()) {
        if (center_name(center).toLower().contains(text.toLower())) kept.append(center);
    }
    refill_picker_as_typed(center_combo, picker_entries(kept, center_name), _completer_popup_style);
}

// The service does the matching for doctors, and the cap keeps a short text from filling the popup
// with more than 50 entries.
void ReportFormWidget::_do_doctor_search()
{
    const QString text = doctor_combo->lineEdit()->text().trimmed();
    if (text.isEmpty()) return;
    refill_picker_as_typed(doctor_combo,
                           picker_entries(_services.samples.doctors_to_pick(text, kDoctorSearchCap), doctor_entry_text),
                           _completer_popup_style);
}

// Asks only when the result section has left its resting state; an untouched form changes sample
// without a question.
bool ReportFormWidget::_may_discard_results()
{
    if (result_section->is_at_rest()) return true;
    return show_question(this, QStringLiteral("Change Sample"),
                         QStringLiteral("The results typed for this sample will be cleared. Change the sample?"));
}

// Runs the change in order: ignore a repeat of the current sample, ask about typed results, then
// either empty the form's tests or apply the new sample. The question has to come before anything
// is cleared, because the steps after it discard the typed rows.
void ReportFormWidget::_on_sample_changed()
{
    const QVariant id = sample_combo->currentData();
    const bool chosen = has_value(id);
    if (chosen && has_value(_current_sample_id) && id.toLongLong() == _current_sample_id.toLongLong()) return;
    if (!_may_discard_results()) {
        // The combo already shows the new choice at this point, so a refusal has to put the former
        // one back. _show_sample does so with the combo's signals blocked, which keeps this method
        // from being entered again.
        _show_sample(_current_sample_id);
        return;
    }
    if (!chosen) {
        _set_tests_quietly({});
        _clear_parameters();
        const QSignalBlocker blocker(center_combo);
        center_combo->setCurrentIndex(0);
        return;
    }
    _apply_sample(id.toLongLong());
}

// Brings in what belongs to the sample: its centre, a doctor, its tests and their parameter rows.
// Centre and doctor need the record from _sample_list, while the tests are read by id and come
// even when the record is not there.
void ReportFormWidget::_apply_sample(qint64 sample_row_id)
{
    if (const Sample* known = find_by_id(_sample_list, sample_row_id)) {
        // A copy, so that the steps below do not depend on a pointer into _sample_list.
        const Sample found = *known;
        _show_sample_center(found);
        try {
            // The sample's own doctor comes first. If it names none, or names one that cannot be
            // shown, the patient's latest referral doctor is tried. Passing false keeps the doctor
            // already in the box when neither is found.
            const bool doctor_found = found.doctor_id && _show_doctor(*found.doctor_id, false);
            if (!doctor_found && found.patient_id) {
                if (const std::optional<qint64> last = _services.reports.latest_referral_doctor(*found.patient_id))
                    _show_doctor(*last, false);
            }
        } catch (const std::exception&) {
            // The doctor stays as it was; the tests still come.
        }
    }
    const QList<qint64> test_ids = _services.samples.test_ids_of(sample_row_id);
    _set_tests_quietly(test_ids);
    if (test_ids.isEmpty()) {
        _clear_parameters();
    } else {
        // Results typed for another sample never stay with this one.
        result_section->_load_all_checked_test_parameters(ResultSection::CarryOver::Nothing);
    }
    _current_sample_id = sample_row_id;
    // The rows just loaded become the state to compare with, so _may_discard_results asks only
    // after something is typed into them.
    result_section->mark_at_rest();
}

// Keeps selection_changed from being emitted, so the caller decides itself whether parameter rows
// are loaded or cleared. The summary is refreshed after the blocker has ended, since blocking
// signals has no bearing on the label's text.
void ReportFormWidget::_set_tests_quietly(const QList<qint64>& test_ids)
{
    {
        const QSignalBlocker blocker(test_widget);
        test_widget->set_selected_test_ids(test_ids, false);
    }
    test_widget->update_selected_count();
}

// Puts a sample into the combo without the effects of a user's choice: tests, doctor and results
// stay as they are.
void ReportFormWidget::_show_sample(const QVariant& sample_row_id)
{
    const QSignalBlocker blocker(sample_combo);
    if (!has_value(sample_row_id)) {
        sample_combo->setCurrentIndex(0);
        return;
    }
    int index = sample_combo->findData(sample_row_id.toLongLong());
    // A sample outside the loaded entries is taken from _sample_list or read from the service,
    // then appended. With a blank and four samples, the new entry makes the count 6 and its index
    // 5. A fetched record also joins _sample_list, where later lookups expect it.
    if (index < 0) {
        const Sample* known = find_by_id(_sample_list, sample_row_id.toLongLong());
        std::optional<Sample> sample =
            known ? std::optional<Sample>(*known) : _services.samples.find(sample_row_id.toLongLong());
        if (sample) {
            if (!known) _sample_list.append(*sample);
            sample_combo->addItem(sample_entry_text(*sample), sample->id);
            index = sample_combo->count() - 1;
        }
    }
    // Index 0 is the blank entry. A sample that could not be found ends there, and the current id
    // becomes null to agree with it.
    sample_combo->setCurrentIndex(std::max(index, 0));
    _current_sample_id = index > 0 ? sample_row_id : QVariant();
}

// Returns whether the doctor is now shown, which _apply_sample uses to decide on its fallback. A
// missing doctor either blanks the box or leaves it unchanged, as the caller asks.
bool ReportFormWidget::_show_doctor(const QVariant& doctor_id, bool blank_when_missing)
{
    const QSignalBlocker blocker(doctor_combo);
    if (select_or_fetch_picker_id(doctor_combo, doctor_id, [this](qint64 id) {
            return picker_entry(_services.samples.doctor_to_pick(id), doctor_entry_text);
        }))
        return true;
    if (blank_when_missing) doctor_combo->setCurrentIndex(0);
    return false;
}

// A centre not among the entries, for instance after a search narrowed them, is read and appended.
// One that no longer exists gives the blank entry.
void ReportFormWidget::_show_center(const QVariant& center_id)
{
    const QSignalBlocker blocker(center_combo);
    int index = center_combo->findData(center_id.toLongLong());
    if (index < 0) {
        if (const std::optional<CollectionCenter> center = _services.samples.center_to_pick(center_id.toLongLong())) {
            center_combo->addItem(center->name, center->id);
            index = center_combo->count() - 1;
        }
    }
    center_combo->setCurrentIndex(std::max(index, 0));
}

// True means that the sample names a centre, not that it could be shown. A failed lookup has
// already blanked the box here, so _show_report_center has nothing left to do in either case.
bool ReportFormWidget::_show_sample_center(const Sample& sample)
{
    if (!sample.center_id) return false;
    try {
        _show_center(*sample.center_id);
    } catch (const std::exception&) {
        const QSignalBlocker blocker(center_combo);
        center_combo->setCurrentIndex(0);
    }
    return true;
}

// Looks only in _sample_list, so _show_sample has to run first: it adds a sample that was not
// loaded. Without a sample or a centre the box is blanked, so that the centre of the report shown
// before does not remain.
void ReportFormWidget::_show_report_center(std::optional<qint64> sample_row_id)
{
    const Sample* sample = sample_row_id ? find_by_id(_sample_list, *sample_row_id) : nullptr;
    if (sample && _show_sample_center(*sample)) return;
    const QSignalBlocker blocker(center_combo);
    center_combo->setCurrentIndex(0);
}
