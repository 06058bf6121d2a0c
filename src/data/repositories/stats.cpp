#include "data/repositories/stats.h"

#include "core/rounding.h"
#include "data/connection.h"
#include "data/repositories/local_periods.h"
#include "data/repositories/stats_clock.h"

#include <QDate>

#include <exception>
#include <functional>

namespace {

// The joins that price a report: the catalogue price of every linked test, or of its own test
// when none is linked. A test missing from the catalogue adds nothing. `own_test` is evaluated
// only for a report without links.
QString report_worth(const QString& report_id, const QString& own_test)
{
    return QStringLiteral(
               "LEFT JOIN report_tests rt ON rt.report_id = %1 JOIN diagnostic_tests t ON t.id = COALESCE(rt.test_id, "
               "%2)")
        .arg(report_id, own_test);
}

// For reports as r.
const QString kReportWorth = report_worth(QStringLiteral("r.id"), QStringLiteral("r.test_id"));

const QString kInPeriod = QStringLiteral("r.created_at >= p.start AND r.created_at < p.finish");

// What every report is worth, priced as kReportWorth does, for the whole table: driven from the
// links, each report is found by rowid, which costs a third of looking up a report's links in
// the link index; the reports without links come from one merge of both tables in report order
// (the LIMIT keeps the ORDER BY that makes it a merge rather than a temporary tree).
const QString kAllReportsWorth = QStringLiteral(
    "SELECT COALESCE(SUM(t.price), 0) AS total FROM ("
    "SELECT rt.test_id FROM report_tests rt CROSS JOIN reports r ON r.id = rt.report_id "
    "UNION ALL SELECT r.test_id FROM (SELECT id FROM reports NOT INDEXED EXCEPT SELECT report_id FROM report_tests "
    "ORDER BY 1 LIMIT -1) u "
    "CROSS JOIN reports r ON r.id = u.id) w CROSS JOIN diagnostic_tests t ON t.id = w.test_id");

qint64 count_rows(Db& conn, const QString& table)
{
    return conn.scalar(QStringLiteral("SELECT COUNT(*) AS c FROM %1").arg(table)).toLongLong();
}

qint64 or_zero(const std::function<qint64()>& count)
{
    try {
        return count();
    } catch (const std::exception&) {
        return 0;
    }
}

QDate today() { return stats_now().toLocalTime().date(); }

qint64 today_action_count(Db& conn)
{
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
    return local_periods(conn, day.addDays(-months * 30), day, PeriodLength::Month);
}

// {key_name, value_name} per period with reports: what they are worth together. Summed period
// by period, which spares the sort that grouping all the window's rows would take.
Records worth_by_period(Db& conn, const QList<LocalPeriod>& periods, const QString& key_name, const QString& value_name)
{
    return conn.query(
        kPeriodsCte
            + QStringLiteral(", totals AS MATERIALIZED (SELECT p.key, "
                             "(SELECT SUM(t.price) FROM reports r %3 WHERE %4) AS worth FROM periods p) "
                             "SELECT key AS %1, worth AS %2 FROM totals WHERE worth IS NOT NULL ORDER BY key")
                  .arg(key_name, value_name, kReportWorth, kInPeriod),
        {periods_json(periods)});
}

}  // namespace

Record get_overview(Db& conn)
{
    Record overview;
    overview.insert(QStringLiteral("patients"), count_rows(conn, QStringLiteral("patients")));
    overview.insert(QStringLiteral("reports"), count_rows(conn, QStringLiteral("reports")));
    overview.insert(QStringLiteral("doctors"), or_zero([&] { return count_rows(conn, QStringLiteral("doctors")); }));
    overview.insert(QStringLiteral("revenue"), conn.scalar(kAllReportsWorth));
    overview.insert(QStringLiteral("today_actions"), or_zero([&] { return today_action_count(conn); }));
    for (const char* table : {"clinics", "pathologists", "samples", "diagnostic_tests", "test_categories",
                              "collection_centers", "sample_collectors"}) {
        const QString name = QLatin1String(table);
        overview.insert(name, or_zero([&] { return count_rows(conn, name); }));
    }
    return overview;
}

Records get_daily_revenue(Db& conn, int days)
{
    return worth_by_period(conn, days_back(conn, days), QStringLiteral("date"), QStringLiteral("revenue"));
}

Records get_monthly_reports(Db& conn, int months)
{
    return conn.query(kPeriodsCte
                          + QStringLiteral(", counts AS MATERIALIZED (SELECT p.key, "
                                           "(SELECT COUNT(*) FROM reports r WHERE %1) AS n FROM periods p) "
                                           "SELECT key AS month, n AS count FROM counts WHERE n > 0 ORDER BY key")
                                .arg(kInPeriod),
                      {periods_json(months_back(conn, months))});
}

Records get_monthly_reports_by_test(Db& conn, int months)
{
    // Counted per period and first test through the test index, then added up by test name.
    return conn.query(
        kPeriodsCte
            + QStringLiteral(", counts AS MATERIALIZED (SELECT p.key, t.name, "
                             "(SELECT COUNT(*) FROM reports r WHERE r.test_id = t.id AND %1) AS n "
                             "FROM periods p CROSS JOIN diagnostic_tests t) "
                             "SELECT key AS month, name AS test_name, SUM(n) AS count FROM counts WHERE n > 0 "
                             "GROUP BY key, name ORDER BY key, count DESC, name")
                  .arg(kInPeriod),
        {periods_json(months_back(conn, months))});
}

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
    return worth_by_period(conn, months_back(conn, months), QStringLiteral("month"), QStringLiteral("income"));
}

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
                percent = current > 0 ? 100.0 : 0.0;
            }
        }
        trend.append({{QStringLiteral("month"), income.at(i).value(QStringLiteral("month"))},
                      {QStringLiteral("growth_pct"), round_half_even(percent, 1)}});
    }
    return trend;
}

Records get_growth_trend(Db& conn, int months) { return growth_trend_of(get_income_data(conn, months)); }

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

Records get_doctors_hierarchy(Db& conn)
{
    try {
        // A report linked to several samples of one doctor counts once for that doctor.
        return conn.query(
            QStringLiteral(
                "WITH doctor_reports AS MATERIALIZED (SELECT DISTINCT rs.report_id, s.doctor_id FROM report_samples rs "
                "CROSS JOIN samples s ON s.id = rs.sample_id WHERE s.doctor_id IS NOT NULL), "
                "revenue AS MATERIALIZED (SELECT x.doctor_id, SUM(t.price) AS revenue FROM doctor_reports x %1 GROUP "
                "BY x.doctor_id) "
                "SELECT d.id, d.name, COALESCE(c.name, 'General') AS specialty, COALESCE(d.education, '') AS "
                "qualification, "
                "COALESCE(d.contact_number, '') AS contact, "
                "(SELECT COUNT(DISTINCT s.patient_id) FROM samples s WHERE s.doctor_id = d.id) AS patients, "
                "COALESCE(v.revenue, 0) AS revenue, 'Active' AS status "
                "FROM doctors d LEFT JOIN clinics c ON c.id = d.clinic_id LEFT JOIN revenue v ON v.doctor_id = d.id "
                "ORDER BY d.name")
                .arg(report_worth(QStringLiteral("x.report_id"),
                                  QStringLiteral("(SELECT r.test_id FROM reports r WHERE r.id = x.report_id)"))));
    } catch (const std::exception&) {
        return {};
    }
}
