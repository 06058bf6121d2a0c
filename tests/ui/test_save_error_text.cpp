/*
 * Provokes failing writes on a fresh test database and checks the sentence that error_text makes
 * of each exception. A data row holds a callable that causes one failure, the form input that went
 * with it and the text expected. The test function passes the first two to text_of_failure, which
 * runs the write, catches what it throws, rolls back and returns the text.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "support/repo_database.h"
#include "ui/save_error_text.h"

#include <QtTest>

#include <sqlite3.h>
#include <functional>

namespace {

// The text shown for what `write` throws on the test's database file.
QString text_of_failure(const std::function<void(RepoDatabase&)>& write, const QVariantMap& input = {})
{
    // Declared outside the try block so that the handler can still reach the connection to roll
    // back.
    RepoDatabase db;
    try {
        write(db);
    } catch (const std::exception& error) {
        // The failed write may leave a transaction open. It ends here, before the text is made, so
        // the text can rest only on the exception and the input.
        db.conn().rollback();
        return error_text(error, input);
    }
    // A write that unexpectedly succeeds gives this marker, which matches no expected text, so the
    // row fails with a readable reason.
    return QStringLiteral("(nothing thrown)");
}

}  // namespace

// addColumn and QFETCH carry the callable through Qt's meta-type system. The macro specializes a
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(std::function<void(RepoDatabase&)>)

class SaveErrorTextTest : public QObject {
    Q_OBJECT

private slots:
    void sqlite_failures_in_the_desks_words_data()
    {
        using Write = std::function<void(RepoDatabase&)>;
        QTest::addColumn<Write>("write");
        QTest::addColumn<QVariantMap>("input");
        QTest::addColumn<QString>("expected");
        // The first insert succeeds and the second breaks the unique name. The input has blanks
        // around it, " Blood ", while the message quotes 'Blood': the value is shown trimmed.
        QTest::newRow("taken category name") << Write([](RepoDatabase& db) {
            db.add_category(QStringLiteral("Blood"));
            db.add_category(QStringLiteral("Blood"));
        }) << QVariantMap{{QStringLiteral("name"), QStringLiteral(" Blood ")}}
                                             << QStringLiteral("A category named 'Blood' already exists.");
        // The same failure with an empty input map: there is no value to quote, so the sentence
        // says "the same name" instead.
        QTest::newRow("taken name, value unknown") << Write([](RepoDatabase& db) {
            db.add_category(QStringLiteral("Blood"));
            db.add_category(QStringLiteral("Blood"));
        }) << QVariantMap{} << QStringLiteral("A category with the same name already exists.");
        QTest::newRow("taken sample label") << Write([](RepoDatabase& db) {
            const qint64 patient = db.add_patient();
            db.conn().execute(QStringLiteral("INSERT INTO samples (sample_id, patient_id, collected_by, "
                                             "collection_date) VALUES (?, ?, 'Ravi', '2026-01-05')"),
                              {QStringLiteral("S-1"), patient});
            db.conn().execute(QStringLiteral("INSERT INTO samples (sample_id, patient_id, collected_by, "
                                             "collection_date) VALUES (?, ?, 'Ravi', '2026-01-05')"),
                              {QStringLiteral("S-1"), patient});
        }) << QVariantMap{{QStringLiteral("sample_id"), QStringLiteral("S-1")}}
                                            << QStringLiteral("A sample with the sample ID 'S-1' already exists.");
        // The patient is deleted before the sample is inserted, so the id still held in `patient`
        // refers to no row and the insert breaks the foreign key.
        QTest::newRow("reference deleted meanwhile")
            << Write([](RepoDatabase& db) {
                   const qint64 patient = db.add_patient();
                   db.conn().execute(QStringLiteral("DELETE FROM patients WHERE id = ?"), {patient});
                   db.conn().execute(QStringLiteral("INSERT INTO samples (sample_id, patient_id, collected_by, "
                                                    "collection_date) VALUES (?, ?, 'Ravi', '2026-01-05')"),
                                     {QStringLiteral("S-2"), patient});
               })
            << QVariantMap{}
            << QStringLiteral(
                   "A record this one refers to was deleted meanwhile, perhaps by another user. "
                   "Choose it again and save.");
        // The empty QVariant stands for a price left out. The message has to name the column
        // concerned, not just report the failure.
        QTest::newRow("missing value") << Write([](RepoDatabase& db) {
            db.conn().execute(QStringLiteral("INSERT INTO diagnostic_tests (name, price) VALUES (?, ?)"),
                              {QStringLiteral("CBC"), QVariant()});
        }) << QVariantMap{} << QStringLiteral("The price is missing or not a valid value.");
        QTest::newRow("another program writing")
            << Write([](RepoDatabase& db) {
                   const std::unique_ptr<Db> other = db.other_connection();
                   // BEGIN IMMEDIATE takes the write lock at once, without any write, and `other`
                   // holds it until the lambda is left.
                   other->execute(QStringLiteral("BEGIN IMMEDIATE"));
                   // With no busy timeout the insert fails immediately. Waiting would be
                   // pointless, since the lock is held by this same lambda.
                   sqlite3_busy_timeout(db.conn().handle(), 0);
                   db.add_category(QStringLiteral("Urine"));
               })
            << QVariantMap{}
            << QStringLiteral("Another program is writing to the database. Please wait a moment and try again.");
        QTest::newRow("a trigger's own refusal stands as written") << Write([](RepoDatabase& db) {
            db.conn().execute(
                QStringLiteral("CREATE TRIGGER no_urine BEFORE INSERT ON test_categories "
                               "BEGIN SELECT RAISE(ABORT, 'Urine tests are closed.'); END"));
            // Commits the trigger first, so that the later rollback has only the refused insert to
            // deal with.
            db.conn().commit();
            db.add_category(QStringLiteral("Urine"));
        }) << QVariantMap{} << QStringLiteral("Urine tests are closed.");
        // Leaves the database alone: a DataError already carries words meant for the user and must
        // pass through unchanged.
        QTest::newRow("a desk message stands as written")
            << Write([](RepoDatabase&) { throw DataError(QStringLiteral("Sample ID 'X' already exists.")); })
            << QVariantMap{} << QStringLiteral("Sample ID 'X' already exists.");
    }
    void sqlite_failures_in_the_desks_words()
    {
        QFETCH(std::function<void(RepoDatabase&)>, write);
        QFETCH(QVariantMap, input);
        QFETCH(QString, expected);
        const QString shown = text_of_failure(write, input);
        QCOMPARE(shown, expected);
        // Checked apart from the expected text, so a row whose expected sentence was copied from
        // raw SQLite wording would still fail.
        QVERIFY(!shown.contains(QLatin1String("constraint failed")));
        QVERIFY(!shown.contains(QLatin1String("database is locked")));
    }
};

QTEST_MAIN(SaveErrorTextTest)
#include "test_save_error_text.moc"
