#pragma once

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

}  // namespace report_form
