/*
 * Runs patient service calls against a database made anew for each run, then reads the result
 * through a second connection, so that only committed rows count. The write test is driven by a
 * table: each row carries a call to make and the patient names that must be stored afterwards. The
 * other tests check the cut-off and order of the list, and that a refused create leaves neither a
 * row nor an open transaction.
 */
#include "data/connection.h"
#include "support/repo_database.h"
#include "unwired/services/facade/patient_service.h"

#include <QTest>

#include <functional>
#include <memory>

using PatientCall = std::function<void(const PatientService&, qint64 existing)>;
// Qt Test hands data columns over through the meta-type system, so this type must be declared to
// it before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(PatientCall)

class TestPatientService : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around every test function and every data row, so a row
    // never sees patients written by the one before.
    void init() { db_ = std::make_unique<RepoDatabase>(); }
    void cleanup() { db_.reset(); }
    void list_gives_the_500_newest();
    void writes_are_committed_data();
    void writes_are_committed();
    void refused_create_stores_nothing();

private:
    std::unique_ptr<RepoDatabase> db_;
};

void TestPatientService::list_gives_the_500_newest()
{
    QVERIFY(PatientService().list().isEmpty());
    // One patient more than the list gives, named P0 to P500 in the order of insertion.
    for (int i = 0; i < 501; ++i) {
        db_->conn().execute(QStringLiteral("INSERT INTO patients (first_name, last_name) VALUES (?, 'Rao')"),
                            {QStringLiteral("P%1").arg(i)});
    }
    db_->conn().commit();

    const Records patients = PatientService().list();
    QCOMPARE(patients.size(), 500);
    QCOMPARE(patients.first().value("first_name").toString(), QStringLiteral("P500"));
    // Newest first, 500 rows run from P500 down to P1; P0, the oldest, falls off the end.
    QCOMPARE(patients.last().value("first_name").toString(), QStringLiteral("P1"));
    QVERIFY(patients.first().contains("collector_center_name"));
}

void TestPatientService::writes_are_committed_data()
{
    QTest::addColumn<PatientCall>("call");
    QTest::addColumn<QString>("expected");  // the stored patients' names, by id

    QTest::newRow("create") << PatientCall([](const PatientService& s, qint64) {
        // A QVERIFY that fails here returns from the lambda only; the failure is recorded and the
        // caller goes on.
        QVERIFY(s.create({{"first_name", "Bilal"}, {"last_name", "Khan"}}) > 0);
    }) << "Asha Rao,Bilal Khan";
    QTest::newRow("update keeps absent keys") << PatientCall([](const PatientService& s, qint64 id) {
        s.update(id, {{"first_name", "Aisha"}});
    }) << "Aisha Rao";
    QTest::newRow("update of a missing id") << PatientCall([](const PatientService& s, qint64 id) {
        // Only one patient exists, so id + 1 matches no row; the call must neither throw nor add
        // one.
        s.update(id + 1, {{"first_name", "Nobody"}});
    }) << "Asha Rao";
    QTest::newRow("remove takes the reports too")
        << PatientCall([](const PatientService& s, qint64 id) { s.remove(id); }) << "";
    QTest::newRow("remove of a missing id")
        << PatientCall([](const PatientService& s, qint64 id) { s.remove(id + 1); }) << "Asha Rao";
}

void TestPatientService::writes_are_committed()
{
    QFETCH(PatientCall, call);
    QFETCH(QString, expected);
    const qint64 id = db_->add_patient();
    db_->add_report(id, db_->add_test(QStringLiteral("CBC"), 300));

    call(PatientService(), id);

    // Read through a connection that did not write: only committed rows reach it.
    auto other = db_->other_connection();
    QStringList names;
    for (const Record& row : other->query(QStringLiteral("SELECT first_name, last_name FROM patients ORDER BY id"))) {
        names.append(row.value("first_name").toString() + ' ' + row.value("last_name").toString());
    }
    QCOMPARE(names.join(','), expected);
    // An empty expectation means the patient was removed, and the report must be gone too; in the
    // other rows the one report stays.
    QCOMPARE(other->scalar(QStringLiteral("SELECT COUNT(*) FROM reports")).toInt(), expected.isEmpty() ? 0 : 1);
}

void TestPatientService::refused_create_stores_nothing()
{
    QVERIFY_THROWS_EXCEPTION(std::exception, PatientService().create({{"first_name", "Asha"}, {"collector_id", 42}}));
    QCOMPARE(db_->other_connection()->scalar(QStringLiteral("SELECT COUNT(*) FROM patients")).toInt(), 0);
    QVERIFY(!db_->conn().in_transaction());
}

QTEST_GUILESS_MAIN(TestPatientService)
#include "test_patient_service.moc"
