/*
 * Works out the dashboard's figures from reports, samples and the activity log. The functions for
 * one figure either run their own SQL or build a PeriodTally over a single list of periods and
 * read list 0 from it. load_dashboard_figures builds one tally over several overlapping lists and
 * reads each back by its index, so the order of appending and the indexes must stay in step.
 * Growth is derived from income rows already read, and doctor revenue is added up in C++ from
 * ordered rows, then matched to the doctors by id.
 */
#include "data/repositories/stats.h"

#include "core/rounding.h"
#include "data/connection.h"
#include "data/repositories/local_periods.h"
#include "data/repositories/period_tally.h"
#include "data/repositories/report_worth_sql.h"
#include "data/repositories/stats_clock.h"

#include <QDate>
#include <QHash>

#include <exception>
#include <functional>

namespace {

// Expects the aliases r for reports and p for periods. The finish is exclusive, so a report
// stamped exactly on a shared boundary counts only in the later period.
const QString kInPeriod = QStringLiteral("r.created_at >= p.start AND r.created_at < p.finish");

// SQL cannot bind a table name as a parameter, so it is pasted into the text; the callers here
// pass only names written as literals.
qint64 count_rows(Db& conn, const QString& table)
{
    return conn.scalar(QStringLiteral("SELECT COUNT(*) AS c FROM %1").arg(table)).toLongLong();
}

// Turns a failing count, such as one on a table the database does not have, into 0 so that the
// other counts still appear.
qint64 or_zero(const std::function<qint64()>& count)
{
    try {
        return count();
    } catch (const std::exception&) {
        return 0;
    }
}

// Converted to local time before the date is taken, since an instant held in another zone may fall
// on a different date there.
QDate today() { return stats_now().toLocalTime().date(); }

qint64 today_action_count(Db& conn)
{
    // On 2024-03-05 the range runs from '2024-03-05' up to but not including '2024-03-06';
    // '2024-03-05T23:59:59' lies between them because a longer text sorts after its own prefix.
    const QDate day = today();
    // The stamps are local ISO text, so the local day is a text range that the timestamp index serves.
    return conn
        .scalar(QStringLiteral("SELECT COUNT(*) AS c FROM activity_log WHERE timestamp >= ? AND timestamp < ?"),
                {day.toString(Qt::ISODate), day.addDays(1).toString(Qt::ISODate)})
        .toLongLong();
}

QList<LocalPeriod> days_back(Db& conn, int days)
{
    const QDate day = today();
    return local_periods(conn, day.addDays(-days), day, PeriodLength::Day);
}

// Months of the dashboard are 30 days each.
QList<LocalPeriod> months_back(Db& conn, int months)
{
    const QDate day = today();
    // From 2024-06-15, 12 months reach 360 days back to 2023-06-21, so the window can touch 13
    // calendar months, the first of them only from the 21st on.
    return local_periods(conn, day.addDays(-months * 30), day, PeriodLength::Month);
}

// The overview without its revenue.
Record overview_counts(Db& conn)
{
    Record overview;
    overview.insert(QStringLiteral("patients"), count_rows(conn, QStringLiteral("patients")));
    overview.insert(QStringLiteral("reports"), count_rows(conn, QStringLiteral("reports")));
    overview.insert(QStringLiteral("doctors"), or_zero([&] { return count_rows(conn, QStringLiteral("doctors")); }));
    overview.insert(QStringLiteral("today_actions"), or_zero([&] { return today_action_count(conn); }));
    for (const char* table : {"clinics", "pathologists", "samples", "diagnostic_tests", "test_categories",
                              "collection_centers", "sample_collectors"}) {
        const QString name = QLatin1String(table);
        overview.insert(name, or_zero([&] { return count_rows(conn, name); }));
    }
    return overview;
}

}  // namespace

Record get_overview(Db& conn)
{
    Record overview = overview_counts(conn);
    overview.insert(QStringLiteral("revenue"), conn.scalar(kAllReportsWorthSql));
    return overview;
}

Records get_daily_revenue(Db& conn, int days)
{
    return PeriodTally(conn, {days_back(conn, days)}).of_list(0, QStringLiteral("date"), QStringLiteral("revenue"));
}

Records get_monthly_reports(Db& conn, int months)
{
    // MATERIALIZED has each period's count worked out once although n is both filtered on and
    // returned. Periods without reports are dropped. The arg() call belongs to the literal alone,
    // so kPeriodsCte is joined on unchanged.
    return conn.query(kPeriodsCte
                          + QStringLiteral(", counts AS MATERIALIZED (SELECT p.key, "
                                           "(SELECT COUNT(*) FROM reports r WHERE %1) AS n FROM periods p) "
                                           "SELECT key AS month, n AS count FROM counts WHERE n > 0 ORDER BY key")
                                .arg(kInPeriod),
                      {periods_json(months_back(conn, months))});
}

Records get_monthly_reports_by_test(Db& conn, int months)
{
    return PeriodTally(conn, {months_back(conn, months)}).by_test(0);
}

// Grouping is by the label shown, so tests without a category and tests whose category row is
// missing fall together under 'Uncategorized'. Tests without reports are filtered out, so no
// category appears with a count of 0.
Records get_test_category_distribution(Db& conn)
{
    // Counted per first test through the test index, then per category.
    return conn.query(
        QStringLiteral("WITH x AS MATERIALIZED (SELECT t.category_id, "
                       "(SELECT COUNT(*) FROM reports r WHERE r.test_id = t.id) AS n FROM diagnostic_tests t) "
                       "SELECT COALESCE(tc.name, 'Uncategorized') AS category, SUM(x.n) AS count FROM x "
                       "LEFT JOIN test_categories tc ON tc.id = x.category_id WHERE x.n > 0 "
                       "GROUP BY 1 ORDER BY 2 DESC, 1"));
}

Records get_income_data(Db& conn, int months)
{
    return PeriodTally(conn, {months_back(conn, months)}).of_list(0, QStringLiteral("month"), QStringLiteral("income"));
}

// Incomes of 200, 250, 0 and 50 give 0.0, 25.0, -100.0 and 100.0.
Records growth_trend_of(const Records& income)
{
    Records trend;
    for (qsizetype i = 0; i < income.size(); ++i) {
        double percent = 0.0;
        if (i > 0) {
            const double previous = income.at(i - 1).value(QStringLiteral("income")).toDouble();
            const double current = income.at(i).value(QStringLiteral("income")).toDouble();
            if (previous > 0) {
                percent = ((current - previous) / previous) * 100.0;
            } else {
                // There is nothing to divide by after a month of 0, so any income counts as 100.0
                // and a second month of 0 as 0.0.
                percent = current > 0 ? 100.0 : 0.0;
            }
        }
        trend.append({{QStringLiteral("month"), income.at(i).value(QStringLiteral("month"))},
                      {QStringLiteral("growth_pct"), round_half_even(percent, 1)}});
    }
    return trend;
}

Records get_growth_trend(Db& conn, int months) { return growth_trend_of(get_income_data(conn, months)); }

Record load_dashboard_figures(Db& conn, const DashboardGroups& groups)
{
    Record figures;
    Record overview = overview_counts(conn);
    // The charts' periods overlap: their reports are counted once for all of them.
    QList<QList<LocalPeriod>> lists;
    if (groups.revenue) lists << days_back(conn, 30);
    // The size before appending is the index the next list will get. With both groups the 30 days
    // are list 0, the year 1 and the half year 2; with reports alone the year is 0 and the half
    // year 1. An index is read only under a group that appended its list.
    const qsizetype year = lists.size();
    if (groups.revenue || groups.reports) lists << months_back(conn, 12);
    const qsizetype half_year = lists.size();
    if (groups.reports) lists << months_back(conn, 6);
    // The all-time revenue and the categories below need reports older than the windows, so the
    // tally reaches all of them when revenue is asked for; otherwise the periods are enough.
    const PeriodTally tally(conn, lists, groups.revenue ? PeriodTally::Reach::AllReports : PeriodTally::Reach::Periods);
    if (groups.revenue) {
        overview.insert(QStringLiteral("revenue"), tally.all_reports());
        const Records income = tally.of_list(year, QStringLiteral("month"), QStringLiteral("income"));
        figures.insert(QStringLiteral("daily_revenue"),
                       QVariant::fromValue(tally.of_list(0, QStringLiteral("date"), QStringLiteral("revenue"))));
        figures.insert(QStringLiteral("income"), QVariant::fromValue(income));
        figures.insert(QStringLiteral("growth"), QVariant::fromValue(growth_trend_of(income)));
    } else {
        overview.insert(QStringLiteral("revenue"), conn.scalar(kAllReportsWorthSql));
    }
    figures.insert(QStringLiteral("overview"), overview);
    if (groups.reports) {
        figures.insert(QStringLiteral("monthly_reports"), QVariant::fromValue(tally.reports_of_list(
                                                              year, QStringLiteral("month"), QStringLiteral("count"))));
        figures.insert(QStringLiteral("reports_by_test"), QVariant::fromValue(tally.by_test(half_year)));
    }
    // Only a tally that reached all reports can give the categories; without the revenue group
    // they come from their own query.
    if (groups.categories) {
        figures.insert(
            QStringLiteral("categories"),
            QVariant::fromValue(groups.revenue ? tally.by_category() : get_test_category_distribution(conn)));
    }
    return figures;
}

Records get_staff_activity_summary(Db& conn, int limit)
{
    try {
        return conn.query(QStringLiteral("SELECT username, action, module, details, timestamp FROM activity_log "
                                         "ORDER BY timestamp DESC LIMIT ?"),
                          {limit});
    } catch (const std::exception&) {
        return {};
    }
}

namespace {

// What the reports linked to each doctor's samples are worth, each report once per doctor. Added
// up here from rows in report order: grouping them in SQL would sort every link.
QHash<qint64, double> revenue_by_doctor(Db& conn)
{
    // CROSS JOIN keeps SQLite from reordering the two tables, so report_samples stays the outer
    // loop. If a report worth 100 + 50 is linked to two samples of doctor 1 and one of doctor 2,
    // six rows arrive and each doctor gets 150.
    QHash<qint64, double> revenue;
    qint64 report = -1;
    qint64 link = -1;
    bool counted = false;
    QList<qint64> doctors_of_report;
    // Each link of a report to a sample brings the report's priced tests again: a doctor takes
    // them from the first of its links only (a file without the key may list one twice).
    conn.each_row(
        QStringLiteral("SELECT rs.report_id, rs.rowid, s.doctor_id, t.price FROM report_samples rs "
                       "CROSS JOIN samples s ON s.id = rs.sample_id %1 "
                       "WHERE s.doctor_id IS NOT NULL ORDER BY rs.report_id, rs.sample_id, rs.rowid")
            .arg(report_worth_joins(QStringLiteral("rs.report_id"),
                                    QStringLiteral("(SELECT r.test_id FROM reports r WHERE r.id = rs.report_id)"))),
        {}, [&](const RowCursor& row) {
            // Relies on the query's order: if a report's rows were not adjacent, the list of
            // doctors would be cleared midway and a doctor could be credited twice for the same
            // report.
            if (row.integer(0) != report) {
                report = row.integer(0);
                doctors_of_report.clear();
                link = -1;
            }
            if (row.integer(1) != link) {
                link = row.integer(1);
                const qint64 doctor = row.integer(2);
                // Decided on the first row of a link and kept for its remaining rows, so that all
                // priced tests of a link are either taken or skipped together.
                counted = !doctors_of_report.contains(doctor);
                if (counted) doctors_of_report.append(doctor);
            }
            if (counted) revenue[row.integer(2)] += row.real(3);
        });
    return revenue;
}

}  // namespace

Records get_doctors_hierarchy(Db& conn)
{
    const QHash<qint64, double> revenue = revenue_by_doctor(conn);
    // Patients are counted in a subquery, so a doctor with many samples still gives one row. The
    // specialty is the name of the doctor's clinic, and the revenue of 0 is a placeholder filled
    // in below.
    Records doctors = conn.query(
        QStringLiteral("SELECT d.id, d.name, COALESCE(c.name, 'General') AS specialty, COALESCE(d.education, '') AS "
                       "qualification, COALESCE(d.contact_number, '') AS contact, "
                       "(SELECT COUNT(DISTINCT s.patient_id) FROM samples s WHERE s.doctor_id = d.id) AS patients, "
                       "0 AS revenue, 'Active' AS status "
                       "FROM doctors d LEFT JOIN clinics c ON c.id = d.clinic_id ORDER BY d.name"));
    for (Record& doctor : doctors) {
        const auto found = revenue.constFind(doctor.value(QStringLiteral("id")).toLongLong());
        // Doctors without linked worth keep the integer 0 from the query; the others get a double.
        if (found != revenue.cend()) doctor.insert(QStringLiteral("revenue"), found.value());
    }
    return doctors;
}
