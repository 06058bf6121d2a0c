/*
 * Reads a stored date by trying a fixed list of numeric patterns, then writes it out in the form
 * asked for. Both public functions go through read_any_pattern, so they agree on what counts as a
 * date. A text is returned as a date only when it matches a pattern whole and names a real
 * calendar day.
 */
#include "render/report_dates.h"

#include "render/settings_values.h"

#include <QDate>
#include <QRegularExpression>

#include <array>

namespace {

enum class Order { YearMonthDay, DayMonthYear, MonthDayYear };

struct DatePattern {
    QRegularExpression expression;
    Order order;
};

// Tried in this order; the first whole match with a real calendar day wins.
const std::array<DatePattern, 4>& date_patterns()
{
    // The separator decides the order when the year comes last: "03-04-2024" is 3 April, but
    // "03/04/2024" is 4 March.
    static const std::array<DatePattern, 4> patterns{{
        {QRegularExpression(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$")), Order::YearMonthDay},
        {QRegularExpression(QStringLiteral("^(\\d{1,2})-(\\d{1,2})-(\\d{4})$")), Order::DayMonthYear},
        {QRegularExpression(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$")), Order::MonthDayYear},
        {QRegularExpression(QStringLiteral("^(\\d{4})/(\\d{1,2})/(\\d{1,2})$")), Order::YearMonthDay},
    }};
    return patterns;
}

QDate read_any_pattern(const QString& text)
{
    for (const DatePattern& pattern : date_patterns()) {
        const QRegularExpressionMatch m = pattern.expression.match(text);
        if (!m.hasMatch()) {
            continue;
        }
        const int a = m.captured(1).toInt();
        const int b = m.captured(2).toInt();
        const int c = m.captured(3).toInt();
        QDate date;
        switch (pattern.order) {
        case Order::YearMonthDay: date = QDate(a, b, c); break;
        case Order::DayMonthYear: date = QDate(c, b, a); break;
        case Order::MonthDayYear: date = QDate(c, a, b); break;
        }
        // Day and month are never swapped to make a date fit: "13/05/2024" asks for month 13, no
        // other pattern matches it, and format_date returns the text unchanged.
        if (date.isValid()) {
            return date;
        }
    }
    return {};
}

QString month_name(int month)
{
    static const std::array<const char*, 12> names{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The month must be 1 to 12, as nothing here checks the index; format_date calls this only
    // with a valid date.
    return QString::fromLatin1(names[static_cast<size_t>(month - 1)]);
}

QString two_digits(int number) { return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')); }

}  // namespace

// Trimming comes first, so that leading blanks do not use up the ten characters.
QDate read_report_date(const QString& text) { return read_any_pattern(text.trimmed().left(10)); }

QString format_date(const QVariant& date_str, const QString& fmt)
{
    const QString original = value_text(date_str);
    if (is_absent(date_str) || original.isEmpty() || original == QLatin1String("N/A")) {
        return QStringLiteral("N/A");
    }
    const QDate date = read_report_date(original);
    if (!date.isValid()) {
        return original;
    }
    const QString day = two_digits(date.day());
    const QString month = two_digits(date.month());
    const QString year = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    // Form names are compared exactly, letter case included, so "yyyy-mm-dd" ends in the day-first
    // form below. For 5 March 2024, "MMM DD, YYYY" gives "Mar 05, 2024".
    if (fmt == QLatin1String("YYYY-MM-DD")) {
        return year + QLatin1Char('-') + month + QLatin1Char('-') + day;
    }
    if (fmt == QLatin1String("DD MMM YYYY")) {
        return day + QLatin1Char(' ') + month_name(date.month()) + QLatin1Char(' ') + year;
    }
    if (fmt == QLatin1String("MMM DD, YYYY")) {
        return month_name(date.month()) + QLatin1Char(' ') + day + QStringLiteral(", ") + year;
    }
    return day + QLatin1Char('-') + month + QLatin1Char('-') + year;
}
