/*
 * Turns JSON documents into their stored text and back, and converts them to and from Qt variants.
 * Writing walks the document recursively, appending to one string, and handles separators, escapes
 * and floats itself, leaving only booleans and integers to the library's dump. Reading goes
 * through the library's parser. Both variant conversions recurse the same way and hold no state,
 * and an object passed through a QVariantMap comes back with its keys sorted.
 */
#include "data/json_text.h"

#include "core/errors.h"
#include "core/number_text.h"

#include <cstdint>
#include <string>

namespace {

void append_escaped(std::string& out, const std::string& text, bool ensure_ascii)
{
    static const char* hex = "0123456789abcdef";
    const auto append_u = [&](unsigned code) {
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) out += hex[(code >> shift) & 0xF];
    };
    out += '"';
    const QString unicode = QString::fromStdString(text);
    for (qsizetype i = 0; i < unicode.size(); ++i) {
        const char16_t c = unicode[i].unicode();
        switch (c) {
        case u'"': out += "\\\""; break;
        case u'\\': out += "\\\\"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        default:
            if (c < 0x20) {
                append_u(c);
            } else if (c < 0x7F || (c == 0x7F && !ensure_ascii)) {
                out += static_cast<char>(c);
            } else if (ensure_ascii) {
                append_u(c);  // UTF-16 units, so characters beyond the BMP come out as surrogate pairs
            } else {
                // Both halves of a surrogate pair must be converted together, since neither has a
                // UTF-8 form alone; i then skips the second half.
                const qsizetype length = QChar::isHighSurrogate(c) && i + 1 < unicode.size() ? 2 : 1;
                out += unicode.mid(i, length).toStdString();
                i += length - 1;
            }
        }
    }
    out += '"';
}

void write(std::string& out, const Json& value, bool ensure_ascii, int indent, int depth)
{
    const auto newline = [&](int level) {
        out += '\n';
        out.append(static_cast<size_t>(indent * level), ' ');
    };
    // A negative indent means one line with ", " between items. Indented text breaks the line
    // right after the comma; an indent of 0 still breaks lines but adds no spaces.
    const char* item_separator = indent >= 0 ? "," : ", ";
    switch (value.type()) {
    case Json::value_t::object: {
        // Empty containers stay on one line even when indenting.
        if (value.empty()) {
            out += "{}";
            return;
        }
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out += item_separator;
            first = false;
            if (indent >= 0) newline(depth + 1);
            append_escaped(out, it.key(), ensure_ascii);
            out += ": ";
            write(out, it.value(), ensure_ascii, indent, depth + 1);
        }
        if (indent >= 0) newline(depth);
        out += '}';
        return;
    }
    case Json::value_t::array: {
        if (value.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += item_separator;
            first = false;
            if (indent >= 0) newline(depth + 1);
            write(out, item, ensure_ascii, indent, depth + 1);
        }
        if (indent >= 0) newline(depth);
        out += ']';
        return;
    }
    case Json::value_t::string: append_escaped(out, value.get_ref<const std::string&>(), ensure_ascii); return;
    case Json::value_t::number_float: out += float_repr(value.get<double>()).toStdString(); return;
    case Json::value_t::null:
    case Json::value_t::discarded: out += "null"; return;
    default:
        out += value.dump();  // booleans and integers
        return;
    }
}

}  // namespace

QString json_dumps(const Json& value, bool ensure_ascii, int indent)
{
    std::string out;
    write(out, value, ensure_ascii, indent, 0);
    return QString::fromStdString(out);
}

Json json_loads(const QString& text)
{
    try {
        return Json::parse(text.toStdString());
    } catch (const Json::parse_error& e) {
        throw DataError(QStringLiteral("Malformed JSON: ") + QString::fromUtf8(e.what()));
    }
}

QVariant json_to_variant(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::object: {
        QVariantMap map;
        for (auto it = value.begin(); it != value.end(); ++it)
            map.insert(QString::fromStdString(it.key()), json_to_variant(it.value()));
        return map;
    }
    case Json::value_t::array: {
        QVariantList list;
        list.reserve(static_cast<qsizetype>(value.size()));
        for (const auto& item : value) list.append(json_to_variant(item));
        return list;
    }
    case Json::value_t::string: return QString::fromStdString(value.get_ref<const std::string&>());
    case Json::value_t::boolean: return value.get<bool>();
    case Json::value_t::number_integer: return static_cast<qlonglong>(value.get<std::int64_t>());
    // The parser stores non-negative integers as unsigned, so a parsed 5 arrives here as
    // qulonglong and a parsed -5 as qlonglong.
    case Json::value_t::number_unsigned: return static_cast<qulonglong>(value.get<std::uint64_t>());
    case Json::value_t::number_float: return value.get<double>();
    default: return {};
    }
}

Json variant_to_json(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr: return nullptr;
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short: return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UShort: return value.toULongLong();
    case QMetaType::Double:
    case QMetaType::Float: return value.toDouble();
    case QMetaType::QVariantMap: {
        Json object = Json::object();
        // A named copy, because begin() and end() must come from the same map and toMap() returns
        // a new one at each call.
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) object[it.key().toStdString()] = variant_to_json(it.value());
        return object;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        Json array = Json::array();
        for (const QVariant& item : value.toList()) array.push_back(variant_to_json(item));
        return array;
    }
    // Types without a case above are stored as their text, a QDate as its ISO form; one that has
    // no text form gives an empty string.
    default: return value.toString().toStdString();
    }
}

bool json_truthy(const Json& value)
{
    if (value.is_null()) return false;
    if (value.is_boolean()) return value.get<bool>();
    // Compared as a double whatever the number's kind, so 0, 0.0 and -0.0 are false. The string
    // "0" is true, as only an empty string is false.
    if (value.is_number()) return value.get<double>() != 0.0;
    if (value.is_string()) return !value.get<std::string>().empty();
    return !value.empty();
}
