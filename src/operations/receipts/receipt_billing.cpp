/*
 * Gathers the advances taken against a set of reports into one sum, the ids a save ties to its
 * receipt, and the texts that name them on a bill.
 */
#include "operations/receipts/receipt_billing.h"

#include "data/repositories/advance_payments.h"

AdvanceDeduction read_advance_deduction(Db& conn, const QList<qint64>& report_ids)
{
    AdvanceDeduction deduction;
    // Without reports nothing is queried, and the result is a total of 0 with empty lists.
    if (report_ids.isEmpty()) return deduction;
    deduction.total = get_total_advance_for_reports(conn, report_ids);
    for (const Record& row : get_advance_payments_for_reports(conn, report_ids)) {
        const AdvancePayment advance = advance_payment_from_record(row);
        deduction.advance_ids << advance.id;
        // The ids are kept even at a total of 0, so a save still ties those advances to its
        // receipt.
        if (deduction.total > 0) deduction.references << advance_reference(advance);
    }
    return deduction;
}

QString advance_number(const AdvancePayment& advance)
{
    // Four is a minimum width: id 7 gives "ADV-0007", id 12345 gives "ADV-12345".
    return QStringLiteral("ADV-%1").arg(advance.id, 4, 10, QLatin1Char('0'));
}

QString advance_reference(const AdvancePayment& advance)
{
    return QStringLiteral("%1 (%2, %3)")
        .arg(advance_number(advance), advance.payment_mode.isEmpty() ? QStringLiteral("N/A") : advance.payment_mode,
             advance.payment_date.left(10));
}
