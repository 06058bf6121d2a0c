#pragma once

#include "data/record.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Plain validators that answer with a bool or with field names (not messages).

// The names of `required_fields`, in their order, whose value is missing, null or only blanks.
// A value that is not text counts by its text form, so 0 and false are present.
QStringList validate_required(const Record& data, const QStringList& required_fields);

// Empty is valid; otherwise the text must contain an "@" and a "." somewhere.
bool validate_email(const QString& email);

// True for a number >= 0 (zero and positive infinity included): a number, or text holding a
// decimal number or an infinity word, blanks around allowed. Anything unreadable gives false.
bool validate_positive_number(const QVariant& value);
