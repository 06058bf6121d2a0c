#include "render/results/range_spellings.h"

#include "render/results/report_numbers.h"
#include "render/results/zone_population.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

int decimals_of(const QString& number)
{
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : static_cast<int>(number.size() - point - 1);
}

const QString& kAgeUnits = age_unit_words();

// A unit that may follow a number: it starts with a letter, a micro sign, "%" or a
// multiplication sign, and runs to a blank, a dash or a separator. An age unit, "to", "and"
// and "or" are words of the range, not units.
const QString kUnit = QStringLiteral(
                          "(?!(?:%1|to|and|or)(?![^\\s:;,|()\\-\u2012-\u2015\u2212]))"
                          "[A-Za-z\u00B5\u03BC%\u00D7*][^\\s:;,|()\\-\u2012-\u2015\u2212]*")
                          .arg(kAgeUnits);

}  // namespace

QString spreads_as_ranges(const QString& text)
{
    static const QRegularExpression spread =
        number_pattern("(?:({n})\\s*)?(?:\u00B1|\\+\\s*/\\s*[-\u2212])\\s*(\\d+(?:\\.\\d+)?|\\.\\d+)");
    QString read;
    qsizetype done = 0;
    for (auto it = spread.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const std::optional<double> centre =
            m.captured(1).isEmpty() ? std::optional<double>(0) : read_number(m.captured(1));
        const std::optional<double> width = read_number(m.captured(2));
        if (!centre || !width) continue;
        const int decimals = std::clamp(std::max(decimals_of(m.captured(1)), decimals_of(m.captured(2))), 0, 12);
        read += text.mid(done, m.capturedStart() - done) + QString::number(*centre - *width, 'f', decimals)
                + QStringLiteral(" - ") + QString::number(*centre + *width, 'f', decimals);
        done = m.capturedEnd();
    }
    return read + text.mid(done);
}

QString without_units_between_bounds(const QString& text)
{
    // A line break ends a zone: the word after it ("40-54\nWomen - 36-48") is the next zone's label.
    static const QRegularExpression between(
        QStringLiteral("(?<=\\d)[^\\S\\n]*%1[^\\S\\n]*(?=(?:[-\u2012-\u2015\u2212]|\\bto\\b)\\s*[-+\u2212]?\\.?\\d)")
            .arg(kUnit),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    QString read = text;
    read.replace(between, QStringLiteral(" "));
    return read;
}

QString without_leading_unit(const QString& zone_text)
{
    // Only a unit plainly one: with a "/" in it ("mg/dL") or a per cent sign.
    static const QRegularExpression leading(
        QStringLiteral(
            "^\\s*(?:[A-Za-z\u00B5\u03BC][\\w\u00B5\u03BC.^\u00B2\u00B3]*(?:/[\\w\u00B5\u03BC.^\u00B2\u00B3]+)+|%)"
            "\\s*:?\\s*(?=[-+\u2212<>\u2264\u2265]?\\.?\\d)"),
        QRegularExpression::UseUnicodePropertiesOption);
    QString read = zone_text;
    read.remove(leading);
    return read;
}

QString without_brackets_around_range(const QString& zone_text)
{
    // Words may stand before the bracket ("Male (13-17)"); what it holds starts with a number or
    // its sign. An age in brackets ("(1-12 years) 11-13") is a label, not the range.
    static const QRegularExpression bracketed(
        QStringLiteral(
            "^(\\s*(?:[A-Za-z][A-Za-z.' \\-]*?\\s*)?)[(\\[{]\\s*([-+\u2212<>\u2264\u2265]?\\s*\\.?\\d[^()\\[\\]{}]*?)"
            "\\s*[)\\]}]"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression age(
        QStringLiteral("\\d\\s*(?:%1)\\b").arg(kAgeUnits),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = bracketed.match(zone_text);
    if (!m.hasMatch() || age.match(m.captured(2)).hasMatch()) return zone_text;
    return m.captured(1) + m.captured(2) + QLatin1Char(' ') + zone_text.mid(m.capturedEnd());
}

QString ages_in_years(const QString& text)
{
    static const QRegularExpression unitless(
        QStringLiteral("(\\bages?\\s*(?:[<>\u2264\u2265]=?\\s*)?(?>\\d+(?:\\.\\d+)?(?:\\s*(?:[-\u2012-\u2015]|to)\\s*\\d+(?:\\.\\d+)?)?))"
                       "(?!\\s*(?:[\\d.]|(?:%1)\\b))")
            .arg(kAgeUnits),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    QString read = text;
    read.replace(unitless, QStringLiteral("\\1 years"));
    return read;
}

QString ages_apart(const QString& text)
{
    static const QRegularExpression joined(
        QStringLiteral("(?<=\\d)(%1)(?=\\d+(?:\\.\\d+)?\\s*(?:%1)\\b)").arg(kAgeUnits),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    QString read = text;
    read.replace(joined, QStringLiteral("\\1 "));
    return read;
}
