#include "ui/save_error_text.h"

#include "core/errors.h"
#include "core/logging.h"

#include <QHash>
#include <QRegularExpression>

#include <sqlite3.h>

namespace {

// What a row of each table is called at the desk.
const QHash<QString, QString>& record_nouns()
{
    static const QHash<QString, QString> nouns{
        {QStringLiteral("test_categories"), QStringLiteral("category")},
        {QStringLiteral("diagnostic_tests"), QStringLiteral("test")},
        {QStringLiteral("users"), QStringLiteral("user")},
        {QStringLiteral("samples"), QStringLiteral("sample")},
        {QStringLiteral("receipts"), QStringLiteral("receipt")},
        {QStringLiteral("patients"), QStringLiteral("patient")},
        {QStringLiteral("doctors"), QStringLiteral("doctor")},
        {QStringLiteral("clinics"), QStringLiteral("hospital")},
        {QStringLiteral("pathologists"), QStringLiteral("pathologist")},
        {QStringLiteral("collection_centers"), QStringLiteral("collection center")},
        {QStringLiteral("sample_collectors"), QStringLiteral("collector")},
        {QStringLiteral("report_templates"), QStringLiteral("template")},
        {QStringLiteral("reports"), QStringLiteral("report")},
    };
    return nouns;
}

// "sample_id" -> "sample ID", "receipt_number" -> "receipt number".
QString column_words(const QString& column)
{
    QStringList words = column.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    for (QString& word : words) {
        if (word == QLatin1String("id")) word = QStringLiteral("ID");
    }
    return words.join(QLatin1Char(' '));
}

QString article_for(const QString& noun)
{
    static const QString vowels = QStringLiteral("aeiou");
    return !noun.isEmpty() && vowels.contains(noun.front()) ? QStringLiteral("An") : QStringLiteral("A");
}

// The first "table.column" a constraint message names ("UNIQUE constraint failed: t.c, t.d").
std::pair<QString, QString> constrained_column(const QString& message)
{
    static const QRegularExpression named(QStringLiteral(":\\s*([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*)"));
    const QRegularExpressionMatch match = named.match(message);
    if (!match.hasMatch()) return {};
    return {match.captured(1), match.captured(2)};
}

QString duplicate_text(const DatabaseError& error, const QVariantMap& input)
{
    const auto [table, column] = constrained_column(error.message());
    const QString noun = record_nouns().value(table, QStringLiteral("record"));
    const QString article = article_for(noun);
    const QString value = input.value(column).toString().trimmed();
    const bool a_name = column == QLatin1String("name") || column == QLatin1String("username");
    if (!value.isEmpty() && a_name) {
        return QStringLiteral("%1 %2 named '%3' already exists.").arg(article, noun, value);
    }
    const QString what = column.isEmpty() ? QStringLiteral("name") : column_words(column);
    if (!value.isEmpty()) {
        return QStringLiteral("%1 %2 with the %3 '%4' already exists.").arg(article, noun, what, value);
    }
    return QStringLiteral("%1 %2 with the same %3 already exists.").arg(article, noun, what);
}

QString database_text(const DatabaseError& error, const QVariantMap& input)
{
    switch (error.extended_code()) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: return duplicate_text(error, input);
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return QStringLiteral(
            "A record this one refers to was deleted meanwhile, perhaps by another user. "
            "Choose it again and save.");
    // A trigger's RAISE carries the words of whoever wrote the trigger, not SQLite's own.
    case SQLITE_CONSTRAINT_TRIGGER: return error.message();
    case SQLITE_CONSTRAINT_NOTNULL: {
        const QString column = constrained_column(error.message()).second;
        return QStringLiteral("The %1 is missing or not a valid value.")
            .arg(column.isEmpty() ? QStringLiteral("value") : column_words(column));
    }
    default: break;
    }
    switch (error.code()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Another program is writing to the database. Please wait a moment and try again.");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("The database refused a value of this record. Please check the form.");
    case SQLITE_FULL: return QStringLiteral("The disk is full: nothing was saved. Free some space and try again.");
    case SQLITE_READONLY: return QStringLiteral("The database cannot be written (it is read-only). Nothing was saved.");
    default:
        return QStringLiteral(
                   "The database could not complete this (error %1). Nothing was changed; please try "
                   "again.")
            .arg(error.extended_code());
    }
}

}  // namespace

QString error_text(const std::exception& error, const QVariantMap& input)
{
    if (const auto* database = dynamic_cast<const DatabaseError*>(&error)) {
        get_logger(QStringLiteral("src.ui.save_error_text")).warning(database->message());
        return database_text(*database, input);
    }
    return QString::fromUtf8(error.what());
}
