/*
 * Each check returns a message or nothing and keeps no state; callers gather several with first_of
 * and turn the outcome into a DataError with refuse_on. Blank text counts as absent:
 * required_failure refuses it while the email and phone checks let it pass, so a field that must
 * be filled needs both kinds of check.
 */
#include "operations/common/entry_checks.h"

#include "core/errors.h"
#include "data/money.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QRegularExpression>
#include <QTime>

namespace {

bool is_blank(const QString& value) { return value.trimmed().isEmpty(); }

}  // namespace

ValidationMessage required_failure(const QVariant& value, const QString& field_name)
{
    // Truth is tested for a bool alone, so false is missing while the number 0 becomes the text
    // "0" and passes. A value with no text form converts to an empty text and counts as missing.
    const bool missing = !value.isValid() || value.isNull() || (value.typeId() == QMetaType::Bool && !value.toBool())
                         || is_blank(value.toString());
    if (missing) return field_name + QStringLiteral(" is required.");
    return std::nullopt;
}

ValidationMessage email_failure(const QString& value)
{
    // The pattern is compiled once, on first use. Anchoring makes the whole trimmed text match, so
    // an address followed by further words is refused.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}")));
    if (is_blank(value)) return std::nullopt;
    if (pattern.match(value.trimmed()).hasMatch()) return std::nullopt;
    return QStringLiteral("Invalid email format (e.g. name@example.com).");
}

ValidationMessage phone_failure(const QString& value, int min_digits, int max_digits)
{
    if (is_blank(value)) return std::nullopt;
    int digits = 0;
    // Walking code points instead of QChars also counts digits outside the basic plane. Signs and
    // blanks are skipped, but the digits of a dialling code count: "+91 98765 43210" has 12.
    for (char32_t code : value.toUcs4()) {
        if (QChar::digitValue(code) >= 0) ++digits;
    }
    if (digits < min_digits) return QStringLiteral("Phone number must have at least %1 digits.").arg(min_digits);
    if (digits > max_digits) return QStringLiteral("Phone number must have at most %1 digits.").arg(max_digits);
    return std::nullopt;
}

ValidationMessage changed_phone_failure(const QString& value, const std::optional<QString>& stored)
{
    // The comparison is exact, blanks included, so a number that differs from the stored one only
    // in spacing is checked again.
    if (stored && value == *stored) return std::nullopt;
    return phone_failure(value);
}

ValidationMessage changed_email_failure(const QString& value, const std::optional<QString>& stored)
{
    if (stored && value == *stored) return std::nullopt;
    return email_failure(value);
}

ValidationMessage negative_failure(double value, const QString& field_name)
{
    if (value < 0) return field_name + QStringLiteral(" cannot be negative.");
    return std::nullopt;
}

ValidationMessage percentage_failure(double value, const QString& field_name)
{
    if (value < 0 || value > 100) return field_name + QStringLiteral(" must be between 0 and 100.");
    return std::nullopt;
}

ValidationMessage age_range_failure(qlonglong age, int min_age, int max_age)
{
    if (age < min_age || age > max_age) return QStringLiteral("Age must be between %1 and %2.").arg(min_age).arg(max_age);
    return std::nullopt;
}

ValidationMessage stored_day_failure(const QString& date, const QString& label)
{
    // Groups 1 to 3 hold the day and 4 to 6 the time; the fraction and the zone are matched
    // without being captured. The pattern fixes the shape alone, and the ranges are left to QDate
    // and QTime.
    static const QRegularExpression stored_form(QRegularExpression::anchoredPattern(
        QStringLiteral("(\\d{4})-(\\d{2})-(\\d{2})"
                       "(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.\\d{1,9})?)?(?:Z|[+-]\\d{2}:?\\d{2})?)?")));
    if (const ValidationMessage missing = required_failure(date, label)) return missing;
    const QRegularExpressionMatch match = stored_form.match(date);
    // A group that matched nothing gives an empty text, which toInt turns into 0, so "14:30" is
    // checked as 14:30:00.
    const auto part = [&match](int index) { return match.captured(index).toInt(); };
    // "2023-02-30" fits the pattern but fails in QDate. The time is checked only when an hour was
    // captured.
    if (match.hasMatch() && QDate(part(1), part(2), part(3)).isValid()
        && (!match.hasCaptured(4) || QTime(part(4), part(5), part(6)).isValid()))
        return std::nullopt;
    return QStringLiteral("%1 %2 is not a day of the calendar.").arg(label, date);
}

ValidationMessage positive_amount_failure(double amount)
{
    // NaN compares false with everything, so the negated form refuses it where "amount <= 0" would
    // let it through.
    if (!(amount > 0)) return QStringLiteral("Amount must be greater than zero.");
    if (amount > kLargestAmount) return QStringLiteral("Amount cannot be more than 99,999,999.99.");
    return std::nullopt;
}

ValidationMessage first_of(const QList<ValidationMessage>& messages)
{
    for (const ValidationMessage& message : messages) {
        if (message) return message;
    }
    return std::nullopt;
}

void refuse_on(const ValidationMessage& message)
{
    if (message) throw DataError(*message);
}
