/*
 * Rewrites result and reference texts until their numbers stand as plain digits, then reads a
 * matched number as a double. `numbers_for_reading` is the main path: it chains the titre,
 * blank-group, exponent, power and comma steps, and each step relies on the form the one before it
 * leaves. Times, dates and durations must be taken out, and a result's own power split off, before
 * that call, because it reads "1:40" as 40 and multiplies powers out. The functions pass new texts
 * along and share no changing state; their patterns are static, built on first use.
 */
#include "render/results/report_numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

QRegularExpression number_pattern(const char* text, bool ignore_case)
{
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (ignore_case) {
        options |= QRegularExpression::CaseInsensitiveOption;
    }
    QString source = QString::fromUtf8(text);
    // The grouped form is tried first, or "4,500" would match as 4. The check for a further digit
    // makes "4,5000" match as 4 and not as 4,500. The inserted groups capture nothing, so a
    // caller's own capture numbers hold however often "{n}" stands in its text.
    source.replace(
        QStringLiteral("{n}"),
        QStringLiteral("[-+\u2212]?(?:\\d{1,3}(?:,\\d{2})*(?:,\\d{3})+(?!\\d)(?:\\.\\d*)?|\\d+\\.?\\d*|\\.\\d+)"));
    return QRegularExpression(source, options);
}

std::optional<double> read_number(const QString& matched)
{
    QString ascii;
    ascii.reserve(matched.size());
    for (const QChar c : matched) {
        // Commas go without a look at their places, so "4,5" would read as 45. The caller must
        // pass a match of `number_pattern`, which ends a number at a comma that groups nothing.
        if (c == QLatin1Char(',')) {
            continue;
        }
        if (c == QChar(0x2212)) {
            ascii.append(QLatin1Char('-'));
            continue;
        }
        // A superscript has a digit value too but is not a decimal digit. The `isDigit` test
        // leaves it as it is, so "10⁵" fails to convert and does not read as 105.
        const int digit = c.digitValue();
        ascii.append(digit >= 0 && c.isDigit() ? QChar(u'0' + digit) : c);
    }
    bool ok = false;
    const double value = ascii.toDouble(&ok);
    if (ok) {
        return value;
    }
    // More whole digits than a double holds: past every finite value, on its side of zero.
    static const QRegularExpression too_many_digits(QStringLiteral("^([-+]?)0*[1-9]\\d{308,}(?:\\.\\d*)?\\z"));
    const QRegularExpressionMatch m = too_many_digits.match(ascii);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    constexpr double kPastAny = std::numeric_limits<double>::infinity();
    return m.captured(1) == QLatin1String("-") ? -kPastAny : kPastAny;
}

namespace {

constexpr auto kUnicode = QRegularExpression::UseUnicodePropertiesOption;

// A value written out in plain digits. One past the largest double is written with more digits
// than a double holds, so that it reads back as lying above every finite range.
QString plain_digits(double value, int decimals)
{
    // A 1 and 310 zeros make 311 digits, enough for the pattern in `read_number` that asks for at
    // least 309, so the infinity survives being written as text and read again.
    constexpr int kPastDouble = 310;
    if (std::isinf(value)) return QStringLiteral("1") + QString(kPastDouble, QLatin1Char('0'));
    // Only NaN gets here, as from an infinite mantissa times a power that has shrunk to zero. The
    // sign holds no digit, so no number is matched in it.
    if (!std::isfinite(value)) return QStringLiteral("\u221E");
    // Callers pass the mantissa's decimals less the exponent, which keeps the digits that were
    // printed: "2.5E3" gives 1 - 3 = -2, raised to 0, and prints 2500; "1.5E-3" gives 1 + 3 = 4
    // and prints 0.0015.
    return QString::number(value, 'f', std::clamp(decimals, 0, 20));
}

int decimals_of(const QString& mantissa)
{
    const qsizetype point = mantissa.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : static_cast<int>(mantissa.size() - point - 1);
}

// Exponent notation ("2.5E3", "1e308") read as its value.
QString exponents_expanded(const QString& text)
{
    // No letter, digit, underscore or point may touch either end, so a code such as "A1E5" stays
    // whole. A sign before the mantissa is outside the match and is copied with the text around
    // it.
    static const QRegularExpression exponent(
        QStringLiteral("(?<![\\w.])(\\d+(?:\\.\\d*)?|\\.\\d+)[eE]([-+]?\\d{1,4})(?![\\w.])"), kUnicode);
    QString read;
    qsizetype done = 0;
    for (auto it = exponent.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int power = m.captured(2).toInt();
        read += text.mid(done, m.capturedStart() - done)
                + plain_digits(times_power_of_ten(m.captured(1).toDouble(), power), decimals_of(m.captured(1)) - power);
        done = m.capturedEnd();
    }
    return read + text.mid(done);
}

// A power of ten that is a number ("10^5", "1 x 10^5", "1.5×10⁵", ">10^5 CFU/mL") is read as
// its value. One that leads a unit stays as it is: it follows a range's upper bound ("4.0 - 11.0
// x10³/µL"), a number and a blank ("150 - 450 10^3/µL"), or comes before a "/". Its exponent is
// read whole: "x10^12/L" leads a unit, never "x10^1" before "2/L".
QString powers_expanded(const QString& text)
{
    static const QRegularExpression power(
        QStringLiteral("(?<![\\d.,])(?:(\\d+(?:\\.\\d*)?|\\.\\d+)\\s*[x\u00D7X*]\\s*)?(?<![\\d.,])10\\s*"
                       "(?:\\^\\s*([-+]?\\d{1,3}+)|([\u207B]?[\u2070\u00B9\u00B2\u00B3\u2074-\u2079]++))(?!\\s*/)"),
        kUnicode);
    static const QRegularExpression range_before(
        QStringLiteral("(?:\\d\\s*[-\u2012\u2013\u2014\u2015\u2212]|\\bto)\\s*\\z"),
        kUnicode | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression unit_lead_before(QStringLiteral("(?:\\d|[x\u00D7X*])\\s*\\z"), kUnicode);
    // A range's next bound in the same power ("4.0 x10^9 - 11.0 x10^9/L"): the power is the unit
    // of both bounds.
    static const QRegularExpression next_bound(
        QStringLiteral(
            "^\\s*(?:[-\u2012\u2013\u2014\u2015\u2212]|\\bto\\b)\\s*(?:\\d+(?:\\.\\d*)?|\\.\\d+)\\s*"
            "[x\u00D7X*]\\s*10\\s*(?:\\^\\s*([-+]?\\d{1,3}+)|([\u207B]?[\u2070\u00B9\u00B2\u00B3\u2074-\u2079]++))"),
        kUnicode | QRegularExpression::CaseInsensitiveOption);
    // An exponent is caught in one of two groups, plain digits after a caret or superscripts. The
    // group numbers are passed in because the two patterns number them differently.
    const auto exponent_of = [](const QRegularExpressionMatch& m, int digits, int superscript) {
        return m.captured(digits).isEmpty() ? from_superscript(m.captured(superscript)).toInt()
                                            : m.captured(digits).toInt();
    };
    // Looks at the text straight after the match. Equal exponents count as the same power even
    // where one is written with a caret and the other in superscripts.
    const auto same_power_follows = [&](const QRegularExpressionMatch& m) {
        const QRegularExpressionMatch next = next_bound.match(text.mid(m.capturedEnd()));
        return next.hasMatch() && exponent_of(next, 1, 2) == exponent_of(m, 2, 3);
    };
    QString read;
    qsizetype done = 0;
    for (auto it = power.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString before = text.left(m.capturedStart());
        const QString mantissa = m.captured(1);
        // A skipped match leaves `done` where it was, so its text is copied unchanged with the
        // next piece or by the final return. `before` is cut from the original text, not from what
        // has been rewritten so far.
        if (range_before.match(before).hasMatch() || (mantissa.isEmpty() && unit_lead_before.match(before).hasMatch()))
            continue;
        // Only the lower bound loses its power: "4.0 x10^9 - 11.0 x10^9/L" becomes "4.0 - 11.0
        // x10^9/L". The upper one keeps it, as it comes before a "/" or, with no unit, after a
        // range's dash. Multiplying out the lower bound alone would put the two bounds on
        // different scales.
        if (!mantissa.isEmpty() && same_power_follows(m)) {
            read += text.mid(done, m.capturedStart() - done) + mantissa;
            done = m.capturedEnd();
            continue;
        }
        const int exponent = exponent_of(m, 2, 3);
        // A bare "10^5" counts as 1 x 10^5 and is written 100000.
        const double base = mantissa.isEmpty() ? 1.0 : mantissa.toDouble();
        read += text.mid(done, m.capturedStart() - done)
                + plain_digits(times_power_of_ten(base, exponent), decimals_of(mantissa) - exponent);
        done = m.capturedEnd();
    }
    return read + text.mid(done);
}

// A power of ten written with a star ("10*3/uL", "10*9/L"), or with an "E" where it leads a unit
// ("10E3/uL"), as it is written with a caret.
QString with_powers_as_carets(const QString& text)
{
    // The "E" form needs a "/" after its exponent; without one, "10E3" is left for
    // `exponents_expanded`, which writes it as 10000.
    static const QRegularExpression star(
        QStringLiteral("(?<![\\d.,*^])10(?:\\*|[eE](?=[-+]?\\d{1,3}\\s*/))(?=[-+]?\\d{1,3}(?![\\d.,]))"), kUnicode);
    QString read = text;
    read.replace(star, QStringLiteral("10^"));
    return read;
}

}  // namespace

QString from_superscript(const QString& text)
{
    // Each digit stands at the index equal to its value, so the order of this string must not
    // change. A character not in it would give index -1 and a wrong character, hence the demand
    // that the text hold nothing else.
    static const QString digits = QStringLiteral("\u2070\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079");
    QString plain;
    for (const QChar c : text) {
        plain.append(c == QChar(0x207B) ? QLatin1Char('-') : QChar(static_cast<char16_t>(u'0' + digits.indexOf(c))));
    }
    return plain;
}

QString titres_as_ratios(const QString& text)
{
    // The checks on both sides keep dates and decimals out: "1/12/2024" has a "/" after the 12 and
    // stays as it is.
    static const QRegularExpression titre(QStringLiteral("(?<![\\d.,/])1\\s*(?:/|\\s(?i:in)\\s)\\s*(\\d+)(?![\\d.,/])"),
                                          kUnicode);
    QString read = text;
    read.replace(titre, QStringLiteral("1:\\1"));
    return read;
}

std::optional<QString> comma_as_point(const QString& text)
{
    static const QRegularExpression grouped(QStringLiteral("(?<![\\d.,])(\\d{1,3}),(\\d{3})(?![\\d.,])"), kUnicode);
    static const QRegularExpression split_digits(QStringLiteral("\\d[.,]\\d"), kUnicode);
    const QRegularExpressionMatch m = grouped.match(text);
    if (!m.hasMatch()) return std::nullopt;
    QString rest = text;
    rest.remove(m.capturedStart(), m.capturedLength());
    // With the grouped number cut out, another point or comma between digits shows how the text
    // uses them, or leaves it open which number is meant. So "1,015" gives "1.015", but "1,015 -
    // 1,030" gives nothing.
    if (split_digits.match(rest).hasMatch()) return std::nullopt;
    QString read = text;
    read.replace(m.capturedStart(), m.capturedLength(), m.captured(1) + QLatin1Char('.') + m.captured(2));
    return read;
}

QString numbers_for_reading(const QString& text)
{
    static const QRegularExpression titre(QStringLiteral("(?<![\\d.])1\\s*:\\s*(\\d+)"), kUnicode);
    // Digits grouped in threes by blanks ("4 500", "150 000"), as some analysers print them.
    static const QRegularExpression spaced_groups(
        QStringLiteral("(?<![\\d.,])\\d{1,3}(?:[ \u00A0\u2009\u202F]\\d{3})+(?![\\d,])"), kUnicode);
    static const QRegularExpression group_blank(QStringLiteral("[ \u00A0\u2009\u202F]"), kUnicode);
    // A comma before exactly three digits groups them ("4,500", "2,50,000"); where no comma
    // does, a comma between digits is a decimal one, as many analysers print it.
    static const QRegularExpression digit_group(QStringLiteral("\\d,\\d{3}(?!\\d)"), kUnicode);
    static const QRegularExpression decimal_comma(QStringLiteral("(?<=\\d),(?=\\d)"), kUnicode);
    // A ratio to one ("8:1", "15:1") is its first term.
    static const QRegularExpression ratio(QStringLiteral("(?<![\\d.,:])(\\d+(?:\\.\\d+)?):1(?![\\d.,:])"), kUnicode);
    // Slashed and worded titres must become "1:160" first, since the next replacement knows only
    // the colon form and cuts it to 160. Ratios such as "15:1" follow and keep their first term.
    QString read = titres_as_ratios(text);
    read.replace(titre, QStringLiteral("\\1"));
    read.replace(ratio, QStringLiteral("\\1"));
    QString joined;
    qsizetype done = 0;
    for (auto it = spaced_groups.globalMatch(read); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        joined += read.mid(done, m.capturedStart() - done) + m.captured(0).remove(group_blank);
        done = m.capturedEnd();
    }
    // The innermost call has to run first. Left as it is, "10E3/uL" would be written out as
    // 10000/uL, and "10*5" would not be seen by `powers_expanded`, which knows carets and
    // superscripts only.
    read = powers_expanded(exponents_expanded(with_powers_as_carets(joined + read.mid(done))));
    // The choice is made once for the whole text: "4,2" becomes "4.2", but one grouped number
    // anywhere keeps every comma, and `read_number` drops those within a number it is given.
    if (!digit_group.match(read).hasMatch()) {
        read.replace(decimal_comma, QStringLiteral("."));
    }
    return read;
}

namespace {

// The units of time a duration is counted in.
const QString kTimeUnit = QStringLiteral(
    "(?:sec(?:ond)?s?|min(?:ute)?s?|h|hrs?|hours?|days?|d|weeks?|wks?|w|months?|mths?|mo|years?|yrs?|y)\\b"
    "(?:['\u2019]?\\s*time\\b)?");

}  // namespace

QString without_times_and_dates(const QString& text, const QString& in_place)
{
    static const QString month = QStringLiteral(
        "(?:jan(?:uary)?|feb(?:ruary)?|mar(?:ch)?|apr(?:il)?|may|june?|july?|aug(?:ust)?|sep(?:t(?:ember)?)?|"
        "oct(?:ober)?|nov(?:ember)?|dec(?:ember)?)\\.?");
    static const QString count = QStringLiteral(
        "(?:\\d+(?:\\.\\d+)?|an?|one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|few|several)");
    static const QString& unit = kTimeUnit;
    // The forms with am, pm or hrs come before the bare clock time, so that the whole of "07:45
    // am" is taken and no "am" is left behind.
    static const QRegularExpression when(
        QStringLiteral(
            // A time of day: with am, pm or hrs after it, or with two digits of hours; "1:40" is a titre.
            "(?<![\\d.:/])(?:[01]?\\d|2[0-3])\\s*[:.]\\s*[0-5]\\d\\s*(?:am|pm|a\\.m\\.?|p\\.m\\.?|hrs?|h)\\b"
            "|(?<![\\d.:/])(?:[01]\\d|2[0-3]|[2-9]):[0-5]\\d(?![\\d:])"
            "|(?<![\\d.:/])(?:[01]?\\d|2[0-3])\\s*(?:am|pm|a\\.m\\.|p\\.m\\.)(?!\\w)"
            // A date: by numbers, or with the month's name.
            "|(?<![\\d.,/-])\\d{1,4}[-/.]\\d{1,2}[-/.]\\d{1,4}(?![\\d.,/-])"
            "|\\b(?:on|dated?)\\s+\\d{1,2}[-/.]\\d{1,2}(?![\\d/-]|[.,]\\d)"
            "|\\b\\d{1,2}(?:st|nd|rd|th)?\\s*(?:of\\s+)?%1(?:\\s*,?\\s*\\d{2,4})?(?![\\w])"
            "|\\b%1\\s*\\d{1,2}(?:st|nd|rd|th)?(?:\\s*,?\\s*\\d{4})?(?![\\w])"
            // A duration after a word of when, or before one.
            "|\\b(?:after|in|within|for|over|since|by|at|upto|up\\s+to|till|until|from|every|each|past|last|next|"
            "another)\\s+(?:\\d+\\s*(?:-|\u2013|to)\\s*)?%2\\s*(?:(?:working|business|more)\\s+)?%3"
            "|\\b%2\\s*%3\\s+(?:ago|later|back|earlier|before|since|after|post)\\b")
            .arg(month, count, unit),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    QString read = text;
    // The default blank keeps the words and numbers on either side from running together into a
    // new number.
    read.replace(when, in_place);
    return read;
}

bool measures_time(const QString& reference)
{
    // A unit is enough, with no number before it, so "mm/hr" counts. The letter check in front
    // stops the last "h" of "High" from passing as hours, and the word end in `kTimeUnit` stops
    // the "d" of "dL" from passing as days.
    static const QRegularExpression time(
        QStringLiteral("(?<![a-z])%1").arg(kTimeUnit),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    return time.match(reference).hasMatch();
}

QString without_durations(const QString& text)
{
    // The optional second number takes "3-5 days" as one piece; otherwise the 3 would be left over
    // and could be read as the result.
    static const QRegularExpression duration(
        QStringLiteral("(?<![\\d.,:/])\\d+(?:\\.\\d+)?(?:\\s*(?:-|\u2013|to)\\s*\\d+(?:\\.\\d+)?)?\\s*%1")
            .arg(kTimeUnit),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    QString read = text;
    read.replace(duration, QStringLiteral(" "));
    return read;
}

std::optional<int> per_litre_power(const QString& text)
{
    static const QRegularExpression volume(
        QStringLiteral(
            "(?:/|\\bper\\s+)\\s*(?:(l)|(dl)|(ml)|(nl)|[\u00B5\u03BCu]l|mm\\s*(?:3|\u00B3|\\^\\s*3)|c\\.?u?\\.?mm)"
            "(?![a-z])"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    // The first volume in the text decides, and later ones are not looked at.
    const QRegularExpressionMatch m = volume.match(text);
    if (!m.hasMatch()) return std::nullopt;
    // Zero is an answer, a count per litre, and differs from nothing; callers must test whether
    // there is a value, not whether it is zero.
    if (!m.captured(1).isEmpty()) return 0;
    if (!m.captured(2).isEmpty()) return 1;
    if (!m.captured(3).isEmpty()) return 3;
    if (!m.captured(4).isEmpty()) return 9;
    // Microlitres and cubic millimetres, which are the same volume, have no group of their own and
    // end here. A result in 10^9/L against a range per µL gets the power 9 + 0 - 6 = 3.
    return 6;
}

// Without the test for zero, a power too large for a double would make zero times infinity, which
// is NaN, out of a text such as "0E999".
double times_power_of_ten(double value, int power) { return value == 0 ? 0 : value * std::pow(10.0, power); }

std::optional<PoweredNumber> number_in_its_power(const QString& text)
{
    static const QRegularExpression number = number_pattern("{n}");
    // `\G` ties the match to the offset given below, so the power must follow the number directly.
    // The check at the end wants a unit or the end of the text, so a power followed by another
    // number is not taken.
    static const QRegularExpression power(
        QStringLiteral("\\G\\s*(?:[x\u00D7X*]\\s*10\\s*(?:(?:\\^|\\*|[eE])\\s*([-+]?\\d{1,3}+)|"
                       "([\u207B]?[\u2070\u00B9\u00B2\u00B3\u2074-\u2079]++))|[eE]([-+]?\\d{1,4}+))"
                       "(?=\\s*(?:[/a-zA-Z\u00B5\u03BC%]|\\z))"),
        kUnicode);
    const QRegularExpressionMatch first = number.match(text);
    if (!first.hasMatch()) return std::nullopt;
    // A bare "10^5" finds nothing here, as its first number is the 10 and no "x" or "E" follows.
    // `numbers_for_reading` writes that one out.
    const QRegularExpressionMatch m = power.match(text, first.capturedEnd());
    if (!m.hasMatch()) return std::nullopt;
    const QString digits = !m.captured(1).isEmpty()   ? m.captured(1)
                           : !m.captured(2).isEmpty() ? from_superscript(m.captured(2))
                                                      : m.captured(3);
    // "3.2 x10^5/µL" gives the text "3.2/µL" and the power 5. The unit stays in the text, and the
    // number is not multiplied, so it can be scaled to the range's own power later.
    return PoweredNumber{text.left(first.capturedEnd()) + text.mid(m.capturedEnd()), digits.toInt()};
}
