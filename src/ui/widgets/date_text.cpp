/*
 * Turns a date pattern into an anchored regular expression with one capture per conversion, then
 * checks each captured number and builds a QDate from them. parse_date_pattern() drives this:
 * compiled_pattern() supplies the expression from a cache, and the table in conversions() supplies
 * both the pieces of the expression and the ranges checked afterwards.
 */
#include "ui/widgets/date_text.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// The regex must hold exactly one capturing group, since captures are paired with fields by
// position. Both bounds are themselves allowed values.
struct Conversion {
    QString regex;
    int low;
    int high;
};

const QHash<QChar, Conversion>& conversions()
{
    static const QHash<QChar, Conversion> table = {
        {QLatin1Char('Y'), {QStringLiteral("(\\d{4})"), 1, 9999}},
        {QLatin1Char('m'), {QStringLiteral("(\\d{1,2})"), 1, 12}},
        {QLatin1Char('d'), {QStringLiteral("(\\d{1,2})"), 1, 31}},
        {QLatin1Char('H'), {QStringLiteral("(\\d{1,2})"), 0, 23}},
        {QLatin1Char('M'), {QStringLiteral("(\\d{1,2})"), 0, 59}},
        {QLatin1Char('S'), {QStringLiteral("(\\d{1,2})"), 0, 59}},
        {QLatin1Char('b'), {QStringLiteral("(jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec)"), 1, 12}},
    };
    return table;
}

int month_number(const QString& abbreviation)
{
    static const QStringList months = {"jan", "feb", "mar", "apr", "may", "jun",
                                       "jul", "aug", "sep", "oct", "nov", "dec"};
    // indexOf() gives -1 for an unknown name, hence 0, which the range check refuses; "Mar" gives
    // 2 + 1 = 3.
    return static_cast<int>(months.indexOf(abbreviation.toLower())) + 1;
}

struct CompiledPattern {
    QRegularExpression regex;
    QList<QChar> fields;
};

CompiledPattern compile(const QString& pattern)
{
    CompiledPattern compiled;
    QString regex = QStringLiteral("\\A");
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // A % at the end or before a letter not in the table is matched as a plain character.
        if (c == QLatin1Char('%') && i + 1 < pattern.size() && conversions().contains(pattern[i + 1])) {
            ++i;
            regex += conversions()[pattern[i]].regex;
            compiled.fields << pattern[i];
        } else if (c.isSpace()) {
            regex += QStringLiteral("\\s+");
        } else {
            regex += QRegularExpression::escape(QString(c));
        }
    }
    regex += QStringLiteral("\\z");
    compiled.regex = QRegularExpression(regex, QRegularExpression::CaseInsensitiveOption);
    return compiled;
}

const CompiledPattern& compiled_pattern(const QString& pattern)
{
    // Filled at the first use of a pattern and never emptied. Use the returned reference before
    // another pattern is inserted, as that may move the entries.
    static QHash<QString, CompiledPattern> cache;
    auto found = cache.find(pattern);
    if (found == cache.end()) found = cache.insert(pattern, compile(pattern));
    return *found;
}

}  // namespace

std::optional<QDate> parse_date_pattern(const QString& text, const QString& pattern)
{
    const CompiledPattern& compiled = compiled_pattern(pattern);
    const QRegularExpressionMatch match = compiled.regex.match(text);
    if (!match.hasMatch()) return std::nullopt;
    int year = 0;
    int month = 0;
    int day = 0;
    // For "5 Mar 2024" and "%d %b %Y" the fields d, b and Y take captures 1 to 3 and give 5, 3 and
    // 2024. Capture 0 is the whole match.
    for (qsizetype i = 0; i < compiled.fields.size(); ++i) {
        const QChar field = compiled.fields[i];
        const QString captured = match.captured(static_cast<int>(i) + 1);
        const int value = field == QLatin1Char('b') ? month_number(captured) : captured.toInt();
        const Conversion& conversion = conversions()[field];
        if (value < conversion.low || value > conversion.high) return std::nullopt;
        if (field == QLatin1Char('Y')) year = value;
        if (field == QLatin1Char('m') || field == QLatin1Char('b')) month = value;
        if (field == QLatin1Char('d')) day = value;
    }
    // A pattern without a year, month or day leaves a 0, which makes the date invalid. 31 Feb
    // passes the range checks and is refused here.
    const QDate date(year, month, day);
    if (!date.isValid()) return std::nullopt;
    return date;
}
