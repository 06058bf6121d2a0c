#include "data/reference_range.h"

#include "core/number_text.h"

#include <QRegularExpression>

#include <stdexcept>

namespace {

const QChar kGreaterEqual(0x2265);
const QChar kLessEqual(0x2264);
const QChar kEnDash(0x2013);

// Empty for the values a form leaves unset (null, false, zero, empty text or container).
QString json_value_text(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::string: return QString::fromStdString(value.get<std::string>());
    case Json::value_t::boolean: return value.get<bool>() ? QStringLiteral("true") : QString();
    case Json::value_t::number_integer:
        return value.get<qint64>() == 0 ? QString() : QString::number(value.get<qint64>());
    case Json::value_t::number_unsigned:
        return value.get<quint64>() == 0 ? QString() : QString::number(value.get<quint64>());
    case Json::value_t::number_float: return value.get<double>() == 0.0 ? QString() : float_repr(value.get<double>());
    case Json::value_t::array:
    case Json::value_t::object: return value.empty() ? QString() : json_dumps(value, false);
    default: return {};
    }
}

QString element_text(const Json& element, const char* key)
{
    const auto it = element.find(key);
    return it == element.end() ? QString() : json_value_text(*it).trimmed();
}

// "low - high"; a lone bound for which `takes_sign` holds after "≥" or "≤", any other as it stands.
std::optional<QString> joined_bounds(const QString& low, const QString& high, bool (*takes_sign)(const QString&))
{
    if (!low.isEmpty() && !high.isEmpty()) {
        if (carries_operator(low) || carries_operator(high)) return low;
        return low + QStringLiteral(" - ") + high;
    }
    // "≥" and "≤" belong to numeric bounds; a qualitative reference is printed as it stands.
    if (!low.isEmpty()) return takes_sign(low) ? QString(kGreaterEqual) + QLatin1Char(' ') + low : low;
    if (!high.isEmpty()) return takes_sign(high) ? QString(kLessEqual) + QLatin1Char(' ') + high : high;
    return std::nullopt;
}

// The configuration's range for one parameter: the first element, in document order, of a list
// whose name matches (and whose group matches when the row has one). Nothing when none matches.
// Throws on a document of the wrong shape, which the caller treats as "no range".
std::optional<QString> configured_range(const QString& config_text, const QString& parameter_name, const QString& group)
{
    const Json document = json_loads(config_text);
    if (!document.is_object()) throw std::runtime_error("configuration is not a map");
    const std::string name = parameter_name.toStdString();
    const std::string group_key = group.toStdString();
    for (auto entry = document.begin(); entry != document.end(); ++entry) {
        if (!entry.value().is_array()) continue;
        for (const Json& element : entry.value()) {
            if (!element.is_object()) throw std::runtime_error("configuration element is not a map");
            const auto found = element.find("parameter_name");
            if (found == element.end() || !found->is_string() || found->get<std::string>() != name) continue;
            if (!group_key.empty() && entry.key() != group_key) continue;
            const QString range = element_text(element, "reference_range");
            if (!range.isEmpty()) return range;
            // A configured bound is a value of its own, never a range typed whole: a signed one
            // takes the sign too.
            return joined_bounds(element_text(element, "reference_low"), element_text(element, "reference_high"),
                                 &reads_as_number);
        }
    }
    return std::nullopt;
}

}  // namespace

bool reads_as_number(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^[-+\u2212]?(?:(?:\\d{1,3}(?:,\\d{2})*(?:,\\d{3})+|\\d+)(?:\\.\\d*)?|\\.\\d+)$"),
        QRegularExpression::UseUnicodePropertiesOption);
    return number.match(text.trimmed()).hasMatch();
}

bool carries_operator(const QString& text)
{
    // A minus sign in front of a number is part of the number, not a comparison.
    const bool leading_minus =
        text.size() > 1 && text.front() == QLatin1Char('-') && (text.at(1).isDigit() || text.at(1) == QLatin1Char('.'));
    const QString rest = leading_minus ? text.mid(1) : text;
    for (const QChar c : rest) {
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == kGreaterEqual || c == kLessEqual
            || c == QLatin1Char('-') || c == kEnDash) {
            return true;
        }
    }
    return false;
}

bool looks_like_range(const QString& text)
{
    static const QRegularExpression range(QStringLiteral("\\d\\s*[-\u2013]\\s*\\d"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    if (range.match(text).hasMatch()) return true;
    if (text.isEmpty()) return false;
    const QChar first = text.front();
    return first == QLatin1Char('<') || first == QLatin1Char('>') || first == kGreaterEqual || first == kLessEqual;
}

bool reads_as_unsigned_number(const QString& text)
{
    const QString number = text.trimmed();
    return reads_as_number(number) && (number.front().isDigit() || number.front() == QLatin1Char('.'));
}

std::optional<QString> range_from_bounds(const QString& low, const QString& high)
{
    // A lone catalogue bound holds the range as it was typed: a signed number ("-10") had no "≥"
    // before it, or it would not have been kept whole.
    return joined_bounds(low, high, &reads_as_unsigned_number);
}

QVariant choose_reference_range(const QVariant& catalogue_low, const QVariant& catalogue_high,
                                const QVariant& stored_range, const QVariant& report_config,
                                const QVariant& parameter_name, const QVariant& parameter_group)
{
    // Catalogue columns are text, so a stored "0" is a value here.
    const auto text_of = [](const QVariant& value) { return value.isNull() ? QString() : value.toString().trimmed(); };
    if (const auto range = range_from_bounds(text_of(catalogue_low), text_of(catalogue_high))) return *range;

    if (looks_like_range(text_of(stored_range))) return stored_range;
    const QString config_text = report_config.isNull() ? QString() : report_config.toString();
    if (config_text.isEmpty()) return stored_range;
    try {
        if (const auto range = configured_range(config_text, parameter_name.toString(), parameter_group.toString())) {
            return *range;
        }
    } catch (const std::exception&) {
        // A configuration that cannot be read gives no range; the stored one stays.
    }
    return stored_range;
}
