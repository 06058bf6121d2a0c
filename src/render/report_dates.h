#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// Writes a stored date in a template's date form: "DD-MM-YYYY" (also for unknown names),
// "YYYY-MM-DD", "DD MMM YYYY" or "MMM DD, YYYY". Null, empty and "N/A" give "N/A"; a text
// that is no date in a known pattern comes back exactly as given.
QString format_date(const QVariant& date_str, const QString& fmt = QStringLiteral("DD-MM-YYYY"));
// The day a stored date names in one of the forms format_date reads (its first ten characters
// count, so a time after the date is ignored); invalid when it names none.
QDate read_report_date(const QString& text);
