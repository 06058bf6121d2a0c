#include "data/repositories/stats.h"

#include "core/rounding.h"
#include "data/repositories/local_periods.h"
#include "data/sqlite_db.h"

#include <QDate>

#include <exception>
#include <functional>

namespace {

// Joined to report r: every priced test of it as t, its linked tests or, when none is linked,
// its first test.
const QString kPricedTests = QStringLiteral(
    "LEFT JOIN report_tests lrt ON lrt.report_id = r.id JOIN diagnostic_tests t ON t.id = COALESCE(lrt.test_id, r.test_id)");

const QString kInPeriod = QStringLiteral("r.created_at >= p.start AND r.created_at < p.finish");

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

qint64 today_action_count(Db& conn)
{
    const QDate today = QDate::currentDate();
    // The stamps are local ISO text, so the local day is a text range that the timestamp index serves.
    return conn
        .scalar(QStringLiteral("SELECT COUNT(*) AS c FROM activity_log WHERE timestamp >= ? AND timestamp < ?"),
                {today.toString(Qt::ISODate), today.addDays(1).toString(Qt::ISODate)})
        .toLongLong();
}

// All-time revenue: the linked tests' prices, plus the first test's price of each report
// without linked tests. Reports normally all have links; the costly search for those without
// runs only when the counts say some exist.
QVariant total_revenue(Db& conn)
{
    const QVariant linked = conn.scalar(QStringLiteral(
        "SELECT COALESCE(SUM(t.price * x.n), 0) AS total FROM "
        "(SELECT test_id, COUNT(*) AS n FROM report_tests GROUP BY test_id) x JOIN diagnostic_tests t ON t.id = x.test_id"));
    const qint64 reports = count_rows(conn, QStringLiteral("reports"));
    const qint64 linked_reports =
        conn.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT report_id FROM report_tests GROUP BY report_id)")).toLongLong();
    if (linked_reports >= reports) return linked;
    const QVariant unlinked = conn.scalar(QStringLiteral(
        "SELECT COALESCE(SUM(t.price), 0) FROM reports r JOIN diagnostic_tests t ON t.id = r.test_id "
        "WHERE NOT EXISTS (SELECT 1 FROM report_tests lrt WHERE lrt.report_id = r.id)"));
    if (linked.typeId() == QMetaType::LongLong && unlinked.typeId() == QMetaType::LongLong) {
        return linked.toLongLong() + unlinked.toLongLong();
    }
    return linked.toDouble() + unlinked.toDouble();
}

// {key_name, value_name} per local period with reports: the priced sum of its reports.
Records revenue_by_period(Db& conn, const QList<LocalPeriod>& periods, const QString& key_name, const QString& value_name)
{
    if (periods.isEmpty()) return {};
    return conn.query(kPeriodsCte + QStringLiteral(", sums AS MATERIALIZED (SELECT p.key, "
                                                   "(SELECT SUM(t.price) FROM reports r %3 WHERE %4) AS amount FROM periods p) "
                                                   "SELECT key AS %1, amount AS %2 FROM sums WHERE amount IS NOT NULL ORDER BY key")
                                        .arg(key_name, value_name, kPricedTests, kInPeriod),
                      {periods_json(periods)});
}

QList<LocalPeriod> months_back(Db& conn, int months)
{
    return local_periods_since(conn, QDate::currentDate().addDays(-months * 30), PeriodLength::Month);
}

}  // namespace

Record get_overview(Db& conn)
{
    Record overview;
    overview.insert(QStringLiteral("patients"), count_rows(conn, QStringLiteral("patients")));
    overview.insert(QStringLiteral("reports"), count_rows(conn, QStringLiteral("reports")));
    overview.insert(QStringLiteral("doctors"), or_zero([&] { return count_rows(conn, QStringLiteral("doctors")); }));
    overview.insert(QStringLiteral("revenue"), total_revenue(conn));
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
    const auto periods = local_periods_since(conn, QDate::currentDate().addDays(-days), PeriodLength::Day);
    return revenue_by_period(conn, periods, QStringLiteral("date"), QStringLiteral("revenue"));
}

Records get_monthly_reports(Db& conn, int months)
{
    const auto periods = months_back(conn, months);
    if (periods.isEmpty()) return {};
    return conn.query(kPeriodsCte + QStringLiteral(", counts AS MATERIALIZED (SELECT p.key, "
                                                   "(SELECT COUNT(*) FROM reports r WHERE %1) AS n FROM periods p) "
                                                   "SELECT key AS month, n AS count FROM counts WHERE n > 0 ORDER BY key")
                                        .arg(kInPeriod),
                      {periods_json(periods)});
}

Records get_monthly_reports_by_test(Db& conn, int months)
{
    const auto periods = months_back(conn, months);
    if (periods.isEmpty()) return {};
    // Counted per test id first, so that each test's name is looked up once per month.
    return conn.query(kPeriodsCte + QStringLiteral("SELECT x.key AS month, t.name AS test_name, SUM(x.n) AS count FROM "
                                                   "(SELECT p.key, r.test_id, COUNT(*) AS n FROM periods p JOIN reports r ON %1 "
                                                   "GROUP BY p.key, r.test_id) x JOIN diagnostic_tests t ON t.id = x.test_id "
                                                   "GROUP BY x.key, t.name ORDER BY x.key, count DESC")
                                        .arg(kInPeriod),
                      {periods_json(periods)});
}

Records get_test_category_distribution(Db& conn)
{
    // Counted per first test through its index, then per category.
    return conn.query(QStringLiteral("SELECT COALESCE(tc.name, 'Uncategorized') AS category, SUM(x.n) AS count FROM "
                                     "(SELECT test_id, COUNT(*) AS n FROM reports GROUP BY test_id) x "
                                     "JOIN diagnostic_tests t ON t.id = x.test_id "
                                     "LEFT JOIN test_categories tc ON tc.id = t.category_id "
                                     "GROUP BY 1 ORDER BY 2 DESC"));
}

Records get_income_data(Db& conn, int months)
{
    return revenue_by_period(conn, months_back(conn, months), QStringLiteral("month"), QStringLiteral("income"));
}

Records get_growth_trend(Db& conn, int months)
{
    Records trend;
    const Records income = get_income_data(conn, months);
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
    // A report linked to several of one doctor's samples still counts once for that doctor. The
    // "+" keeps the patient count a single pass over samples instead of a walk of the doctor
    // index that fetches every sample out of order.
    const QString sql = QStringLiteral(
        "SELECT d.id, d.name, COALESCE(c.name, 'General') AS specialty, COALESCE(d.education, '') AS qualification, "
        "COALESCE(d.contact_number, '') AS contact, COALESCE(dp.patients, 0) AS patients, "
        "COALESCE(dr.revenue, 0) AS revenue, 'Active' AS status "
        "FROM doctors d LEFT JOIN clinics c ON c.id = d.clinic_id "
        "LEFT JOIN (SELECT doctor_id, COUNT(DISTINCT patient_id) AS patients FROM samples "
        "WHERE doctor_id IS NOT NULL GROUP BY +doctor_id) dp ON dp.doctor_id = d.id "
        "LEFT JOIN (SELECT x.doctor_id, SUM(t.price) AS revenue FROM "
        "(SELECT rs.report_id, s.doctor_id FROM report_samples rs JOIN samples s ON s.id = rs.sample_id "
        "WHERE s.doctor_id IS NOT NULL GROUP BY rs.report_id, s.doctor_id) x "
        "JOIN reports r ON r.id = x.report_id %1 GROUP BY x.doctor_id) dr ON dr.doctor_id = d.id "
        "ORDER BY d.name").arg(kPricedTests);
    try {
        return conn.query(sql);
    } catch (const std::exception&) {
        return {};
    }
}
