/*
 * Checks that storing, editing and deleting a sample through store_sample and delete_stored_sample
 * either happens whole or leaves the rows as they were. Every test that stores something builds
 * its own Lab, which seeds a database and keeps the ids that payload puts into the map handed to
 * store_sample. Failures are forced by a database trigger on the test orders, so the sample's own
 * row can be written before the fault strikes. Results are read back on the same connection, or on
 * a second one where the commit itself matters.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "data/repositories/samples.h"
#include "operations/samples/sample_registration.h"
#include "support/clinical_rows.h"
#include "support/repo_database.h"

#include <QtTest>

namespace {

// The constructor inserts the rows a sample refers to and keeps their ids. The collector is added
// with the centre's id, so the centre has to come first.
struct Lab {
    Lab()
        : patient(db.add_patient()), center(add_center(db.conn(), QStringLiteral("North"))),
          collector(add_collector(db.conn(), QStringLiteral("Kiran"), QStringLiteral("Das"), center)),
          doctor(db.add_doctor(QStringLiteral("Dr. Sen"))), cbc(db.add_test(QStringLiteral("CBC"), 100)),
          lipid(db.add_test(QStringLiteral("Lipid Profile"), 200)), sugar(db.add_test(QStringLiteral("Sugar"), 50))
    {}

    // The blank sample_id leaves the label to be assigned on saving. Tests compare later values
    // with the "pending" and "fasting" given here, so a change to either has to be made in them
    // too.
    QVariantMap payload(const QVariantList& tests) const
    {
        return {
            {QStringLiteral("sample_id"), QString()},
            {QStringLiteral("patient_id"), patient},
            {QStringLiteral("test_ids"), tests},
            {QStringLiteral("center_id"), center},
            {QStringLiteral("collector_id"), collector},
            {QStringLiteral("collected_by"), QStringLiteral("Kiran Das")},
            {QStringLiteral("collection_date"), QStringLiteral("2026-03-04")},
            {QStringLiteral("doctor_id"), doctor},
            {QStringLiteral("status"), QStringLiteral("pending")},
            {QStringLiteral("notes"), QStringLiteral("fasting")},
        };
    }

    // Every later insert of an ordered test fails, as a full disk would.
    void break_test_orders()
    {
        // RAISE(ABORT) undoes just the failing statement and leaves an open transaction open, so
        // taking back the sample row is left to store_sample.
        db.conn().execute(
            QStringLiteral("CREATE TRIGGER refuse_orders BEFORE INSERT ON sample_tests "
                           "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
        // A trigger still uncommitted would vanish with the rollback of the failed save, and a
        // later DROP TRIGGER would find nothing.
        db.conn().commit();
    }

    // Dereferences the result unchecked, so id must name a sample that exists.
    Record stored(qint64 id) { return *get_sample(db.conn(), id); }

    // Declared first because members are initialised in declaration order and every id below comes
    // from an insert into this database.
    RepoDatabase db;
    qint64 patient;
    qint64 center;
    qint64 collector;
    qint64 doctor;
    qint64 cbc;
    qint64 lipid;
    qint64 sugar;
};

}  // namespace

class TestSampleRegistration : public QObject {
    Q_OBJECT

private slots:
    void a_new_sample_is_stored_with_its_tests();
    void a_failed_test_order_stores_no_sample();
    // Qt Test calls the slot ending in _data first and then runs the slot of the same name once
    // for each row.
    void an_edit_replaces_the_tests_and_clears_references_data();
    void an_edit_replaces_the_tests_and_clears_references();
    void a_failed_edit_keeps_the_sample_as_it_was();
    void a_vanished_sample_is_not_found();
};

void TestSampleRegistration::a_new_sample_is_stored_with_its_tests()
{
    Lab lab;
    // The empty last argument asks for a new sample; passing an id there edits that sample
    // instead.
    const qint64 id = store_sample(lab.db.conn(), lab.payload({lab.cbc, lab.lipid, lab.sugar}), {});
    // A second connection sees committed rows, so a count of 3 proves that the orders were written
    // and committed too.
    QCOMPARE(lab.db.other_connection()
                 ->scalar(QStringLiteral("SELECT COUNT(*) FROM sample_tests WHERE sample_id = ?"), {id})
                 .toInt(),
             3);
    const Record sample = lab.stored(id);
    // The payload carried a blank label, so this prefix was given while saving.
    QVERIFY(sample.value(QStringLiteral("sample_id")).toString().startsWith(QStringLiteral("SMP-")));
    QCOMPARE(sample.value(QStringLiteral("status")).toString(), QStringLiteral("pending"));
    QCOMPARE(sample.value(QStringLiteral("doctor_id")).toLongLong(), lab.doctor);
}

void TestSampleRegistration::a_failed_test_order_stores_no_sample()
{
    Lab lab;
    lab.break_test_orders();
    QVERIFY_THROWS_EXCEPTION(std::exception, store_sample(lab.db.conn(), lab.payload({lab.cbc}), {}));
    QCOMPARE(lab.db.other_connection()->scalar(QStringLiteral("SELECT COUNT(*) FROM samples")).toInt(), 0);
    // The zero count above would also hold with the sample row still pending in an open
    // transaction, which a later commit would then store.
    QVERIFY(!lab.db.conn().in_transaction());

    // Saving again once the fault is gone makes exactly one sample.
    lab.db.conn().execute(QStringLiteral("DROP TRIGGER refuse_orders"));
    lab.db.conn().commit();
    store_sample(lab.db.conn(), lab.payload({lab.cbc}), {});
    // A row left over from the failed save would make this 2.
    QCOMPARE(lab.db.count(QStringLiteral("samples")), 1);
}

void TestSampleRegistration::an_edit_replaces_the_tests_and_clears_references_data()
{
    // The value serves both as the payload key to blank and as the column to read back.
    QTest::addColumn<QString>("cleared");
    QTest::newRow("centre") << QStringLiteral("center_id");
    QTest::newRow("collector") << QStringLiteral("collector_id");
    QTest::newRow("doctor") << QStringLiteral("doctor_id");
}

void TestSampleRegistration::an_edit_replaces_the_tests_and_clears_references()
{
    QFETCH(QString, cleared);
    Lab lab;
    const qint64 id = store_sample(lab.db.conn(), lab.payload({lab.cbc, lab.lipid}), {});
    QVariantMap edit = lab.payload({lab.sugar});
    // The key stays in the map with a null value, which has to overwrite the stored id.
    edit.insert(cleared, QVariant());
    edit.insert(QStringLiteral("notes"), QString());
    edit.insert(QStringLiteral("status"), QStringLiteral("completed"));
    QCOMPARE(store_sample(lab.db.conn(), edit, id), id);

    const Record sample = lab.stored(id);
    QVERIFY(sample.value(cleared).isNull());
    // Clearing one reference must leave the other two: with center_id cleared, the collector and
    // the doctor still have to be set, even though the collector was added under that centre.
    for (const QString& kept :
         {QStringLiteral("center_id"), QStringLiteral("collector_id"), QStringLiteral("doctor_id")}) {
        if (kept != cleared) QVERIFY2(!sample.value(kept).isNull(), qPrintable(kept));
    }
    QCOMPARE(sample.value(QStringLiteral("notes")).toString(), QString());
    QCOMPARE(sample.value(QStringLiteral("status")).toString(), QStringLiteral("completed"));
    const Records tests = get_sample_tests(lab.db.conn(), id);
    // The orders were CBC and lipid and the edit names sugar alone, so merging would give 3 rows
    // and replacing gives 1.
    QCOMPARE(tests.size(), 1);
    QCOMPARE(tests.first().value(QStringLiteral("id")).toLongLong(), lab.sugar);
    QCOMPARE(lab.db.count(QStringLiteral("samples")), 1);
}

void TestSampleRegistration::a_failed_edit_keeps_the_sample_as_it_was()
{
    Lab lab;
    const qint64 id = store_sample(lab.db.conn(), lab.payload({lab.cbc}), {});
    // Set up after the first save, which would otherwise be refused as well.
    lab.break_test_orders();
    QVariantMap edit = lab.payload({lab.lipid});
    edit.insert(QStringLiteral("notes"), QStringLiteral("changed"));
    QVERIFY_THROWS_EXCEPTION(std::exception, store_sample(lab.db.conn(), edit, id));
    // The edit would change the notes and swap CBC for lipid. Finding "fasting" and CBC on another
    // connection shows that both the row and its earlier order survived the failure.
    const std::unique_ptr<Db> other = lab.db.other_connection();
    QCOMPARE(other->scalar(QStringLiteral("SELECT notes FROM samples WHERE id = ?"), {id}).toString(),
             QStringLiteral("fasting"));
    QCOMPARE(other->scalar(QStringLiteral("SELECT test_id FROM sample_tests WHERE sample_id = ?"), {id}).toLongLong(),
             lab.cbc);
}

void TestSampleRegistration::a_vanished_sample_is_not_found()
{
    Lab lab;
    const qint64 id = store_sample(lab.db.conn(), lab.payload({lab.cbc}), {});
    delete_stored_sample(lab.db.conn(), id);
    QCOMPARE(lab.db.count(QStringLiteral("samples")), 0);
    try {
        delete_stored_sample(lab.db.conn(), id);
        // Reached when the second delete does not throw. An exception of another type passes the
        // catch below and fails the test as well.
        QFAIL("deleting a vanished sample passed");
    } catch (const DataError& error) {
        QVERIFY(error.message().contains(QStringLiteral("not found")));
    }
    // Saving under a deleted id must be refused, not turned into an insert, which the count of 0
    // confirms.
    QVERIFY_THROWS_EXCEPTION(DataError, store_sample(lab.db.conn(), lab.payload({lab.cbc}), id));
    QCOMPARE(lab.db.count(QStringLiteral("samples")), 0);
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSampleRegistration)
#include "test_sample_registration.moc"
