#include "render/results/worded_results.h"

#include "render/results/report_numbers.h"
#include "render/results/result_looks.h"
#include "render/results/worded_findings.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

constexpr auto kUnicode = QRegularExpression::UseUnicodePropertiesOption;

// The words of an equivocal finding, neither negative nor plainly positive.
const QString kEquivocal = QStringLiteral(
    "equivocal|borderline|indeterminate|inconclusive|doubtful|weak(?:ly)?\\s+(?:positive|reactive)|gr[ae]y[\\s-]*zone");

const QStringList& negative_keywords()
{
    // A finding that is negated ("not present", "no growth") is a negative finding, never a
    // positive one, so these are read before the positive words.
    static const QStringList words{QStringLiteral("negative"),     QStringLiteral("non-reactive"),
                                   QStringLiteral("non reactive"), QStringLiteral("nonreactive"),
                                   QStringLiteral("not detected"), QStringLiteral("not present"),
                                   QStringLiteral("not seen"),     QStringLiteral("absent"),
                                   QStringLiteral("no growth"),    QStringLiteral("normal")};
    return words;
}

const QStringList& positive_keywords()
{
    static const QStringList words{QStringLiteral("positive"), QStringLiteral("reactive"), QStringLiteral("detected"),
                                   QStringLiteral("present"), QStringLiteral("abnormal")};
    return words;
}

// A keyword counts as a whole word, so "normal" is not read inside "abnormal", nor
// "detected" inside "undetected".
QRegularExpression keyword_pattern(const QStringList& words)
{
    QStringList escaped;
    for (const QString& word : words) {
        escaped.append(QRegularExpression::escape(word));
    }
    return QRegularExpression(QStringLiteral("\\b(?:") + escaped.join(QLatin1Char('|')) + QStringLiteral(")\\b"),
                              kUnicode);
}

struct Keywords {
    QRegularExpression negative = keyword_pattern(negative_keywords());
    QRegularExpression positive = keyword_pattern(positive_keywords());
    // "nil" and a positive finding negated within two words ("no abnormality detected", "none
    // detected").
    QRegularExpression negated = QRegularExpression(
        QStringLiteral("\\bnil\\b|\\b(?:no|not|non|none|nothing|without)\\b[\\s-]+(?:[\\w-]+\\s+){0,2}?(?:")
            + positive_keywords().join(QLatin1Char('|')) + QStringLiteral(")\\b"),
        kUnicode);
};

const Keywords& keywords()
{
    static const Keywords built;
    return built;
}

// Lower case, one blank between words, no full stop or sign "(-)" at the end.
QString normalised(const QString& text)
{
    static const QRegularExpression trailing(QStringLiteral("\\s*(?:\\(\\s*-\\s*\\)|\\.)\\s*\\z"), kUnicode);
    QString plain = text.toLower().simplified();
    plain.remove(trailing);
    return plain;
}

// A word or phrase that names the normal finding, or negates one.
bool is_normal_phrase(const QString& phrase)
{
    static const QStringList words{
        QStringLiteral("nil"),          QStringLiteral("negative"),     QStringLiteral("absent"),
        QStringLiteral("none"),         QStringLiteral("not seen"),     QStringLiteral("clear"),
        QStringLiteral("sterile"),      QStringLiteral("no growth"),    QStringLiteral("normal"),
        QStringLiteral("non-reactive"), QStringLiteral("non reactive"), QStringLiteral("nonreactive"),
        QStringLiteral("not detected"), QStringLiteral("not present"),  QStringLiteral("not isolated"),
        QStringLiteral("formed"),       QStringLiteral("colourless"),   QStringLiteral("colorless"),
        QStringLiteral("wnl"),          QStringLiteral("w.n.l"),        QStringLiteral("nad"),
        QStringLiteral("n.a.d")};
    static const QRegularExpression negation(
        QStringLiteral("^(?:no|not|non|nil|none|nothing|absent|negative|normal|unremarkable|without)\\b"), kUnicode);
    // "Within normal limits", "Within the reference range".
    static const QRegularExpression within_limits(
        QStringLiteral("^within\\s+(?:the\\s+)?(?:normal|reference|physiological)\\s+(?:limits?|range)\\z"), kUnicode);
    // The commensal flora of a culture, under any of its names ("Commensals", "Commensal flora
    // only", "Growth of normal flora").
    static const QRegularExpression flora(
        QStringLiteral("^(?:growth\\s+of\\s+)?(?:normal\\s+|mixed\\s+)?(?:(?:commensal|oropharyngeal|skin|throat)\\s+)*"
                       "(?:commensals?|flora)(?:\\s+(?:organisms|only))*\\z"),
        kUnicode);
    const QString plain = normalised(phrase);
    return !plain.isEmpty()
           && (words.contains(plain) || negation.match(plain).hasMatch() || within_limits.match(plain).hasMatch()
               || flora.match(plain).hasMatch() || denies_every_finding(plain));
}

bool has_digit(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// What may follow a finding without changing it: that it was seen or detected, when ("after 48
// hours of incubation") and how ("by ELISA", "on microscopy"), and stops between.
bool is_qualifier(const QString& rest)
{
    static const QRegularExpression qualifier(
        QStringLiteral(
            "^(?:[\\s.,;:()\\-]*(?:seen|detected|found|observed|noted|isolated|identified|reported|"
            "(?:after|at|in|within|for|over|till|until|on)\\s+(?:\\d+(?:\\.\\d+)?\\s*(?:-\\s*\\d+\\s*)?"
            "(?:hours?|hrs?|h|days?|d|minutes?|mins?|weeks?|wks?)\\b|(?:aerobic\\s+|anaerobic\\s+)?incubation)|"
            "of\\s+(?:aerobic\\s+|anaerobic\\s+)?incubation|(?:aerobic|anaerobic)(?:ally)?|"
            "(?:by|on|using|via)\\s+[a-z]+\\b(?:[\\s-]+[a-z]+\\b)?))*[\\s.,;:()\\-]*\\z"),
        kUnicode);
    return qualifier.match(rest).hasMatch();
}

// A normalised finding without the qualifier after it: "no growth after 48 hours of
// incubation" is "no growth", "no growth of pathogens after 48 hours" is "no growth of
// pathogens". Only the first few places a qualifier could start are tried.
QString without_qualifier(const QString& finding)
{
    static const QRegularExpression start(
        QStringLiteral("[\\s.,;:()\\-]+(?=(?:seen|detected|found|observed|noted|isolated|identified|reported|after|at|"
                       "in|within|for|over|till|until|on|of|aerobic|anaerobic|by|using|via)\\b)"),
        kUnicode);
    constexpr int kTries = 8;
    int tries = 0;
    for (auto it = start.globalMatch(finding); it.hasNext() && tries < kTries; ++tries) {
        const qsizetype at = it.next().capturedStart();
        if (at > 0 && is_qualifier(finding.mid(at))) return finding.left(at);
    }
    return finding;
}

// Every comma-separated part is a normal phrase.
bool all_normal_phrases(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return !parts.isEmpty() && std::all_of(parts.begin(), parts.end(), is_normal_phrase);
}

// A reference naming its normal in normal phrases, beside which it may name the normal's looks
// ("Pale yellow, clear").
bool names_normal_and_looks(const QString& expected)
{
    const QStringList parts = expected.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const auto names_looks = [](const QString& part) { return names_only_looks(normalised(part)); };
    return std::any_of(parts.begin(), parts.end(), is_normal_phrase)
           && std::all_of(parts.begin(), parts.end(),
                          [&](const QString& part) { return is_normal_phrase(part) || names_looks(part); });
}

// A pick list written as its reference: the normal choice, then every choice ("Normal - Normal,
// Leucocytosis, Leucopenia"), the normal one among them.
struct PickList {
    QString normal;
    QStringList choices;  // normalised
};

std::optional<PickList> pick_list(const QString& reference)
{
    static const QRegularExpression choices(QStringLiteral("^(.+?)\\s+-\\s+(.+)\\z"), kUnicode);
    const QRegularExpressionMatch m = choices.match(reference);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    PickList list{m.captured(1), {}};
    for (const QString& choice : m.captured(2).split(QLatin1Char(','))) list.choices << normalised(choice);
    if (!list.choices.contains(normalised(list.normal))) return std::nullopt;
    return list;
}

// The normal choice of a reference that lists the choices after it; the reference itself
// otherwise.
QString expected_choice(const QString& reference)
{
    const std::optional<PickList> list = pick_list(reference);
    return list ? list->normal : reference;
}

// The normal alternatives a reference lists ("Nil or occasional", "Absent/Rare"), normalised,
// where its first one is a normal finding; nothing otherwise.
QStringList normal_alternatives(const QString& expected)
{
    static const QRegularExpression apart(QStringLiteral("\\s*(?:/|\\bor\\b)\\s*"), kUnicode);
    const QStringList alternatives = normalised(expected).split(apart, Qt::SkipEmptyParts);
    if (alternatives.size() < 2 || !is_normal_phrase(alternatives.first())) return {};
    return alternatives;
}

// The finding negates a normal word of the reference that is no negation itself ("Not clear"
// against "Clear", "Not sterile" against "Sterile").
bool negates_normal_word(const QString& finding, const QString& expected)
{
    static const QRegularExpression negated(QStringLiteral("^(?:not|non|no)[\\s-]+(.+)\\z"), kUnicode);
    static const QRegularExpression negation(QStringLiteral("^(?:no|not|non|nil|none|absent|negative|without)\\b"),
                                             kUnicode);
    const QRegularExpressionMatch m = negated.match(finding);
    if (!m.hasMatch()) return false;
    const QStringList words = normalised(expected).split(QLatin1Char(','), Qt::SkipEmptyParts);
    return std::any_of(words.begin(), words.end(), [&](const QString& word) {
        const QString plain = word.trimmed();
        return plain == m.captured(1) && !negation.match(plain).hasMatch();
    });
}

// A count of nothing ("0", "0.0 /HPF").
bool reads_as_zero(const QString& result)
{
    static const QRegularExpression number = number_pattern("{n}");
    const QString read = numbers_for_reading(result);
    bool any = false;
    for (auto it = number.globalMatch(read); it.hasNext();) {
        const auto value = read_number(it.next().captured(0));
        if (!value || *value != 0.0) {
            return false;
        }
        any = true;
    }
    return any;
}

}  // namespace

bool finding_after_normal(const QString& result)
{
    // The normal phrase, with "seen" or "detected" where it is part of it ("Nil seen", "None
    // detected").
    static const QRegularExpression lead(
        QStringLiteral("^(?:no\\s+growth|nil|none|negative|sterile|absent|not\\s+(?:detected|seen|present|isolated)|"
                       "non[\\s-]?reactive)\\b(?:\\s+(?:seen|detected))?"),
        kUnicode);
    // A detection limit, a value in parentheses ("(< 20 IU/mL)", "(0.3 S/CO)"), a time ("after 48
    // hours") or the dilution the verdict was read at ("at 1:8", "in neat and 1:8 dilution") is no
    // finding.
    static const QRegularExpression aside(
        QStringLiteral("\\((?:[^()a-z]|\\b[a-z]{1,5}\\b)*\\)|(?:<|\u2264|less\\s+than|below)\\s*[\\d.,]+|"
                       "(?:\\b(?:at|in|up\\s+to|till)\\s+)?(?:neat\\s+(?:and|&)\\s+(?:at\\s+)?)?"
                       "(?<![\\d.])1\\s*(?::|/|\\s+in\\s+)\\s*\\d+(?![\\d.])(?:\\s+dilutions?)?|"
                       "\\b(?:after|at|in|within|for|over|till|until)\\s+\\d+(?:\\.\\d+)?\\s*(?:-\\s*\\d+\\s*)?"
                       "(?:hours?|hrs?|h|days?|d|minutes?|mins?|weeks?|wks?)\\b"),
        kUnicode);
    static const QRegularExpression clause_break(
        QStringLiteral("(?:[;,:]|(?<!\\d)\\.|\\.(?!\\d))+|\\bbut\\b|\\bexcept\\b|\\bhowever\\b"), kUnicode);
    static const QRegularExpression contrast(QStringLiteral("\\b(?:but|except|however)\\b"), kUnicode);
    static const QRegularExpression negation(
        QStringLiteral("^\\s*(?:no|not|nil|none|negative|absent|without|sterile)\\b"), kUnicode);
    static const QRegularExpression finding(
        QStringLiteral("\\b(?:isolated|grown|growth|cultured|identified|positive|present|detected|seen|found|reactive|"
                       "plenty|numerous|many|few|scanty|moderate|heavy|traces?)\\b|\\+"),
        kUnicode);
    static const QRegularExpression count(QStringLiteral("\\d"), kUnicode);
    // After the normal phrase is read, "seen" or "detected" starts a finding of its own.
    static const QRegularExpression reports(
        QStringLiteral("^[\\s.,;:()\\-]*(?:seen|detected|found|observed|noted|isolated|identified|reported)\\b"),
        kUnicode);
    const auto qualifies = [&](const QString& text) {
        return text.trimmed().isEmpty() || (is_qualifier(text) && !reports.match(text).hasMatch());
    };
    const QString plain = text_of_now(normalised(result));
    const QRegularExpressionMatch m = lead.match(plain);
    if (!m.hasMatch()) return false;
    QString rest = plain.mid(m.capturedEnd());
    if (qualifies(rest)) return false;
    rest = without_times_and_dates(rest);
    rest.remove(aside);
    // Each clause after the normal phrase is read alone; one that negates in its turn ("Nil; no
    // pus cells seen") is no finding, one after "but" is unless it negates. A number straight
    // after the phrase is its index ("Non-reactive 0.23 S/CO"), one in a clause of its own a count.
    qsizetype from = 0;
    bool contrasted = false;
    const auto clause_finds = [&](const QString& clause) {
        return !negation.match(clause).hasMatch()
               && (contrasted || finding.match(clause).hasMatch() || (from > 0 && count.match(clause).hasMatch()));
    };
    for (auto it = clause_break.globalMatch(rest); it.hasNext();) {
        const QRegularExpressionMatch cut = it.next();
        const QString clause = rest.mid(from, cut.capturedStart() - from);
        if (!qualifies(clause) && clause_finds(clause)) return true;
        if (!clause.trimmed().isEmpty()) contrasted = false;
        if (contrast.match(cut.captured(0)).hasMatch()) contrasted = true;
        from = cut.capturedEnd();
    }
    const QString last = rest.mid(from);
    return !qualifies(last) && clause_finds(last);
}

bool result_not_given(const QString& result)
{
    // Why a sample was turned away or a test called off ("rejected - wrong container", "cancelled
    // as requested"): all of it is about the sample or the work.
    static const QRegularExpression reason(
        QStringLiteral("\\b(?:rejected|cancell?ed|withdrawn)\\b\\s*(?:[-:(]|\\bdue\\s+to\\b|\\bas\\b|\\bbecause\\b)\\s*"
                       "[a-z][a-z ]{0,40}\\)?"),
        kUnicode);
    // When a report will come ("after 6 weeks", "within 2-3 working days", "(48-72 hrs)", "in three
    // weeks' time"). A time standing bare ("12 min") may be the result itself, so it stays.
    static const QString count = QStringLiteral(
        "(?:\\d+(?:\\.\\d+)?|an?|one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|"
        "(?:a\\s+)?few|a\\s+couple\\s+of|couple\\s+of|several)");
    static const QString span =
        QStringLiteral("%1(?:\\s*(?:-|\u2013|to)\\s*%1)?\\s*(?:(?:working|business|more)\\s+)?"
                       "(?:minutes?|mins?|hours?|hrs?|h|days?|d|weeks?|wks?|w|months?|mths?|years?|yrs?)\\b"
                       "(?:['\u2019]?\\s*time\\b)?")
            .arg(count);
    static const QRegularExpression when(
        QStringLiteral(
            "\\b(?:after|in|within|by|for|over|till|until|upto|up\\s+to|another)\\s+(?:\\d+\\s*(?:-|\u2013|to)\\s*)?%1"
            "|\\(\\s*%1\\s*\\)")
            .arg(span),
        kUnicode);
    // The words that tell of the sample or the work, in any order: a report still to come, a
    // test sent elsewhere or not done, a sample unfit to test.
    static const QRegularExpression work(
        QStringLiteral(
            "\\b(?:awaited|awaiting|awaits|await|pending|follow(?:s|ed|ing)?(?![\\s-]*up\\b)|"
            "repeat(?:ed|ing)?|re-?test(?:ed|ing)?|re-?collect(?:ed|ion)?|referral|referred|outsourced|"
            "(?:outside|reference|external|another|higher)\\s+(?:labs?|laborator(?:y|ies)|cent(?:re|er)s?)|"
            "separate(?:ly)?|later|soon|shortly|delayed|withheld|processed|processing|progress|"
            "(?:fresh|new|another|second|repeat)\\s+(?:samples?|specimens?)|in\\s+(?:progress|process)|"
            "under\\s+(?:process(?:ing)?|observation)|incubation|incubating|"
            "not\\s+(?:yet\\s+)?(?:done|performed|tested|received|processed|reported|applicable|available|sent|"
            "collected)|cancell?ed|withdrawn|rejected|qns|q\\.n\\.s|quantity\\s+not\\s+sufficient|"
            "ha?emoly[sz](?:ed|is)|lipa?emi[ca]|icteric|icterus|clotted|clots?|"
            "(?:see|refer(?:\\s+to)?|as\\s+per)\\s+(?:the\\s+)?(?:below|comments?|remarks?|notes?|report|"
            "attached(?:\\s+report)?|interpretation)|na)\\b|(?<![\\w/])n\\s*/\\s*a(?![\\w/])"),
        kUnicode);
    // A sample short or spoilt: the words say so only beside the sample itself ("Insufficient
    // sample", "Specimen volume inadequate"); "Insufficient" alone is a patient's state.
    static const QRegularExpression sample(
        QStringLiteral("\\b(?:samples?|specimens?|quantity|qty|volume|material|amount|container|tube|vial)\\b"),
        kUnicode);
    static const QRegularExpression unfit(
        QStringLiteral("\\b(?:insufficient|inadequate|not\\s+sufficient|leaked|leaking|spilt|spilled)\\b"), kUnicode);
    // The other words such a text is made of.
    static const QRegularExpression about_the_work(
        QStringLiteral(
            "\\b(?:a|an|the|of|for|from|to|in|at|on|by|with|within|after|and|or|as|per|due|under|until|till|is|are|"
            "was|were|be|been|being|will|shall|would|may|can|has|have|had|kindly|please|pls|still|yet|also|again|"
            "reports?|results?|tests?|testing|samples?|specimens?|cultures?|sensitivity|sensitivities|"
            "susceptibility|antibiotics?|antibiogram|ast|smear|stain|slide|analysis|investigations?|values?|"
            "labs?|laborator(?:y|ies)|cent(?:re|er)s?|quantity|qty|volume|amount|material|confirmation|confirmatory|"
            "assay|reading|interpretation|request|collection|container|tube|vial|identification|organisms?|"
            "final|preliminary|provisional|interim|further|detailed|complete|full|fresh|new|another|second|"
            "proper|next|requested|required|needed|advised|suggested|sent|send|forwarded|dispatched|issued|"
            "released|reported|given|received|collected|expected|available|done|wait|waiting|below|above|"
            "patients?|doctors?|clinicians?|physicians?|consultants?|"
            "grossly|mildly|moderately|slightly|severely|highly|markedly|very|c\\s*/\\s*s|c\\s*&\\s*s)\\b"),
        kUnicode);
    static const QRegularExpression stops(
        QStringLiteral("[\\s.,;:!?()\\[\\]{}\\-\u2013\u2014/&'\"*_\u2018\u2019\u2026]+"), kUnicode);
    QString rest = result.toLower().simplified();
    const bool names_sample = sample.match(rest).hasMatch();
    qsizetype said = 0;
    const auto take = [&](const QRegularExpression& words) {
        for (auto it = words.globalMatch(rest); it.hasNext(); it.next()) ++said;
        rest.replace(words, QStringLiteral(" "));
    };
    take(reason);
    take(when);
    take(work);
    if (names_sample) take(unfit);
    rest.remove(about_the_work);
    rest.remove(stops);
    return said > 0 && rest.isEmpty();
}

QString qualitative_status(const QString& result)
{
    const Keywords& k = keywords();
    bool negative = false;
    for (const QString& clause : current_clauses(without_stain_verdicts(result.toLower()))) {
        if (denies_normal_verdict(clause)) return QStringLiteral("positive");
        if (k.negative.match(clause).hasMatch() || k.negated.match(clause).hasMatch()) {
            negative = true;
        } else if (k.positive.match(clause).hasMatch()) {
            return QStringLiteral("positive");
        }
    }
    return negative ? QStringLiteral("negative") : QString();
}

bool equivocal_named_normal(const QString& result, const QString& reference)
{
    static const QRegularExpression equivocal(QStringLiteral("^(?:%1)\\z").arg(kEquivocal), kUnicode);
    static const QRegularExpression alternatives(QStringLiteral("\\s*(?:/|,|\\bor\\b)\\s*"), kUnicode);
    const QString finding = without_qualifier(normalised(result));
    if (!equivocal.match(finding).hasMatch()) return false;
    const QStringList named = normalised(expected_choice(reference)).split(alternatives, Qt::SkipEmptyParts);
    return named.size() > 1 && is_normal_phrase(named.first()) && named.contains(finding);
}

std::optional<QString> worded_normal_status(const QString& result, const QString& reference)
{
    const QString expected = expected_choice(reference);
    const QStringList alternatives = normal_alternatives(expected);
    if (has_digit(expected) || (!names_normal_and_looks(expected) && alternatives.isEmpty())) {
        return std::nullopt;
    }
    const QString finding = without_qualifier(normalised(result));
    if (finding.isEmpty() || finding == normalised(expected) || finding == normalised(reference)
        || alternatives.contains(finding)) {
        return QString();
    }
    if (negates_normal_word(finding, expected)) {
        return QStringLiteral("positive");
    }
    // An unknown text is no finding: only one that states a finding is flagged.
    const bool finds = what_result_states(result, expected) == Stated::Finding;
    return finds && !(has_digit(finding) && reads_as_zero(finding)) ? QStringLiteral("positive") : QString();
}

bool is_blood_group(const QString& result)
{
    static const QRegularExpression group(
        QStringLiteral("^(?:(?:blood\\s+)?group\\s*:?\\s*|abo\\s*(?:&|and|/)?\\s*rh\\s*:?\\s*)?"
                       "(?:(?:a1b|a2b|a1|a2|ab|a|b|o)\\s*(?:rh\\s*(?:\\(\\s*d\\s*\\)|d)?\\s*)?"
                       "|(?:rhesus|rh)\\s*(?:\\(\\s*d\\s*\\)|d)?\\s*(?:factor|type)?\\s*)"
                       "[:-]?\\s*\\(?\\s*(?:positive|negative|pos|neg|[+-]\\s*ve|\\+|-|\u2212)\\s*\\)?$"),
        kUnicode | QRegularExpression::CaseInsensitiveOption);
    return group.match(result.simplified()).hasMatch();
}

bool names_blood_group(const QString& row_name)
{
    static const QString rh = QStringLiteral(
        "(?:rhesus|rh)(?:\\s*\\(\\s*d\\s*\\)|\\s*-?\\s*d)?"
        "(?:\\s+(?:type|typing|factor|group(?:ing)?|status|antigen))?");
    static const QString abo = QStringLiteral(
        "(?:(?:abo\\s+)?blood\\s+group(?:ing)?|abo(?:\\s+(?:blood\\s+)?(?:group(?:ing)?|type|typing))?|blood\\s+type)"
        "(?:\\s*\\(\\s*abo\\s*\\))?");
    static const QRegularExpression name(QStringLiteral("^(?:%1(?:\\s*(?:&|and|/|\\+|,)\\s*%2)?|%2)$").arg(abo, rh),
                                         kUnicode | QRegularExpression::CaseInsensitiveOption);
    return name.match(row_name.simplified()).hasMatch();
}

std::optional<QString> named_normal_status(const QString& result, const QString& reference)
{
    const QString expected = expected_choice(reference);
    if (has_digit(expected) || all_normal_phrases(expected) || expected.contains(QLatin1Char(','))) {
        return std::nullopt;
    }
    const QString word = normalised(expected);
    const QString finding = without_qualifier(normalised(result));
    if (word.isEmpty() || !word.front().isLetter()) {
        return std::nullopt;
    }
    if (finding == word) {
        return QString();
    }
    static const QRegularExpression negation(QStringLiteral("^(?:non[\\s-]?|not\\s+|no\\s+|in|im|un|ir|il)(.+)\\z"),
                                             kUnicode);
    static const QList<std::pair<QString, QString>> opposites{{QStringLiteral("present"), QStringLiteral("absent")},
                                                              {QStringLiteral("positive"), QStringLiteral("negative")}};
    const QRegularExpressionMatch negated = negation.match(finding);
    const bool negates = (negated.hasMatch() && negated.captured(1) == word)
                         || std::any_of(opposites.begin(), opposites.end(),
                                        [&](const auto& pair) { return pair.first == word && pair.second == finding; });
    if (negates) return QStringLiteral("positive");
    // The normal's word behind the name of what it speaks of ("Fructose: present") is that word.
    switch (what_result_states(result, expected)) {
    case Stated::Finding: return QStringLiteral("positive");
    case Stated::Normal: return QString();
    case Stated::Nothing: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> microscopy_status(const QString& result, const QString& reference)
{
    static const QRegularExpression dash(QStringLiteral("^[-\u2013\u2014\u2212]+\\z"), kUnicode);
    // A reader must not take an equivocal or barely positive finding for a negative one.
    static const QRegularExpression finding(
        QStringLiteral("\\bseen\\b|\\bdetected\\b|\\bscanty\\b|(?<![\\w+])(?:[1-4]\\s*\\+|\\+{1,4})(?![\\w+])|"
                       "\\b(?:traces?|%1)\\b")
            .arg(kEquivocal),
        kUnicode | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression negated(
        QStringLiteral("\\b(?:no|not|nil|none|neither|nor|without|absent|negative)\\b"),
        kUnicode | QRegularExpression::CaseInsensitiveOption);
    const QString normal = reference.trimmed();
    if (!normal.isEmpty() && !dash.match(normal).hasMatch()) {
        return std::nullopt;
    }
    if (!finding.match(result).hasMatch() || negated.match(result).hasMatch()) {
        return std::nullopt;
    }
    return QStringLiteral("positive");
}

bool is_uncountable(const QString& result)
{
    static const QRegularExpression uncountable(
        QStringLiteral("^(?:[a-z][a-z .]{0,40}:\\s*)?(?:plenty|numerous|many|innumerable|countless|heavy|loaded|packed|sheets|full\\s+fields?|"
                       "fields?\\s+full|tntc|too\\s+numerous\\s+to\\s+count)"
                       "(?:\\s+(?:fields?|(?:(?:of|with)\\s+)?[a-z][a-z .]{0,40}?))?"
                       "(?:\\s*(?:/|per)\\s*[hl]\\.?p\\.?f\\.?)?\\z"),
        kUnicode);
    return uncountable.match(normalised(result)).hasMatch();
}

bool is_count_of_nothing(const QString& result)
{
    static const QRegularExpression nothing(
        QStringLiteral("^(?:[a-z][a-z .]{0,40}:\\s*)?(?:nil|none|zero|absent|not\\s+(?:seen|detected|found)|"
                       "no\\s+[a-z][a-z ]{0,40}?\\s+(?:seen|detected|found))"
                       "(?:\\s*(?:/|per)\\s*[hl]\\.?p\\.?f\\.?)?\\z"),
        kUnicode);
    return nothing.match(normalised(result)).hasMatch();
}

std::optional<QString> pick_list_status(const QString& result, const QString& reference)
{
    const std::optional<PickList> list = pick_list(reference);
    if (!list) return std::nullopt;
    const QString finding = without_qualifier(normalised(result));
    if (finding == normalised(list->normal) || !list->choices.contains(finding)) return std::nullopt;
    return QStringLiteral("positive");
}

std::optional<QString> another_look_status(const QString& result, const QString& reference)
{
    static const QRegularExpression alternatives(QStringLiteral("\\s*(?:/|,|;|\\bor\\b|\\bto\\b)\\s*"), kUnicode);
    const QString normal = normalised(expected_choice(reference));
    const QString finding = normalised(result);
    if (!names_only_looks(normal)) return std::nullopt;
    const QStringList normal_forms = cell_forms_of(normal);
    const QStringList forms = cell_forms_of(finding);
    if (!normal_forms.isEmpty() && !forms.isEmpty()) {
        const bool another =
            std::any_of(forms.begin(), forms.end(), [&](const QString& form) { return !normal_forms.contains(form); });
        return another ? std::optional<QString>(QStringLiteral("positive")) : std::nullopt;
    }
    QStringList normal_hues;
    for (const QString& alternative : normal.split(alternatives, Qt::SkipEmptyParts)) {
        if (const std::optional<QString> hue = hue_of(alternative)) normal_hues << *hue;
    }
    if (normal_hues.isEmpty()) return std::nullopt;
    static const QRegularExpression parts(QStringLiteral("\\s*(?:,|;|/|\\band\\b|\\bwith\\b)\\s*"), kUnicode);
    for (const QString& part : finding.split(parts, Qt::SkipEmptyParts)) {
        const std::optional<QString> hue = hue_of(part);
        if (hue && !normal_hues.contains(*hue)) return QStringLiteral("positive");
    }
    return std::nullopt;
}

QString with_short_normal_words_spelt_out(const QString& result, const QString& reference)
{
    static const QStringList shortened{QStringLiteral("negative"),     QStringLiteral("nil"),
                                       QStringLiteral("non reactive"), QStringLiteral("non-reactive"),
                                       QStringLiteral("nonreactive"),  QStringLiteral("not detected")};
    if (!shortened.contains(normalised(expected_choice(reference)))) return result;
    const QString plain = normalised(result);
    if (plain == QLatin1String("neg")) return QStringLiteral("Negative");
    if (plain == QLatin1String("nr") || plain == QLatin1String("n.r") || plain == QLatin1String("n. r")) {
        return QStringLiteral("Non Reactive");
    }
    return result;
}
