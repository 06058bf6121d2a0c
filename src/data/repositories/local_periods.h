#pragma once

#include <QDate>
#include <QList>
#include <QString>

class Db;

// A local calendar day or month as a span of the stored UTC stamps: [start, finish).
struct LocalPeriod {
    QString key;     // "yyyy-MM-dd" or "yyyy-MM"
    QString start;   // UTC "yyyy-MM-dd HH:mm:ss" of the span's first local moment
    QString finish;  // UTC text of the first local moment after it
};

enum class PeriodLength { Day, Month };

// The local days or months from local midnight of `first_day` up to the one holding the newest
// report (none when there is no report from then on). The first month may begin mid-month.
QList<LocalPeriod> local_periods_since(Db& conn, const QDate& first_day, PeriodLength length);
