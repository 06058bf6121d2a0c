/*
 * Creates the input widgets for a patient, lays them out in a captioned grid and reads them back
 * into a PatientDraft. The three steps share only the PatientFields struct of pointers, so a host
 * builds the fields first, then the grid, and can read the input as often as it needs. Age, phone
 * and collector are worked out by the caller and passed in, while the remaining values are read
 * straight from the widgets.
 */
#include "pages/forms/patient_fields.h"

#include "pages/forms/form_look.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/form_navigation/phone_row.h"
#include "ui/widgets/inputs.h"

#include <QGridLayout>

namespace {

// The combo comes back without a parent, so the caller has to place it in a widget that will own
// it.
IconComboBox* fixed_combo(const QStringList& items, const QString& style)
{
    auto* combo = new IconComboBox;
    combo->addItems(items);
    combo->setFixedHeight(42);
    combo->setStyleSheet(style);
    return combo;
}

}  // namespace

PatientFields build_patient_fields(const SettingsService& settings, const QStringList& titles,
                                   const QStringList& genders, const QString& combo_style, const Theme& theme)
{
    // Value-initialised, so each pointer is null until its own line sets it.
    PatientFields fields{};
    fields.title_combo = fixed_combo(titles, combo_style);
    fields.fname_input = new ModernInput(QStringLiteral("First Name"));
    fields.lname_input = new ModernInput(QStringLiteral("Last Name"));
    fields.age_input = new ModernInput(QStringLiteral("Age"));
    fields.gender_combo = fixed_combo(genders, combo_style);
    fields.phone_input = new ModernInput(QStringLiteral("Phone"));
    // The row is built around the phone input created just above, so that line must come first.
    // The grid later places the row's container, not the bare input.
    const PhoneRow phone_row = build_phone_row(fields.phone_input, settings, theme);
    fields.phone_country_combo = phone_row.combo;
    fields.phone_row = phone_row.container;
    fields.address_input = new ModernInput(QStringLiteral("Address"));
    return fields;
}

QGridLayout* patient_fields_grid(const PatientFields& fields, QWidget* collector_row)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(14);
    grid->addWidget(form_labelled(QStringLiteral("Title"), fields.title_combo), 0, 0);
    grid->addWidget(form_labelled(QStringLiteral("First Name *"), fields.fname_input), 0, 1);
    grid->addWidget(form_labelled(QStringLiteral("Last Name"), fields.lname_input), 0, 2);
    grid->addWidget(form_labelled(QStringLiteral("Age"), fields.age_input), 1, 0);
    grid->addWidget(form_labelled(QStringLiteral("Gender"), fields.gender_combo), 1, 1);
    grid->addWidget(form_labelled(QStringLiteral("Phone"), fields.phone_row), 1, 2);
    // The last two numbers are row span and column span: starting at column 0, a span of 3 fills
    // the full width.
    grid->addWidget(form_labelled(QStringLiteral("Address"), fields.address_input), 2, 0, 1, 3);
    grid->addWidget(form_labelled(QStringLiteral("Collected By & Center Name"), collector_row), 3, 0, 1, 3);
    for (int column = 0; column < 3; ++column) grid->setColumnStretch(column, 1);
    return grid;
}

PatientDraft typed_patient(const PatientFields& fields, const std::optional<qlonglong>& age, const QString& phone,
                           const QVariant& collector_id)
{
    PatientDraft patient;
    patient.title = fields.title_combo->currentText();
    patient.first_name = fields.fname_input->text().trimmed();
    patient.last_name = fields.lname_input->text().trimmed();
    patient.age = age;
    patient.gender = fields.gender_combo->currentText();
    patient.phone = phone;
    patient.address = fields.address_input->text().trimmed();
    // toLongLong() turns a null QVariant into 0, so without this test a patient with no collector
    // would point at collector 0.
    if (!collector_id.isNull()) patient.collector_id = collector_id.toLongLong();
    return patient;
}
