/*
 * Checks that a DataStamp changes when the data behind a connection may have changed and holds
 * still otherwise. Each data row carries a Step, a function run on a fresh RepoDatabase between
 * two calls of data_stamp(), and the two stamps are compared with the row's expected answer. A
 * second test covers the times when there is no stamp at all: while a write is uncommitted and
 * after the connection is closed.
 */
#include "data/connection.h"
#include "data/data_stamp.h"
#include "support/repo_database.h"

#include <QtTest>

#include <functional>

namespace {

using Step = std::function<void(RepoDatabase&)>;

// Leaves its transaction open, so the caller has to commit or roll back; until then data_stamp()
// gives nothing for that connection.
void create_patient(Db& conn)
{
    conn.execute(QStringLiteral("INSERT INTO patients (first_name, last_name) VALUES ('Asha', 'Rao')"));
}

}  // namespace

// QTest keeps row values in a QVariant, which can hold a Step only once the type is declared here.
Q_DECLARE_METATYPE(Step)

class TestDataStamp : public QObject {
    Q_OBJECT

private slots:
    void a_stamp_moves_with_every_write_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<bool>("moves");
        QTest::newRow("reads only") << Step([](RepoDatabase& db) {
            db.conn().query(QStringLiteral("SELECT * FROM patients"));
            db.other_connection()->query(QStringLiteral("SELECT * FROM patients"));
        }) << false;
        QTest::newRow("a write of this connection, committed") << Step([](RepoDatabase& db) {
            create_patient(db.conn());
            db.conn().commit();
        }) << true;
        // The rollback restores the rows, yet the stamp still moves: a new stamp says the data may
        // differ, not that it does.
        QTest::newRow("a write rolled back") << Step([](RepoDatabase& db) {
            create_patient(db.conn());
            db.conn().rollback();
        }) << true;
        QTest::newRow("an update that finds no row") << Step([](RepoDatabase& db) {
            db.conn().execute(QStringLiteral("UPDATE patients SET first_name = 'X' WHERE id = -1"));
            db.conn().commit();
        }) << false;
        QTest::newRow("another connection's commit") << Step([](RepoDatabase& db) {
            const auto other = db.other_connection();
            create_patient(*other);
            other->commit();
        }) << true;
        // Unlike a rollback on the stamped connection itself, this one leaves no trace here,
        // because the write was never committed to the file.
        QTest::newRow("another connection's write, not committed") << Step([](RepoDatabase& db) {
            const auto other = db.other_connection();
            create_patient(*other);
            other->rollback();
        }) << false;
    }

    void a_stamp_moves_with_every_write()
    {
        QFETCH(Step, step);
        QFETCH(bool, moves);
        RepoDatabase db;
        const std::optional<DataStamp> before = data_stamp(db.conn());
        QVERIFY(before);
        step(db);
        const std::optional<DataStamp> after = data_stamp(db.conn());
        QVERIFY(after);
        QCOMPARE(*after != *before, moves);
    }

    void no_stamp_while_a_write_waits_for_its_commit()
    {
        RepoDatabase db;
        const std::optional<DataStamp> before = data_stamp(db.conn());
        create_patient(db.conn());
        QVERIFY(!data_stamp(db.conn()));
        db.conn().commit();
        const std::optional<DataStamp> committed = data_stamp(db.conn());
        QVERIFY(committed && *committed != *before);
        db.conn().close();
        QVERIFY(!data_stamp(db.conn()));
    }
};

QTEST_MAIN(TestDataStamp)
#include "test_data_stamp.moc"
