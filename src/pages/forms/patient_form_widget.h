#pragma once

#include "operations/patients/patient.h"
#include "pages/forms/patient_fields.h"
#include "ui/widgets/form_navigation/form_navigation_mixin.h"

#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class IconComboBox;
class ModernInput;
class PrimaryButton;
class QComboBox;
class QLabel;
class QPushButton;
struct Services;

// The payload ({patient, sample, report, is_wizard}) and the edited record's id (null for new).
using PatientSaveCallback = std::function<void(const QVariantMap& payload, const QVariant& record_id)>;

// The patient columns this form edits; an edit writes these and keeps the others (date of
// birth, e-mail) as stored.
inline const QStringList PATIENT_FORM_COLUMNS = {
    QStringLiteral("title"),  QStringLiteral("first_name"), QStringLiteral("last_name"), QStringLiteral("age"),
    QStringLiteral("gender"), QStringLiteral("phone"),      QStringLiteral("address"),   QStringLiteral("collector_id"),
};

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
    QVariantMap get_patient_data() const;
    // Whether a field differs from what the last load_data() showed.
    bool has_unsaved_input() const { return get_patient_data() != _loaded_input; }
    void on_save_clicked();
    void on_quick_add_collector();
    void _populate_collectors();

    QVariant patient_id;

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
    QVariantMap _loaded_input;
};
