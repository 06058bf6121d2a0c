#pragma once

#include <QString>

#include <optional>

// One stored patient as the patients list shows it and the patient form edits it, with the
// collector and centre the list joins in (empty for a patient without a collector).
struct Patient {
    qint64 id = 0;
    QString title;
    QString first_name;
    QString last_name;
    QString dob;
    std::optional<int> age;
    QString gender;
    QString phone;
    QString email;
    QString address;
    std::optional<qint64> collector_id;
    // The UTC stamp of the registration, as stored.
    QString created_at;
    QString collector_first_name;
    QString collector_last_name;
    QString collector_center_name;
};
