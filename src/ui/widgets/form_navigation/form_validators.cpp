#include "ui/widgets/form_navigation/form_validators.h"

#include "data/money.h"
#include "ui/widgets/form_navigation/number_text.h"

#include <QMetaType>
#include <QRegularExpression>

#include <cmath>

namespace {

bool _is_blank(const QString& value) { return value.trimmed().isEmpty(); }

}  // namespace

ValidationMessage FormValidators::validate_required(const QVariant& value, const QString& field_name)
{
    const bool missing = !value.isValid() || value.isNull() || (value.typeId() == QMetaType::Bool && !value.toBool())
                         || _is_blank(value.toString());
    if (missing) return field_name + QStringLiteral(" is required.");
    return std::nullopt;
}

ValidationMessage FormValidators::validate_email(const QString& value)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}")));
    if (_is_blank(value)) return std::nullopt;
    if (pattern.match(value.trimmed()).hasMatch()) return std::nullopt;
    return QStringLiteral("Invalid email format (e.g. name@example.com).");
}

ValidationMessage FormValidators::validate_phone(const QString& value, int min_digits, int max_digits)
{
    if (_is_blank(value)) return std::nullopt;
    int digits = 0;
    for (char32_t code : value.toUcs4()) {
        if (QChar::digitValue(code) >= 0) ++digits;
    }
    if (digits < min_digits) return QStringLiteral("Phone number must have at least %1 digits.").arg(min_digits);
    if (digits > max_digits) return QStringLiteral("Phone number must have at most %1 digits.").arg(max_digits);
    return std::nullopt;
}

ValidationMessage FormValidators::validate_age(const QString& value, int min_age, int max_age)
{
    if (_is_blank(value)) return std::nullopt;
    const std::optional<qlonglong> age = parse_int_text(value);
    if (!age) return QStringLiteral("Age must be a valid number.");
    if (*age < min_age || *age > max_age) {
        return QStringLiteral("Age must be between %1 and %2.").arg(min_age).arg(max_age);
    }
    return std::nullopt;
}

ValidationMessage FormValidators::validate_numeric(const QString& value, const QString& field_name, bool allow_negative)
{
    if (_is_blank(value)) return std::nullopt;
    const std::optional<double> number = parse_float_text(value);
    if (!number || !std::isfinite(*number)) return field_name + QStringLiteral(" must be a valid number.");
    if (!allow_negative && *number < 0) return field_name + QStringLiteral(" cannot be negative.");
    if (*number > kLargestAmount) return field_name + QStringLiteral(" cannot be more than 99,999,999.99.");
    if (*number < -kLargestAmount) return field_name + QStringLiteral(" cannot be less than -99,999,999.99.");
    return std::nullopt;
}

ValidationMessage FormValidators::run_validations(const QList<ValidationMessage>& validations)
{
    for (const ValidationMessage& message : validations) {
        if (message) return message;
    }
    return std::nullopt;
}
