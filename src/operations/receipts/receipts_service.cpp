/*
 * Does the billing work behind the screens: reads rows and converts them to typed values, and
 * checks, stores and deletes receipts. A save checks the entry, opens a transaction, reads the
 * advances, works out the figures, stores the receipt with its lines and ties the advances to it.
 * ReceiptSave carries the state between these steps, so the advance must be in it before the
 * figures are worked out. The form's preview uses the same advance lookup, but takes a failure as
 * no advance where the save fails.
 */
#include "operations/receipts/receipts_service.h"

#include "data/record_ids.h"
#include "data/repositories/advance_payments.h"
#include "data/repositories/billable_patients.h"
#include "data/repositories/receipts.h"
#include "data/repositories/system_settings.h"
#include "data/transaction.h"
#include "operations/receipts/receipt_currency.h"
#include "operations/receipts/receipt_invoice.h"
#include "operations/receipts/receipt_list_load.h"
#include "operations/settings/download_folder.h"

#include <exception>

namespace {

// Lines without a report are skipped, and a report billed by several lines appears once for each
// of them.
QList<qint64> billed_report_ids(const QList<ReceiptItem>& items)
{
    QList<qint64> report_ids;
    for (const ReceiptItem& item : items) {
        if (item.report_id) report_ids << *item.report_id;
    }
    return report_ids;
}

// The figures of the entry against the advance read; a refusal leaves the rest at 0.
void work_out(const ReceiptEntry& entry, ReceiptSave& saved)
{
    double subtotal = 0;
    for (const ReceiptItem& item : entry.items) subtotal += item.subtotal;
    // The advance total goes in with the discounts and tax, so net is already what remains to be
    // billed after it.
    saved.figures =
        bill_figures({subtotal, entry.flat_discount, entry.discount_percent, entry.tax_percent, saved.advance.total});
    if (!saved.figures.refusal.isEmpty()) {
        saved.refusal = saved.figures.refusal;
        return;
    }
    // Rounded before the overpayment check, so the amount checked is exactly the amount stored.
    // With 500 typed, a "Paid" or "Unpaid" status ignores the 500; other statuses use it.
    saved.paid = cents(paid_for_status(entry.payment_status, saved.figures.net, entry.typed_paid));
    saved.refusal = overpayment_refusal(saved.paid, saved.figures.net);
    if (!saved.refusal.isEmpty()) return;
    saved.due = amount_due(saved.figures.net, saved.paid);
}

Record stored_record(const ReceiptEntry& entry, const ReceiptSave& saved)
{
    // An unpaid receipt is stored without a payment mode, even when the entry holds one.
    const bool unpaid = entry.payment_status == QLatin1String("Unpaid");
    return {
        {QStringLiteral("patient_id"), id_or_null(entry.patient_id)},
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
}

// Converts rows in their order; Value is deduced from the function passed in, so callers name only
// the converter.
template <typename Value>
QList<Value> converted(const Records& rows, Value (*from_record)(const Record&))
{
    QList<Value> values;
    values.reserve(rows.size());
    for (const Record& row : rows) values << from_record(row);
    return values;
}

}  // namespace

QList<Receipt> ReceiptsService::receipts(const QString& search)
{
    return converted(get_all_receipts(db(), search), &receipt_from_record);
}

std::function<QVariant()> ReceiptsService::list_read(const QString& search) const
{
    // The search is captured by value because the read can run after the caller has returned. It
    // uses the connection it is handed, not this service's own.
    return read_off_thread([search](Db& conn) { return QVariant::fromValue(load_receipt_list(conn, search)); });
}

std::optional<Receipt> ReceiptsService::receipt(qint64 receipt_id)
{
    const std::optional<Record> row = get_receipt_with_items(db(), receipt_id);
    if (!row) return std::nullopt;
    return receipt_from_record(*row);
}

ValidationMessage ReceiptsService::party_failure(const std::optional<qint64>& patient_id, qsizetype line_count)
{
    if (!patient_id) return QStringLiteral("Please select a patient first.");
    if (line_count == 0) return QStringLiteral("Please select at least one report.");
    return std::nullopt;
}

ValidationMessage ReceiptsService::entry_failure(const ReceiptEntry& entry)
{
    if (const ValidationMessage refused = party_failure(entry.patient_id, entry.items.size())) return refused;
    if (!PAYMENT_STATUSES.contains(entry.payment_status)) {
        return QStringLiteral("Payment status \"%1\" is not one of %2.")
            .arg(entry.payment_status, PAYMENT_STATUSES.join(QStringLiteral(", ")));
    }
    for (const ReceiptItem& item : entry.items) {
        if (item.quantity < 1) return QStringLiteral("The quantity of %1 must be at least 1.").arg(item.test_name);
        // Compared in cents because binary fractions are inexact: 3 times 0.1 is slightly more
        // than 0.3 as a double, yet both are 30 cents.
        if (cents(item.subtotal) != cents(static_cast<double>(item.quantity) * item.unit_price)) {
            return QStringLiteral("The subtotal of %1 must be its quantity times its price.").arg(item.test_name);
        }
    }
    return std::nullopt;
}

ReceiptSave ReceiptsService::save(const ReceiptEntry& entry)
{
    ReceiptSave saved;
    // Checked before the transaction opens, as these checks need nothing from the database.
    if (const ValidationMessage refused = entry_failure(entry)) {
        saved.refusal = *refused;
        return saved;
    }
    // Opened before the advances are read, so that the read, the figures and the writes belong to
    // one transaction.
    Transaction save(db());
    // A lookup that fails here fails the save: a receipt never bills past an advance unseen.
    saved.advance = read_advance_deduction(db(), billed_report_ids(entry.items));
    work_out(entry, saved);
    // Leaving without complete() stores nothing; the result still carries the advance that was
    // read, along with the refusal.
    if (!saved.refusal.isEmpty()) return saved;
    Records items;
    for (const ReceiptItem& item : entry.items) items << receipt_item_to_record(item);
    // Has to come before the advances are marked, since marking them needs the new receipt's id.
    saved.receipt_id = create_receipt(save, stored_record(entry, saved), items);
    mark_advances_deducted(save, saved.advance.advance_ids, saved.receipt_id);
    // Reached only when the receipt, its lines and the advance marks are all written; an exception
    // earlier skips it and leaves none of them.
    save.complete();
    return saved;
}

bool ReceiptsService::remove(qint64 receipt_id)
{
    Transaction deletion(db());
    const bool found = delete_receipt(deletion, receipt_id);
    // Also completed when no receipt was found; the caller learns that from the return value.
    deletion.complete();
    return found;
}

AdvanceDeduction ReceiptsService::advance_deduction(const QList<qint64>& report_ids)
{
    // Only the preview swallows the error. save() calls read_advance_deduction directly, so the
    // same failure stops it there.
    try {
        return read_advance_deduction(db(), report_ids);
    } catch (const std::exception&) {
        return {};
    }
}

QList<BillablePatient> ReceiptsService::billable_patients(const QString& search, int limit)
{
    // The rows keep the order the query gave them, as converted() does not sort.
    return converted(get_patients_from_reports(db(), search, limit), &billable_patient_from_record);
}

QList<BillableReport> ReceiptsService::billable_reports(qint64 patient_id)
{
    return converted(get_reports_for_patient(db(), patient_id), &billable_report_from_record);
}

QList<BillableTest> ReceiptsService::billable_tests(qint64 patient_id)
{
    return converted(get_report_tests_for_billing(db(), patient_id), &billable_test_from_record);
}

QList<qint64> ReceiptsService::receipted_report_ids(qint64 patient_id)
{
    return get_receipted_report_ids(db(), patient_id);
}

QString ReceiptsService::currency() { return receipt_currency(get_system_settings(db())); }

// Together with the receipt, this map is all write_receipt_pdf needs, so the PDF can be written
// without a connection.
QVariantMap ReceiptsService::invoice_settings() { return receipt_invoice_settings(db()); }

ReceiptWhatsApp ReceiptsService::whatsapp(const Receipt& receipt) { return receipt_whatsapp(db(), receipt); }

QString ReceiptsService::download_folder() { return report_download_folder(db()); }
