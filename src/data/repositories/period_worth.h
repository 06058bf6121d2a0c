#pragma once

#include "data/record.h"
#include "data/repositories/local_periods.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

class Db;

// What the reports stamped in the periods of one or more lists are worth, each report priced
// once however many of the lists hold it: the lists' bounds cut the stamps into spans, each span
// is priced once, and a period adds up the spans it holds. The dashboard's daily revenue and
// monthly income overlap that way; with one list every period is one span.
class PeriodWorth {
public:
    PeriodWorth(Db& conn, const QList<QList<LocalPeriod>>& lists);

    // {key_name, value_name} per period of lists[list] that holds a priced report, in list order.
    Records of_list(qsizetype list, const QString& key_name, const QString& value_name) const;
    // What every report is worth, an integer 0 when none is: the spans' worth and that of the
    // reports stamped before them or not stamped with text.
    QVariant all_reports() const;

private:
    Db& conn_;
    QList<QList<LocalPeriod>> lists_;
    QStringList starts_;            // of the spans, ascending; the last one has no end
    QHash<QString, double> worth_;  // by span start, for the spans that hold a priced report
};
