/*
 * Changes letter case word by word, using whole first characters.
 */
#include "core/word_case.h"

#include "core/whole_characters.h"

#include <QRegularExpression>
#include <QStringList>

QString capitalise_words(const QString& text)
{
    // Splitting at each single blank keeps empty parts, so joining restores runs of blanks.
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words) {
        const QString first = first_character(word);
        // The rest is measured before upper-casing, which can lengthen text ("ß" becomes "SS").
        word = first.toUpper() + word.mid(first.size()).toLower();
    }
    return words.join(QLatin1Char(' '));
}

QString initials_of(const QString& name)
{
    static const QRegularExpression white_space(QStringLiteral("\\s+"));
    const QStringList words = name.split(white_space, Qt::SkipEmptyParts);
    QString initials;
    for (const QString& word : words.mid(0, 2)) initials += first_character(word).toUpper();
    return initials;
}
