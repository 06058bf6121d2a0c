#include "operations/advance_payments/advance_entry.h"

#include "core/errors.h"
#include "data/money.h"
#include "data/repositories/advance_payments.h"
#include "data/repositories/receipts.h"
#include "data/repositories/system_settings.h"
#include "data/transaction.h"
#include "data/truthiness.h"
#include "operations/advance_payments/advance_texts.h"
#include "operations/receipts/bill_figures.h"

#include <cmath>

namespace {

const QString kValidation = QStringLiteral("Validation");
const QString kDuplicate = QStringLiteral("Duplicate");
const QString kAlreadyPaid = QStringLiteral("This report already has an advance payment.");

// What the new-receipt form bills for the report: each of its tests at today's price, in cents.
double report_price(Db& conn, qint64 patient_id, qint64 report_id)
{
    double price = 0;
    for (const Record& test : get_report_tests_for_billing(conn, patient_id)) {
        if (test.value(QStringLiteral("report_id")).toLongLong() == report_id) {
            price += cents(test.value(QStringLiteral("price")).toDouble());
        }
    }
    return cents(price);
}

bool is_chosen(const QVariant& data) { return data.isValid() && !data.isNull(); }

// Python's float() of the text, nothing for text that is no number or no finite one.
std::optional<double> read_amount(const QString& text)
{
    if (text.isEmpty()) return 0.0;
    bool ok = false;
    const double amount = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(amount)) return std::nullopt;
    return amount;
}

}  // namespace

std::optional<AdvanceRefusal> check_advance_entry(const QVariant& patient, const QVariant& report,
                                                  const QString& amount_text)
{
    if (!is_chosen(patient)) return AdvanceRefusal{kValidation, QStringLiteral("Please select a patient.")};
    if (!is_chosen(report)) return AdvanceRefusal{kValidation, QStringLiteral("Please select a report.")};
    if (is_truthy(report.toMap().value(QStringLiteral("has_advance")))) {
        return AdvanceRefusal{kDuplicate,
                              kAlreadyPaid + QStringLiteral("\nEach report can only have ONE advance payment.")};
    }
    const std::optional<double> amount = read_amount(amount_text);
    if (!amount) return AdvanceRefusal{kValidation, QStringLiteral("Please enter a valid amount.")};
    if (*amount <= 0) return AdvanceRefusal{kValidation, QStringLiteral("Amount must be greater than zero.")};
    if (*amount > kLargestAmount) {
        return AdvanceRefusal{kValidation, QStringLiteral("Amount cannot be more than 99,999,999.99.")};
    }
    return std::nullopt;
}

double advance_amount(const QString& amount_text) { return read_amount(amount_text).value_or(0.0); }

bool report_takes_advance(Db& conn, qint64 report_id) { return !get_receipt_number_for_report(conn, report_id); }

AdvanceSave record_advance_payment(Db& conn, const AdvanceEntry& entry)
{
    Transaction save(conn);
    if (get_advance_for_report(conn, entry.report_id)) return AdvanceSave::Duplicate;
    if (!report_takes_advance(conn, entry.report_id)) {
        throw DataError(QStringLiteral("This report is already billed."));
    }
    const double price = report_price(conn, entry.patient_id, entry.report_id);
    if (entry.amount > price) {
        throw DataError(QStringLiteral("The advance cannot be more than the report's price of %1.")
                            .arg(advance_currency(get_system_settings(conn)) + QString::number(price, 'f', 2)));
    }
    create_advance_payment_pending(conn, entry.patient_id, entry.report_id, entry.amount, entry.payment_mode,
                                   entry.payment_date, entry.notes);
    save.complete();
    return AdvanceSave::Recorded;
}

AdvanceRefusal duplicate_at_save() { return {kDuplicate, kAlreadyPaid}; }

bool delete_advance(Db& conn, qint64 payment_id)
{
    Transaction deletion(conn);
    const std::optional<Record> advance = get_advance_payment(conn, payment_id);
    if (!advance) return false;
    // The receipt's own tie holds after its report is deleted; the report's bill covers the rest.
    std::optional<QString> receipt = get_deducting_receipt_number(conn, payment_id);
    const QVariant report_id = advance->value(QStringLiteral("report_id"));
    if (!receipt && report_id.isValid() && !report_id.isNull()) {
        receipt = get_receipt_number_for_report(conn, report_id.toLongLong());
    }
    if (receipt) {
        throw DataError(QStringLiteral("This advance is deducted on %1; delete that receipt first.").arg(*receipt));
    }
    delete_advance_payment_pending(conn, payment_id);
    deletion.complete();
    return true;
}
