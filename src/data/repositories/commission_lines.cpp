#include "data/repositories/commission_lines.h"

#include "data/connection.h"
#include "data/repositories/local_periods.h"
#include "data/repositories/report_worth_sql.h"
#include "data/repositories/stats_clock.h"

#include <QDate>
#include <QDateTime>

namespace {

// Far enough back to hold every stamp; local_periods starts at the oldest report anyway.
const QDate kEarliestDay(1, 1, 2);

// The links of the doctors' samples to reports, each report once per doctor, and the priced
// lines they make: `doctor_filter` narrows both to one doctor ("AND s.doctor_id = ?").
QString lines_ctes(const QString& doctor_filter)
{
    return kPeriodsCte
           + QStringLiteral(
                 ", links AS MATERIALIZED (SELECT DISTINCT s.doctor_id, rs.report_id FROM report_samples rs "
                 "CROSS JOIN samples s ON s.id = rs.sample_id WHERE s.doctor_id IS NOT NULL %1), "
                 "lines AS MATERIALIZED (SELECT l.doctor_id, r.id AS report_id, r.created_at, r.report_date, "
                 "r.patient_id, rt.rowid AS link, t.name AS test_name, t.price AS test_price "
                 "FROM links l CROSS JOIN reports r ON r.id = l.report_id %2) ")
                 .arg(doctor_filter, kReportWorthJoins);
}

QString commission_sql(const CommissionFilter& filter, CommissionOrder order)
{
    const QString doctor_of_link = filter.doctor_id ? QStringLiteral("AND s.doctor_id = ?") : QString();
    QString where = filter.doctor_id ? QStringLiteral("d.id = ?") : QStringLiteral("1");
    if (!filter.month.isEmpty()) where += QStringLiteral(" AND p.key = ?");
    const QString within_month = order == CommissionOrder::ByPatient ? QStringLiteral("pt.first_name, ") : QString();
    return lines_ctes(doctor_of_link)
           + QStringLiteral(
                 "SELECT d.id, d.name, d.contact_number, d.commission_percent, p.key, pt.id, "
                 "pt.first_name || ' ' || pt.last_name, x.test_name, x.test_price, x.report_date "
                 "FROM doctors d LEFT JOIN lines x ON x.doctor_id = d.id "
                 "LEFT JOIN periods p ON x.created_at >= p.start AND x.created_at < p.finish "
                 "LEFT JOIN patients pt ON pt.id = x.patient_id "
                 "WHERE %1 ORDER BY d.name, d.id, p.key DESC, %2x.created_at, x.report_id, x.link")
                 .arg(where, within_month);
}

// The month of a report's creation stamp among periods[first..last], which follow each other
// without a gap: found by halves, each start and key a parameter appended to `params`.
QString month_of_stamp(const QList<LocalPeriod>& periods, qsizetype first, qsizetype last, QVariantList& params)
{
    if (first == last) {
        params << periods.at(first).key;
        return QStringLiteral("?");
    }
    const qsizetype middle = (first + last + 1) / 2;
    params << periods.at(middle).start;
    const QString before = month_of_stamp(periods, first, middle - 1, params);
    const QString from = month_of_stamp(periods, middle, last, params);
    return QStringLiteral("CASE WHEN r.created_at < ? THEN %1 ELSE %2 END").arg(before, from);
}

// Driven from the links of reports to samples in report order, which visits the tables in
// their order, each report once per doctor of its samples: through the doctor's first sample
// linked to it, which spares a table of every line to make them distinct. A report's month is
// looked up by halves among the months rather than joined to them. A line whose report's
// patient is gone keeps its month but adds neither a patient nor money.
QString month_sums_sql(const QList<LocalPeriod>& periods, QVariantList& params)
{
    QString month = QStringLiteral("NULL");
    QString stamped = QStringLiteral("0");
    if (!periods.isEmpty()) {
        month = month_of_stamp(periods, 0, periods.size() - 1, params);
        // An open end is a blob, which SQLite orders after every text.
        stamped = periods.last().finish.isEmpty() ? QStringLiteral("r.created_at >= ? AND r.created_at < x''")
                                                  : QStringLiteral("r.created_at >= ? AND r.created_at < ?");
        params << periods.first().start;
        if (!periods.last().finish.isEmpty()) params << periods.last().finish;
    }
    return QStringLiteral(
               "WITH keyed AS NOT MATERIALIZED (SELECT %1 AS key, s.doctor_id, r.id AS report_id, r.patient_id, "
               "r.test_id FROM report_samples rs CROSS JOIN reports r ON r.id = rs.report_id "
               "JOIN samples s ON s.id = rs.sample_id "
               "WHERE %2 AND s.doctor_id IS NOT NULL AND NOT EXISTS (SELECT 1 FROM report_samples o "
               "JOIN samples os ON os.id = o.sample_id WHERE o.report_id = rs.report_id "
               "AND o.sample_id < rs.sample_id AND os.doctor_id = s.doctor_id)), "
               "priced AS MATERIALIZED (SELECT k.doctor_id, k.key, pt.id AS patient_id, "
               "CASE WHEN pt.id IS NULL THEN 0.0 ELSE COALESCE(t.price, 0) END AS price FROM keyed k %3 "
               "LEFT JOIN patients pt ON pt.id = k.patient_id), "
               "months AS MATERIALIZED (SELECT k.doctor_id, k.key, COUNT(DISTINCT k.patient_id) AS patients, "
               "TOTAL(k.price) AS amount, TOTAL(k.price * (COALESCE(d.commission_percent, 0) / 100.0)) AS comm "
               "FROM priced k JOIN doctors d ON d.id = k.doctor_id GROUP BY k.doctor_id, k.key), "
               "doctor_patients AS MATERIALIZED (SELECT doctor_id, COUNT(DISTINCT patient_id) AS patients "
               "FROM priced GROUP BY doctor_id) "
               "SELECT d.id, d.name, d.contact_number, d.commission_percent, m.key, m.patients, m.amount, m.comm, "
               "COALESCE(dp.patients, 0) FROM doctors d LEFT JOIN months m ON m.doctor_id = d.id "
               "LEFT JOIN doctor_patients dp ON dp.doctor_id = d.id ORDER BY d.name, d.id, m.key DESC")
        .arg(month, stamped, report_worth_joins(QStringLiteral("k.report_id"), QStringLiteral("k.test_id")));
}

QList<LocalPeriod> months_until_today(Db& conn)
{
    return local_periods(conn, kEarliestDay, stats_now().toLocalTime().date(), PeriodLength::Month);
}

QVariantList periods_parameter(Db& conn) { return {periods_json(months_until_today(conn))}; }

}  // namespace

void each_commission_line(Db& conn, const CommissionFilter& filter, CommissionOrder order,
                          const std::function<void(const CommissionLine&)>& visit)
{
    QVariantList params = periods_parameter(conn);
    if (filter.doctor_id) params << *filter.doctor_id << *filter.doctor_id;
    if (!filter.month.isEmpty()) params << filter.month;
    CommissionLine line;
    conn.each_row(commission_sql(filter, order), params, [&](const RowCursor& row) {
        line.doctor_id = row.integer(0);
        line.doctor_name = row.text(1);
        line.contact = row.text(2);
        line.commission_percent = row.real(3);
        line.month = row.text(4);
        line.patient_id = row.integer(5);
        line.patient_name = row.text(6);
        line.test_name = row.text(7);
        line.test_price = row.real(8);
        line.report_date = row.text(9);
        visit(line);
    });
}

void each_commission_month_sum(Db& conn, const std::function<void(const CommissionMonthSum&)>& visit)
{
    CommissionMonthSum sum;
    QVariantList params;
    const QString sql = month_sums_sql(months_until_today(conn), params);
    conn.each_row(sql, params, [&](const RowCursor& row) {
        sum.doctor_id = row.integer(0);
        sum.doctor_name = row.text(1);
        sum.contact = row.text(2);
        sum.commission_percent = row.real(3);
        sum.month = row.text(4);
        sum.month_patients = row.integer(5);
        sum.amount = row.real(6);
        sum.comm = row.real(7);
        sum.doctor_patients = row.integer(8);
        visit(sum);
    });
}
