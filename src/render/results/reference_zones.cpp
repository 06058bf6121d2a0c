#include "render/results/reference_zones.h"

#include "render/results/range_spellings.h"
#include "render/results/report_numbers.h"
#include "render/results/zone_population.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr auto kUnicode = QRegularExpression::UseUnicodePropertiesOption;

// The units an age is counted in; "m" after a number is months, never a sex.
const QString kAgeUnit = QStringLiteral("(?:%1)\\b\\.?").arg(age_unit_words());

// A sex written as a zone's label ("Male", "M", "Women", "(F)").
const QString kSexLabel =
    QStringLiteral("\\(?\\s*(?:males?|females?|men|women|man|woman|m|f|boys?|girls?|gents|ladies)\\s*\\)?");

// A label is words, an age ("1-12 years", "< 1 month", "60 years and above"), or words with an
// age after them, in parentheses or not ("Child (1-12 years)"). An ordinal is a word ("2nd
// trimester").
QRegularExpression label_pattern()
{
    const QString ordinal = QStringLiteral("\\d{1,2}(?:st|nd|rd|th)\\b");
    const QString words = QStringLiteral("(?:[A-Za-z]|%1)(?:[A-Za-z.'/()\\- ]|%1){0,40}?").arg(ordinal);
    const QString prefix =
        QStringLiteral("(?:ages?\\s*)?(?:(?:under|below|above|over|up\\s*to|less\\s+than|more\\s+than|[<>\u2264\u2265]=?)\\s*)?");
    // An age may be counted in two units ("2 yrs 6 mths"), at either end of a band.
    const QString count = QStringLiteral("\\d+(?:\\.\\d+)?");
    const QString units = QStringLiteral("%1(?:\\s*(?:and\\s+)?%2\\s*%1)?").arg(kAgeUnit, count);
    const QString band =
        QStringLiteral("(?:%1(?:\\s*%2)?\\s*(?:[-\u2012\u2013\u2014\u2015]|to)\\s*)?%1\\s*%2").arg(count, units);
    // Days of life are counted with the word first ("Day 1", "Days 3-5").
    const QString days_of_life =
        QStringLiteral("days?\\s*\\d+(?:\\s*(?:[-\u2012\u2013\u2014\u2015]|to)\\s*(?:days?\\s*)?\\d+)?");
    const QString suffix = QStringLiteral(
        "(?:\\s*(?:\\+|and\\s+(?:above|over|older|below|under|younger)|or\\s+(?:more|less|older|younger)|onwards))?");
    const QString age = prefix + QStringLiteral("(?:%1|%2)").arg(band, days_of_life) + suffix;
    return QRegularExpression(
        QStringLiteral("(?:^|(?<=\\s))((?:%1\\s*)?(?:\\(\\s*%2\\s*\\)|%2)(?:\\s*%1)?|%1)\\s*:").arg(words, age),
        kUnicode | QRegularExpression::CaseInsensitiveOption);
}

// The words of a risk band or of a diagnosis a zone is named for.
const QString kRiskWords = QStringLiteral(
    "high|low|borderline|elevated|raised|increased|decreased|reduced|risk|deficien\\w*|insufficien\\w*|"
    "pre-?diabet\\w*|diabet\\w*|(?:in)?toxic\\w*|excess\\w*|adverse|critical|abnormal|positive|reactive|"
    "equivocal|indeterminate|intermediate|moderate|severe|mild|impaired|obes\\w*|overweight|underweight|"
    "(?:hypo|hyper)thyroid\\w*|thyrotoxic\\w*");

struct Patterns {
    QRegularExpression number = number_pattern("{n}");
    QRegularExpression word_range = number_pattern("(?<=\\d)\\s+to\\s+(?=[-+\u2212]?\\d)", true);
    // A unit starts at a letter, "/", "%", a micro sign, a multiplication sign, an opening
    // parenthesis or a power of ten ("10^3", "10³") and runs to the end.
    QRegularExpression unit_tail = number_pattern(
        "\\s*(?:[a-zA-Z/"
        "%\u00B5\u03BC\u00D7*(]|(?<![\\d.,])10\\s*(?:\\^|[\u00B9\u00B2\u00B3\u2070\u2074-\u2079])).*\\z");
    QRegularExpression range = number_pattern("^\\s*({n})\\s*[-\u2012\u2013\u2014\u2015\u2212]\\s*({n})\\s*\\z");
    QRegularExpression at_least = number_pattern("^\\s*(>=?|\u2265)\\s*({n})");
    QRegularExpression at_most = number_pattern("^\\s*(<=?|\u2264)\\s*({n})");
    QRegularExpression plain = number_pattern("^\\s*({n})\\s*\\z");
    QRegularExpression result_range = number_pattern("^\\s*({n})\\s*[-\u2012\u2013\u2014\u2015\u2212]\\s*({n})");
    // Zones are apart at ";", "|", a line break, a comma before a blank or a word, or a "/" before
    // a sex and its range ("M 0.7-1.3 / F 0.6-1.1"); a comma inside a number groups its digits
    // and any other "/" belongs to a unit.
    QRegularExpression zone_break = QRegularExpression(
        QStringLiteral(
            "\\s*(?:[;|\\n]|,(?=\\s|[A-Za-z(])|/(?=\\s*%1\\s*:?\\s*(?:[-+\u2212<>\u2264\u2265]|\\.?\\d)))\\s*")
            .arg(kSexLabel),
        kUnicode | QRegularExpression::CaseInsensitiveOption);
    QRegularExpression label = label_pattern();
    // Where a sex and its range start ("Female 0.6-1.1", "(F) < 1.1").
    QRegularExpression sex_lead = QRegularExpression(
        QStringLiteral("(?<![\\w(])(?=%1\\s*:?\\s*(?:[-+\u2212<>\u2264\u2265]|\\.?\\d))").arg(kSexLabel),
        kUnicode | QRegularExpression::CaseInsensitiveOption);
    QRegularExpression note = number_pattern("\\(([^()]*[A-Za-z][^()]*)\\)\\s*\\z");
    // Words alone after the range or its unit, with or without a colon ("<0.9 Negative",
    // "18.5-24.9 Normal", "< 20 U/mL : Positive", "40 - 60 : Average").
    QRegularExpression trailing_words = number_pattern(
        "(?:^|\\s|(?=:))\\s*(:)?\\s*([A-Za-z][A-Za-z'\\-]*(?:\\s+[A-Za-z][A-Za-z'\\-]*)*)\\s*\\z");
    QRegularExpression trailing_stop = number_pattern("[\\s,;.]+\\z");
    // Words before the range or its sign, without a colon: "Male 0.7-1.3", "(F) 0.6-1.1",
    // "Fasting <100", and days of life before a bound, a dash between or not ("Day 1 - <6",
    // "Days 3-5 <12").
    QRegularExpression leading_words = number_pattern(
        "^\\s*((?:[A-Za-z][A-Za-z.' ()\\-]*?\\s+)?(?i:days?)\\s*\\d+(?:\\s*[-\u2012-\u2015]\\s*\\d+)?\\s*"
        "(?:[-\u2012-\u2015]\\s*)?(?=[<>\u2264\u2265])|\\(?\\s*[A-Za-z][A-Za-z.' ()\\-]*?)\\s*"
        "(?=[-+\u2212]?\\.?\\d|[<>\u2264\u2265])");
    QRegularExpression significance = number_pattern("\\bsignifican", true);
    QRegularExpression normal_label = number_pattern(
        "\\b(?:normal|optimal|desirable|ideal|healthy|acceptable|reference|expected|target|negative|euthyroid\\w*)\\b",
        true);
    QRegularExpression risk_label = QRegularExpression(QStringLiteral("\\b(?:%1)\\b").arg(kRiskWords),
                                                       kUnicode | QRegularExpression::CaseInsensitiveOption);
    // A risk word negated ("Non-diabetic", "Not deficient", "No risk") names the normal zone.
    QRegularExpression negated_risk =
        QRegularExpression(QStringLiteral("\\b(?:non[\\s-]?|not\\s+(?:at\\s+)?|no\\s+)(?:%1)\\b").arg(kRiskWords),
                           kUnicode | QRegularExpression::CaseInsensitiveOption);
    // The least risk of a scale ("Low risk", "Lowest risk") is no risk band: it and the unnamed
    // zones beside it are normal, so only the side of the higher risks is flagged.
    QRegularExpression low_risk = number_pattern("\\b(?:(?:very\\s+)?low(?:er|est)?|minimal)[\\s-]+risk\\b", true);
    // Between a low-risk and a high-risk zone, an average or moderate one is no risk band either.
    QRegularExpression middle_risk = number_pattern("\\b(?:average|moderate|medium)[\\s-]+risk\\b", true);
    QRegularExpression high_risk =
        number_pattern("\\b(?:(?:very\\s+)?high(?:er|est)?|increased|elevated)[\\s-]+risk\\b", true);
};

const Patterns& patterns()
{
    static const Patterns built;
    return built;
}

// Full-width forms ("１３．５－１７．５", "＜5", "（4.0-10.0）"), slanted comparison signs ("≧40"), the
// signs typed with the "=" first ("=<1.5", "=>30") and a tilde between two numbers ("3.5~5.0",
// "3.5 g/dL ~ 5.0 g/dL") as the plain ones.
QString plain_signs(const QString& text)
{
    constexpr char16_t kFullWidthFirst = u'\uFF01';
    constexpr char16_t kFullWidthLast = u'\uFF5E';
    constexpr char16_t kFullWidthOffset = u'\uFF01' - u'!';
    // A unit after the first number is a short word ("g/dL", "x10^3/µL").
    static const QRegularExpression tilde(
        QStringLiteral("(?<=\\d)(\\s*[A-Za-z\u00B5\u03BC%][^\\s~\u223C\u301C]{0,20})?\\s*[~\u223C\u301C]\\s*"
                       "(?=[-+\u2212]?\\.?\\d)"),
        kUnicode);
    QString plain = text;
    for (QChar& c : plain) {
        if (c.unicode() >= kFullWidthFirst && c.unicode() <= kFullWidthLast)
            c = QChar(static_cast<char16_t>(c.unicode() - kFullWidthOffset));
        else if (c == QChar(u'\u2266'))
            c = QChar(u'\u2264');
        else if (c == QChar(u'\u2267'))
            c = QChar(u'\u2265');
    }
    plain.replace(QLatin1String("=<"), QStringLiteral("\u2264"));
    plain.replace(QLatin1String("=>"), QStringLiteral("\u2265"));
    plain.replace(tilde, QStringLiteral("\\1 - "));
    return plain;
}

// A bound with its comparison in words after it ("40 or more", "40 and above", "5 or below", "1:80
// and above", "6.5% or higher", "48 mmol/mol or over") as the sign before it. One after an age
// ("60 years and above") belongs to a label and stays; so only a per cent sign or a unit with a
// "/" may come between.
QString trailing_comparisons_as_signs(const QString& text)
{
    static const QRegularExpression words(
        QStringLiteral(
            "((?<![\\d.,])(?:1\\s*(?::|/|\\s+in\\s+)\\s*)?[-+\u2212]?(?>\\d+(?:[.,]\\d+)*|\\.\\d+))"
            "(\\s*(?:%|[A-Za-z\u00B5\u03BC][\\w.\u00B5\u03BC^]*(?:/[\\w.\u00B5\u03BC^]+)+))?\\s+(?:or|and)\\s+"
            "(?:(more|above|over|greater|higher)|less|below|under|lower|fewer)\\b"),
        kUnicode | QRegularExpression::CaseInsensitiveOption);
    QString read;
    qsizetype done = 0;
    for (auto it = words.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString sign = m.capturedStart(3) >= 0 ? QStringLiteral("\u2265") : QStringLiteral("\u2264");
        read += text.mid(done, m.capturedStart() - done) + sign + m.captured(1) + m.captured(2);
        done = m.capturedEnd();
    }
    return read + text.mid(done);
}

// Comparisons in words ("Less than 5", "Not more than 40", "Up-to 5", "At least 40") as the
// signs they stand for. One before an age ("Under 5 years") belongs to a label and stays.
QString comparisons_as_signs(const QString& raw)
{
    const QString text = trailing_comparisons_as_signs(plain_signs(raw));
    static const QRegularExpression words(
        QStringLiteral(
            "\\b(?:(less\\s+than\\s+or\\s+equal\\s+to|not\\s+(?:more|greater|higher)\\s+than|not\\s+exceeding|"
            "not\\s+above|up[\\s-]*to|at\\s+most)"
            "|(greater\\s+than\\s+or\\s+equal\\s+to|more\\s+than\\s+or\\s+equal\\s+to|not\\s+(?:less|lower)\\s+than|"
            "not\\s+below|at\\s+least)"
            "|(less\\s+than|lower\\s+than|below|under)"
            "|(more\\s+than|greater\\s+than|higher\\s+than|above|over|exceeding))"
            "\\s*(?=[-+\u2212]?(?>\\d+(?:[.,]\\d+)*|\\.\\d+)(?!\\s*%1))")
            .arg(kAgeUnit),
        kUnicode | QRegularExpression::CaseInsensitiveOption);
    static const std::array<QString, 4> signs{QStringLiteral("\u2264"), QStringLiteral("\u2265"), QStringLiteral("<"),
                                              QStringLiteral(">")};
    QString read;
    qsizetype done = 0;
    for (auto it = words.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        int group = 1;
        while (group < 4 && m.capturedStart(group) < 0) ++group;
        read += text.mid(done, m.capturedStart() - done) + signs.at(static_cast<std::size_t>(group - 1));
        done = m.capturedEnd();
    }
    return read + text.mid(done);
}

// One zone of a reference: its label (before it, in a note after it, or the words before its
// comparison sign) and the text of its range.
struct Zone {
    QString label;
    QString form;
};

enum class ZoneKind { Population, Normal, Risk, Significance };

// `risk_scale`: the range names both a low-risk and a high-risk zone, so that an average or
// moderate risk between them is the middle of the normal values ("Low risk: >60; Average risk:
// 40-60; High risk: <40").
ZoneKind kind_of(const QString& label, bool risk_scale = false)
{
    const Patterns& p = patterns();
    if (p.significance.match(label).hasMatch()) return ZoneKind::Significance;
    if (p.normal_label.match(label).hasMatch() || p.negated_risk.match(label).hasMatch()) return ZoneKind::Normal;
    if (p.low_risk.match(label).hasMatch()) return ZoneKind::Population;
    if (risk_scale && p.middle_risk.match(label).hasMatch()) return ZoneKind::Population;
    if (p.risk_label.match(label).hasMatch()) return ZoneKind::Risk;
    return ZoneKind::Population;
}

bool has_digit(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

void split_labels(const QString& segment, QList<Zone>& zones)
{
    QList<QRegularExpressionMatch> found;
    for (auto it = patterns().label.globalMatch(segment); it.hasNext();) found.append(it.next());
    // What reads as a label with no number after it but one before ("< 20 U/mL : Negative") is
    // the unit and the name of the zone before it.
    QList<QRegularExpressionMatch> labels;
    for (qsizetype i = 0; i < found.size(); ++i) {
        const qsizetype from = labels.isEmpty() ? 0 : labels.last().capturedEnd();
        const qsizetype next = i + 1 < found.size() ? found.at(i + 1).capturedStart() : segment.size();
        const QString after = segment.mid(found.at(i).capturedEnd(), next - found.at(i).capturedEnd());
        if (!has_digit(after) && has_digit(segment.mid(from, found.at(i).capturedStart() - from))) continue;
        labels.append(found.at(i));
    }
    if (labels.isEmpty()) {
        zones.append({QString(), segment});
        return;
    }
    const QString before = segment.left(labels.first().capturedStart());
    if (has_digit(before)) zones.append({QString(), before});
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const qsizetype end = labels.at(i).capturedEnd();
        const qsizetype next = i + 1 < labels.size() ? labels.at(i + 1).capturedStart() : segment.size();
        zones.append({labels.at(i).captured(1), segment.mid(end, next - end)});
    }
}

// A zone's text that runs on into another sex's range without a break ("Male 0.7-1.3 Female
// 0.6-1.1") holds one zone per sex.
QStringList split_at_sexes(const QString& form)
{
    QStringList parts;
    qsizetype from = 0;
    for (auto it = patterns().sex_lead.globalMatch(form); it.hasNext();) {
        const qsizetype at = it.next().capturedStart();
        if (at > from && has_digit(form.mid(from, at - from))) {
            parts << form.mid(from, at - from);
            from = at;
        }
    }
    parts << form.mid(from);
    return parts;
}

QList<Zone> zones_of(const QString& reference)
{
    const Patterns& p = patterns();
    QList<Zone> labelled;
    for (const QString& segment : reference.split(p.zone_break, Qt::SkipEmptyParts)) split_labels(segment, labelled);
    QList<Zone> zones;
    for (const Zone& zone : labelled) {
        const QStringList parts = split_at_sexes(zone.form);
        for (qsizetype i = 0; i < parts.size(); ++i) zones.append({i == 0 ? zone.label : QString(), parts.at(i)});
    }
    QList<Zone> read;
    for (Zone zone : zones) {
        zone.form = without_brackets_around_range(zone.form);
        zone.form.remove(p.trailing_stop);
        if (const auto m = p.note.match(zone.form); m.hasMatch()) {
            zone.label += QLatin1Char(' ') + m.captured(1);
            zone.form.truncate(m.capturedStart());
        }
        // Words after the range name its zone after a colon, or where they name a normal, risk or
        // diagnostic zone; other words ("mg dl") are left to be read as its unit.
        if (const auto m = p.trailing_words.match(zone.form);
            m.hasMatch() && (m.capturedStart(1) >= 0 || kind_of(m.captured(2)) != ZoneKind::Population)) {
            zone.label += QLatin1Char(' ') + m.captured(2);
            zone.form.truncate(m.capturedStart());
        }
        if (const auto m = p.leading_words.match(zone.form); m.hasMatch()) {
            zone.label += QLatin1Char(' ') + m.captured(1);
            zone.form = zone.form.mid(m.capturedEnd());
        }
        if (has_digit(zone.form)) read.append(zone);
    }
    return read;
}

enum class Form { Range, AtLeast, AtMost, Plain };

struct FormReading {
    Form form;
    double first;
    double second;
    bool strict;  // ">" or "<" rather than ">=", "≥", "<=" or "≤"
};

// The first form that matches the zone's text with its unit cut off decides.
std::optional<FormReading> read_form(const QString& zone_text)
{
    const Patterns& p = patterns();
    QString clean = without_leading_unit(zone_text);
    clean.remove(p.unit_tail);
    clean = clean.trimmed();
    if (clean.isEmpty()) clean = zone_text.trimmed();

    if (const auto m = p.range.match(clean); m.hasMatch()) {
        const auto lo = read_number(m.captured(1));
        const auto hi = read_number(m.captured(2));
        if (!lo || !hi) return std::nullopt;
        return FormReading{Form::Range, std::min(*lo, *hi), std::max(*lo, *hi), false};
    }
    const QList<std::pair<const QRegularExpression*, Form>> one_bound{
        {&p.at_least, Form::AtLeast}, {&p.at_most, Form::AtMost}, {&p.plain, Form::Plain}};
    for (const auto& [expression, form] : one_bound) {
        const auto m = expression->match(clean);
        if (!m.hasMatch()) continue;
        const bool signed_form = form == Form::AtLeast || form == Form::AtMost;
        const auto value = read_number(m.captured(signed_form ? 2 : 1));
        if (!value) return std::nullopt;
        const bool strict = signed_form && (m.captured(1) == QLatin1String(">") || m.captured(1) == QLatin1String("<"));
        return FormReading{form, *value, *value, strict};
    }
    return std::nullopt;
}

// The normal values of a zone. A strict bound (">", "<") leaves the bound itself outside on
// either side; "≥" and "≤" hold it.
ValueSpan normal_span(const FormReading& reading)
{
    switch (reading.form) {
    case Form::Range: return {Bound{reading.first, true}, Bound{reading.second, true}};
    case Form::AtLeast: return {Bound{reading.first, !reading.strict}, std::nullopt};
    case Form::AtMost: return {std::nullopt, Bound{reading.first, !reading.strict}};
    default: return {std::nullopt, Bound{reading.first, true}};
    }
}

// The significant values of a threshold: at or above it (above it for ">").
std::optional<ValueSpan> significant_span(const FormReading& reading)
{
    if (reading.form == Form::AtLeast) return ValueSpan{Bound{reading.first, !reading.strict}, std::nullopt};
    if (reading.form == Form::Plain) return ValueSpan{Bound{reading.first, true}, std::nullopt};
    return std::nullopt;
}

// Every value of `m` lies below the zone, or above it.
bool below(const ValueSpan& m, const ValueSpan& zone)
{
    if (!zone.lower || !m.upper) return false;
    if (m.upper->value != zone.lower->value) return m.upper->value < zone.lower->value;
    return !m.upper->inclusive || !zone.lower->inclusive;
}

bool above(const ValueSpan& m, const ValueSpan& zone)
{
    if (!zone.upper || !m.lower) return false;
    if (m.lower->value != zone.upper->value) return m.lower->value > zone.upper->value;
    return !m.lower->inclusive || !zone.upper->inclusive;
}

// Every value of `m` lies in a zone that is open upwards.
bool reaches(const ValueSpan& m, const ValueSpan& zone)
{
    if (!m.lower || !zone.lower) return false;
    if (m.lower->value != zone.lower->value) return m.lower->value > zone.lower->value;
    return zone.lower->inclusive || !m.lower->inclusive;
}

// A zone of the range as read: its normal values and who it is for.
struct ReadZone {
    ValueSpan span;
    ZonePopulation population;
};

// The zones that name the patient most closely, several when they tie.
QList<ReadZone> closest(const QList<ReadZone>& naming)
{
    QList<ReadZone> best;
    for (const ReadZone& zone : naming) {
        if (!best.isEmpty() && best.first().population.closer_than(zone.population)) continue;
        if (!best.isEmpty() && zone.population.closer_than(best.first().population)) best.clear();
        best.append(zone);
    }
    return best;
}

// A bound on a titre ("≥ 1:80", ">1:160") is a significance cut: the titres at or above it
// are significant and those below it are not low. It reads as a significance threshold.
QString significance_cuts(const QString& reference)
{
    static const QRegularExpression titre_cut(QStringLiteral("(?:^|(?<=[\\s:;,|]))(>=?|\u2265)(?=\\s*1\\s*:\\s*\\d)"),
                                              kUnicode);
    QString text = reference;
    text.replace(titre_cut, QStringLiteral("significant \\1"));
    return text;
}

// The power of ten the range's unit carries ("x10³/µL", "10^9/L", "×10¹²/L"), once the numbers
// written as powers have been read.
std::optional<int> unit_power(const QString& prepared)
{
    static const QRegularExpression power(
        QStringLiteral("(?<![\\d.,])10\\s*(?:\\^\\s*(\\d{1,2})|([\u00B9\u00B2\u00B3\u2070\u2074-\u2079]{1,2}))"
                       "(?![\\d\u00B9\u00B2\u00B3\u2070\u2074-\u2079])"),
        kUnicode);
    const QRegularExpressionMatch m = power.match(prepared);
    if (!m.hasMatch()) return std::nullopt;
    return (m.captured(1).isEmpty() ? from_superscript(m.captured(2)) : m.captured(1)).toInt();
}

// The largest value the zones name.
double range_top(const QList<ReadZone>& zones)
{
    double top = 0;
    for (const ReadZone& zone : zones) {
        if (zone.span.upper)
            top = std::max(top, zone.span.upper->value);
        else if (zone.span.lower)
            top = std::max(top, zone.span.lower->value);
    }
    return top;
}

// `read` lies more than a hundred times beyond the range's top, and `other` within a hundred
// times of it.
bool plainly_misread(double read, double other, double top)
{
    return read > 100 * top && other <= 100 * top && other >= top / 100;
}

// A result written in plain units against a range in a power of ten of them (4000 against
// "4.0 - 11.0 x10³/µL") is compared in the range's units: where it is more than a hundred times
// the range's top and within a hundred times of it once scaled. Otherwise it stands.
ValueSpan in_range_units(const ValueSpan& measured, const QString& prepared, const QList<ReadZone>& zones)
{
    const std::optional<int> power = unit_power(prepared);
    if (!power || *power <= 0) return measured;
    const double top = range_top(zones);
    if (top <= 0) return measured;
    const double scale = std::pow(10.0, *power);
    const auto plainly_in_units = [&](const std::optional<Bound>& bound) {
        return !bound || plainly_misread(bound->value, bound->value / scale, top);
    };
    if ((!measured.lower && !measured.upper) || !plainly_in_units(measured.lower) || !plainly_in_units(measured.upper))
        return measured;
    ValueSpan scaled = measured;
    if (scaled.lower) scaled.lower->value /= scale;
    if (scaled.upper) scaled.upper->value /= scale;
    return scaled;
}

// The values of `measured` times ten to `power`.
ValueSpan in_power(const ValueSpan& measured, int power)
{
    ValueSpan scaled = measured;
    if (scaled.lower) scaled.lower->value = times_power_of_ten(scaled.lower->value, power);
    if (scaled.upper) scaled.upper->value = times_power_of_ten(scaled.upper->value, power);
    return scaled;
}

// A comma before three digits groups them ("1,500" against "150 - 400"), except against a
// range written with a decimal point where the grouped reading lies more than a hundred times
// beyond it and the comma read as the decimal point within a hundred times of it: a specific
// gravity of "1,015" against "1.005 - 1.030" is 1.015.
bool comma_is_decimal(const ValueSpan& grouped, const ValueSpan& decimal, const QString& prepared,
                      const QList<ReadZone>& zones)
{
    static const QRegularExpression decimal_point(QStringLiteral("\\d\\.\\d"), kUnicode);
    if (!decimal_point.match(prepared).hasMatch()) return false;
    const double top = range_top(zones);
    const std::optional<Bound>& read = grouped.upper ? grouped.upper : grouped.lower;
    const std::optional<Bound>& other = decimal.upper ? decimal.upper : decimal.lower;
    return top > 0 && read && other && plainly_misread(read->value, other->value, top);
}

// Where the patient's age lies between labelled age bands, none of them holding it, the bands
// nearest to it; nothing otherwise. Bands for a group the patient is not in for another reason
// stay apart.
QList<ReadZone> nearest_age_bands(const QList<ReadZone>& zones, const RangePatient& patient)
{
    if (!patient.age) return {};
    const AgeSpan& age = *patient.age;
    QList<ReadZone> bands;
    bool any_below = false;
    bool any_above = false;
    for (const ReadZone& zone : zones) {
        const ZonePopulation& group = zone.population;
        if (!group.age || group.excludes_but_for_age(patient)) continue;
        if (age.to > group.age->from && age.from < group.age->to) return {};
        (group.age->to <= age.from ? any_below : any_above) = true;
        bands.append(zone);
    }
    if (!any_below || !any_above) return {};
    const auto gap = [&](const ReadZone& zone) {
        const AgeSpan& band = *zone.population.age;
        return band.to <= age.from ? age.from - band.to : band.from - age.to;
    };
    const double nearest = gap(*std::min_element(
        bands.begin(), bands.end(), [&](const ReadZone& a, const ReadZone& b) { return gap(a) < gap(b); }));
    QList<ReadZone> read;
    for (const ReadZone& zone : bands) {
        if (gap(zone) == nearest) read.append(zone);
    }
    return read;
}

}  // namespace

std::optional<ValueSpan> measured_result(const QString& result)
{
    const Patterns& p = patterns();
    // The name of what was measured before the value ("ASO titre: < 200", "FT4 0.5") is no
    // part of it, a digit in the name neither.
    static const QRegularExpression name_before(
        QStringLiteral("^(?:\\p{L}[\\p{L}\\d().'/-]*\\s*)+:?\\s*(?=[-+\u2212<>=\u2264\u2265]|\\.?\\d)"), kUnicode);
    QString text = comparisons_as_signs(result).trimmed();
    text.remove(name_before);
    text.replace(p.word_range, QStringLiteral(" - "));
    QString sign;
    static const QString kSigns = QStringLiteral("<>=\u2264\u2265");
    while (!text.isEmpty() && (kSigns.contains(text.front()) || (!sign.isEmpty() && text.front().isSpace()))) {
        if (!text.front().isSpace()) sign.append(text.front());
        text.remove(0, 1);
    }
    if (const auto range = p.result_range.match(text); range.hasMatch()) {
        const auto first = read_number(range.captured(1));
        const auto second = read_number(range.captured(2));
        if (!first || !second) return std::nullopt;
        return ValueSpan{Bound{std::max(*first, *second), true}, Bound{std::max(*first, *second), true}};
    }
    const QRegularExpressionMatch number = p.number.match(text);
    if (!number.hasMatch()) return std::nullopt;
    const std::optional<double> value = read_number(number.captured(0));
    if (!value) return std::nullopt;
    const bool inclusive =
        sign.contains(QLatin1Char('=')) || sign.contains(QChar(0x2264)) || sign.contains(QChar(0x2265));
    if (sign.startsWith(QLatin1Char('<')) || sign.startsWith(QChar(0x2264))) {
        return ValueSpan{std::nullopt, Bound{*value, inclusive}};
    }
    if (sign.startsWith(QLatin1Char('>')) || sign.startsWith(QChar(0x2265))) {
        return ValueSpan{Bound{*value, inclusive}, std::nullopt};
    }
    return ValueSpan{Bound{*value, true}, Bound{*value, true}};
}

QString numeric_status(const ValueSpan& measured, const QString& reference, const RangePatient& patient,
                       const std::optional<ValueSpan>& comma_as_point, std::optional<int> result_power)
{
    // "Male= 0.7-1.3" labels its zone as "Male: 0.7-1.3" does.
    static const QRegularExpression label_equals(
        QStringLiteral("(?<=[A-Za-z)])\\s*=\\s*(?=[-+\u2212]?\\.?\\d|[<>\u2264\u2265])"), kUnicode);
    // "Men – 40–54" and "Women — 36-48" label their zones as "Men - 40-54" does.
    static const QRegularExpression label_dash(
        QStringLiteral("(?<=[A-Za-z)])\\s*[\u2012-\u2015]\\s*(?=[-+\u2212]?\\.?\\d|[<>\u2264\u2265])"), kUnicode);
    const QString signed_text = comparisons_as_signs(ages_in_years(ages_apart(reference)));
    QString text = without_units_between_bounds(
        spreads_as_ranges(numbers_for_reading(significance_cuts(titres_as_ratios(signed_text)))));
    text.replace(patterns().word_range, QStringLiteral(" - "));
    text.replace(label_equals, QStringLiteral(": "));
    text.replace(label_dash, QStringLiteral(" - "));
    QList<ReadZone> normal;
    QList<ReadZone> population;
    QList<ReadZone> naming;
    QList<ReadZone> labelled;
    const QList<Zone> zones_read = zones_of(text);
    const auto names_zone = [&](const QRegularExpression& risk) {
        return std::any_of(zones_read.begin(), zones_read.end(),
                           [&](const Zone& zone) { return risk.match(zone.label).hasMatch(); });
    };
    const bool risk_scale = names_zone(patterns().low_risk) && names_zone(patterns().high_risk);
    for (const Zone& zone : zones_read) {
        const ZoneKind kind = kind_of(zone.label, risk_scale);
        const std::optional<FormReading> reading = read_form(zone.form);
        if (kind == ZoneKind::Significance) {
            const auto span = reading ? significant_span(*reading) : std::nullopt;
            if (span && reaches(measured, *span)) return QStringLiteral("high");
            continue;
        }
        if (kind == ZoneKind::Risk) continue;
        // A zone that does not read is passed over; the others still decide.
        if (!reading) continue;
        const ReadZone read{normal_span(*reading), ZonePopulation::of_label(zone.label)};
        labelled.append(read);
        // A zone for a group the patient is not in never applies to them, but for its age where
        // it is a newborn's band in hours or days and the range's one zone (">72 hours: <15"):
        // the limits of a newborn's first days rise with its age, so a value above a lone band is
        // above it at any age of those days.
        const bool lone_newborn_band = zones_read.size() == 1 && read.population.in_hours_or_days
                                       && !read.population.excludes_but_for_age(patient);
        if (read.population.excludes(patient) && !lone_newborn_band) continue;
        (kind == ZoneKind::Normal ? normal : population).append(read);
        if (read.population.names(patient)) naming.append(read);
    }
    if (naming.isEmpty()) naming = nearest_age_bands(labelled, patient);
    const QList<ReadZone> zones = !naming.isEmpty() ? closest(naming) : normal.isEmpty() ? population : normal;
    if (zones.isEmpty()) return {};
    const ValueSpan value = result_power ? in_power(measured, *result_power - unit_power(text).value_or(0))
                            : comma_as_point && comma_is_decimal(measured, *comma_as_point, text, zones)
                                ? *comma_as_point
                                : in_range_units(measured, text, zones);
    if (std::all_of(zones.begin(), zones.end(), [&](const ReadZone& z) { return below(value, z.span); }))
        return QStringLiteral("low");
    if (std::all_of(zones.begin(), zones.end(), [&](const ReadZone& z) { return above(value, z.span); }))
        return QStringLiteral("high");
    return {};
}
