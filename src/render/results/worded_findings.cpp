#include "render/results/worded_findings.h"

#include "render/results/report_numbers.h"
#include "render/results/result_looks.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr auto kUnicode = QRegularExpression::UseUnicodePropertiesOption;

QRegularExpression words(const char* pattern) { return QRegularExpression(QString::fromUtf8(pattern), kUnicode); }

// The word lists the reader is made of.
struct Vocabulary {
    QRegularExpression sentence_break = words(
        R"(\s*(?:[;\n]|(?<!^[a-z])(?<![\s.(][a-z])(?<!\bspp)\.(?!\d)|\b(?:but|however|except|whereas|although)\b)\s*)");
    // The items of a list ("Cysts, ova: not seen"), each a clause of its own.
    QRegularExpression item_break = words(R"(\s*,\s*)");
    // Where a clause speaks of two things at once ("Pus cells seen and no RBCs").
    QRegularExpression part_break =
        words(R"(\s*(?:\band\b|&|\bwith\b|\bplus\b|\balong\s+with\b|\bas\s+well\s+as\b)\s*)");
    QRegularExpression earlier =
        words(R"(\b(?:earlier|previously|previous|initially|formerly|prior|before|last\s+(?:time|sample|report|test)|)"
              R"(old\s+(?:sample|report))\b)");
    // A clause in the past tense speaks of earlier where another speaks of now ("Was negative,
    // positive now").
    QRegularExpression past = words(R"(\b(?:was|were|had\s+been|used\s+to\s+be)\b)");
    QRegularExpression aside = words(R"(\(([^()]*)\))");
    QRegularExpression now =
        words(R"(\b(?:now|currently|presently|at\s+present|today|this\s+(?:time|sample|report)|on\s+repeat|latest)\b)");
    QRegularExpression leading_negator =
        words(R"(^\s*(?:no|not|nil|none|neither|without|absence\s+of|free\s+(?:of|from))\b)");
    QRegularExpression negator =
        words(R"(\b(?:no|not|non|nonreactive|nil|none|neither|nor|without|absent|absence|negative|neg|nothing|never|)"
              R"(free\s+(?:of|from)|ruled\s+out|excluded)\b|(?<!\w)-\s?ve\b)");
    QRegularExpression denied_verdict = words(
        R"(\b(?:not|no\s+longer|never|non)[\s-]+(?:[a-z]+[\s-]+)?(?:negative|normal|nil|absent|non[\s-]?reactive|)"
        R"(nonreactive|sterile|within\s+normal)\b)");
    QRegularExpression denied_look =
        words(R"(\b(?:not|no\s+longer|never)[\s-]+(?:[a-z]+[\s-]+)?(?:clear|formed|adequate|sufficient)\b)");
    QRegularExpression presence =
        words(R"(\b(?:seen|present|detected|positive|reactive|isolated|grown|growth|found|observed|noted|identified|)"
              R"(cultured|demonstrated|visuali[sz]ed|pos|abnormal(?:ity|ities)?)\b|(?<!\w)\+\s?ve\b)");
    QRegularExpression undecided = words(
        R"(\b(?:equivocal|borderline|indeterminate|inconclusive|doubtful|questionable|gr[ae]y[\s-]*zone|weak(?:ly)?|)"
        R"(faint(?:ly)?|low\s+positive)\b)");
    // Organisms by name or shape, parasites, fungi, crystals, casts and the cells that are
    // findings by themselves.
    QRegularExpression named = words(
        R"(\b(?:[a-z]*cocc(?:us|i)|[a-z]*bacill(?:us|i)|[a-z]+bacter(?:ia)?|[a-z]+monas|[a-z]+myces|rods?|vibrios?|)"
        R"(spiroch(?:a)?etes?|yeasts?|budding|(?:pseudo[\s-]?)?hyphae|spores?|mycel(?:ia|ium)|fungal\s+elements?|)"
        R"(fung(?:us|i)|(?:oo)?cysts?|ova|ovum|eggs?|trophozoites?|larvae?|schizonts?|gametocytes?|rings?(?:\s+forms?)?|)"
        R"(microfilariae?|proglottids?|(?:hook|round|pin|tape|thread|whip)?worms?|amoebae?|flagellates?|ciliates?|)"
        R"((?:ha?emo)?parasites?|afb|acid[\s-]fast|bacteria|organisms?|crystals?(?![\s-]*clear)|oxalates?|urates?|phosphates?|cystine|)"
        R"(tyrosine|leucine|casts?|colon(?:y|ies)|cylindroids?|mucus|pus|occult\s+blood|bile|fat\s+globules?|starch|undigested|)"
        R"(reducing\s+substances?|rouleaux|agglutination|inclusions?|blasts?|spp|mrsa|mssa|esbl|vre|mtb|gnb|gpc|gnr|)"
        R"(escherichia|klebsiella|staphylococc\w*|streptococc\w*|enterococc\w*|proteus|salmonella|shigella|serratia|)"
        R"(morganella|providencia|ha?emophilus|neisseria|moraxella|vibrio|campylobacter|clostridi\w*|listeria|)"
        R"(corynebacteri\w*|mycobacteri\w*|candida|cryptococc\w*|aspergill\w*|mucor|rhizopus|plasmodium|entamoeba|)"
        R"(giardia|trichomonas|cryptosporidi\w*|cyclospora|isospora|balantidium|blastocystis|ascaris|ancylostoma|)"
        R"(necator|trichuris|enterobius|strongyloides|taenia|hymenolepis|schistosoma|wuchereria|brugia|leishmania|)"
        R"(trypanosom\w*|toxoplasma|treponema|chlamydia|mycoplasma|legionella|brucella|leptospira|borrelia|nocardia|)"
        R"(gardnerella|yersinia|burkholderia|aeromonas|pasteurella|bordetella|trichophyton|microsporum|malassezia|)"
        R"(pneumocystis|histoplasma|dermatophytes?)\b)"
        R"(|\b(?:helmet|target|sickle|burr|clue|blast|le|tumou?r|malignant|atypical|abnormal|giant|tear[\s-]*drop|mott|)"
        R"(reed[\s-]*sternberg|signet[\s-]*ring|foam|plasma|smudge|hairy|goblet|koilocytic|nucleated\s+red|crenated|)"
        R"(fragmented|ghost)\s+cells?\b)"
        R"(|\b(?!(?:normo|leu[ck]o|erythro|thrombo|lympho|mono|granulo)cyte)[a-z]+cytes?\b)");
    // A genus and species ("Shigella sonnei", "P. vivax", "E. coli").
    QRegularExpression binomial =
        words(R"((?:\b[a-z]{2,}(?:ella|ia|us|um|ae|on|ax|ix|is|a)\s+(?!(?:media|area|data|extra|formula|plasma|urea|)"
              R"(saliva|status|sinus|virus|focus|versus|minus|analysis|basis|crisis|diagnosis|this|axis)\b)|)"
              R"((?<![a-z.])[a-z]\.\s?))"
              R"([a-z]{3,}(?:i|ii|ae|us|um|is|a|ax|ix|ans|ens|ale|ata|ica|ense|oides|ana|ina|osa|eri|ei)\b)");
    // The cells any count is made of: a finding where they stand bare ("Pus cells"), the
    // subject of whatever is said of them otherwise ("RBCs: normocytic normochromic").
    QRegularExpression cells = words(
        R"(\b(?:pus|epithelial|squamous|red(?:\s+blood)?|white(?:\s+blood)?|blood|inflammatory|round|)"
        R"(renal(?:\s+tubular)?|transitional)\s+cells?\b|\b(?:rbcs?|wbcs?|platelets?|leu[ck]ocytes?|erythrocytes?|)"
        R"(thrombocytes?|lymphocytes?|monocytes?|neutrophils?|eosinophils?|basophils?|macrophages?|spermatozoa|)"
        R"(sperms?)\b)");
    QRegularExpression state = words(
        R"(\b(?:increased|decreased|reduced|raised|elevated|(?:high|low)(?!\s+power)|deficient|deficiency|)"
        R"(excess(?:ive)?|impaired|sluggish|prolonged|diminished|depleted|altered|enlarged|atypical|immature|malignant|)"
        R"(suspicious|dysplastic|toxic|insufficient|hyper[a-z]{3,}|hypo[a-z]{3,}|[a-z]+penia|[a-z]+philia|)"
        R"((?!normo)[a-z]+cytosis|[a-z]+uria|[a-z]+a?emia|poikilo[a-z]*|aniso[a-z]*|dimorph[a-z]*|)"
        R"(shift\s+to\s+(?:the\s+)?left)\b)");
    QRegularExpression normal_words = words(
        R"(\b(?:normal|nad|n\.a\.d|wnl|w\.n\.l|unremarkable|within\s+(?:the\s+)?(?:normal|reference|physiological)\s+)"
        R"((?:limits?|range)|commensals?|flora|sterile|normo[a-z]+|physiological|nothing\s+abnormal)\b)");
    QRegularExpression flora = words(R"(\b(?:commensals?|flora)\b)");
    // A count, an amount or a grade number; a bound ("< 20 IU/mL") is a limit, not an amount,
    // and a number in a name ("HIV-1", "IgG1") none either.
    QRegularExpression amount =
        words(R"((?<![\w.,^<>\x{2264}\x{2265}])(?<!\w-)(?<![<>\x{2264}\x{2265}]\s)\d+(?:[.,]\d+)?)");
    QRegularExpression limit_before = words(R"(\b(?:less\s+than|below|under|up\s*to)\s*\z)");
    // Kinds told apart by number ("HIV 1 & 2", "HSV-1/2"): names, not counts.
    QRegularExpression numbered_kinds = words(R"(\b([a-z]{2,})[\s-]?\d(?:\s*(?:&|\band\b|/|\+)\s*\d)+\b(?![.,]\d))");
    // The dilutions a verdict was read at ("in neat and 1:8 dilution", "at 1/16").
    QRegularExpression dilutions_only =
        words(R"(^(?:[\s()]*(?:at|in|to|up\s*to|till|tested|neat|dilutions?|titres?|titers?|and|&)\b|)"
              R"([\s()]*(?<![\d.])1\s*(?::|/|\bin\b)\s*\d+(?![\d.]))+[\s()]*\z)");
    QRegularExpression colourless = words(R"(\bcolou?rless\b)");
    QRegularExpression stop_word = words(
        R"(^(?:and|or|to|the|with|of|in|on|for|by|as|is|are|coloured|colored|colour|color|light|seen|picture|cells?)\z)");
};

const Vocabulary& vocabulary()
{
    static const Vocabulary built;
    return built;
}

// Grades from a trace to too many to count. A normal may name one ("Few", "Nil or occasional").
int grade_of(const QString& text)
{
    static const std::array<QRegularExpression, 4> grades{
        words(R"(\b(?:rare|rarely|occasional(?:ly)?|occ|traces?|very\s+few|slight(?:ly)?|small|minimal|scant|scanty)\b)"
              R"(|\x{00B1}|\+\s*/\s*-|(?<![\w+])(?:1\s*\+|\+)(?![\w+]))"),
        words(R"(\b(?:few|mild(?:ly)?|some|several)\b|(?<![\w+])(?:2\s*\+|\+\+)(?![\w+]))"),
        words(R"(\b(?:moderate(?:ly)?|medium)\b|(?<![\w+])(?:3\s*\+|\+\+\+)(?![\w+]))"),
        words(R"(\b(?:many|plenty|plentiful|numerous|abundant|heavy|heavily|large|marked(?:ly)?|severe(?:ly)?|)"
              R"(gross(?:ly)?|loaded|packed|sheets|innumerable|countless|tntc|full\s+fields?|too\s+numerous)\b)"
              R"(|(?<![\w+])(?:4\s*\+|\+\+\+\+)(?![\w+]))"),
    };
    QString rest = text;
    int grade = 0;
    for (std::size_t i = 0; i < grades.size(); ++i) {
        if (grades.at(i).match(rest).hasMatch()) grade = static_cast<int>(i) + 1;
        rest.replace(grades.at(i), QStringLiteral(" "));
    }
    return grade;
}

// A number that counts or measures something, once times, dates and durations are gone.
bool has_amount(const QString& text)
{
    const Vocabulary& v = vocabulary();
    for (auto it = v.amount.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (v.limit_before.match(text.left(m.capturedStart())).hasMatch()) continue;
        const std::optional<double> value =
            read_number(QString(m.captured(0)).replace(QLatin1Char(','), QLatin1Char('.')));
        if (value && *value != 0.0) return true;
    }
    return false;
}

// The normal a result is read against, as the reader needs it.
struct Normal {
    bool of_nothing = true;   // it names an absence ("Nil", "Not seen", "Sterile"), or nothing at all
    // It names a presence ("Present", "Detected"), which a negation denies.
    bool of_presence = false;
    bool only_looks = false;  // colours or cell forms alone ("Pale yellow", "Normocytic normochromic")
    QStringList own_words;    // the words of a normal that names a presence ("Adequate", "Pale yellow")
    QStringList hues;
    bool colourless = false;
    QStringList forms;
    std::array<bool, 3> looks{};  // it names a clarity, a consistency, a plenty
    int grade = 0;
};

Normal normal_of(const QString& text)
{
    const Vocabulary& v = vocabulary();
    Normal normal;
    const QString lowered = text.toLower().simplified();
    if (lowered.isEmpty()) return normal;
    normal.of_nothing = v.negator.match(lowered).hasMatch() || v.normal_words.match(lowered).hasMatch();
    normal.of_presence = !normal.of_nothing && v.presence.match(lowered).hasMatch();
    normal.only_looks = names_only_looks(lowered);
    static const QRegularExpression apart(QStringLiteral("\\s*(?:/|,|;|\\bor\\b|\\bto\\b|\\band\\b)\\s*"), kUnicode);
    for (const QString& alternative : lowered.split(apart, Qt::SkipEmptyParts)) {
        if (const std::optional<QString> hue = hue_of(alternative)) normal.hues << *hue;
    }
    normal.colourless = v.colourless.match(lowered).hasMatch();
    normal.forms = cell_forms_of(lowered);
    for (std::size_t i = 0; i < normal.looks.size(); ++i) {
        normal.looks.at(i) = look_words(static_cast<Look>(i), lowered).usual;
    }
    normal.grade = grade_of(lowered);
    if (!normal.of_nothing) {
        static const QRegularExpression word(QStringLiteral("[a-z]{3,}"), kUnicode);
        for (auto it = word.globalMatch(lowered); it.hasNext();) {
            const QString found = it.next().captured(0);
            if (!v.stop_word.match(found).hasMatch()) normal.own_words << found;
        }
    }
    return normal;
}

// The part denies the normal's own word ("Incompatible", "Immotile", "Not well formed").
bool denies_own_word(const QString& part, const Normal& normal)
{
    return std::any_of(normal.own_words.begin(), normal.own_words.end(), [&](const QString& word) {
        const QRegularExpression denied(
            QStringLiteral(
                "\\b(?:(?:not|no|non|never|no\\s+longer)[\\s-]+(?:[a-z]+[\\s-]+)?|non-?|in|im|un|ir|il|dis)%1\\b")
                .arg(QRegularExpression::escape(word)),
            kUnicode);
        return denied.match(part).hasMatch();
    });
}

bool names_own_word(const QString& part, const Normal& normal)
{
    return std::any_of(normal.own_words.begin(), normal.own_words.end(), [&](const QString& word) {
        return QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)), kUnicode)
            .match(part)
            .hasMatch();
    });
}

// The part describes another look than the normal's: another hue, cell form, clarity,
// consistency or plenty. Looks the normal does not name are no business of a normal that names
// colours or cell forms alone.
bool looks_otherwise(const QString& part, const Normal& normal)
{
    const std::optional<QString> hue = hue_of(part);
    if (hue
        && ((!normal.hues.isEmpty() && !normal.hues.contains(*hue)) || (normal.hues.isEmpty() && normal.colourless)))
        return true;
    const QStringList forms = cell_forms_of(part);
    const bool other_form = std::any_of(forms.begin(), forms.end(), [&](const QString& form) {
        return !normal.forms.contains(form) && (!normal.forms.isEmpty() || !form.startsWith(QLatin1String("normo")));
    });
    if (other_form && (!normal.forms.isEmpty() || !normal.only_looks)) return true;
    for (std::size_t i = 0; i < normal.looks.size(); ++i) {
        if (look_words(static_cast<Look>(i), part).other && (normal.looks.at(i) || !normal.only_looks)) return true;
    }
    return false;
}

bool names_usual_look(const QString& part, const Normal& normal)
{
    const QStringList forms = cell_forms_of(part);
    if (!forms.isEmpty()) return true;
    if (hue_of(part) && !normal.hues.isEmpty()) return true;
    for (std::size_t i = 0; i < normal.looks.size(); ++i) {
        if (look_words(static_cast<Look>(i), part).usual) return true;
    }
    return false;
}

bool names_a_finding(const QString& part)
{
    const Vocabulary& v = vocabulary();
    return v.named.match(part).hasMatch() || v.binomial.match(part).hasMatch();
}

// A part that names what it speaks of and says nothing of it ("Cysts" in "Cysts and ova not
// seen"): a negation elsewhere in its clause binds to it.
bool only_names(const QString& part)
{
    const Vocabulary& v = vocabulary();
    return (names_a_finding(part) || v.cells.match(part).hasMatch()) && !v.presence.match(part).hasMatch()
           && !v.undecided.match(part).hasMatch() && !v.state.match(part).hasMatch() && grade_of(part) == 0
           && !has_amount(part);
}

Stated read_part(const QString& part, bool clause_negated, const Normal& normal)
{
    const Vocabulary& v = vocabulary();
    if (v.denied_verdict.match(part).hasMatch() || v.denied_look.match(part).hasMatch()
        || denies_own_word(part, normal))
        return Stated::Finding;
    if (v.negator.match(part).hasMatch()) return normal.of_presence ? Stated::Finding : Stated::Normal;
    if (clause_negated && only_names(part)) return normal.of_presence ? Stated::Finding : Stated::Normal;
    // The commensal flora, in any amount, is the normal of a culture.
    if (v.flora.match(part).hasMatch()) return Stated::Normal;
    if (looks_otherwise(part, normal)) return Stated::Finding;
    if (names_a_finding(part)) return Stated::Finding;
    if (const int grade = grade_of(part); grade > 0 && !normal.only_looks) {
        const bool within_normal = normal.grade > 0 && grade <= normal.grade;
        return within_normal ? Stated::Normal : Stated::Finding;
    }
    if (v.normal_words.match(part).hasMatch() || names_own_word(part, normal) || names_usual_look(part, normal))
        return Stated::Normal;
    // A number is a count against a normal of nothing or of a grade; beside a normal named in
    // other words ("Adult: see note") it is none.
    const bool counts = normal.of_nothing || normal.grade > 0;
    if (v.presence.match(part).hasMatch() || v.undecided.match(part).hasMatch() || v.state.match(part).hasMatch()
        || v.cells.match(part).hasMatch() || (counts && has_amount(part)))
        return Stated::Finding;
    return Stated::Nothing;
}

// One finding is enough; else one normal statement; else nothing.
Stated strongest(const QList<Stated>& stated)
{
    if (stated.contains(Stated::Finding)) return Stated::Finding;
    if (stated.contains(Stated::Normal)) return Stated::Normal;
    return Stated::Nothing;
}

Stated read_item(const QString& item, const Normal& normal)
{
    const Vocabulary& v = vocabulary();
    const bool negated = v.negator.match(item).hasMatch();
    QList<Stated> parts;
    for (const QString& part : item.split(v.part_break, Qt::SkipEmptyParts)) {
        const bool dilution_of_verdict = negated && v.dilutions_only.match(part).hasMatch();
        parts << (dilution_of_verdict ? Stated::Normal : read_part(part, negated, normal));
    }
    return strongest(parts);
}

// An item that names things and at most says they are seen ("cysts or trophozoites seen").
bool names_with_presence_only(const QString& item)
{
    QString rest = item;
    rest.remove(vocabulary().presence);
    return only_names(rest);
}

// A negation after what it denies ("ova: absent", "cysts not seen").
bool negates_after_naming(const QString& item)
{
    const Vocabulary& v = vocabulary();
    const QRegularExpressionMatch negation = v.negator.match(item);
    const QRegularExpressionMatch named = v.named.match(item);
    const QRegularExpressionMatch cells = v.cells.match(item);
    const auto before = [&](const QRegularExpressionMatch& m) {
        return m.hasMatch() && m.capturedStart() < negation.capturedStart();
    };
    return negation.hasMatch() && (before(named) || before(cells));
}

// The items of one sentence read, a negation carried over the list it governs: one that leads
// the list forward ("No ova, cysts or trophozoites seen"), one after the list's last item back
// ("Cysts, ova: not seen").
QList<Stated> read_sentence(const QStringList& items, const Normal& normal)
{
    const Vocabulary& v = vocabulary();
    QList<Stated> stated;
    for (const QString& item : items) stated << read_item(item, normal);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (stated.at(i) != Stated::Normal) continue;
        if (v.leading_negator.match(items.at(i)).hasMatch()) {
            for (qsizetype j = i + 1; j < items.size() && names_with_presence_only(items.at(j)); ++j)
                stated[j] = Stated::Normal;
        }
        if (negates_after_naming(items.at(i))) {
            for (qsizetype j = i - 1; j >= 0 && only_names(items.at(j)); --j) stated[j] = Stated::Normal;
        }
    }
    return stated;
}

// A time, date or duration taken out of a text leaves this mark: where another clause speaks of
// now, a dated one ("Reactive on 12/01") speaks of earlier.
const QChar kWhenMark(0xE000);

// The sentences of a lower-case text, each as its items, with an aside about another time
// ("Reactive now (was non-reactive)") a sentence of its own: all of them, and those that speak of
// now, the items about earlier left out where another speaks of now.
struct Sentences {
    QList<QStringList> all;
    QList<QStringList> now;
};

Sentences sentences_of(const QString& lowered)
{
    const Vocabulary& v = vocabulary();
    QString text = without_times_and_dates(lowered, QStringLiteral(" %1 ").arg(kWhenMark));
    bool speaks_of_now = v.now.match(text).hasMatch();
    const auto earlier = [&](const QString& item) {
        return !v.now.match(item).hasMatch()
               && (v.earlier.match(item).hasMatch()
                   || (speaks_of_now && (v.past.match(item).hasMatch() || item.contains(kWhenMark))));
    };
    QString apart;
    qsizetype done = 0;
    for (auto it = v.aside.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Beside an aside in the past tense ("Negative (was positive)") the rest speaks of now.
        const bool past = v.past.match(m.captured(1)).hasMatch();
        if (!past && !earlier(m.captured(1))) continue;
        speaks_of_now = speaks_of_now || past;
        apart += text.mid(done, m.capturedStart() - done) + QStringLiteral("; ") + m.captured(1) + QStringLiteral("; ");
        done = m.capturedEnd();
    }
    text = apart + text.mid(done);
    Sentences sentences;
    bool any_current = false;
    for (const QString& sentence : text.split(v.sentence_break, Qt::SkipEmptyParts)) {
        const QStringList items = sentence.split(v.item_break, Qt::SkipEmptyParts);
        sentences.all << items;
        any_current = any_current || !std::all_of(items.begin(), items.end(), earlier);
    }
    sentences.now = sentences.all;
    if (any_current) {
        for (QStringList& items : sentences.now) items.removeIf(earlier);
    }
    return sentences;
}

QStringList joined(const QList<QStringList>& sentences)
{
    QStringList items;
    for (const QStringList& sentence : sentences) items << sentence;
    return items;
}

QList<Stated> read_clauses(const QString& result, const Normal& normal)
{
    const Vocabulary& v = vocabulary();
    QString text = without_stain_verdicts(result.toLower().simplified());
    text.replace(v.numbered_kinds, QStringLiteral("\\1"));
    QList<Stated> stated;
    for (const QStringList& items : sentences_of(text).now) stated << read_sentence(items, normal);
    return stated;
}

}  // namespace

QString without_stain_verdicts(const QString& lowered)
{
    static const QRegularExpression kind(
        QStringLiteral(
            "\\b(gram|coagulase|catalase|oxidase|indole|urease|lactose)[\\s-]+(?:negative|positive|variable)\\b"),
        kUnicode);
    QString text = lowered;
    text.replace(kind, QStringLiteral("\\1"));
    return text;
}

QStringList current_clauses(const QString& lowered) { return joined(sentences_of(lowered).now); }

QString text_of_now(const QString& text)
{
    const Sentences sentences = sentences_of(text.toLower());
    const QStringList now = joined(sentences.now);
    if (now.size() == joined(sentences.all).size()) return text;
    return now.join(QStringLiteral("; ")).remove(kWhenMark).simplified();
}

bool denies_normal_verdict(const QString& lowered_clause)
{
    return vocabulary().denied_verdict.match(lowered_clause).hasMatch();
}

Stated what_result_states(const QString& result, const QString& normal)
{
    return strongest(read_clauses(result, normal_of(normal)));
}

bool denies_every_finding(const QString& text)
{
    const QList<Stated> stated = read_clauses(text, {});
    return !stated.isEmpty() && std::all_of(stated.begin(), stated.end(), [](Stated s) { return s == Stated::Normal; })
           && vocabulary().negator.match(text.toLower()).hasMatch();
}
