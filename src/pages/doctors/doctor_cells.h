#pragma once

#include <QString>

// The texts of the doctors list that are not stored as shown.

// "Dr. " and the trimmed name, isolated, unless the trimmed name already begins with "Dr." (that
// case exactly), which shows as stored.
QString doctor_display_name(const QString& stored_name);
// The percentage with two decimals and "%".
QString commission_text(double commission_percent);
