#pragma once

#include "operations/patients/patient.h"
#include "operations/patients/patient_registration.h"
#include "pages/forms/patient_fields.h"
#include "ui/widgets/form_navigation/form_navigation_mixin.h"
#include "ui/widgets/stored_choice.h"
#include "ui/widgets/stored_text.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class IconComboBox;
class ModernInput;
class PrimaryButton;
class QComboBox;
class QLabel;
class QPushButton;
struct Services;

// What a form hands over, and the edited patient's id (none for a new patient).
using PatientSaveCallback =
    std::function<void(const PatientRegistration& registration, std::optional<qint64> patient_id)>;

// Registers a new patient or corrects one: it validates and hands the patient to its host, which
// writes it. Hosts call refresh_collectors() and load_data() before each showing.
class PatientFormWidget : public QWidget, public FormNavigationMixin, public PatientFields {
    Q_OBJECT

public:
    PatientFormWidget(Services& services, PatientSaveCallback on_save, std::function<void()> on_cancel,
                      QWidget* parent = nullptr);
    ~PatientFormWidget() override;

    // A stored patient (an id): edit mode with their fields; otherwise add mode with every field
    // cleared. Nothing of the previous patient carries over.
    void load_data(const Patient& patient = {});
    void refresh_collectors();
    PatientDraft get_patient_data() const;
    // Whether a field differs from what the last load_data() showed.
    bool has_unsaved_input() const { return get_patient_data() != _loaded_input; }
    void on_save_clicked();
    void on_quick_add_collector();
    void _populate_collectors();

    std::optional<qint64> patient_id;

    QLabel* header_label;
    IconComboBox* collector_combo;
    PrimaryButton* btn_add_collector;
    QPushButton* btn_cancel;
    PrimaryButton* btn_save;

    static const QStringList TITLES;
    static const QStringList GENDERS;

protected:
    void _on_nav_end() override { on_save_clicked(); }
    // The "+" follows the collector right each time the form is shown: the page is built before
    // anyone signs in.
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QWidget* build_collector_row();

    Services& _services;
    PatientSaveCallback on_save_callback;
    std::function<void()> on_cancel_callback;
    QString _combo_style;
    QString _completer_style;
    PatientDraft _loaded_input;
    StoredChoice _title_choice;
    StoredChoice _gender_choice;
    StoredTexts _texts;
    // The age text load_data() showed. While it stands the age is not checked again, and while
    // the phone row shows what it loaded the phone goes back as stored and is not checked again
    // either, so a row an older version stored saves an edit of another field.
    QString _shown_age;
};
