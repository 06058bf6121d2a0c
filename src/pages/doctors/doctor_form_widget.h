#pragma once

#include "operations/doctors/doctor.h"
#include "pages/forms/record_form_widget.h"
#include "ui/widgets/stored_text.h"

#include <QList>

#include <functional>
#include <optional>

class DoctorsService;
class SettingsService;
struct Services;
class IconComboBox;
class ModernInput;
class PhoneRowWidget;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QTimer;

// The doctor as entered (each text and the number as stored while untouched, else trimmed and the
// number after its dialling code, no clinic without a hospital) with the title, and the edited doctor's id, none
// for a new one.
using DoctorSaveCallback = DraftFormWidget<DoctorDraft>::SaveCallback;

// Enters a new referring doctor or corrects one, with the hospital picked from a searchable list.
// The doctors page shows it as its form view; the sample and report forms open it in a dialog to
// add a doctor in place. It checks the input and hands it to its host, which stores it; it reads
// the hospitals from the doctors service and the default dialling code.
class DoctorFormWidget : public DraftFormWidget<DoctorDraft> {
    Q_OBJECT

public:
    DoctorFormWidget(Services& services, DoctorSaveCallback on_save, std::function<void()> on_cancel,
                     QWidget* parent = nullptr);

    // Reads the hospitals afresh. A stored doctor: edit mode with its fields, the title "Dr.",
    // the stored number under its own dialling code and its hospital chosen; none: add mode with
    // empty fields, the title "Dr.", commission 0, no hospital and the default dialling code.
    void load_data(const std::optional<Doctor>& doctor = std::nullopt);
    DoctorDraft get_data() const override;

    // Every hospital, the placeholder entry current and the hospital field empty.
    void _populate_clinics();
    // Typing in the hospital field: a blank text lists every hospital at once; other text
    // searches once the typing pauses.
    void _on_clinic_search_text_changed(const QString& text);
    // The hospitals whose names hold the typed text, any case, keeping what was typed.
    void _do_clinic_search();

    static constexpr int CLINIC_SEARCH_PAUSE_MS = 300;
    static const QStringList TITLES;

    IconComboBox* title_combo;
    ModernInput* name_input;
    ModernInput* education_input;
    IconComboBox* clinic_combo;
    QList<DoctorHospital> _clinic_list;
    ModernInput* contact_input;
    PhoneRowWidget* phone_container;
    QComboBox* phone_country_combo;
    ModernInput* email_input;
    QDoubleSpinBox* commission_input;
    ModernInput* address_input;
    QTimer* _clinic_search_timer;

protected:
    // Name, then the hospital box, then e-mail, then phone.
    ValidationMessage first_failure(const DoctorDraft& draft) const override;
    // Three columns where each has room for the phone row's whole hint, else two.
    void resizeEvent(QResizeEvent* event) override;

private:
    // The entry the hospital box's text names: the placeholder (0) for none, -1 for a text that
    // names no hospital.
    int named_clinic_index() const;
    ValidationMessage typed_hospital_failure() const;
    // Puts `clinics` into the combo after the placeholder entry, which is current; `as_typed`
    // keeps the typed text and opens the suggestions.
    void fill_clinic_combo(const QList<DoctorHospital>& clinics, bool as_typed);
    // Places the labelled fields in reading order across `columns`, the address to the row's end.
    void place_fields(int columns);

    DoctorsService& _doctors;
    const SettingsService& _settings;
    QGridLayout* _grid = nullptr;
    QList<QWidget*> _labelled_fields;
    int _columns = 0;
    // The box keeps two decimals: the percentage a doctor stored and the box's rounding of it,
    // so that a stored 12.345 goes back as stored while the box shows 12.35. None for a new doctor.
    struct ShownCommission {
        double stored;
        double shown;
    };
    std::optional<ShownCommission> _shown_commission;
    // The doctor load_data() showed, none for a new one, and its texts as the fields show them.
    std::optional<Doctor> _loaded;
    StoredTexts _texts;
};
