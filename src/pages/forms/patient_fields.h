#pragma once

#include "operations/patients/patient_draft.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class IconComboBox;
class ModernInput;
class PhoneRowWidget;
class QComboBox;
class QGridLayout;
class QWidget;
class SettingsService;
struct Theme;

// The patient's own fields, as the patient form and the new-report wizard's patient step show
// them.
struct PatientFields {
    IconComboBox* title_combo;
    ModernInput* fname_input;
    ModernInput* lname_input;
    ModernInput* age_input;
    IconComboBox* gender_combo;
    ModernInput* phone_input;
    // The phone's country code beside it, in `phone_row`.
    QComboBox* phone_country_combo;
    PhoneRowWidget* phone_row;
    ModernInput* address_input;
};

// New fields without parent: `titles` and `genders` in 42 px combos of `combo_style`, the phone
// after the stored default country code.
PatientFields build_patient_fields(const SettingsService& settings, const QStringList& titles,
                                   const QStringList& genders, const QString& combo_style, const Theme& theme);

// The fields under their captions, three to a row, and `collector_row` across the last row.
QGridLayout* patient_fields_grid(const PatientFields& fields, QWidget* collector_row);

// The patient as typed into the fields: names and address trimmed, title and gender as chosen,
// `age` and `phone` as the form read them, and the chosen collector.
// `collector_id` is the chosen entry's data, null for none.
PatientDraft typed_patient(const PatientFields& fields, const std::optional<qlonglong>& age, const QString& phone,
                           const QVariant& collector_id);
