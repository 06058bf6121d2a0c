/*
 * Checks the patient repository: searching and limiting the list, the collector and centre columns
 * joined to it, defaults on create, partial updates, refused writes, and what a delete takes with
 * it. Tests fill a fresh database with create_patient or with the row helpers and then read
 * through the repository or count rows directly. To prove that a write was committed, a test rolls
 * back its own connection and then looks through a second one. Lists come back newest first, so
 * the expected names run opposite to the order of creation.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "data/repositories/patients.h"
#include "support/clinical_rows.h"
#include "data/transaction.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QtTest>

namespace {

// Returns the names in row order, which lets one comparison check filtering and sorting together.
QStringList first_names(const Records& rows)
{
    QStringList names;
    for (const Record& row : rows) names << row.value(QStringLiteral("first_name")).toString();
    return names;
}

}  // namespace

class RepoPatientsTest : public QObject {
    Q_OBJECT

private slots:
    void list_patients_filters_by_search_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        // A null search filters nothing. Mira, Arun and Zoe are created in that order, probably
        // within one second, and must still come back reversed.
        QTest::newRow("no search: newest first") << QString() << QStringList{"Zoe", "Arun", "Mira"};
        QTest::newRow("lower case finds capitals in e-mail") << "mira@x" << QStringList{"Mira"};
        QTest::newRow("phone") << "984" << QStringList{"Mira"};
        QTest::newRow("last name") << "das" << QStringList{"Arun"};
        // The search text goes into the pattern unescaped, so % matches any text and _ any single
        // character: _run finds Arun.
        QTest::newRow("percent matches everyone") << "%" << QStringList{"Zoe", "Arun", "Mira"};
        QTest::newRow("underscore is a wildcard") << "_run" << QStringList{"Arun"};
        // The leading blank stays part of the search. It also shows that the names are matched one
        // by one, since "Mira Sen" joined together would contain " Sen".
        QTest::newRow("blanks are not trimmed") << " Sen" << QStringList{};
        // Mira does carry the title Dr, so an empty result means that the column is left out of
        // the search.
        QTest::newRow("title is not searched") << "Dr" << QStringList{};
    }

    void list_patients_filters_by_search()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        RepoDatabase db{Catalogue::BuiltIn};
        create_patient(committed(db.conn()), {{"title", "Dr"},
                                              {"first_name", "Mira"},
                                              {"last_name", "Sen"},
                                              {"phone", "98450"},
                                              {"email", "MIRA@X.ORG"}});
        create_patient(committed(db.conn()), {{"first_name", "Arun"}, {"last_name", "Das"}});
        create_patient(committed(db.conn()), {{"first_name", "Zoe"}, {"last_name", "Kurian"}});
        QCOMPARE(first_names(list_patients(db.conn(), search)), expected);
        // Both functions must agree for each search text, the empty one included.
        QCOMPARE(first_names(search_patients(db.conn(), search)), expected);
    }

    void list_patients_limit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("expected");
        // A limit of zero means no rows, not an unlimited list.
        QTest::newRow("zero") << 0 << QStringList{};
        // The limit is applied after sorting: with A, B and C created in turn, 2 keeps C and B.
        QTest::newRow("two newest") << 2 << QStringList{"C", "B"};
        QTest::newRow("more than there are") << 500 << QStringList{"C", "B", "A"};
    }

    void list_patients_limit()
    {
        QFETCH(int, limit);
        QFETCH(QStringList, expected);
        RepoDatabase db{Catalogue::BuiltIn};
        for (const char* name : {"A", "B", "C"}) add_patient(db.conn(), QString::fromLatin1(name));
        QCOMPARE(first_names(list_patients(db.conn(), {}, limit)), expected);
    }

    void list_patients_carries_collector_and_centre()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        const qint64 centre = add_center(db.conn(), QStringLiteral("North"));
        const qint64 with_centre = add_collector(db.conn(), QStringLiteral("Ravi"), QStringLiteral("Kumar"), centre);
        // A collector without a centre, to check that the join to centres does not drop the
        // patient.
        const qint64 without_centre = add_collector(db.conn(), QStringLiteral("Lata"), QVariant());
        // Created in the reverse of the order in which they are read: rows[0] is Full, rows[1] is
        // Lone and rows[2] is None.
        create_patient(committed(db.conn()), {{"first_name", "None"}});
        create_patient(committed(db.conn()), {{"first_name", "Lone"}, {"collector_id", without_centre}});
        create_patient(committed(db.conn()), {{"first_name", "Full"}, {"collector_id", with_centre}});

        const Records rows = list_patients(db.conn());
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].value("collector_first_name").toString(), QStringLiteral("Ravi"));
        QCOMPARE(rows[0].value("collector_last_name").toString(), QStringLiteral("Kumar"));
        QCOMPARE(rows[0].value("collector_center_id").toLongLong(), centre);
        QCOMPARE(rows[0].value("collector_center_name").toString(), QStringLiteral("North"));
        QCOMPARE(rows[1].value("collector_first_name").toString(), QStringLiteral("Lata"));
        // contains() is checked first because value() on a missing key is null as well; the column
        // has to be present and empty.
        QVERIFY(rows[1].contains("collector_center_id") && rows[1].value("collector_center_id").isNull());
        QVERIFY(rows[1].value("collector_center_name").isNull());
        // A patient with no collector still appears in the list and has the same four keys, with
        // nulls in them.
        for (const char* key :
             {"collector_first_name", "collector_last_name", "collector_center_id", "collector_center_name"}) {
            QVERIFY2(rows[2].contains(key) && rows[2].value(key).isNull(), key);
        }
    }

    void create_takes_defaults_for_absent_keys_and_update_keeps_the_stamp()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        // Neither key may have an effect: the id is assigned by the database, and note is not a
        // column the create reads.
        const qint64 id = create_patient(committed(db.conn()), {{"id", 77}, {"note", "ignored"}});
        Record stored = *get_patient(db.conn(), id);
        QVERIFY(id != 77);
        // The three name columns default to an empty text, while the columns in the next loop stay
        // NULL.
        for (const char* key : {"title", "first_name", "last_name"}) QCOMPARE(stored.value(key), QVariant(QString()));
        for (const char* key : {"dob", "age", "gender", "phone", "email", "address", "collector_id"})
            QVERIFY2(stored.value(key).isNull(), key);

        // Even an empty map is enough to create a patient.
        create_patient(committed(db.conn()), {});
        // Sets a stamp that the present time cannot produce, so an update that rewrote created_at
        // would be noticed.
        db.conn().execute(QStringLiteral("UPDATE patients SET created_at = '2020-01-01 08:00:00' WHERE id = ?"), {id});
        db.conn().commit();
        update_patient(committed(db.conn()), id,
                       {{"title", "Ms"}, {"first_name", "Asha"}, {"last_name", "Iyer"}, {"age", 40}, {"email", "a@b"}});
        // Passes the phone alone; Asha from the update before it must survive.
        update_patient(committed(db.conn()), id, {{"phone", "555"}});
        stored = *get_patient(db.conn(), id);
        QCOMPARE(stored.value("phone").toString(), QStringLiteral("555"));
        QCOMPARE(stored.value("first_name").toString(), QStringLiteral("Asha"));
        QCOMPARE(stored.value("created_at").toString(), QStringLiteral("2020-01-01 08:00:00"));
    }

    void failed_write_leaves_table_unchanged_data()
    {
        QTest::addColumn<Record>("data");
        // A null name is not the same as a missing one: leaving first_name out stores an empty
        // text, but passing null is refused.
        QTest::newRow("null first name") << Record{{"first_name", QVariant()}, {"last_name", "Sen"}};
        QTest::newRow("null last name") << Record{{"first_name", "Mira"}, {"last_name", QVariant()}};
        // No collector has the id 999, so the reference is refused. The valid first name beside it
        // would show up in the kept row if an update were applied in part.
        QTest::newRow("unknown collector") << Record{{"first_name", "Mira"}, {"collector_id", 999}};
    }

    void failed_write_leaves_table_unchanged()
    {
        QFETCH(Record, data);
        RepoDatabase db{Catalogue::BuiltIn};
        const qint64 existing = add_patient(db.conn(), QStringLiteral("Kept"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, create_patient(committed(db.conn()), data));
        // The same data has to fail on both paths, create and update.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, update_patient(committed(db.conn()), existing, data));
        // Clears anything the refused writes may have left open before the table is checked.
        db.conn().rollback();
        QCOMPARE(count_rows(db.conn(), QStringLiteral("patients")), 1);
        QCOMPARE(get_patient(db.conn(), existing)->value("first_name").toString(), QStringLiteral("Kept"));
    }

    void writes_commit_what_is_pending()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        // A plain execute stays pending. The create below has to commit it together with the
        // patient, or the rollback would remove it and the clinic count would be 0.
        db.conn().execute(QStringLiteral("INSERT INTO clinics (name) VALUES ('pending before')"));
        const qint64 id = create_patient(committed(db.conn()), {{"first_name", "Mira"}, {"last_name", "Sen"}});
        db.conn().rollback();
        auto other = db.other_connection();
        QCOMPARE(count_rows(*other, QStringLiteral("patients")), 1);
        QCOMPARE(count_rows(*other, QStringLiteral("clinics")), 1);

        update_patient(committed(db.conn()), id, {{"first_name", "Asha"}, {"last_name", "Sen"}});
        // The new name is still there on the second connection, so the rollback found nothing of
        // the update to undo.
        db.conn().rollback();
        QCOMPARE(get_patient(*other, id)->value("first_name").toString(), QStringLiteral("Asha"));

        delete_patient(committed(db.conn()), id);
        db.conn().rollback();
        QVERIFY(!get_patient(*other, id));
    }

    void delete_patient_pending_leaves_the_delete_pending_and_tells_whether_a_row_went()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        const qint64 id = add_patient(db.conn(), QStringLiteral("Mira"));
        {
            Transaction abandoned(db.conn());
            // The result tells whether a row was deleted: true here, and false for the unknown id
            // 999 at the end.
            QVERIFY(delete_patient(abandoned, id));
            // The delete itself must not end the caller's transaction, or leaving the block could
            // no longer undo it.
            QVERIFY(db.conn().in_transaction());
        }
        QVERIFY(get_patient(db.conn(), id));
        QVERIFY(!delete_patient(committed(db.conn()), 999));
    }

    void missing_rows_are_not_errors()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        add_patient(db.conn(), QStringLiteral("Kept"));
        QVERIFY(!get_patient(db.conn(), 999));
        // Updating an unknown id changes nothing and, as the final list shows, does not insert a
        // row either.
        update_patient(committed(db.conn()), 999, {{"first_name", "X"}, {"last_name", "Y"}});
        delete_patient(committed(db.conn()), 999);
        QCOMPARE(first_names(list_patients(db.conn())), QStringList{"Kept"});
    }

    // Covers the two fates of dependent rows. Samples, reports and their link rows go with the
    // patient, while receipts, receipt items and advance payments stay and have their references
    // set to NULL.
    void delete_patient_takes_clinical_rows_and_keeps_receipts_and_payments()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        Db& conn = db.conn();
        const qint64 patient = add_patient(conn, QStringLiteral("Mira"), QStringLiteral("Sen"));
        const qint64 other = add_patient(conn, QStringLiteral("Arun"));
        const qint64 test = add_test(conn, QStringLiteral("CBC"));
        const qint64 sample = add_sample(conn, patient, QStringLiteral("S-1"));
        const qint64 report = add_report(conn, patient, test);
        // A report of another patient, there to show that the delete reaches no further than its
        // own patient.
        const qint64 kept_report = add_report(conn, other, test);
        conn.execute(QStringLiteral("INSERT INTO sample_tests VALUES (?, ?)"), {sample, test});
        conn.execute(QStringLiteral("INSERT INTO report_samples VALUES (?, ?)"), {report, sample});
        conn.execute(QStringLiteral("INSERT INTO report_tests VALUES (?, ?)"), {report, test});
        conn.execute(QStringLiteral("INSERT INTO report_parameters (report_id, parameter_name) VALUES (?, 'Hb')"),
                     {report});
        conn.execute(QStringLiteral("INSERT INTO advance_payments (patient_id, report_id, amount) VALUES (?, ?, 50)"),
                     {patient, report});
        // The receipt carries its own copy of the name, which keeps it readable once the patient
        // row is gone.
        conn.execute(QStringLiteral("INSERT INTO receipts (receipt_number, patient_id, patient_name_snapshot) VALUES "
                                    "('R1', ?, 'Mira Sen')"),
                     {patient});
        // The receipt_id of 1 relies on the receipt above being the first one in a fresh database.
        conn.execute(QStringLiteral(
                         "INSERT INTO receipt_items (receipt_id, report_id, test_name_snapshot) VALUES (1, ?, 'CBC')"),
                     {report});
        // Settles the rows inserted by hand before the delete, which is then the one write left to
        // check.
        conn.commit();

        delete_patient(committed(conn), patient);

        // Checked on a second connection, so the delete and its effects on other tables must be
        // committed together.
        auto check = db.other_connection();
        for (const char* table : {"samples", "sample_tests", "report_samples", "report_tests", "report_parameters"}) {
            QVERIFY2(count_rows(*check, QString::fromLatin1(table)) == 0, table);
        }
        QCOMPARE(count_rows(*check, QStringLiteral("reports")), 1);
        // A count of one could also mean that the wrong report survived, so the id is compared
        // too.
        QCOMPARE(check->scalar(QStringLiteral("SELECT id FROM reports")).toLongLong(), kept_report);
        // The conditions sit in the count, so 1 means that the row is still there, its link is
        // cleared and its snapshot is unchanged.
        QCOMPARE(count_rows(*check, QStringLiteral("receipts"),
                            QStringLiteral("patient_id IS NULL AND patient_name_snapshot = 'Mira Sen'")),
                 1);
        QCOMPARE(count_rows(*check, QStringLiteral("receipt_items"), QStringLiteral("report_id IS NULL")), 1);
        // This payment pointed at both the patient and the report. Both references are cleared and
        // the amount of 50 stays.
        QCOMPARE(count_rows(*check, QStringLiteral("advance_payments"),
                            QStringLiteral("patient_id IS NULL AND report_id IS NULL AND amount = 50")),
                 1);
    }
};

QTEST_GUILESS_MAIN(RepoPatientsTest)
#include "test_repo_patients.moc"
