/*
 * Builds a settlement statement in one pass over a doctor's commission lines, then adds the month
 * sums into the totals. The grouping relies on the lines of a month arriving together. Sums stay
 * unrounded, and rounding is left to the code that prints them.
 */
#include "operations/doctor_commissions/commission_statement.h"

#include "data/repositories/commission_lines.h"

std::optional<CommissionStatement> read_commission_statement(Db& conn, qint64 doctor_id, const QString& month)
{
    CommissionStatement statement;
    bool any = false;
    each_commission_line(conn, {doctor_id, month}, CommissionOrder::ByCreation, [&](const CommissionLine& line) {
        // The tree leaves these out too: a doctor without reports, a report whose patient is gone.
        if (line.month.isEmpty() || line.patient_id == 0) return;
        // The first line that counts supplies the name and the rate, and that rate then applies to
        // every line.
        if (!any) {
            statement.doctor_name = line.doctor_name;
            statement.rate = line.commission_percent;
            any = true;
        }
        // Only the last group is compared, so a month coming back after another would open a
        // second group with the same key.
        if (statement.months.isEmpty() || statement.months.last().key != line.month)
            statement.months.append(StatementMonth{line.month, {}, 0.0, 0.0});
        StatementMonth& group = statement.months.last();
        // A price of 500 at a rate of 12.5 gives 500 x 0.125 = 62.5.
        const double comm = line.test_price * (statement.rate / 100.0);
        group.lines.append(StatementLine{line.patient_name, line.test_name, line.report_date, line.test_price, comm});
        group.price_sum += line.test_price;
        group.comm_sum += comm;
    });
    if (!any) return std::nullopt;
    for (const StatementMonth& group : statement.months) {
        statement.total_price += group.price_sum;
        statement.total_comm += group.comm_sum;
    }
    return statement;
}
