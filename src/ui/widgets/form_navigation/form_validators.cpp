/*
 * Turns raw form input into a ValidationMessage, where nullopt means the input passes. The
 * required, email and phone checks hand the value straight to shared failure functions, while the
 * age and numeric checks let blank text pass, parse the rest and then test its range.
 */
#include "ui/widgets/form_navigation/form_validators.h"

#include "data/money.h"
#include "ui/widgets/form_navigation/number_text.h"

#include <cmath>

namespace {

bool _is_blank(const QString& value) { return value.trimmed().isEmpty(); }

}  // namespace

ValidationMessage FormValidators::validate_required(const QVariant& value, const QString& field_name)
{
    return required_failure(value, field_name);
}

ValidationMessage FormValidators::validate_email(const QString& value) { return email_failure(value); }

ValidationMessage FormValidators::validate_phone(const QString& value, int min_digits, int max_digits)
{
    return phone_failure(value, min_digits, max_digits);
}

ValidationMessage FormValidators::validate_age(const QString& value, int min_age, int max_age)
{
    if (_is_blank(value)) return std::nullopt;
    // A number too long for 64 bits comes back as the nearest limit, not as nullopt, so twenty
    // nines go on to the range check and do not get the "valid number" message.
    const std::optional<qlonglong> age = parse_int_text(value);
    if (!age) return QStringLiteral("Age must be a valid number.");
    return age_range_failure(*age, min_age, max_age);
}

ValidationMessage FormValidators::validate_numeric(const QString& value, const QString& field_name, bool allow_negative)
{
    if (_is_blank(value)) return std::nullopt;
    const std::optional<double> number = parse_float_text(value);
    // The parser accepts "nan", "inf" and overflowing text such as "1e999" as values, so
    // isfinite() has to refuse them here. NaN would pass each comparison below, as those are all
    // false for it.
    if (!number || !std::isfinite(*number)) return field_name + QStringLiteral(" must be a valid number.");
    if (!allow_negative && *number < 0) return field_name + QStringLiteral(" cannot be negative.");
    if (*number > kLargestAmount) return field_name + QStringLiteral(" cannot be more than 99,999,999.99.");
    if (*number < -kLargestAmount) return field_name + QStringLiteral(" cannot be less than -99,999,999.99.");
    return std::nullopt;
}

ValidationMessage FormValidators::run_validations(const QList<ValidationMessage>& validations)
{
    return first_of(validations);
}
