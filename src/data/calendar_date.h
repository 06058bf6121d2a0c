#pragma once

#include <QString>
#include <QVariant>

// Refuses (DataError naming `label`) a value written as a date in a form the program reads, with
// a time or none after it, whose day is not in the calendar: year-month-day (2026-02-30,
// 2025-13-01), day/month/year or day-month-year (30/02/2026, 31-04-2026), and a day, month name
// and year (30 Feb 2026, 31-Apr-2026). Anything else, null and free text included, is left as it
// is: older rows hold such values and the tables take them.
void require_calendar_date(const QVariant& value, const QString& label);
