/*
 * Shortens diagnostic test names in stages, where the first that applies wins: a very short name
 * stays, a code in brackets at the end is taken, a table of whole names is consulted, and
 * otherwise initials are built from the words that are not fillers. The list form splits its text
 * at commas outside brackets and passes each trimmed part through the single-name form. Tables and
 * patterns are function-local statics, built at first use and only read afterwards.
 */
#include "core/test_abbreviations.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

// Keys must be in lower case, because the lookup lowers the name first. The whole name has to
// match, so singular and plural forms, and both spellings of a word, need entries of their own.
const QHash<QString, QString>& known_abbrev()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("kidney function test"), QStringLiteral("KFT")},
        {QStringLiteral("kidney function tests"), QStringLiteral("KFT")},
        {QStringLiteral("liver function test"), QStringLiteral("LFT")},
        {QStringLiteral("liver function tests"), QStringLiteral("LFT")},
        {QStringLiteral("complete blood count"), QStringLiteral("CBC")},
        {QStringLiteral("erythrocyte sedimentation rate"), QStringLiteral("ESR")},
        {QStringLiteral("thyroid function test"), QStringLiteral("TFT")},
        {QStringLiteral("thyroid function tests"), QStringLiteral("TFT")},
        {QStringLiteral("random blood sugar"), QStringLiteral("RBS")},
        {QStringLiteral("fasting blood sugar"), QStringLiteral("FBS")},
        {QStringLiteral("postprandial blood sugar"), QStringLiteral("PPBS")},
        {QStringLiteral("glycated hemoglobin"), QStringLiteral("HbA1c")},
        {QStringLiteral("glycosylated hemoglobin"), QStringLiteral("HbA1c")},
        {QStringLiteral("hemoglobin"), QStringLiteral("Hb")},
        {QStringLiteral("haemoglobin"), QStringLiteral("Hb")},
        {QStringLiteral("total cholesterol"), QStringLiteral("TC")},
        {QStringLiteral("blood urea nitrogen"), QStringLiteral("BUN")},
        {QStringLiteral("serum creatinine"), QStringLiteral("S.Cr")},
        {QStringLiteral("urine routine"), QStringLiteral("U/R")},
        {QStringLiteral("urine routine examination"), QStringLiteral("U/R")},
        {QStringLiteral("lipid profile"), QStringLiteral("Lipid")},
        {QStringLiteral("lipid profile test"), QStringLiteral("Lipid")},
        {QStringLiteral("renal function test"), QStringLiteral("RFT")},
        {QStringLiteral("renal function tests"), QStringLiteral("RFT")},
        {QStringLiteral("c-reactive protein"), QStringLiteral("CRP")},
        {QStringLiteral("prostate specific antigen"), QStringLiteral("PSA")},
        {QStringLiteral("absolute eosinophil count"), QStringLiteral("AEC")},
        {QStringLiteral("differential leucocyte count"), QStringLiteral("DLC")},
        {QStringLiteral("total leucocyte count"), QStringLiteral("TLC")},
        {QStringLiteral("packed cell volume"), QStringLiteral("PCV")},
        {QStringLiteral("mean corpuscular volume"), QStringLiteral("MCV")},
        {QStringLiteral("mean corpuscular hemoglobin"), QStringLiteral("MCH")},
        {QStringLiteral("mean corpuscular hemoglobin concentration"), QStringLiteral("MCHC")},
        {QStringLiteral("red blood cell count"), QStringLiteral("RBC")},
        {QStringLiteral("white blood cell count"), QStringLiteral("WBC")},
        {QStringLiteral("platelet count"), QStringLiteral("PLT")},
        {QStringLiteral("prothrombin time"), QStringLiteral("PT")},
        {QStringLiteral("activated partial thromboplastin time"), QStringLiteral("APTT")},
        {QStringLiteral("international normalized ratio"), QStringLiteral("INR")},
        {QStringLiteral("blood group"), QStringLiteral("BG")},
        {QStringLiteral("blood grouping"), QStringLiteral("BG")},
        {QStringLiteral("hepatitis b surface antigen"), QStringLiteral("HBsAg")},
        {QStringLiteral("human immunodeficiency virus"), QStringLiteral("HIV")},
        {QStringLiteral("dengue ns1 antigen"), QStringLiteral("NS1")},
        {QStringLiteral("widal test"), QStringLiteral("Widal")},
        {QStringLiteral("malaria parasite"), QStringLiteral("MP")},
        {QStringLiteral("vitamin d"), QStringLiteral("Vit D")},
        {QStringLiteral("vitamin b12"), QStringLiteral("Vit B12")},
        {QStringLiteral("serum iron"), QStringLiteral("S.Iron")},
        {QStringLiteral("serum calcium"), QStringLiteral("S.Ca")},
        {QStringLiteral("serum electrolytes"), QStringLiteral("Electrolytes")},
        {QStringLiteral("arterial blood gas"), QStringLiteral("ABG")},
        {QStringLiteral("electrocardiogram"), QStringLiteral("ECG")},
        {QStringLiteral("chest x-ray"), QStringLiteral("CXR")},
        {QStringLiteral("ultrasound"), QStringLiteral("USG")},
    };
    return table;
}

// Words that add no initial, in lower case as the caller compares them: "Serum Uric Acid" gives
// "UA".
const QSet<QString>& skip_words()
{
    static const QSet<QString> words{
        QStringLiteral("a"),           QStringLiteral("an"),           QStringLiteral("and"),
        QStringLiteral("blood"),       QStringLiteral("estimation"),   QStringLiteral("examination"),
        QStringLiteral("for"),         QStringLiteral("in"),           QStringLiteral("level"),
        QStringLiteral("levels"),      QStringLiteral("of"),           QStringLiteral("profile"),
        QStringLiteral("qualitative"), QStringLiteral("quantitative"), QStringLiteral("routine"),
        QStringLiteral("serum"),       QStringLiteral("test"),         QStringLiteral("tests"),
        QStringLiteral("the"),         QStringLiteral("total"),        QStringLiteral("with"),
    };
    return words;
}

// Only letters and digits make an initial, so a bracket or sign around a word never lands in
// the short form ("(Erythrocyte" counts as "Erythrocyte", "&" counts as nothing).
QString letters_and_digits(const QString& word)
{
    QString core;
    // A hyphen inside a word is dropped too, so "X-Ray" becomes "XRay" and counts as one word with
    // one initial.
    for (const QChar c : word) {
        if (c.isLetterOrNumber()) core.append(c);
    }
    return core;
}

}  // namespace

QString abbreviate_test_name(const QString& name)
{
    if (name.isEmpty()) return name;
    const QString stripped = name.trimmed();
    // Five characters or fewer are short enough already. A text of blanks alone ends here as well
    // and comes back empty.
    if (stripped.size() <= 5) return stripped;

    // The code must close the name and hold only ASCII letters, digits and slashes. "Thyroid
    // Profile (FT3, FT4, TSH)" has commas and blanks in its brackets, so it does not match and
    // ends as the initials "TFFT".
    static const QRegularExpression trailing_code(QStringLiteral(R"(\(([A-Za-z0-9/]+)\)\s*$)"));
    // Stands before the table lookup, so a code the name brings itself wins: "Hemoglobin (HGB)"
    // gives "HGB", not "Hb".
    if (const auto match = trailing_code.match(stripped); match.hasMatch()) return match.captured(1);

    const auto known = known_abbrev().constFind(stripped.toLower().trimmed());
    if (known != known_abbrev().constEnd()) return *known;

    static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));
    // Every word with at least one letter or digit, kept apart from the filtered list as the
    // fallback for when the filter leaves nothing.
    QStringList cores;
    for (const QString& word : stripped.split(blanks, Qt::SkipEmptyParts)) {
        const QString core = letters_and_digits(word);
        if (!core.isEmpty()) cores.append(core);
    }
    QStringList significant;
    for (const QString& core : cores) {
        // A single character gives no initial either: "Hepatitis B Antibody" becomes "HA".
        if (core.size() > 1 && !skip_words().contains(core.toLower())) significant.append(core);
    }
    // A name made only of skipped words uses all of them after all: "Blood Test" gives "BT".
    if (significant.isEmpty()) significant = cores;
    // One initial alone would say too little, so the full trimmed name is kept: "Serum Iron Level"
    // leaves only "Iron" and returns unchanged. A name of signs only has no words at all and
    // returns here too.
    if (significant.size() <= 1) return stripped;

    QString initials;
    // front() needs a non-empty word, which holds because empty cores were never added.
    for (const QString& word : significant) initials.append(word.front().toUpper());
    return initials;
}

QString abbreviate_test_list(const QString& test_names_str, const QString& separator)
{
    if (test_names_str.isEmpty()) return test_names_str;
    // A comma inside brackets belongs to its name, as in "Thyroid Profile (FT3, FT4, TSH)".
    QStringList parts{QString()};
    // How many brackets are open at the current character; a comma splits only at 0.
    int depth = 0;
    for (const QChar c : test_names_str) {
        if (c == QLatin1Char(',') && depth == 0) {
            // The comma itself is dropped and a new part begins, even if nothing follows: "CBC,"
            // gives the parts "CBC" and "".
            parts.append(QString());
            continue;
        }
        if (c == QLatin1Char('(')) ++depth;
        // A closing bracket without an opening one leaves the depth at 0. A negative depth would
        // stop every later comma from splitting.
        if (c == QLatin1Char(')')) depth = std::max(0, depth - 1);
        parts.back().append(c);
    }
    // Brackets were copied along with the text, so a code at the end of a part is still found:
    // "Complete Blood Count (CBC), Lipid Profile" becomes "CBC, Lipid".
    for (QString& part : parts) part = abbreviate_test_name(part.trimmed());
    return parts.join(separator);
}
