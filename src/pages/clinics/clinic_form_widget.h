#pragma once

#include "operations/clinics/clinic.h"
#include "pages/forms/record_form_widget.h"
#include "ui/widgets/stored_text.h"

#include <functional>
#include <optional>

class SettingsService;
class ModernInput;
class PhoneRowWidget;
class QComboBox;

// The hospital as entered (texts trimmed, the number as stored while untouched, else after its
// dialling code, id 0) and the edited hospital's id, none for a new one.
using ClinicSaveCallback = DraftFormWidget<Clinic>::SaveCallback;

// Enters a new hospital or corrects one: its name, address and contact number. It checks the
// input and hands it to its host, which stores it; it reads the database only for the default
// dialling code.
class ClinicFormWidget : public DraftFormWidget<Clinic> {
    Q_OBJECT

public:
    ClinicFormWidget(const SettingsService& settings, ClinicSaveCallback on_save, std::function<void()> on_cancel,
                     QWidget* parent = nullptr);

    // A stored clinic: edit mode with its fields, the stored number under its own dialling code;
    // none: add mode with empty fields and the default dialling code.
    void load_data(const std::optional<Clinic>& clinic = std::nullopt);
    Clinic get_data() const override;

    ModernInput* name_input;
    ModernInput* address_input;
    ModernInput* contact_input;
    PhoneRowWidget* phone_container;
    QComboBox* phone_country_combo;

protected:
    // The name before the phone.
    ValidationMessage first_failure(const Clinic& clinic) const override;

private:
    StoredTexts _texts;
};
