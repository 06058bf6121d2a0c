#pragma once

#include "operations/sample_collectors/sample_collector.h"
#include "pages/forms/record_form_widget.h"

#include <functional>
#include <optional>

class IconComboBox;
class ModernInput;
class SampleCollectorsService;
class UploadChoice;

// The collector as entered (id 0, no centre name) and the edited collector's id, none for a new
// one.
using CollectorSaveCallback = DraftFormWidget<SampleCollector>::SaveCallback;

// Enters a new sample collector or corrects one: names, age, gender, address, a photo and an ID
// card, and the collection centre. It checks the input and hands it to its host (the collectors
// page, or a form adding a missing collector), which stores it and copies the picked images.
// It reads the centres from its service when built and at refresh_centers.
class CollectorFormWidget : public DraftFormWidget<SampleCollector> {
    Q_OBJECT

public:
    // Throws when the centres cannot be read.
    CollectorFormWidget(SampleCollectorsService& collectors, CollectorSaveCallback on_save,
                        std::function<void()> on_cancel, QWidget* parent = nullptr);

    // Lists the centres as stored now, with none chosen. Throws when they cannot be read.
    void refresh_centers();
    // A stored collector: edit mode with its values (a gender the list lacks shows none, a
    // centre it lacks leaves the centre unchosen); none: add mode, empty, "Male".
    void load_data(const std::optional<SampleCollector>& collector = std::nullopt);
    // Texts trimmed; age the whole number typed, none when empty or no number; gender empty when
    // none shows; the images as picked or stored; center_id the centre the box's text names, none
    // for none.
    SampleCollector get_data() const override;
    ModernInput* fname_input;
    ModernInput* lname_input;
    ModernInput* age_input;
    IconComboBox* gender_combo;
    ModernInput* address_input;
    UploadChoice* photo_choice;
    UploadChoice* idcard_choice;
    IconComboBox* center_combo;

protected:
    // First name, age, then centre: text in the centre box that names no centre is refused.
    ValidationMessage first_failure(const SampleCollector& collector) const override;

private:
    SampleCollectorsService& _collectors;
};
