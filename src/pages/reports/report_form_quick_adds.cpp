// The report form's quick adds: a sample, centre, doctor or pathologist added in place.
#include "pages/reports/report_form_widget.h"

#include "core/doctor_title.h"
#include "core/isolated_text.h"
#include "operations/common/services.h"
#include "pages/collection_centers/new_collection_center_dialog.h"
#include "pages/doctors/new_doctor_dialog.h"
#include "pages/forms/quick_add_pathologist_dialog.h"
#include "pages/forms/searchable_combo.h"
#include "pages/reports/report_form_parts.h"
#include "pages/samples/sample_combo_box.h"
#include "pages/samples/sample_form_widget.h"
#include "ui/icon_combo_box.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/save_error_text.h"
#include "ui/toast.h"
#include "ui/widgets/modern_dialog.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <exception>
#include <optional>

namespace {

// "Asha Rao | Reg: 05-Mar-2025".
QString added_sample_entry_text(const Sample& sample)
{
    const QString patient = sample.patient_name.isNull() ? QStringLiteral("Unknown") : isolated(sample.patient_name);
    return patient + QStringLiteral(" | Reg: ") + report_form::shown_collection_date(sample.collection_date);
}

}  // namespace

// A dialog that returns no centre leaves the form as it was. Otherwise the new centre is appended
// and chosen directly, without reading the list again.
void ReportFormWidget::_quick_add_center_r()
{
    const std::optional<AddedCenter> added = add_collection_center_in_dialog(_services, this);
    if (!added) return;
    {
        // The new entry is chosen quietly, as a programmatic change and not as a choice made in
        // the list. The blocker ends before the toast is shown.
        const QSignalBlocker blocker(center_combo);
        center_combo->addItem(added->name, added->id);
        center_combo->setCurrentIndex(center_combo->findData(added->id));
    }
    show_toast(QStringLiteral("Center '%1' added").arg(isolated(added->name)), QStringLiteral("success"));
}

void ReportFormWidget::_quick_add_doctor_r()
{
    const std::optional<AddedDoctor> added = add_doctor_in_dialog(_services, this);
    if (!added) return;
    {
        const QSignalBlocker blocker(doctor_combo);
        // The entry shows the titled name alone, while the id as its data lets it be found and
        // saved like any other.
        doctor_combo->addItem(titled_doctor_name(added->name), added->id);
        doctor_combo->setCurrentIndex(doctor_combo->findData(added->id));
    }
    show_toast(QStringLiteral("Doctor '%1' added").arg(titled_doctor_name(added->name)), QStringLiteral("success"));
}

void ReportFormWidget::_quick_add_pathologist_r()
{
    const std::optional<AddedPathologist> added = add_pathologist_in_dialog(_services.pathologists, this);
    if (!added) return;
    try {
        // Rebuilds the whole menu and passes the new id, so that the added pathologist is ticked
        // even when it is not a default. The record is already stored by now, so a failure here is
        // a warning that says so and not a failed save.
        refresh_pathologists(added->id);
    } catch (const std::exception& error) {
        show_warning(this, QStringLiteral("Warning"),
                     QStringLiteral("The record was saved, but the form could not show it:\n") + error_text(error));
        return;
    }
    show_toast(QStringLiteral("Pathologist '%1' added").arg(isolated(added->name)), QStringLiteral("success"));
}

// The save callback fills new_id, and the rest of the method goes by it. The callbacks hold
// references to `dialog` and `new_id`, which is sound because exec() blocks until the dialog
// closes, and both outlive the form placed inside the dialog.
void ReportFormWidget::_quick_add_sample_r()
{
    ModernDialog dialog(QStringLiteral("New Sample"), this, 1050);
    std::optional<qint64> new_id;
    auto* form = new SampleFormWidget(
        _services,
        [&](const Sample& payload) {
            // The button followed the right when it was drawn; the save asks again, and a sample
            // once stored is never stored a second time.
            if (new_id || !enforce_permission(this, QStringLiteral("samples"), QStringLiteral("create"))) return;
            try {
                Sample sample = payload;
                sample.id = 0;
                // new_id is set only when save returns. If it throws, the id stays empty and the
                // dialog stays open with what was typed, so the user can correct it and save
                // again.
                new_id = _services.samples.save(sample);
            } catch (const std::exception& error) {
                show_error(this, QStringLiteral("Error"), error_text(error));
                return;
            }
            dialog.accept();
        },
        [&dialog] { dialog.reject(); }, nullptr, _today);
    form->load_data();
    form->header_label->hide();
    form->stack_tests_under_fields();
    if (dialog.footer) dialog.footer->hide();
    // The form was created without a parent; adding it to the layout gives it to the dialog, which
    // then deletes it.
    dialog.body_layout->addWidget(form);
    form->update_permissions();
    dialog.exec();
    // Goes by the stored id and not by the dialog's result: a cancelled dialog leaves it empty,
    // and the form is not touched.
    if (!new_id) return;
    try {
        _list_samples_with_new(*new_id);
    } catch (const std::exception& error) {
        show_warning(this, QStringLiteral("Warning"),
                     QStringLiteral("The sample was saved, but the list could not be reloaded:\n") + error_text(error));
        return;
    }
    show_toast(QStringLiteral("Sample added successfully"), QStringLiteral("success"));
}

void ReportFormWidget::_list_samples_with_new(qint64 new_id)
{
    // Reads the list anew, because the sample form hands back only an id, while choosing the
    // sample needs its full record in _sample_list.
    _sample_list = _services.samples.list();
    {
        const QSignalBlocker blocker(sample_combo);
        sample_combo->clear();
        // The blank entry has to come first: the form takes index 0 to mean that no sample is
        // chosen.
        sample_combo->addItem(QString());
        QList<PickerEntry> entries;
        entries.reserve(_sample_list.size());
        for (const Sample& sample : std::as_const(_sample_list))
            entries.append({added_sample_entry_text(sample), sample.id});
        append_picker_entries(sample_combo, entries);
    }
    const int index = sample_combo->findData(new_id);
    // The blocker has ended by now, so choosing the new sample does emit the combo's signals,
    // unlike the refill above. If the reloaded list lacks the id, findData gives -1 and no choice
    // is made.
    if (index >= 0) sample_combo->setCurrentIndex(index);
}
