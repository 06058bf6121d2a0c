/*
 * Checks record fields for presence, text for a rough e-mail shape, and values for being a number
 * of zero or more. The type held in a QVariant decides how it is read, and text is trimmed before
 * it is judged blank or numeric.
 */
#include "unwired/auth/validation.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// Only text and byte arrays can be blank; an empty list, for example, is not.
bool is_blank_text(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString().trimmed().isEmpty();
    case QMetaType::QByteArray: return value.toByteArray().trimmed().isEmpty();
    default: return false;
    }
}

std::optional<double> number_from_text(const QString& text)
{
    // Needs a digit on at least one side of the point: "5.", ".5" and "-1e3" match, "." and "1e"
    // do not.
    static const QRegularExpression decimal(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    static const QRegularExpression word(QStringLiteral(R"(^([+-]?)(inf|infinity|nan)$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = text.trimmed();
    if (decimal.match(trimmed).hasMatch()) return trimmed.toDouble();
    const QRegularExpressionMatch named = word.match(trimmed);
    if (!named.hasMatch()) return std::nullopt;
    if (named.captured(2).compare(QLatin1String("nan"), Qt::CaseInsensitive) == 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const double infinity = std::numeric_limits<double>::infinity();
    // "-inf" becomes negative infinity, which validate_positive_number turns down; "inf" and
    // "+inf" pass.
    return named.captured(1) == QLatin1String("-") ? -infinity : infinity;
}

std::optional<double> to_number(const QVariant& value)
{
    // Types outside this list, an invalid value included, give no number. A bool reads as 1 or 0,
    // so true and false both count as zero or more.
    switch (value.typeId()) {
    case QMetaType::QString: return number_from_text(value.toString());
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return value.toDouble();
    default: return std::nullopt;
    }
}

}  // namespace

QStringList validate_required(const Record& data, const QStringList& required_fields)
{
    QStringList missing;
    for (const QString& field : required_fields) {
        const QVariant value = data.value(field);
        if (!value.isValid() || value.isNull() || is_blank_text(value)) missing.append(field);
    }
    return missing;
}

bool validate_email(const QString& email)
{
    if (email.isEmpty()) return true;
    return email.contains(QLatin1Char('@')) && email.contains(QLatin1Char('.'));
}

bool validate_positive_number(const QVariant& value)
{
    const std::optional<double> number = to_number(value);
    return number && *number >= 0.0;  // NaN compares false
}
