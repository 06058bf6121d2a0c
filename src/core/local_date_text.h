#pragma once

#include <QString>

// The local calendar date ("yyyy-MM-dd") of a time stamp stored in UTC as SQLite writes it
// ("yyyy-MM-dd HH:mm:ss", also with a "T" for the blank or with fractions of a second); empty
// when the text is no such stamp.
QString local_date_text(const QString& stamp_utc);
