#pragma once

#include <QDate>
#include <QList>
#include <QString>

class Db;

// A local calendar day or month as a span of the stored UTC stamps: [start, finish), compared
// as text, as the database compares them. An empty finish has no end.
struct LocalPeriod {
    QString key;     // "yyyy-MM-dd" or "yyyy-MM"
    QString start;   // UTC "yyyy-MM-dd HH:mm:ss" of the span's first local moment
    QString finish;  // UTC text of the first local moment after it
};

enum class PeriodLength { Day, Month };

// The local days or months from local midnight of `first_day` to the end of the one holding
// `today` (the first month may begin mid-month), none before the oldest report among them and
// none at all when no report is stamped from `first_day` on. Reports stamped later, by a clock that was
// ahead or a stamp typed by hand, get one period more, named by the newest of them, rather than
// one per day up to it; when the newest is text that holds no date, they count in the last.
QList<LocalPeriod> local_periods(Db& conn, const QDate& first_day, const QDate& today, PeriodLength length);

// SQL for the periods as rows periods(key, start, finish), from one parameter that
// periods_json() makes; a statement adds its own tables with ", name AS (...)". A finish
// without end is a blob, which SQLite orders after every text.
extern const QString kPeriodsCte;
QString periods_json(const QList<LocalPeriod>& periods);
