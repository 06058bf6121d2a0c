/*
 * Takes, lists and removes advances under one rule: once a receipt bills a report, its advance can
 * be neither taken nor removed. record and remove open a Transaction before they read, so what
 * they check still holds when they write, and leaving before complete() keeps nothing. The list of
 * reports and the save share report_takes_advance, so a report billed after it was offered is
 * still refused.
 */
#include "operations/advance_payments/advance_payments_service.h"

#include "core/errors.h"
#include "data/repositories/advance_payments.h"
#include "data/repositories/patients.h"
#include "data/repositories/receipts.h"
#include "data/repositories/system_settings.h"
#include "data/transaction.h"
#include "operations/advance_payments/advance_list_load.h"
#include "operations/advance_payments/advance_texts.h"
#include "operations/patients/patient_columns.h"
#include "operations/receipts/bill_figures.h"

namespace {

// What the new-receipt form bills for the report: each of its tests at today's price, in cents.
double report_price(Db& conn, qint64 patient_id, qint64 report_id)
{
    double price = 0;
    for (const Record& test : get_report_tests_for_billing(conn, patient_id)) {
        if (test.value(QStringLiteral("report_id")).toLongLong() == report_id) {
            price += cents(test.value(QStringLiteral("price")).toDouble());
        }
    }
    // The sum is rounded again because adding doubles drifts: 0.1 + 0.7 gives 0.7999999999999999,
    // and an advance of 0.8 would count as above the price. When no test matches the report the
    // price is 0, which leaves no room for an advance.
    return cents(price);
}

}  // namespace

ValidationMessage AdvancesService::entry_failure(const AdvanceEntry& entry)
{
    return first_of({
        positive_amount_failure(entry.amount),
        stored_day_failure(entry.payment_date, QStringLiteral("Payment date")),
    });
}

AdvanceSave AdvancesService::record(const AdvanceEntry& entry)
{
    refuse_on(entry_failure(entry));
    Transaction save(db());
    // Comes before the billed check, so a report with both an advance and a receipt gives
    // Duplicate, not an error.
    if (get_advance_for_report(db(), entry.report_id)) return AdvanceSave::Duplicate;
    if (!report_takes_advance(entry.report_id)) throw DataError(QStringLiteral("This report is already billed."));
    const double price = report_price(db(), entry.patient_id, entry.report_id);
    // The full price is allowed: at a price of 450.00 an advance of 450 passes and 450.01 is
    // refused.
    if (entry.amount > price) {
        throw DataError(QStringLiteral("The advance cannot be more than the report's price of %1.")
                            .arg(currency() + QString::number(price, 'f', 2)));
    }
    create_advance_payment(save, entry.patient_id, entry.report_id, entry.amount, entry.payment_mode,
                           entry.payment_date, entry.notes);
    save.complete();
    return AdvanceSave::Recorded;
}

std::function<QVariant()> AdvancesService::list_read(std::optional<int> newest) const
{
    // The lambda captures only `newest` and reads on the connection it is handed, not on the
    // service's own.
    return read_off_thread([newest](Db& conn) { return QVariant::fromValue(load_advance_list(conn, newest)); });
}

bool AdvancesService::remove(qint64 payment_id)
{
    Transaction deletion(db());
    const std::optional<Record> stored = get_advance_payment(db(), payment_id);
    if (!stored) return false;
    const AdvancePayment advance = advance_payment_from_record(*stored);
    // The receipt's own tie holds after its report is deleted; the report's bill covers the rest.
    std::optional<QString> receipt = get_deducting_receipt_number(db(), payment_id);
    // An advance whose report was deleted has no report id, which leaves only the first lookup.
    if (!receipt && advance.report_id) receipt = get_receipt_number_for_report(db(), *advance.report_id);
    if (receipt) {
        throw DataError(QStringLiteral("This advance is deducted on %1; delete that receipt first.").arg(*receipt));
    }
    delete_advance_payment(deletion, payment_id);
    deletion.complete();
    return true;
}

bool AdvancesService::report_takes_advance(qint64 report_id) { return !get_receipt_number_for_report(db(), report_id); }

QList<AdvanceReport> AdvancesService::reports_for_advance(qint64 patient_id)
{
    QList<AdvanceReport> reports;
    for (const Record& row : get_reports_for_advance(db(), patient_id)) {
        const AdvanceReport report = advance_report_from_record(row);
        // Reports that already have an advance stay in the list, marked by has_advance; only
        // billed ones drop out.
        if (report_takes_advance(report.report_id)) reports << report;
    }
    return reports;
}

QList<Patient> AdvancesService::patients(const QString& search, int limit)
{
    QList<Patient> patients;
    for (const Record& row : list_patients(db(), search, limit)) patients << patient_from_record(row);
    return patients;
}

QString AdvancesService::currency() { return advance_currency(get_system_settings(db())); }
