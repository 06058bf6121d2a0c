/*
 * Checks the list of patients who have reports: whom a search text finds, in what order, and what
 * a limit cuts off. The small test builds four people with chosen ids and phones and compares the
 * names found; the large one fills 2101 patients by SQL and compares the limited list with the
 * head of the unlimited one. Each test works on a RepoDatabase of its own.
 */
#include "data/repositories/billable_patients.h"
#include "support/repo_database.h"

#include <QtTest>

namespace {

// The patient is inserted first and renumbered afterwards, so call this before any report points
// at the generated id, and with an id that is still free. Fixed ids make searches for id fragments
// predictable: 4321 holds 432, whatever number the insert gave out.
qint64 add_person(RepoDatabase& db, const QString& first, const QString& last, const QString& phone, qint64 id)
{
    const qint64 added = db.add_patient(first, last);
    db.conn().execute(QStringLiteral("UPDATE patients SET phone = ?, id = ? WHERE id = ?"), {phone, id, added});
    db.conn().commit();
    return id;
}

// Keeps the order of the rows, so comparing the result checks the sorting as well as the matching.
QStringList names(const Records& patients)
{
    QStringList found;
    for (const Record& patient : patients) {
        found << patient.value("first_name").toString() + ' ' + patient.value("last_name").toString();
    }
    return found;
}

// `count` patients "Bulk<i> Person", each with a report on a day of its own (no two alike, in no
// order of their ids) and an older one; one more without a report.
void add_bulk_patients(Db& conn, int count, qint64 test)
{
    // Ids run from 10001 to 10000 + count + 1. The last one stays without a report because both
    // inserts below stop at 10000 + count.
    conn.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                "INSERT INTO patients (id, first_name, last_name, phone) "
                                "SELECT 10000 + i, 'Bulk' || i, 'Person', '7' || i FROM n"),
                 {count + 1});
    // 2111 is prime and 13 is no multiple of it, so up to 2111 consecutive ids get different days;
    // a larger count would bring ties. Id 10001 gives 130013 % 2111 = 1242 days and id 10002 gives
    // 1255, until the remainder wraps round.
    conn.execute(QStringLiteral("INSERT INTO reports (patient_id, test_id, report_date) "
                                "SELECT id, ?, date('2020-01-01', '+' || ((id * 13) % 2111) || ' days') "
                                "FROM patients WHERE id BETWEEN 10001 AND ?"),
                 {test, 10000 + count});
    conn.execute(QStringLiteral("INSERT INTO reports (patient_id, test_id, report_date) "
                                "SELECT id, ?, '2010-01-01' FROM patients WHERE id BETWEEN 10001 AND ?"),
                 {test, 10000 + count});
    conn.commit();
}

}  // namespace

class BillablePatientsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the slot of the same name without _data once per row; the columns must match
    // the names and types fetched there.
    void a_search_finds_by_name_phone_and_id_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        const QStringList everyone = {"Test Patient", "Émile Zola", "Sam Stone"};
        QTest::newRow("no text: everyone with a report, latest first") << "" << everyone;
        QTest::newRow("across the blank") << "st p" << QStringList{"Test Patient"};
        QTest::newRow("names in the other order") << "patient test" << QStringList{};
        QTest::newRow("letters folded") << "PATIENT" << QStringList{"Test Patient"};
        QTest::newRow("accented letters folded") << "émile" << QStringList{"Émile Zola"};
        QTest::newRow("two letters") << "zo" << QStringList{"Émile Zola"};
        QTest::newRow("one letter") << "m" << QStringList{"Émile Zola", "Sam Stone"};
        QTest::newRow("phone fragment") << "55512" << QStringList{"Sam Stone"};
        QTest::newRow("id fragment") << "432" << QStringList{"Sam Stone"};
        // The phones 8080 and 9098 hold the 8; none of the four ids does.
        QTest::newRow("id or phone") << "8" << QStringList{"Test Patient", "Émile Zola"};
        QTest::newRow("a patient without a report") << "Reports" << QStringList{};
        // From here on the text means something to SQL or a search index. Nobody's name, phone or
        // id holds it, so a hit would show that it was interpreted instead of matched as plain
        // characters.
        QTest::newRow("percent is a character") << "%" << QStringList{};
        QTest::newRow("underscore is a character") << "_" << QStringList{};
        QTest::newRow("backslash is a character") << "\\" << QStringList{};
        QTest::newRow("quotes and statements") << "\"'; DROP TABLE patients; --" << QStringList{};
        QTest::newRow("the index's own syntax") << "Test\" OR \"Sam" << QStringList{};
    }

    void a_search_finds_by_name_phone_and_id()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        RepoDatabase db;
        const qint64 test = db.add_test("CBC", 100);
        const qint64 sam = add_person(db, "Sam", "Stone", "5551234", 4321);
        const qint64 emile = add_person(db, "Émile", "Zola", "8080", 77);
        const qint64 patient = add_person(db, "Test", "Patient", "9098", 5);
        add_person(db, "No", "Reports", "1111", 6);
        // Two reports for one patient, who must still be listed once.
        for (const char* date : {"2026-01-01", "2026-01-05"}) db.add_report(sam, test, date);
        db.add_report(emile, test, "2026-02-01");
        db.add_report(patient, test, "2026-03-01");
        QCOMPARE(names(get_patients_from_reports(db.conn(), search)), expected);
        QCOMPARE(db.count("patients"), 4);
    }

    void the_latest_patients_of_a_long_list_are_found_data()
    {
        QTest::addColumn<QString>("search");
        QTest::newRow("no text") << "";
        QTest::newRow("a text almost everyone holds") << "Bulk";
        // Matches numbers 1, 10 to 19, 100 to 199 and 1000 to 1999, so 1111 patients, well over
        // the limit.
        QTest::newRow("a text some hold") << "Bulk1";
        QTest::newRow("a phone some hold") << "71";
    }

    // A long list is cut at its latest patients whether they are ranked on their own or found
    // by walking the newest reports: the same rows as the whole list's head.
    void the_latest_patients_of_a_long_list_are_found()
    {
        QFETCH(QString, search);
        RepoDatabase db;
        add_bulk_patients(db.conn(), 2100, db.add_test("CBC", 100));
        const Records whole = get_patients_from_reports(db.conn(), search);
        // With 50 rows or fewer the limited and the whole list would be equal without any cut.
        QVERIFY(whole.size() > 50);
        QCOMPARE(get_patients_from_reports(db.conn(), search, 50), whole.mid(0, 50));
        QCOMPARE(whole.first().value("report_count").toInt(), 2);
        QVERIFY(!names(whole).contains("Bulk2101 Person"));
    }
};

QTEST_GUILESS_MAIN(BillablePatientsTest)
#include "test_repo_billable_patients.moc"
