/*
 * Builds the texts for currency, patients and reports from rows already read, without a database
 * connection.
 */
#include "operations/advance_payments/advance_texts.h"

#include "core/isolated_text.h"
#include "core/rounding.h"
#include "core/test_abbreviations.h"

namespace {

// A half goes to the even neighbour: 450.5 shows as 450 and 451.5 as 452.
QString whole(double amount) { return QString::number(round_half_even(amount, 0), 'f', 0); }

}  // namespace

QString advance_currency(const Record& system_settings)
{
    const QString symbol = system_settings.value(QStringLiteral("currency_symbol")).toString();
    return symbol.isEmpty() ? QStringLiteral("\u20B9") : symbol;
}

QString advance_patient_text(const Patient& patient)
{
    // Trimming takes away the space a missing title or last name leaves at an end.
    const QString name =
        (patient.title + QLatin1Char(' ') + patient.first_name + QLatin1Char(' ') + patient.last_name).trimmed();
    return (isolated(name) + QStringLiteral(" \u2014 ") + isolated(patient.phone)).trimmed();
}

// A report of 450 with 200 paid reads "⚠️ 2025-01-31 — CBC (₹450) (Already Paid: ₹200)" in the
// long form, and starts with "⚠ " and ends with "(Paid: ₹200)" in the short one.
QString advance_report_text(const AdvanceReport& report, const QString& currency, PaidMark mark)
{
    const bool paid = report.has_advance;
    const QString& tests = report.test_names;
    QString text;
    if (paid) text = mark == PaidMark::Long ? QStringLiteral("\u26A0\uFE0F ") : QStringLiteral("\u26A0 ");
    text += report.report_date.left(10) + QStringLiteral(" \u2014 ")
            + (tests.isEmpty() ? QString() : abbreviate_test_list(tests)) + QStringLiteral(" (") + currency
            + whole(report.total_price) + QLatin1Char(')');
    if (paid) {
        text += (mark == PaidMark::Long ? QStringLiteral(" (Already Paid: ") : QStringLiteral(" (Paid: ")) + currency
                + whole(report.advance_amount) + QLatin1Char(')');
    }
    return text;
}
