#pragma once

#include <QString>
#include <QVariant>

// Refuses (DataError naming `label`) a value written as a date, year-month-day with a time or
// none after it, whose day is not in the calendar (2026-02-30, 2025-13-01). Anything else,
// null and free text included, is left as it is: older rows hold such values and the tables
// take them.
void require_calendar_date(const QVariant& value, const QString& label);
