/*
 * Keeps two FTS5 tables beside patients and samples and builds the queries against them.
 * Rebuilding creates what is missing and then refills both tables, after which the triggers carry
 * the changes. A search first asks whether its text suits the index and only then builds a MATCH
 * expression from it.
 */
#include "data/search_index.h"

#include "data/connection.h"

namespace {

// The trigram tokenizer cuts text into runs of three characters, so a shorter text yields nothing
// to look up.
constexpr int kTrigram = 3;

// The order must match the column lists of the INSERT statements below. One arg() call fills all
// the "%1": "new" gives new.id, new.first_name and so on for a trigger, "p" the same for the
// refill.
const QString kPatientValues =
    QStringLiteral("%1.id, %1.first_name, %1.last_name, %1.first_name || ' ' || %1.last_name, %1.phone, %1.email");
const QString kSampleValues = QStringLiteral("%1.id, %1.sample_id, %1.collected_by");

// Updates delete under old.id and insert under new.id, so a row whose id changes moves with it. IF
// NOT EXISTS keeps an existing trigger, even if its text here has changed.
const QStringList& index_statements()
{
    static const QStringList statements = {
        QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS patient_search USING fts5(first_name, last_name, "
                       "full_name, phone, email, tokenize = 'trigram')"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS patient_search_insert AFTER INSERT ON patients BEGIN "
                       "INSERT INTO patient_search (rowid, first_name, last_name, full_name, phone, email) "
                       "VALUES (%1); END")
            .arg(kPatientValues.arg(QStringLiteral("new"))),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS patient_search_update "
                       "AFTER UPDATE OF id, first_name, last_name, phone, email ON patients BEGIN "
                       "DELETE FROM patient_search WHERE rowid = old.id; "
                       "INSERT INTO patient_search (rowid, first_name, last_name, full_name, phone, email) "
                       "VALUES (%1); END")
            .arg(kPatientValues.arg(QStringLiteral("new"))),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS patient_search_delete AFTER DELETE ON patients BEGIN "
                       "DELETE FROM patient_search WHERE rowid = old.id; END"),
        QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS sample_search USING fts5(sample_id, collected_by, "
                       "tokenize = 'trigram')"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS sample_search_insert AFTER INSERT ON samples BEGIN "
                       "INSERT INTO sample_search (rowid, sample_id, collected_by) VALUES (%1); END")
            .arg(kSampleValues.arg(QStringLiteral("new"))),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS sample_search_update "
                       "AFTER UPDATE OF id, sample_id, collected_by ON samples BEGIN "
                       "DELETE FROM sample_search WHERE rowid = old.id; "
                       "INSERT INTO sample_search (rowid, sample_id, collected_by) VALUES (%1); END")
            .arg(kSampleValues.arg(QStringLiteral("new"))),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS sample_search_delete AFTER DELETE ON samples BEGIN "
                       "DELETE FROM sample_search WHERE rowid = old.id; END"),
    };
    return statements;
}

}  // namespace

void rebuild_search_index(Db& conn)
{
    for (const QString& statement : index_statements()) conn.execute(statement);
    // Emptied first, as the refill would otherwise meet row ids already there and leave entries of
    // deleted patients.
    conn.execute(QStringLiteral("DELETE FROM patient_search"));
    conn.execute(QStringLiteral("INSERT INTO patient_search (rowid, first_name, last_name, full_name, phone, email) "
                                "SELECT %1 FROM patients p")
                     .arg(kPatientValues.arg(QStringLiteral("p"))));
    conn.execute(QStringLiteral("DELETE FROM sample_search"));
    conn.execute(QStringLiteral("INSERT INTO sample_search (rowid, sample_id, collected_by) SELECT %1 FROM samples s")
                     .arg(kSampleValues.arg(QStringLiteral("s"))));
}

bool search_index_applies(const QString& text)
{
    // Counts code points, because QString::size() counts a character outside the basic plane as
    // two. "ab%" is long enough but is refused for its wildcard.
    return text.toUcs4().size() >= kTrigram && !text.contains(QLatin1Char('%')) && !text.contains(QLatin1Char('_'));
}

QString search_index_match(const QStringList& columns, const QString& text)
{
    QString phrase = text;
    // A doubled quote stands for one quote inside an FTS5 string, so the text cannot end the
    // phrase early.
    phrase.replace(QLatin1Char('"'), QLatin1String("\"\""));
    // Columns first_name and phone with the text ann give {first_name phone} : "ann". Inside the
    // quotes, words such as OR are plain text.
    return QStringLiteral("{%1} : \"%2\"").arg(columns.join(QLatin1Char(' ')), phrase);
}
