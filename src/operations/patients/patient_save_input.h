#pragma once

#include "data/record.h"

#include <QVariantMap>

#include <optional>

// What the patients page reads of a form's save payload ({patient, sample, report, is_wizard}):
// whether the new-report wizard sent it, and the patient's columns, none when it holds no patient.
struct PatientSaveInput {
    bool is_wizard = false;
    std::optional<Record> patient;
};

PatientSaveInput patient_save_input(const QVariantMap& payload);
