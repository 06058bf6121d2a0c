#pragma once

#include <QString>

#include <optional>

// A patient as the patient form and the new-report wizard hand them over: names and address
// trimmed, the phone with its country code, no age or collector when none was given.
struct PatientDraft {
    QString title;
    QString first_name;
    QString last_name;
    std::optional<qint64> age;
    QString gender;
    QString phone;
    QString address;
    std::optional<qint64> collector_id;

    bool operator==(const PatientDraft&) const = default;
};
