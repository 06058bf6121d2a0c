#include "operations/receipts/receipt_billing.h"

#include "data/repositories/advance_payments.h"
#include "data/repositories/receipts.h"
#include "data/transaction.h"

#include <exception>

namespace {

AdvanceDeduction read_deduction(Db& conn, const QList<qint64>& report_ids)
{
    AdvanceDeduction deduction;
    if (report_ids.isEmpty()) return deduction;
    deduction.total = get_total_advance_for_reports(conn, report_ids);
    for (const Record& advance : get_advance_payments_for_reports(conn, report_ids)) {
        deduction.advance_ids << advance.value(QStringLiteral("id")).toLongLong();
        if (deduction.total > 0) deduction.references << advance_reference(advance);
    }
    return deduction;
}

QList<qint64> billed_report_ids(const Records& items)
{
    QList<qint64> report_ids;
    for (const Record& item : items) {
        const QVariant report_id = item.value(QStringLiteral("report_id"));
        if (report_id.isValid() && !report_id.isNull()) report_ids << report_id.toLongLong();
    }
    return report_ids;
}

}  // namespace

AdvanceDeduction advance_deduction(Db& conn, const QList<qint64>& report_ids)
{
    try {
        return read_deduction(conn, report_ids);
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

ReceiptSave save_receipt(Db& conn, const ReceiptEntry& entry)
{
    Transaction save(conn);
    ReceiptSave saved;
    // A lookup that fails here fails the save: a receipt never bills past an advance unseen.
    saved.advance = read_deduction(conn, billed_report_ids(entry.items));
    double subtotal = 0;
    for (const Record& item : entry.items) subtotal += item.value(QStringLiteral("subtotal")).toDouble();
    saved.figures =
        bill_figures({subtotal, entry.flat_discount, entry.discount_percent, entry.tax_percent, saved.advance.total});
    if (!saved.figures.refusal.isEmpty()) {
        saved.refusal = saved.figures.refusal;
        return saved;
    }
    saved.paid = cents(paid_for_status(entry.payment_status, saved.figures.net, entry.typed_paid));
    if (saved.paid > saved.figures.net) {
        saved.refusal = QStringLiteral("Amount paid (%1) cannot be more than the total to pay (%2).")
                            .arg(QString::number(saved.paid, 'f', 2), QString::number(saved.figures.net, 'f', 2));
        return saved;
    }
    saved.due = amount_due(saved.figures.net, saved.paid);
    const bool unpaid = entry.payment_status == QLatin1String("Unpaid");
    const Record receipt = {
        {QStringLiteral("patient_id"), entry.patient_id},
        {QStringLiteral("patient_name_snapshot"), entry.patient_name},
        {QStringLiteral("total_amount"), saved.figures.subtotal},
        {QStringLiteral("discount"), saved.figures.discount},
        {QStringLiteral("tax"), saved.figures.tax},
        {QStringLiteral("grand_total"), saved.figures.net},
        {QStringLiteral("payment_status"), entry.payment_status},
        {QStringLiteral("amount_paid"), saved.paid},
        {QStringLiteral("payment_mode"), unpaid ? QString() : entry.payment_mode},
        {QStringLiteral("due_amount"), saved.due},
    };
    saved.receipt_id = create_receipt_pending(conn, receipt, entry.items);
    mark_advances_deducted_pending(conn, saved.advance.advance_ids, saved.receipt_id);
    save.complete();
    return saved;
}
