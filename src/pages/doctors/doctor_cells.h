#pragma once

#include <QString>
#include <QVariant>

// The texts of the doctors list that are not stored as shown.

// "Dr. " and the trimmed name, isolated, unless the trimmed name already begins with "Dr." (that
// case exactly), which shows as stored.
QString doctor_display_name(const QVariant& stored_name);
// The percentage with two decimals and "%"; a missing value reads "0.00%".
QString commission_text(const QVariant& commission_percent);
