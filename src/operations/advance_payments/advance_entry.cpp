/*
 * Turns an advance form's input into a refusal to show or an amount to store. check_advance_entry
 * stops at the first failure, and advance_amount reads the text through the same parser, so both
 * see one number. The duplicate check knows the report only as it was listed, so duplicate_at_save
 * words the refusal for an advance found at the save.
 */
#include "operations/advance_payments/advance_entry.h"

#include "operations/advance_payments/advance_payment.h"
#include "operations/common/entry_checks.h"

#include <cmath>

namespace {

const QString kValidation = QStringLiteral("Validation");
const QString kDuplicate = QStringLiteral("Duplicate");
const QString kAlreadyPaid = QStringLiteral("This report already has an advance payment.");

bool is_chosen(const QVariant& data) { return data.isValid() && !data.isNull(); }

// Python's float() of the text, nothing for text that is no number or no finite one.
std::optional<double> read_amount(const QString& text)
{
    // Only truly empty text counts as 0; a lone space is trimmed to nothing, fails to parse and
    // gives nullopt.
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
    if (report.value<AdvanceReport>().has_advance) {
        return AdvanceRefusal{kDuplicate,
                              kAlreadyPaid + QStringLiteral("\nEach report can only have ONE advance payment.")};
    }
    const std::optional<double> amount = read_amount(amount_text);
    if (!amount) return AdvanceRefusal{kValidation, QStringLiteral("Please enter a valid amount.")};
    if (const ValidationMessage refused = positive_amount_failure(*amount))
        return AdvanceRefusal{kValidation, *refused};
    return std::nullopt;
}

// Text that does not read as a number gives 0 here, so the check has to come first.
double advance_amount(const QString& amount_text) { return read_amount(amount_text).value_or(0.0); }

AdvanceRefusal duplicate_at_save() { return {kDuplicate, kAlreadyPaid}; }
