/*
 * Turns the nested record of one dashboard load into typed figures: the overview is split into
 * revenue and counts, and each chart's rows become list entries in the order they arrive. A chart
 * missing from the record gives an empty list, because absent keys convert to default values.
 */
#include "operations/dashboard/dashboard_figures.h"

namespace {

// A value that is not a Records, nor convertible to one, also gives an empty list without any
// error.
Records rows_of(const Record& figures, const QString& key) { return figures.value(key).value<Records>(); }

QList<LabelledValue> labelled(const Records& rows, const QString& label, const QString& value)
{
    QList<LabelledValue> values;
    values.reserve(rows.size());
    // A null or missing figure becomes 0, so the chart cannot tell it from a real zero.
    for (const Record& row : rows) values.append({row.value(label).toString(), row.value(value).toDouble()});
    return values;
}

QList<TestMonthCount> test_months(const Records& rows)
{
    QList<TestMonthCount> counts;
    counts.reserve(rows.size());
    for (const Record& row : rows) {
        counts.append({row.value(QStringLiteral("month")).toString(), row.value(QStringLiteral("test_name")).toString(),
                       row.value(QStringLiteral("count")).toLongLong()});
    }
    return counts;
}

}  // namespace

DashboardFigures dashboard_figures_from_record(const Record& figures)
{
    const QString month = QStringLiteral("month");
    const QString count = QStringLiteral("count");
    DashboardFigures shown;
    const Record overview = figures.value(QStringLiteral("overview")).toMap();
    // Keys other than revenue are taken as counts, so another counted table needs no change here.
    // A figure with a fraction needs a branch of its own, as toLongLong would make it whole.
    for (auto it = overview.cbegin(); it != overview.cend(); ++it) {
        if (it.key() == QLatin1String("revenue")) {
            shown.revenue = it.value().toDouble();
        } else {
            shown.counts.insert(it.key(), it.value().toLongLong());
        }
    }
    shown.daily_revenue =
        labelled(rows_of(figures, QStringLiteral("daily_revenue")), QStringLiteral("date"), QStringLiteral("revenue"));
    shown.income = labelled(rows_of(figures, QStringLiteral("income")), month, QStringLiteral("income"));
    shown.growth = labelled(rows_of(figures, QStringLiteral("growth")), month, QStringLiteral("growth_pct"));
    shown.monthly_reports = labelled(rows_of(figures, QStringLiteral("monthly_reports")), month, count);
    shown.reports_by_test = test_months(rows_of(figures, QStringLiteral("reports_by_test")));
    shown.categories = labelled(rows_of(figures, QStringLiteral("categories")), QStringLiteral("category"), count);
    return shown;
}
