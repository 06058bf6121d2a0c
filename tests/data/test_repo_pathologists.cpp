/*
 * Checks the pathologist repository: how the default flag is reduced to 0 or 1, what a create
 * fills in, the order of the lists, and what happens to reports when a signer is deleted. Writes
 * take the caller's Transaction, so some tests open one themselves to look at the pending state,
 * and the others use committed(). The link between a report and its signers is a row in
 * report_pathologists, which the tests insert with SQL.
 */
#include "core/errors.h"
#include "data/input_map.h"
#include "data/repositories/pathologists.h"
#include "data/transaction.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QtTest>

class PathologistRepositoryTest : public QObject {
    Q_OBJECT

    static QStringList names(const Records& rows)
    {
        // Keeps the order of the rows, so one comparison covers both which rows came back and how
        // they were sorted.
        QStringList found;
        for (const Record& row : rows) found << row.value("name").toString();
        return found;
    }

private slots:
    void default_flag_follows_truth_data()
    {
        QTest::addColumn<Record>("data");
        QTest::addColumn<int>("flag");
        QTest::newRow("true") << Record{{"name", "P"}, {"is_default", true}} << 1;
        QTest::newRow("false") << Record{{"name", "P"}, {"is_default", false}} << 0;
        QTest::newRow("zero") << Record{{"name", "P"}, {"is_default", 0}} << 0;
        // A number other than zero is stored as 1, not as given: 2 becomes 1.
        QTest::newRow("two") << Record{{"name", "P"}, {"is_default", 2}} << 1;
        QTest::newRow("null") << Record{{"name", "P"}, {"is_default", QVariant()}} << 0;
        QTest::newRow("absent") << Record{{"name", "P"}} << 0;
        // Text is judged by whether it is empty, not by what it says, so "no" and "0" both turn
        // the flag on.
        QTest::newRow("text") << Record{{"name", "P"}, {"is_default", "no"}} << 1;
        QTest::newRow("text zero") << Record{{"name", "P"}, {"is_default", "0"}} << 1;
        QTest::newRow("empty text") << Record{{"name", "P"}, {"is_default", ""}} << 0;
    }
    void default_flag_follows_truth()
    {
        QFETCH(Record, data);
        QFETCH(int, flag);
        RepoDatabase db;
        const qint64 id = create_pathologist(committed(db.conn()), data);
        const Record stored = *get_pathologist(db.conn(), id);
        QCOMPARE(stored.value("is_default").toInt(), flag);
        // The flag must come back as an integer, not as a bool or as the text that was passed in.
        QCOMPARE(stored.value("is_default").typeId(), QMetaType::LongLong);
        // The same map goes through the update as well, which must reduce the value by the same
        // rule. In the absent case the update has no flag to write and the 0 from the create
        // stays.
        update_pathologist(committed(db.conn()), id, data);
        QCOMPARE(get_pathologist(db.conn(), id)->value("is_default").toInt(), flag);
    }

    void create_with_only_a_name_stores_empty_texts()
    {
        RepoDatabase db;
        const Record stored = *get_pathologist(db.conn(), create_pathologist(committed(db.conn()), {{"name", "Iyer"}}));
        // The columns left out hold empty texts, not NULL.
        for (const char* column : {"education", "signature", "designation"})
            QCOMPARE(stored.value(column), QVariant(QString()));
        // The two failures differ: a map without a name raises MissingKeyError, while a name that
        // is present but null is refused as a DatabaseError.
        QVERIFY_THROWS_EXCEPTION(MissingKeyError, create_pathologist(committed(db.conn()), {{"education", "MD"}}));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, create_pathologist(committed(db.conn()), {{"name", QVariant()}}));
        // Just the first create left a row.
        QCOMPARE(db.count("pathologists"), 1);
    }

    void lists_and_defaults_in_their_orders()
    {
        RepoDatabase db;
        QVERIFY(list_pathologists(db.conn()).isEmpty());
        QVERIFY(get_default_pathologists(db.conn()).isEmpty());
        create_pathologist(committed(db.conn()), {{"name", "Zoya"}, {"is_default", true}});
        create_pathologist(committed(db.conn()), {{"name", "Mani"}});
        create_pathologist(committed(db.conn()), {{"name", "Arun"}, {"is_default", 1}});
        // Spaces the stamps a second apart by id, so id 1 lies one second after the base time and
        // id 3 three seconds. Rows created within the same second would otherwise tie.
        db.conn().execute("UPDATE pathologists SET created_at = datetime('2026-01-01', '+' || id || ' seconds')");
        QCOMPARE(names(list_pathologists(db.conn())), QStringList({"Arun", "Mani", "Zoya"}));
        // Mani was created without the flag, which stored 0, and so is missing here.
        QCOMPARE(names(get_default_pathologists(db.conn())), QStringList({"Arun", "Zoya"}));
        QVERIFY(!get_pathologist(db.conn(), 99));
    }

    void writes_wait_for_the_callers_commit()
    {
        RepoDatabase db;
        qint64 id = 0;
        {
            Transaction save(db.conn());
            id = create_pathologist(save, {{"name", "Iyer"}, {"is_default", true}});
            // Before complete() the new row is invisible to a second connection.
            QVERIFY(list_pathologists(*db.other_connection()).isEmpty());
            save.complete();
        }
        {
            Transaction save(db.conn());
            update_pathologist(save, id, {{"is_default", false}});
            // The second connection still reads the old flag, 1, until the update is completed.
            QCOMPARE(get_pathologist(*db.other_connection(), id)->value("is_default").toInt(), 1);
            save.complete();
        }
        QCOMPARE(get_pathologist(*db.other_connection(), id)->value("is_default").toInt(), 0);
        {
            // Leaving this block without complete() undoes the delete, so the row is found again
            // afterwards.
            Transaction abandoned(db.conn());
            delete_pathologist(abandoned, id);
        }
        QVERIFY(get_pathologist(db.conn(), id));
    }

    void deleting_a_signer_keeps_the_reports()
    {
        RepoDatabase db;
        const qint64 pathologist = create_pathologist(committed(db.conn()), {{"name", "Iyer"}});
        db.conn().commit();
        const qint64 report = db.add_report(db.add_patient(), db.add_test("CBC", 10));
        // This link is what the delete has to clear.
        db.conn().execute("INSERT INTO report_pathologists (report_id, pathologist_id) VALUES (?, ?)",
                          {report, pathologist});
        delete_pathologist(committed(db.conn()), pathologist);
        db.conn().commit();
        // The link goes with the pathologist but the report itself stays.
        QCOMPARE(db.count("report_pathologists"), 0);
        QCOMPARE(db.count("reports"), 1);
    }

    void counts_the_reports_a_pathologist_signed()
    {
        RepoDatabase db;
        const qint64 signer = create_pathologist(committed(db.conn()), {{"name", "Iyer"}});
        const qint64 other = create_pathologist(committed(db.conn()), {{"name", "Rao"}});
        db.conn().commit();
        const qint64 patient = db.add_patient();
        const qint64 test = db.add_test("CBC", 10);
        // Two separate reports with one link each, so the signer's count must be 2.
        for (int i = 0; i < 2; ++i) {
            db.conn().execute("INSERT INTO report_pathologists (report_id, pathologist_id) VALUES (?, ?)",
                              {db.add_report(patient, test), signer});
        }
        QCOMPARE(count_signed_reports(db.conn(), signer), 2);
        QCOMPARE(count_signed_reports(db.conn(), other), 0);
        // An id with no pathologist behind it gives 0, the same as a pathologist who signed
        // nothing.
        QCOMPARE(count_signed_reports(db.conn(), 9999), 0);
    }
};

QTEST_GUILESS_MAIN(PathologistRepositoryTest)
#include "test_repo_pathologists.moc"
