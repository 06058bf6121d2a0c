/*
 * Reads numbers in two stages: the text is trimmed and its digits are rewritten as ASCII, then a
 * regular expression decides whether it is a number at all. Conversion runs only on text that
 * matched, so a conversion that fails there still yields a value and not nullopt.
 */
#include "ui/widgets/form_navigation/number_text.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// The trimmed text with every decimal digit of any script written as its ASCII digit.
QString _ascii_digits(const QString& text)
{
    QString out;
    // Works on whole code points, because some scripts have their digits outside the 16-bit range,
    // where a single QChar would be half a surrogate pair.
    for (char32_t code : text.trimmed().toUcs4()) {
        if (QChar::category(code) == QChar::Number_DecimalDigit) {
            out += QChar(u'0' + QChar::digitValue(code));
        } else {
            out += QString::fromUcs4(&code, 1);
        }
    }
    return out;
}

}  // namespace

std::optional<qlonglong> parse_int_text(const QString& text)
{
    // An underscore must stand between digits: "1_000" matches, while "_1", "1_" and "1__0" do
    // not.
    static const QRegularExpression shape(QStringLiteral("\\A([+-]?)([0-9]+(?:_[0-9]+)*)\\z"));
    const QRegularExpressionMatch match = shape.match(_ascii_digits(text));
    if (!match.hasMatch()) return std::nullopt;
    const bool negative = match.captured(1) == QLatin1String("-");
    const QString digits = match.captured(2).remove(u'_');
    bool ok = false;
    const qulonglong magnitude = digits.toULongLong(&ok);
    const qulonglong limit = static_cast<qulonglong>(std::numeric_limits<qlonglong>::max());
    // The magnitude is parsed without its sign, so the lowest value also comes through here:
    // "-9223372036854775808" exceeds the limit by one and returns min(), which is exactly right.
    // Negating it after a cast would not be possible in range.
    if (!ok || magnitude > limit) {
        return negative ? std::numeric_limits<qlonglong>::min() : std::numeric_limits<qlonglong>::max();
    }
    return negative ? -static_cast<qlonglong>(magnitude) : static_cast<qlonglong>(magnitude);
}

std::optional<double> parse_float_text(const QString& text)
{
    static const QRegularExpression special(QStringLiteral("\\A([+-]?)(inf|infinity|nan)\\z"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression shape(
        QStringLiteral("\\A([+-]?)((?:[0-9]+(?:_[0-9]+)*)(?:\\.(?:[0-9]+(?:_[0-9]+)*)?)?|\\.[0-9]+(?:_[0-9]+)*)"
                       "(?:[eE][+-]?[0-9]+(?:_[0-9]+)*)?\\z"));
    const QString ascii = _ascii_digits(text);
    const QRegularExpressionMatch named = special.match(ascii);
    if (named.hasMatch()) {
        const bool negative = named.captured(1) == QLatin1String("-");
        // NaN is returned as a value, not as nullopt, so a caller that needs a usable number has
        // to test for it.
        const double value = named.captured(2).compare(QLatin1String("nan"), Qt::CaseInsensitive) == 0
                                 ? std::numeric_limits<double>::quiet_NaN()
                                 : std::numeric_limits<double>::infinity();
        return negative ? -value : value;
    }
    const QRegularExpressionMatch match = shape.match(ascii);
    if (!match.hasMatch()) return std::nullopt;
    bool ok = false;
    const QString plain = QString(ascii).remove(u'_');
    const double value = plain.toDouble(&ok);
    if (ok) return value;
    // The shape is a number, so a refused conversion is an overflow or an underflow.
    const bool negative = match.captured(1) == QLatin1String("-");
    const bool tiny = plain.contains(QLatin1String("e-"), Qt::CaseInsensitive);
    const double magnitude = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    return negative ? -magnitude : magnitude;
}
