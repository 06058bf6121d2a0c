#pragma once

#include "operations/pathologists/pathologist.h"
#include "pages/forms/record_form_widget.h"

#include <functional>
#include <optional>

class FileUploadWidget;
class ModernInput;
class QCheckBox;

// The pathologist as entered (texts trimmed, the signature as picked, id 0) and the edited
// pathologist's id, none for a new one.
using PathologistSaveCallback = DraftFormWidget<Pathologist>::SaveCallback;

// Enters or corrects one pathologist who signs reports. It validates and hands the data to its
// host (the pathologists page, or the report form's quick add), which stores it.
class PathologistFormWidget : public DraftFormWidget<Pathologist> {
    Q_OBJECT

public:
    PathologistFormWidget(PathologistSaveCallback on_save, std::function<void()> on_cancel, QWidget* parent = nullptr);

    // A stored pathologist: edit mode with their values; none: add mode with empty fields.
    void load_data(const std::optional<Pathologist>& pathologist = std::nullopt);
    Pathologist get_data() const override;

    ModernInput* name_input;
    ModernInput* education_input;
    ModernInput* designation_input;
    FileUploadWidget* signature_input;
    QCheckBox* default_checkbox;

protected:
    ValidationMessage first_failure(const Pathologist& pathologist) const override;

private:
    void build_fields();
};
