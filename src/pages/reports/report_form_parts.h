#pragma once

#include "ui/widgets/date_text.h"

#include <QString>
#include <QVariant>

// What the report form's files share.
namespace report_form {

inline const QString kNoPathologist = QStringLiteral("Select pathologists\u2026");

// Whether a chooser's data names an entry: set, and not blank.
inline bool has_value(const QVariant& value)
{
    return value.isValid() && !value.isNull() && !value.toString().trimmed().isEmpty();
}

// A sample's collection date as the sample chooser shows it, "05-Mar-2025" (English month
// names); a date stored in another form shows as stored.
inline QString shown_collection_date(const QString& stored)
{
    const std::optional<QDate> date = parse_date_pattern(stored, QStringLiteral("%Y-%m-%d"));
    return date ? date->toString(QStringLiteral("dd-MMM-yyyy")) : stored;
}

}  // namespace report_form
