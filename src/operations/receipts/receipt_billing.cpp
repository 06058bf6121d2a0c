#include "operations/receipts/receipt_billing.h"

#include "data/repositories/advance_payments.h"
#include "data/repositories/receipts.h"
#include "data/transaction.h"

#include <exception>

AdvanceDeduction advance_deduction(Db& conn, const QList<qint64>& report_ids)
{
    if (report_ids.isEmpty()) return {};
    try {
        AdvanceDeduction deduction;
        deduction.total = get_total_advance_for_reports(conn, report_ids);
        if (deduction.total > 0) {
            for (const Record& advance : get_advance_payments_for_reports(conn, report_ids)) {
                deduction.references << advance_reference(advance);
            }
        }
        return deduction;
    } catch (const std::exception&) {
        return {};
    }
}

QString advance_number(const Record& advance)
{
    return QStringLiteral("ADV-%1").arg(advance.value(QStringLiteral("id")).toLongLong(), 4, 10, QLatin1Char('0'));
}

QString advance_reference(const Record& advance)
{
    const QString mode = advance.value(QStringLiteral("payment_mode")).toString();
    return QStringLiteral("%1 (%2, %3)")
        .arg(advance_number(advance), mode.isEmpty() ? QStringLiteral("N/A") : mode,
             advance.value(QStringLiteral("payment_date")).toString().left(10));
}

qint64 save_receipt(Db& conn, const Record& receipt, const Records& items)
{
    Transaction save(conn);
    const qint64 receipt_id = create_receipt_pending(conn, receipt, items);
    save.complete();
    return receipt_id;
}
