/*
 * Holds the text rules behind the automatic capitals: how initials are raised, and which fields
 * and screens are exempt. Nothing here touches a widget; callers pass in names and text. Field
 * names and placeholders are cut into lower-case words and looked up one by one, while screens are
 * looked up by their whole class name.
 */
#include "app/input_casing.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// Words of an object name or placeholder that name case-sensitive content.
const QSet<QString> kCaseSensitiveWords{
    QStringLiteral("email"),     QStringLiteral("mail"),     QStringLiteral("url"),     QStringLiteral("http"),
    QStringLiteral("https"),     QStringLiteral("www"),      QStringLiteral("website"), QStringLiteral("link"),
    QStringLiteral("password"),  QStringLiteral("passcode"), QStringLiteral("pin"),     QStringLiteral("unit"),
    QStringLiteral("units"),     QStringLiteral("uom"),      QStringLiteral("range"),   QStringLiteral("ranges"),
    QStringLiteral("reference"), QStringLiteral("ref"),      QStringLiteral("normal"),  QStringLiteral("code"),
    QStringLiteral("codes"),     QStringLiteral("barcode"),  QStringLiteral("id"),      QStringLiteral("ids"),
    QStringLiteral("uid"),       QStringLiteral("key"),      QStringLiteral("token"),   QStringLiteral("username"),
};

// Compared exactly, letter case included, so renaming one of these classes means changing its
// entry here as well.
const QSet<QString> kUncasedScreens{
    QStringLiteral("ParameterResultRow"), QStringLiteral("LoginWindow"),       QStringLiteral("RegistrationWindow"),
    QStringLiteral("SettingsPage"),       QStringLiteral("UserFormWidget"),    QStringLiteral("UserManagementPage"),
    QStringLiteral("TestFormWidget"),     QStringLiteral("ParameterInputRow"),
};

// "sampleIdInput" -> sample, id, input; "unit_edit" -> unit, edit; "e-mail" -> e, mail.
QStringList words_of(const QString& text)
{
    static const QRegularExpression camel(QStringLiteral("([a-z0-9])([A-Z])"));
    static const QRegularExpression separators(QStringLiteral("[^A-Za-z0-9]+"));
    QString spaced = text;
    // Must come before toLower(), which would erase the capitals that mark the word boundaries.
    // "userID" becomes "user ID" and then user, id; a run of capitals is not split.
    spaced.replace(camel, QStringLiteral("\\1 \\2"));
    return spaced.toLower().split(separators, Qt::SkipEmptyParts);
}

bool names_case_sensitive_content(const QString& text)
{
    const QString lower = text.toLower();
    // Searched for as a substring because "workemail" yields a single word that is not in the set.
    // The other entries need a whole word: "pin" matches "pin_edit" but not "shippingEdit".
    if (lower.contains(QStringLiteral("email")) || lower.contains(QLatin1Char('@'))) return true;
    for (const QString& word : words_of(text)) {
        if (kCaseSensitiveWords.contains(word)) return true;
    }
    return false;
}

}  // namespace

QString raise_word_initials(const QString& text)
{
    // Empty parts are kept, so repeated, leading and trailing blanks survive the join: "a  b"
    // gives "a", "", "b" and returns as "A  B". Only the blank separates words, so "anna-maria"
    // becomes "Anna-maria".
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words) {
        if (word.isEmpty()) continue;
        // A character outside the basic plane takes two UTF-16 units, and both must go to
        // toUpper() together. A high surrogate alone at the end of a word counts as one unit.
        const int first_length = word.at(0).isHighSurrogate() && word.size() > 1 ? 2 : 1;
        word = word.left(first_length).toUpper() + word.mid(first_length);
    }
    return words.join(QLatin1Char(' '));
}

bool marked_as_case_sensitive(const QString& object_name, const QString& placeholder)
{
    return names_case_sensitive_content(object_name) || names_case_sensitive_content(placeholder);
}

bool is_uncased_screen(const QString& class_name) { return kUncasedScreens.contains(class_name); }
