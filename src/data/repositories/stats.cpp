#include "data/repositories/stats.h"

#include "core/rounding.h"
#include "data/repositories/report_tests_sql.h"
#include "data/sqlite_db.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <exception>
#include <functional>

namespace {

// The worth of report r whose first test is joined as t.
QString report_price_sql() { return QStringLiteral("COALESCE(%1, t.price, 0)").arg(linked_tests_price_sql(QStringLiteral("r.id"))); }

const QString kLocalDay = QStringLiteral("date(r.created_at, 'localtime')");
const QString kLocalMonth = QStringLiteral("strftime('%Y-%m', r.created_at, 'localtime')");

// The stored UTC stamp of local midnight `days` days before today: reports created from then on
// fall on the window's local days. Compared as text, it keeps the created_at index usable.
QString window_start(int days)
{
    const QDate start_day = QDate::currentDate().addDays(-days);
    const QDateTime local_midnight(start_day, QTime(0, 0));
    return local_midnight.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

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

}  // namespace

Record get_overview(Db& conn)
{
    Record overview;
    overview.insert(QStringLiteral("patients"), count_rows(conn, QStringLiteral("patients")));
    overview.insert(QStringLiteral("reports"), count_rows(conn, QStringLiteral("reports")));
    overview.insert(QStringLiteral("doctors"), or_zero([&] { return count_rows(conn, QStringLiteral("doctors")); }));
    overview.insert(QStringLiteral("revenue"),
                    conn.scalar(QStringLiteral("SELECT COALESCE(SUM(%1), 0) AS total FROM reports r "
                                               "JOIN diagnostic_tests t ON t.id = r.test_id")
                                    .arg(report_price_sql())));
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
    return conn.query(QStringLiteral("SELECT %1 AS date, COALESCE(SUM(%2), 0) AS revenue FROM reports r "
                                     "JOIN diagnostic_tests t ON t.id = r.test_id WHERE r.created_at >= ? "
                                     "GROUP BY 1 ORDER BY 1")
                          .arg(kLocalDay, report_price_sql()),
                      {window_start(days)});
}

Records get_monthly_reports(Db& conn, int months)
{
    return conn.query(QStringLiteral("SELECT %1 AS month, COUNT(*) AS count FROM reports r WHERE r.created_at >= ? "
                                     "GROUP BY 1 ORDER BY 1")
                          .arg(kLocalMonth),
                      {window_start(months * 30)});
}

Records get_monthly_reports_by_test(Db& conn, int months)
{
    return conn.query(QStringLiteral("SELECT %1 AS month, t.name AS test_name, COUNT(*) AS count FROM reports r "
                                     "JOIN diagnostic_tests t ON t.id = r.test_id WHERE r.created_at >= ? "
                                     "GROUP BY 1, 2 ORDER BY 1, 3 DESC")
                          .arg(kLocalMonth),
                      {window_start(months * 30)});
}

Records get_test_category_distribution(Db& conn)
{
    return conn.query(QStringLiteral("SELECT COALESCE(tc.name, 'Uncategorized') AS category, COUNT(*) AS count FROM reports r "
                                     "JOIN diagnostic_tests t ON t.id = r.test_id "
                                     "LEFT JOIN test_categories tc ON tc.id = t.category_id "
                                     "GROUP BY 1 ORDER BY 2 DESC"));
}

Records get_income_data(Db& conn, int months)
{
    return conn.query(QStringLiteral("SELECT %1 AS month, COALESCE(SUM(%2), 0) AS income FROM reports r "
                                     "JOIN diagnostic_tests t ON t.id = r.test_id WHERE r.created_at >= ? "
                                     "GROUP BY 1 ORDER BY 1")
                          .arg(kLocalMonth, report_price_sql()),
                      {window_start(months * 30)});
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
    // A report linked to several of one doctor's samples still counts once for that doctor.
    const QString sql = QStringLiteral(
        "SELECT d.id, d.name, COALESCE(c.name, 'General') AS specialty, COALESCE(d.education, '') AS qualification, "
        "COALESCE(d.contact_number, '') AS contact, COALESCE(dp.patients, 0) AS patients, "
        "COALESCE(dr.revenue, 0) AS revenue, 'Active' AS status "
        "FROM doctors d LEFT JOIN clinics c ON c.id = d.clinic_id "
        "LEFT JOIN (SELECT doctor_id, COUNT(DISTINCT patient_id) AS patients FROM samples "
        "WHERE doctor_id IS NOT NULL GROUP BY doctor_id) dp ON dp.doctor_id = d.id "
        "LEFT JOIN (SELECT x.doctor_id, SUM(%1) AS revenue FROM "
        "(SELECT DISTINCT s.doctor_id, rs.report_id FROM report_samples rs JOIN samples s ON s.id = rs.sample_id "
        "WHERE s.doctor_id IS NOT NULL) x "
        "JOIN reports r ON r.id = x.report_id JOIN diagnostic_tests t ON t.id = r.test_id "
        "GROUP BY x.doctor_id) dr ON dr.doctor_id = d.id "
        "ORDER BY d.name").arg(report_price_sql());
    try {
        return conn.query(sql);
    } catch (const std::exception&) {
        return {};
    }
}
