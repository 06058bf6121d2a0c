#include "data/repositories/stats.h"

#include "core/rounding.h"
#include "data/repositories/local_periods.h"
#include "data/repositories/stats_day_counts.h"
#include "data/row_scan.h"
#include "data/sqlite_db.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace {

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

// Every report's worth at today's prices, from the standing day counts.
QVariant total_revenue(Db& conn)
{
    return conn.scalar(QStringLiteral("WITH x AS MATERIALIZED (SELECT test_id, SUM(reports) AS n FROM stats_day_tests GROUP BY test_id) "
                                      "SELECT COALESCE(SUM(x.n * t.price), 0) FROM x JOIN diagnostic_tests t ON t.id = x.test_id "
                                      "WHERE x.n <> 0"));
}

struct CatalogueTest {
    QString name;
    double price = 0;
};

QHash<qint64, CatalogueTest> catalogue(Db& conn)
{
    QHash<qint64, CatalogueTest> tests;
    RowScan rows(conn, QStringLiteral("SELECT id, name, price FROM diagnostic_tests"));
    while (rows.next()) {
        const std::string_view name = rows.text(1);
        tests.insert(rows.integer(0), {QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), rows.real(2)});
    }
    return tests;
}

// {key_name, value_name} per local period with reports of catalogue tests: the sum of their worth.
Records revenue_by_period(Db& conn, const QList<LocalPeriod>& periods, const QString& key_name, const QString& value_name)
{
    const auto counts = counts_by_period(conn, periods, DayCounts::Worth);
    const QHash<qint64, CatalogueTest> tests = catalogue(conn);
    Records rows;
    for (qsizetype i = 0; i < periods.size(); ++i) {
        std::optional<double> sum;
        const QHash<qint64, qint64>& period = counts[static_cast<size_t>(i)];
        for (auto it = period.cbegin(); it != period.cend(); ++it) {
            const auto test = tests.constFind(it.key());
            if (test != tests.cend()) sum = sum.value_or(0.0) + test->price * static_cast<double>(it.value());
        }
        if (sum) rows.append({{key_name, periods.at(i).key}, {value_name, *sum}});
    }
    return rows;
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
    const auto counts = counts_by_period(conn, periods, DayCounts::FirstTest);
    Records rows;
    for (qsizetype i = 0; i < periods.size(); ++i) {
        qint64 total = 0;
        for (const qint64 count : counts[static_cast<size_t>(i)]) total += count;
        if (total > 0) rows.append({{QStringLiteral("month"), periods.at(i).key}, {QStringLiteral("count"), total}});
    }
    return rows;
}

Records get_monthly_reports_by_test(Db& conn, int months)
{
    const auto periods = months_back(conn, months);
    const auto counts = counts_by_period(conn, periods, DayCounts::FirstTest);
    const QHash<qint64, CatalogueTest> tests = catalogue(conn);
    Records rows;
    for (qsizetype i = 0; i < periods.size(); ++i) {
        QHash<QString, qint64> by_name;
        const QHash<qint64, qint64>& period = counts[static_cast<size_t>(i)];
        for (auto it = period.cbegin(); it != period.cend(); ++it) {
            const auto test = tests.constFind(it.key());
            if (test != tests.cend()) by_name[test->name] += it.value();
        }
        QList<std::pair<QString, qint64>> tests_of_month(by_name.keyValueBegin(), by_name.keyValueEnd());
        std::sort(tests_of_month.begin(), tests_of_month.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second > b.second : a.first < b.first;
        });
        for (const auto& [name, count] : tests_of_month) {
            rows.append({{QStringLiteral("month"), periods.at(i).key}, {QStringLiteral("test_name"), name}, {QStringLiteral("count"), count}});
        }
    }
    return rows;
}

Records get_test_category_distribution(Db& conn)
{
    return conn.query(QStringLiteral("WITH x AS MATERIALIZED (SELECT test_id, SUM(reports) AS n FROM stats_day_first_tests GROUP BY test_id) "
                                     "SELECT COALESCE(tc.name, 'Uncategorized') AS category, SUM(x.n) AS count FROM x "
                                     "JOIN diagnostic_tests t ON t.id = x.test_id LEFT JOIN test_categories tc ON tc.id = t.category_id "
                                     "WHERE x.n > 0 GROUP BY 1 ORDER BY 2 DESC"));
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
    try {
        // The standing counts hold each report once per doctor of its samples.
        return conn.query(QStringLiteral(
            "SELECT d.id, d.name, COALESCE(c.name, 'General') AS specialty, COALESCE(d.education, '') AS qualification, "
            "COALESCE(d.contact_number, '') AS contact, "
            "COALESCE((SELECT p.patients FROM stats_doctor_patients p WHERE p.doctor_id = d.id), 0) AS patients, "
            "COALESCE((SELECT SUM(x.reports * t.price) FROM stats_doctor_tests x JOIN diagnostic_tests t ON t.id = x.test_id "
            "WHERE x.doctor_id = d.id AND x.reports <> 0), 0) AS revenue, 'Active' AS status "
            "FROM doctors d LEFT JOIN clinics c ON c.id = d.clinic_id ORDER BY d.name"));
    } catch (const std::exception&) {
        return {};
    }
}
