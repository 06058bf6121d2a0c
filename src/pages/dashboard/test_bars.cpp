/*
 * Turns rows of test, month and count into a matrix for a bar chart: it sums the rows, ranks the
 * tests by total, cuts the list and then fills in one count per kept test and month.
 */
#include "pages/dashboard/test_bars.h"

#include <QHash>

#include <algorithm>

TestBars test_bars(const QList<TestMonthCount>& rows, qsizetype most_tests)
{
    QHash<QString, qint64> totals;
    QHash<QString, QHash<QString, qint64>> by_test;
    QStringList months;
    for (const TestMonthCount& row : rows) {
        totals[row.test] += row.count;
        by_test[row.test][row.month] += row.count;
        if (!months.contains(row.month)) months.append(row.month);
    }
    months.sort();

    TestBars bars;
    bars.months = months;
    bars.tests = totals.keys();
    // Hash keys come in no fixed order, so the tie by name keeps the ranking the same from run to
    // run.
    std::sort(bars.tests.begin(), bars.tests.end(), [&](const QString& a, const QString& b) {
        const qint64 left = totals.value(a);
        const qint64 right = totals.value(b);
        return left != right ? left > right : a < b;
    });
    bars.tests = bars.tests.mid(0, most_tests);
    for (const QString& test : bars.tests) {
        QList<qint64> per_month;
        for (const QString& month : months) per_month.append(by_test.value(test).value(month));
        bars.counts.append(per_month);
    }
    return bars;
}
