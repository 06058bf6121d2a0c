#pragma once

#include "operations/collection_centers/collection_center.h"
#include "pages/forms/record_form_widget.h"
#include "ui/widgets/stored_text.h"

#include <functional>
#include <optional>

class SettingsService;
class ModernInput;
class PhoneRowWidget;
class QComboBox;

// The centre as entered (each text and the phone as stored while untouched, else trimmed and the
// phone after its dialling code, id 0) and the edited centre's id, none for a new one.
using CenterSaveCallback = DraftFormWidget<CollectionCenter>::SaveCallback;

// Enters a new collection centre or corrects one: name, address, phone, e-mail and manager. It
// checks the input and hands it to its host (the centres page, or a form adding a missing
// centre), which stores it; it reads the database only for the default dialling code.
class CollectionCenterFormWidget : public DraftFormWidget<CollectionCenter> {
    Q_OBJECT

public:
    CollectionCenterFormWidget(const SettingsService& settings, CenterSaveCallback on_save,
                               std::function<void()> on_cancel, QWidget* parent = nullptr);

    // A stored centre: edit mode with its fields, the stored phone under its own dialling code;
    // none: add mode with empty fields and the default dialling code.
    void load_data(const std::optional<CollectionCenter>& center = std::nullopt);
    CollectionCenter get_data() const override;

    ModernInput* name_input;
    ModernInput* address_input;
    ModernInput* phone_input;
    PhoneRowWidget* phone_container;
    QComboBox* phone_country_combo;
    ModernInput* email_input;
    ModernInput* manager_input;

protected:
    // Name, then e-mail, then phone.
    ValidationMessage first_failure(const CollectionCenter& center) const override;

private:
    // The centre load_data() showed, none for a new one, and its texts as the fields show them.
    std::optional<CollectionCenter> _loaded;
    StoredTexts _texts;
};
