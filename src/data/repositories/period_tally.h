#pragma once

#include "data/record.h"
#include "data/repositories/local_periods.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <utility>

class Db;

// The reports stamped in the periods of one or more lists, counted once per test they are priced
// by (report_worth_sql.h) and each report once however many of the lists hold it: the lists'
// bounds cut the stamps into spans, each span is counted once, and a period adds up the spans it
// holds. The dashboard's daily revenue, monthly income and reports by test overlap that way.
// A span is worth the sum over its tests of count × price.
class PeriodTally {
public:
    enum class Reach {
        Periods,     // only the reports within the lists' periods
        AllReports,  // every report too, for all_reports()
    };

    PeriodTally(Db& conn, const QList<QList<LocalPeriod>>& lists, Reach reach = Reach::Periods);

    // {key_name, value_name} per period of lists[list] that holds a priced report, in list order.
    Records of_list(qsizetype list, const QString& key_name, const QString& value_name) const;
    // {key_name, value_name} per period of lists[list] with reports: how many, each once.
    Records reports_of_list(qsizetype list, const QString& key_name, const QString& value_name) const;
    // {month, test_name, count} per period of lists[list] and test name, by period, then count
    // descending, then name.
    Records by_test(qsizetype list) const;
    // {category, count} of every report by its own test's category ("Uncategorized" when none),
    // count descending, then name. Needs Reach::AllReports.
    Records by_category() const;
    // What every report is worth, an integer 0 when none is priced. Needs Reach::AllReports.
    QVariant all_reports() const;

private:
    using Counts = QHash<qint64, qint64>;  // by test id

    struct Span {
        Counts counts;
        qint64 reports = 0;
        double worth = 0;
        bool priced = false;  // holds a test of the catalogue
    };

    void price(Db& conn);
    // The spans of a period of lists[list], as indexes into spans_.
    std::pair<qsizetype, qsizetype> spans_of(const LocalPeriod& period) const;

    QList<QList<LocalPeriod>> lists_;
    QStringList starts_;                 // of the spans, ascending; the last one has no end
    QList<Span> spans_;                  // one per start; with Reach::AllReports one more, last, for the rest
    QHash<qint64, QString> names_;       // of the tests, by id
    QHash<qint64, QString> categories_;  // the tests' category names, by id
    QHash<qint64, qint64> own_tests_;    // reports by their own test, with Reach::AllReports
};
