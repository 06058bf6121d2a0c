#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Reads `text` with a strptime-style pattern: %Y four digits, %m/%d/%H/%M/%S one or two digits
// in range, %b an English month abbreviation in any case, a blank one or more white-space
// characters, anything else itself. The whole text must match and the day must exist; a time of
// day is checked and dropped.
std::optional<QDate> parse_date_pattern(const QString& text, const QString& pattern);
