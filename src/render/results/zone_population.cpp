#include "render/results/zone_population.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr double kDaysPerYear = 365.25;
constexpr double kEndless = std::numeric_limits<double>::infinity();
constexpr auto kWords = QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption;

// A group a label names by a word: the ages it spans, the sex it is for, or a state the
// report does not record.
struct NamedGroup {
    QRegularExpression words;
    std::optional<AgeSpan> span;
    std::optional<RangePatient::Sex> sex;
    bool unrecorded_state = false;
};

NamedGroup named(const char* words, std::optional<AgeSpan> span, std::optional<RangePatient::Sex> sex = {},
                 bool unrecorded_state = false)
{
    return {QRegularExpression(QStringLiteral("\\b(?:%1)\\b").arg(QLatin1String(words)), kWords), span, sex,
            unrecorded_state};
}

// Cord blood is taken at birth and newborns are in their first four weeks; childhood ends at
// eighteen, where adulthood starts, and old age starts at sixty. Menopause is taken at fifty.
const std::array<NamedGroup, 10>& named_groups()
{
    constexpr auto kWoman = RangePatient::Sex::Female;
    static const std::array<NamedGroup, 10> groups{{
        named("cord(?:\\s+blood)?", AgeSpan{0, 1 / kDaysPerYear}),
        named("new[\\s-]?borns?|neonates?|neonatal", AgeSpan{0, 28 / kDaysPerYear}),
        named("infants?|infancy", AgeSpan{0, 1}),
        named("child|children|childhood|paediatrics?|pediatrics?|kids?|boys?|girls?", AgeSpan{0, 18}),
        named("adolescents?|adolescence|teens?|teenagers?", AgeSpan{12, 18}),
        named("adults?", AgeSpan{18, kEndless}),
        named("elderly|geriatrics?|seniors?|old\\s+age", AgeSpan{60, kEndless}),
        named("pre[\\s-]?menopaus\\w*", AgeSpan{12, 50}, kWoman),
        named("post[\\s-]?menopaus\\w*", AgeSpan{50, kEndless}, kWoman),
        named("pregnan\\w*|trimesters?|gestation\\w*|antenatal|premature|prematurity|pre[\\s-]?term", std::nullopt,
              std::nullopt, true),
    }};
    return groups;
}

constexpr double kHoursPerYear = 24 * kDaysPerYear;

// The years `count` of `unit` make. Days and hours are divided out, so that a band's end in
// them falls where a patient's day begins, to the last bit.
double years_of(double count, const QString& unit)
{
    const QChar first = unit.at(0).toLower();
    if (first == QLatin1Char('h')) return count / kHoursPerYear;
    if (first == QLatin1Char('d')) return count / kDaysPerYear;
    if (first == QLatin1Char('w')) return count * 7 / kDaysPerYear;
    if (first == QLatin1Char('m')) return count / 12;
    return count;
}

double years_per(const QString& unit) { return years_of(1, unit); }

const QString kUnit = QStringLiteral("(%1)\\b").arg(age_unit_words());

// An age counted in one unit or two ("6 months", "2 yrs 6 mths", "1 year and 3 months"): its
// counts and units as four groups, the last two empty for one unit.
const QString kAge =
    QStringLiteral("(\\d+(?:\\.\\d+)?)\\s*%1\\.?(?:\\s*(?:and\\s+)?(\\d+(?:\\.\\d+)?)\\s*%1\\.?)?").arg(kUnit);

// An age read from the four groups of kAge from `first`: in years, where the last unit it
// counts ends ("2 yrs 6 mths" ends with its seventh month), and whether it has two units.
struct StatedAge {
    double years = 0;
    double through = 0;
    bool two_units = false;
};

StatedAge age_at(const QRegularExpressionMatch& m, int first)
{
    const double count = m.captured(first).toDouble();
    StatedAge age{years_of(count, m.captured(first + 1)), years_of(count + 1, m.captured(first + 1)), false};
    if (!m.captured(first + 2).isEmpty()) {
        const double more = m.captured(first + 2).toDouble();
        age = {age.years + years_of(more, m.captured(first + 3)), age.years + years_of(more + 1, m.captured(first + 3)),
               true};
    }
    return age;
}

// The days of life a label names with the word first ("Day 1", "Days 3-5", "Day 3 to day 5",
// "Day 6 onwards"): day N is the N-th 24 hours, so a patient of no days is in day 1.
std::optional<AgeSpan> days_of_life(const QString& label)
{
    static const QRegularExpression days(
        QStringLiteral(
            "(?:^|[^\\d\\s])\\s*\\bdays?\\s*(\\d+)(?:\\s*(?:[-\u2012\u2013\u2014\u2015]|to)\\s*(?:days?\\s*)?(\\d+)|"
            "\\s*(\\+|onwards|and\\s+(?:above|after|later)|or\\s+(?:more|later)))?"),
        kWords);
    static const QRegularExpression ordinals(
        QStringLiteral(
            "\\b(\\d+)(?:st|nd|rd|th)(?:\\s*(?:[-\u2012\u2013\u2014\u2015]|to)\\s*(\\d+)(?:st|nd|rd|th))?\\s*days?\\b"),
        kWords);
    const auto span = [](const QRegularExpressionMatch& m) {
        const double first = m.captured(1).toDouble();
        const double last = m.captured(2).isEmpty() ? first : m.captured(2).toDouble();
        const bool onwards = !m.captured(3).isEmpty();
        return AgeSpan{years_of(std::max(first - 1, 0.0), QStringLiteral("d")),
                       onwards ? kEndless : years_of(std::max(last, first), QStringLiteral("d"))};
    };
    if (const auto m = days.match(label); m.hasMatch()) return span(m);
    if (const auto m = ordinals.match(label); m.hasMatch()) return span(m);
    return std::nullopt;
}

// "1-12 years" holds every age from its first year up to the end of its last, and so does "1
// year - 12 years"; a band whose ends are counted in different units ("1 month - 1 year"), or
// whose last end is counted in two ("3 mths - 2 yrs 6 mths"), ends where its last age begins.
// "< 1 month" ends where the month starts, "≤ 12 years" where the twelfth year ends. An age
// alone ("48 h", "6 months") is its own unit's length from there.
std::optional<AgeSpan> stated_age(const QString& label)
{
    static const QRegularExpression band(
        QStringLiteral("(\\d+(?:\\.\\d+)?)(?:\\s*%1\\.?(?:\\s*(?:and\\s+)?(\\d+(?:\\.\\d+)?)\\s*%1\\.?)?)?\\s*"
                       "(?:[-\u2012\u2013\u2014\u2015]|to)\\s*%2")
            .arg(kUnit, kAge),
        kWords);
    static const QRegularExpression upper(QStringLiteral("(<=?|\u2264|under|below|up\\s*to|less\\s+than)\\s*") + kAge,
                                          kWords);
    static const QRegularExpression lower(
        QStringLiteral("(?:>=?|\u2265|above|over|more\\s+than|older\\s+than)\\s*") + kAge, kWords);
    static const QRegularExpression onwards(
        kAge + QStringLiteral("\\s*(?:\\+|and\\s+(?:above|over|older)|or\\s+(?:more|older)|onwards)"), kWords);
    static const QRegularExpression at_most(
        kAge + QStringLiteral("\\s*(?:and\\s+(?:below|under|younger)|or\\s+(?:less|younger))"), kWords);
    static const QRegularExpression alone(
        QStringLiteral("^\\s*(?:at\\s+)?%1\\s*(?:of\\s+(?:life|age))?\\s*\\z").arg(kAge), kWords);
    if (const auto m = band.match(label); m.hasMatch()) {
        const StatedAge last = age_at(m, 5);
        // A first end without its unit is counted in the last end's.
        const double first =
            m.captured(2).isEmpty() ? years_of(m.captured(1).toDouble(), m.captured(6)) : age_at(m, 1).years;
        const bool to_its_end =
            !last.two_units
            && years_per(m.captured(2).isEmpty() ? m.captured(6) : m.captured(2)) == years_per(m.captured(6));
        return AgeSpan{first, to_its_end ? last.through : last.years};
    }
    if (const auto m = upper.match(label); m.hasMatch()) {
        const bool inclusive = m.captured(1).contains(QLatin1Char('=')) || m.captured(1) == QStringLiteral("\u2264");
        const StatedAge age = age_at(m, 2);
        return AgeSpan{0, inclusive ? age.through : age.years};
    }
    if (const auto m = at_most.match(label); m.hasMatch()) return AgeSpan{0, age_at(m, 1).through};
    for (const QRegularExpression* from : {&lower, &onwards}) {
        if (const auto m = from->match(label); m.hasMatch()) return AgeSpan{age_at(m, 1).years, kEndless};
    }
    if (const auto m = alone.match(label); m.hasMatch()) {
        const StatedAge age = age_at(m, 1);
        return AgeSpan{age.years, age.through};
    }
    return days_of_life(label);
}

// The narrowest age the groups matched in a label name ("Infant (newborn)" is a newborn).
std::optional<AgeSpan> narrowest(const QList<const NamedGroup*>& groups)
{
    std::optional<AgeSpan> narrowest;
    for (const NamedGroup* group : groups) {
        if (!group->span) continue;
        if (!narrowest || group->span->to - group->span->from < narrowest->to - narrowest->from)
            narrowest = group->span;
    }
    return narrowest;
}

}  // namespace

const QString& age_unit_words()
{
    static const QString words =
        QStringLiteral("hours?|hrs?|h|days?|d|weeks?|wks?|months?|mths?|mos?|m|years?|yrs?|yr|y");
    return words;
}

ZonePopulation ZonePopulation::of_label(const QString& label)
{
    static const QRegularExpression male(QStringLiteral("\\b(?:males?|m|men|man|boys?|gents?)\\b"), kWords);
    static const QRegularExpression female(QStringLiteral("\\b(?:females?|f|women|woman|girls?|ladies|lady)\\b"),
                                           kWords);
    // An "m" counting an age ("0-6 m") is months, so ages are set aside before the sex is read.
    static const QRegularExpression counted(QStringLiteral("\\d+(?:\\.\\d+)?\\s*") + kUnit, kWords);
    static const QRegularExpression hours_or_days(
        QStringLiteral("\\d\\s*(?:hours?|hrs?|h|days?|d)\\b|\\bdays?\\s*\\d|\\d(?:st|nd|rd|th)\\s*days?\\b"), kWords);
    // "Non-pregnant" is everyone but the pregnant.
    static const QRegularExpression not_pregnant(QStringLiteral("\\b(?:non[\\s-]?|not\\s+)pregnant\\b"), kWords);
    QString words = label;
    words.replace(counted, QStringLiteral(" "));
    words.replace(not_pregnant, QStringLiteral(" "));
    QList<const NamedGroup*> groups;
    for (const NamedGroup& group : named_groups()) {
        if (group.words.match(words).hasMatch()) groups.append(&group);
    }
    ZonePopulation population;
    bool names_male = male.match(words).hasMatch();
    bool names_female = female.match(words).hasMatch();
    for (const NamedGroup* group : groups) {
        if (group->sex) (*group->sex == RangePatient::Sex::Male ? names_male : names_female) = true;
        population.unrecorded_state = population.unrecorded_state || group->unrecorded_state;
    }
    // A zone for men and women alike names no sex.
    if (names_male != names_female) population.sex = names_male ? RangePatient::Sex::Male : RangePatient::Sex::Female;
    population.age = stated_age(label);
    population.in_hours_or_days = population.age && hours_or_days.match(label).hasMatch();
    if (!population.age) population.age = narrowest(groups);
    return population;
}

bool ZonePopulation::names(const RangePatient& patient) const
{
    if (unrecorded_state || (!sex && !age)) return false;
    if (sex && *sex != patient.sex) return false;
    return !age || (patient.age && patient.age->within(*age));
}

bool ZonePopulation::excludes(const RangePatient& patient) const
{
    if (excludes_but_for_age(patient)) return true;
    return age && patient.age && (patient.age->to <= age->from || patient.age->from >= age->to);
}

bool ZonePopulation::excludes_but_for_age(const RangePatient& patient) const
{
    return unrecorded_state || (sex && patient.sex != RangePatient::Sex::Unknown && *sex != patient.sex);
}

bool ZonePopulation::closer_than(const ZonePopulation& other) const
{
    const int named = int(sex.has_value()) + int(age.has_value());
    const int other_named = int(other.sex.has_value()) + int(other.age.has_value());
    if (named != other_named) return named > other_named;
    if (age && other.age && age->within(*other.age) != other.age->within(*age)) return age->within(*other.age);
    const double width = age ? age->to - age->from : kEndless;
    const double other_width = other.age ? other.age->to - other.age->from : kEndless;
    return width < other_width;
}
