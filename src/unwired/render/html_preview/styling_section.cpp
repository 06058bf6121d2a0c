/*
 * Reads one section of the body styling strictly. A missing key takes the fallback, while a
 * present value of the wrong kind or form throws std::invalid_argument naming the section and key.
 * The getters look values up through find or string_value and report through refuse; the text they
 * return is HTML-escaped, except by choice.
 */
#include "unwired/render/html_preview/styling_section.h"

#include "unwired/render/hex_colour.h"

#include <QRegularExpression>

#include <limits>
#include <stdexcept>

namespace {

// Covers the whole text only because the forms passed in are built with anchoredPattern.
bool matches_whole(const QRegularExpression& form, const QString& text) { return form.match(text).hasMatch(); }

}  // namespace

StylingSection::StylingSection(const Json& section, QString name) : name_(std::move(name))
{
    if (section.is_null()) {
        section_ = Json::object();
    } else if (section.is_object()) {
        section_ = section;
    } else {
        throw std::invalid_argument(QStringLiteral("%1 is not a map").arg(name_).toStdString());
    }
}

StylingSection StylingSection::entry(const Json& body_cfg, const char* name)
{
    const StylingSection body(body_cfg, QStringLiteral("body styling"));
    const Json* section = body.find(name);
    // An absent entry becomes an empty section, so each getter then gives its fallback.
    if (!section) return StylingSection(Json::object(), QString::fromUtf8(name));
    // A null entry is no map either: only the whole body may be left out as null.
    if (!section->is_object()) throw std::invalid_argument(std::string(name) + " is not a map");
    return StylingSection(*section, QString::fromUtf8(name));
}

const Json* StylingSection::find(const char* key) const
{
    const auto it = section_.find(key);
    return it == section_.end() ? nullptr : &*it;
}

// Throws on every call, so the getters carry on after it without a return.
void StylingSection::refuse(const char* key, const QString& why) const
{
    throw std::invalid_argument(QStringLiteral("%1 \"%2\" %3").arg(name_, QString::fromUtf8(key), why).toStdString());
}

QString StylingSection::string_value(const char* key, const QString& fallback) const
{
    const Json* value = find(key);
    if (!value) return fallback;
    // A key stored as null is present, so it is refused and does not take the fallback.
    if (!value->is_string()) refuse(key, QStringLiteral("is not text"));
    return QString::fromStdString(value->get<std::string>());
}

QString StylingSection::colour(const char* key, const QString& fallback) const
{
    const QString value = string_value(key, fallback);
    // The fallback is checked as well, so a caller must pass one in hex form.
    if (!is_hex_colour(value)) refuse(key, QStringLiteral("is not a #rgb, #rrggbb or #rrggbbaa colour"));
    return value.toHtmlEscaped();
}

int StylingSection::size(const char* key, int fallback) const
{
    const Json* value = find(key);
    if (!value) return fallback;
    if (!value->is_number_integer()) refuse(key, QStringLiteral("is not a whole number"));
    // Tested in 64 bits before narrowing: 2147483647 passes and 2147483648 is refused. Negative
    // numbers that fit are accepted.
    const bool fits = value->is_number_unsigned() ? value->get<quint64>() <= quint64(std::numeric_limits<int>::max())
                                                  : value->get<qint64>() >= std::numeric_limits<int>::min()
                                                        && value->get<qint64>() <= std::numeric_limits<int>::max();
    if (!fits) refuse(key, QStringLiteral("is out of range"));
    return value->get<int>();
}

QString StylingSection::font(const char* key, const QString& fallback) const
{
    // Letters and digits of any script pass, and so does an empty name. A quote, semicolon or
    // comma is refused, so a list such as Arial, Helvetica is no font name here.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("[\\p{L}\\p{N} ._-]*")));
    const QString value = string_value(key, fallback);
    if (!matches_whole(form, value)) refuse(key, QStringLiteral("is not a font name"));
    return value.toHtmlEscaped();
}

QString StylingSection::keyword(const char* key, const QString& fallback) const
{
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("[a-z-]*")));
    // Lower-cased before the test, so Bold is accepted as bold; digits are refused.
    const QString value = string_value(key, fallback).toLower();
    if (!matches_whole(form, value)) refuse(key, QStringLiteral("is not a single word"));
    return value.toHtmlEscaped();
}

bool StylingSection::flag(const char* key, bool fallback) const
{
    const Json* value = find(key);
    if (!value) return fallback;
    if (!value->is_boolean()) refuse(key, QStringLiteral("is not true or false"));
    return value->get<bool>();
}

QString StylingSection::text(const char* key, const QString& fallback) const
{
    return string_value(key, fallback).toHtmlEscaped();
}

// Neither escaped nor checked against a list: an unknown name reaches the caller as stored.
QString StylingSection::choice(const char* key, const QString& fallback) const { return string_value(key, fallback); }
