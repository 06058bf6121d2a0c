/*
 * Matches lower-case result texts against fixed word patterns and reports which colour, red cell
 * forms or look they name. The patterns are static, so they are built on the first call of their
 * function and used again afterwards. They don't ignore case, so a text with capitals must be
 * lowered first or its words go unseen. The functions share no state and can be called in any
 * order.
 */
#include "render/results/result_looks.h"

#include <QList>
#include <QRegularExpression>

#include <array>
#include <utility>

namespace {

// Makes \b and \w follow Unicode, so an accented letter beside a word counts as part of it and
// stops the match.
constexpr auto kUnicode = QRegularExpression::UseUnicodePropertiesOption;

}  // namespace

std::optional<QString> hue_of(const QString& text)
{
    static const QList<std::pair<QString, QRegularExpression>> hues{
        {QStringLiteral("yellow"),
         QRegularExpression(QStringLiteral("\\b(?:yellow|yellowish|straw|amber)\\b"), kUnicode)},
        {QStringLiteral("red"),
         QRegularExpression(QStringLiteral("\\b(?:red|reddish|pink|pinkish|rose|blood[\\s-]*stained|"
                                           "bloody|ha?emorrhagic)\\b"),
                            kUnicode)},
        {QStringLiteral("brown"), QRegularExpression(QStringLiteral("\\b(?:brown|brownish|cola|tea)\\b"), kUnicode)},
        {QStringLiteral("black"), QRegularExpression(QStringLiteral("\\b(?:black|blackish|tarry)\\b"), kUnicode)},
        {QStringLiteral("green"), QRegularExpression(QStringLiteral("\\b(?:green|greenish)\\b"), kUnicode)},
        {QStringLiteral("orange"), QRegularExpression(QStringLiteral("\\b(?:orange|orangish)\\b"), kUnicode)},
        {QStringLiteral("blue"), QRegularExpression(QStringLiteral("\\b(?:blue|bluish)\\b"), kUnicode)},
        {QStringLiteral("white"), QRegularExpression(QStringLiteral("\\b(?:white|whitish|milky|chalky|clay|gr[ae]y|"
                                                                    "gr[ae]yish)\\b"),
                                                     kUnicode)},
    };
    std::optional<QString> hue;
    qsizetype last = -1;
    for (const auto& [name, words] : hues) {
        for (auto it = words.globalMatch(text); it.hasNext();) {
            const qsizetype at = it.next().capturedStart();
            // The match that starts furthest right wins, whatever the order of the list: in "dark
            // reddish brown" red starts at 5 and brown at 13, which gives brown.
            if (at > last) {
                last = at;
                hue = name;
            }
        }
    }
    return hue;
}

QStringList cell_forms_of(const QString& text)
{
    // The ending is matched but not captured, so "hypochromasia" and "hypochromic" both give
    // "hypo-chrom". Forms are kept in text order, repeats included.
    static const QRegularExpression form(
        QStringLiteral("\\b([a-z]*?)(cyt|chrom)(?:ic|ia|asia|atic|osis)\\b|\\b(dimorph)\\w*"), kUnicode);
    QStringList forms;
    for (auto it = form.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        forms << (m.captured(3).isEmpty() ? m.captured(1) + QLatin1Char('-') + m.captured(2) : m.captured(3));
    }
    return forms;
}

bool names_only_looks(const QString& text)
{
    static const QRegularExpression looks(
        QStringLiteral("\\b(?:pale|light|dark|deep|bright|dull|faint|slightly|mildly|very|coloured|colored|colour|"
                       "color|in|predominantly|mostly|mainly|picture|blood|cells?|rbcs?|red|and|or|to|with|"
                       "[a-z]*?(?:cyt|chrom)(?:ic|ia|asia|atic|osis)|dimorph\\w*|yellow|yellowish|straw|amber|"
                       "reddish|pink|pinkish|brown|brownish|black|blackish|green|greenish|orange|blue|white|"
                       "whitish|gr[ae]y|gr[ae]yish)\\b|[\\s,/\\-]+"),
        kUnicode);
    QString rest = text;
    rest.remove(looks);
    // What is left after the cut names something else: "pale yellow, turbid" leaves "turbid". An
    // empty text leaves nothing and so returns true.
    return rest.isEmpty();
}

LookWords look_words(Look look, const QString& text)
{
    struct Words {
        QRegularExpression usual;
        QRegularExpression other;
    };
    // Entries stand in the order of the Look enumerators, whose value is the index below; a new
    // look needs its entry at the same place.
    static const std::array<Words, 3> looks{
        Words{QRegularExpression(QStringLiteral("\\b(?:clear|transparent)\\b"), kUnicode),
              QRegularExpression(
                  QStringLiteral(
                      "\\b(?:turbid(?:ity)?|cloudy|hazy|opalescent|opaque|frothy|foamy|milky|flocculent|"
                      "purulent|xanthochrom\\w*|blood[\\s-]*stained|bloody|ha?emorrhagic|deposits?|sediments?)\\b"),
                  kUnicode)},
        Words{QRegularExpression(QStringLiteral("\\b(?:formed|firm|solid)\\b"), kUnicode),
              QRegularExpression(
                  QStringLiteral(
                      "\\b(?:semi[\\s-]*(?:formed|solid)|un[\\s-]*formed|ill[\\s-]+formed|(?:poorly|partially|partly)"
                      "\\s+formed|loose|watery|liquid|runny|mucoid|rice[\\s-]*water|hard|pellet(?:s|ed|y)?|"
                      "diarrho?e(?:a|al|ic))\\b"),
                  kUnicode)},
        Words{QRegularExpression(QStringLiteral("\\b(?:adequate|sufficient)\\b"), kUnicode),
              QRegularExpression(QStringLiteral("\\b(?:reduced|decreased|diminished|sparse|scanty|scant|low|inadequate|"
                                                "insufficient|increased|raised|elevated|high|clump(?:s|ed|ing)?)\\b"),
                                 kUnicode)},
    };
    const Words& words = looks.at(static_cast<std::size_t>(look));
    LookWords said;
    said.other = words.other.match(text).hasMatch();
    QString rest = text;
    // The other words are cut out before the usual ones are sought, since "semi-formed" would also
    // match "formed". Both flags can still be set: "clear with deposits" is usual and other.
    rest.remove(words.other);
    said.usual = words.usual.match(rest).hasMatch();
    return said;
}
