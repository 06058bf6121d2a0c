/*
 * Builds one SELECT that joins doctors to the priced tests of their reports, and hands its rows to
 * a callback one at a time. commission_months supplies the periods, which go in as a single
 * parameter and turn a creation stamp into a month. The optional filters add placeholders to the
 * SQL text in commission_sql and values to the list in each_commission_line, so the two functions
 * must change together.
 */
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
    // DISTINCT makes one link of a report with three samples of the same doctor, so its tests are
    // priced once; without it they would count three times. In SQLite, CROSS JOIN also keeps the
    // tables in the written order.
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
    // The constant 1 is a true condition, so the month test can be appended with AND either way.
    // That test also drops doctors without lines, whose p.key is null.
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

QVariantList periods_parameter(Db& conn) { return {periods_json(commission_months(conn))}; }

}  // namespace

QList<LocalPeriod> commission_months(Db& conn)
{
    return local_periods(conn, kEarliestDay, stats_now().toLocalTime().date(), PeriodLength::Month);
}

void each_commission_line(Db& conn, const CommissionFilter& filter, CommissionOrder order,
                          const std::function<void(const CommissionLine&)>& visit)
{
    QVariantList params = periods_parameter(conn);
    // Bound twice: first for the links CTE, then for d.id in the outer WHERE. Doctor 7 with a
    // month gives periods, 7, 7, month.
    if (filter.doctor_id) params << *filter.doctor_id << *filter.doctor_id;
    if (!filter.month.isEmpty()) params << filter.month;
    // One object is refilled for each row, so a visitor must copy what it keeps.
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
