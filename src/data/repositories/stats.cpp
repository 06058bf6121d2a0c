#include "data/repositories/stats.h"

#include "core/rounding.h"
#include "data/repositories/local_periods.h"
#include "data/repositories/stats_id_table.h"
#include "data/repositories/stats_periods.h"
#include "data/repositories/stats_prices.h"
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
    // Links counted per test through the test index, without reading a row.
    const QVariant linked = conn.scalar(QStringLiteral(
        "WITH x AS MATERIALIZED (SELECT t.price, (SELECT COUNT(*) FROM report_tests l WHERE l.test_id = t.id) AS n "
        "FROM diagnostic_tests t) SELECT COALESCE(SUM(price * n), 0) AS total FROM x WHERE n > 0"));
    const qint64 reports = count_rows(conn, QStringLiteral("reports"));
    const qint64 linked_reports =
        conn.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT report_id FROM report_tests)")).toLongLong();
    if (linked_reports >= reports) return linked;
    const QVariant unlinked = conn.scalar(QStringLiteral(
        "SELECT COALESCE(SUM(t.price), 0) FROM reports r JOIN diagnostic_tests t ON t.id = r.test_id "
        "WHERE NOT EXISTS (SELECT 1 FROM report_tests lrt WHERE lrt.report_id = r.id)"));
    if (linked.typeId() == QMetaType::LongLong && unlinked.typeId() == QMetaType::LongLong) {
        return linked.toLongLong() + unlinked.toLongLong();
    }
    return linked.toDouble() + unlinked.toDouble();
}

// {key_name, value_name} per local period with priced reports: the sum of their worth.
Records revenue_by_period(Db& conn, const QList<LocalPeriod>& periods, const QString& key_name, const QString& value_name)
{
    if (periods.isEmpty()) return {};
    if (const auto only = period_of_every_report(conn, periods)) {
        const QVariant total = total_revenue(conn);
        if (total.typeId() != QMetaType::Double) return {};  // no report has a priced test
        return {{{key_name, periods.at(*only).key}, {value_name, total}}};
    }
    const DatedReports dated = reports_by_period(conn, periods);
    if (dated.reports.empty()) return {};
    ReportPrices prices(conn, dated.first_id, dated.last_id, static_cast<qint64>(dated.reports.size()));
    std::vector<std::optional<double>> sums(static_cast<size_t>(periods.size()));
    for (const auto& [id, period] : dated.reports) {
        const std::optional<double> worth = prices.of(id);
        if (worth) sums[static_cast<size_t>(period)] = sums[static_cast<size_t>(period)].value_or(0.0) + *worth;
    }
    Records rows;
    for (qsizetype i = 0; i < periods.size(); ++i) {
        const auto& sum = sums[static_cast<size_t>(i)];
        if (sum) rows.append({{key_name, periods.at(i).key}, {value_name, *sum}});
    }
    return rows;
}

// {month, test_name, count} of the reports created within `periods`, read one by one.
Records counts_by_period_and_test(Db& conn, const QList<LocalPeriod>& periods)
{
    QHash<qint64, QString> test_names;
    RowScan tests(conn, QStringLiteral("SELECT id, name FROM diagnostic_tests"));
    while (tests.next()) {
        const std::string_view name = tests.text(1);
        test_names.insert(tests.integer(0), QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }

    const DatedReports dated = reports_by_period(conn, periods);
    // First tests read in one pass over the window's rows rather than one lookup per report.
    IdTable<qint64> first_test(dated.first_id, dated.last_id, static_cast<qint64>(dated.reports.size()));
    if (!dated.reports.empty()) {
        RowScan scan(conn, QStringLiteral("SELECT id, test_id FROM reports WHERE id BETWEEN ? AND ?"), {dated.first_id, dated.last_id});
        while (scan.next()) first_test[scan.integer(0)] = scan.integer(1);
    }
    std::vector<QHash<QString, qint64>> counts(static_cast<size_t>(periods.size()));
    for (const auto& [id, period] : dated.reports) {
        const qint64* test = first_test.find(id);
        if (!test) continue;
        const auto name = test_names.constFind(*test);
        if (name != test_names.cend()) ++counts[static_cast<size_t>(period)][name.value()];
    }
    Records rows;
    for (qsizetype i = 0; i < periods.size(); ++i) {
        const QHash<QString, qint64>& month = counts[static_cast<size_t>(i)];
        QList<std::pair<QString, qint64>> tests_of_month(month.keyValueBegin(), month.keyValueEnd());
        std::sort(tests_of_month.begin(), tests_of_month.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second > b.second : a.first < b.first;
        });
        for (const auto& [name, count] : tests_of_month) {
            rows.append({{QStringLiteral("month"), periods.at(i).key}, {QStringLiteral("test_name"), name}, {QStringLiteral("count"), count}});
        }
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
    if (periods.isEmpty()) return {};
    if (const auto only = period_of_every_report(conn, periods)) {
        return {{{QStringLiteral("month"), periods.at(*only).key}, {QStringLiteral("count"), count_rows(conn, QStringLiteral("reports"))}}};
    }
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
    if (const auto only = period_of_every_report(conn, periods)) {
        Records rows = conn.query(QStringLiteral(
            "WITH x AS MATERIALIZED (SELECT t.name, (SELECT COUNT(*) FROM reports r WHERE r.test_id = t.id) AS n "
            "FROM diagnostic_tests t) SELECT name AS test_name, SUM(n) AS count FROM x WHERE n > 0 GROUP BY name "
            "ORDER BY count DESC, name"));
        for (Record& row : rows) row.insert(QStringLiteral("month"), periods.at(*only).key);
        return rows;
    }
    return counts_by_period_and_test(conn, periods);
}

Records get_test_category_distribution(Db& conn)
{
    // Counted per first test by ranges of the test index, without reading a report, then per category.
    return conn.query(QStringLiteral("WITH x AS MATERIALIZED (SELECT t.category_id, "
                                     "(SELECT COUNT(*) FROM reports r WHERE r.test_id = t.id) AS n FROM diagnostic_tests t) "
                                     "SELECT COALESCE(tc.name, 'Uncategorized') AS category, SUM(x.n) AS count FROM x "
                                     "LEFT JOIN test_categories tc ON tc.id = x.category_id WHERE x.n > 0 "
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
    try {
        const Records doctors = conn.query(QStringLiteral(
            "SELECT d.id, d.name, COALESCE(c.name, 'General') AS specialty, COALESCE(d.education, '') AS qualification, "
            "COALESCE(d.contact_number, '') AS contact FROM doctors d LEFT JOIN clinics c ON c.id = d.clinic_id ORDER BY d.name"));

        const qint64 first_sample = conn.scalar(QStringLiteral("SELECT MIN(id) FROM samples")).toLongLong();
        const qint64 last_sample = conn.scalar(QStringLiteral("SELECT MAX(id) FROM samples")).toLongLong();
        IdTable<std::optional<qint64>> doctor_of_sample(first_sample, last_sample, count_rows(conn, QStringLiteral("samples")));
        std::vector<std::pair<qint64, qint64>> doctor_patients;
        RowScan samples(conn, QStringLiteral("SELECT id, doctor_id, patient_id FROM samples WHERE doctor_id IS NOT NULL"));
        while (samples.next()) {
            doctor_of_sample[samples.integer(0)] = samples.integer(1);
            if (!samples.is_null(2)) doctor_patients.emplace_back(samples.integer(1), samples.integer(2));
        }
        std::sort(doctor_patients.begin(), doctor_patients.end());
        doctor_patients.erase(std::unique(doctor_patients.begin(), doctor_patients.end()), doctor_patients.end());
        QHash<qint64, qint64> patients_of_doctor;
        for (const auto& [doctor, patient] : doctor_patients) ++patients_of_doctor[doctor];

        // Links in report order, so that each report's doctors are gathered before the next
        // report starts: a report linked to several of one doctor's samples counts once.
        QHash<qint64, double> revenue_of_doctor;
        std::vector<std::pair<qint64, qint64>> report_doctors;
        RowScan links(conn, QStringLiteral("SELECT report_id, sample_id FROM report_samples ORDER BY report_id"));
        while (links.next()) {
            const std::optional<qint64>* doctor = doctor_of_sample.find(links.integer(1));
            if (!doctor || !*doctor) continue;
            const qint64 report = links.integer(0);
            bool seen = false;
            for (auto it = report_doctors.rbegin(); it != report_doctors.rend() && it->first == report && !seen; ++it) {
                seen = it->second == **doctor;
            }
            if (!seen) report_doctors.emplace_back(report, **doctor);
        }
        if (!report_doctors.empty()) {
            ReportPrices prices(conn, report_doctors.front().first, report_doctors.back().first,
                                static_cast<qint64>(report_doctors.size()));
            for (const auto& [report, doctor] : report_doctors) {
                const std::optional<double> worth = prices.of(report);
                if (worth) revenue_of_doctor[doctor] += *worth;
            }
        }

        Records rows;
        for (Record doctor : doctors) {
            const qint64 id = doctor.value(QStringLiteral("id")).toLongLong();
            const auto revenue = revenue_of_doctor.constFind(id);
            doctor.insert(QStringLiteral("patients"), patients_of_doctor.value(id));
            doctor.insert(QStringLiteral("revenue"),
                          revenue == revenue_of_doctor.cend() ? QVariant(qint64{0}) : QVariant(revenue.value()));
            doctor.insert(QStringLiteral("status"), QStringLiteral("Active"));
            rows.append(doctor);
        }
        return rows;
    } catch (const std::exception&) {
        return {};
    }
}
