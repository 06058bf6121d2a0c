/*
 * Checks how doctors are created, searched, listed, updated and deleted, and what a deletion does
 * to rows that refer to them. Lists are expected newest first by created_at and then by id, so
 * tests about order set the timestamps themselves before listing. As the writes may happen within
 * one second, leaving the clock's values in place would make those results depend on timing.
 * Uncompleted transactions must leave no trace, which is checked through a second connection. The
 * last test covers the collection center list in the doctor_repository namespace.
 */
#include "core/errors.h"
#include "data/input_map.h"
#include "data/repositories/clinics.h"
#include "data/repositories/doctors.h"
#include "data/transaction.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QtTest>

class DoctorRepositoryTest : public QObject {
    Q_OBJECT

    // Doctors created one second apart so that "newest first" has one answer.
    static void age_doctors(RepoDatabase& db)
    {
        // The id serves as the number of seconds, so a later insert is newer: id 3 becomes
        // 2026-01-01 00:00:03. Call this after the last doctor has been created, because it
        // touches only rows that exist by then.
        db.conn().execute("UPDATE doctors SET created_at = datetime('2026-01-01', '+' || id || ' seconds')");
        db.conn().commit();
    }

    static QStringList names(const Records& rows)
    {
        QStringList found;
        for (const Record& row : rows) found << row.value("name").toString();
        return found;
    }

private slots:
    void create_with_only_a_name_stores_the_defaults()
    {
        RepoDatabase db;
        // The title key is not a stored column here and must be ignored without an error.
        const qint64 id = create_doctor(committed(db.conn()), {{"name", "Mehta"}, {"title", "Dr."}});
        const Record doctor = *get_doctor(db.conn(), id);
        QCOMPARE(doctor.value("name").toString(), QStringLiteral("Mehta"));
        // Text columns default to an empty string, while the clinic stays NULL and therefore has
        // no name to show either.
        for (const char* column : {"education", "contact_number", "email", "address"}) {
            QCOMPARE(doctor.value(column), QVariant(QString()));
        }
        QVERIFY(!doctor.value("clinic_id").isValid());
        QVERIFY(!doctor.value("clinic_name").isValid());
        QCOMPARE(doctor.value("commission_percent").toDouble(), 0.0);
        QVERIFY(doctor.contains("created_at"));
    }

    // Three ways to fail: the name key is absent, the name is null, or the clinic does not exist.
    // Id 999 matches nothing because a new database holds no clinics.
    void refused_input_writes_nothing_data()
    {
        QTest::addColumn<Record>("data");
        QTest::addColumn<bool>("missing_key");
        QTest::newRow("no name") << Record{{"email", "a@b"}} << true;
        QTest::newRow("null name") << Record{{"name", QVariant()}} << false;
        QTest::newRow("unknown clinic") << Record{{"name", "X"}, {"clinic_id", 999}} << false;
    }
    void refused_input_writes_nothing()
    {
        QFETCH(Record, data);
        QFETCH(bool, missing_key);
        RepoDatabase db;
        // The exception type is an argument of the macro and fixed at compile time, so the row can
        // only choose between two calls.
        if (missing_key) {
            QVERIFY_THROWS_EXCEPTION(MissingKeyError, create_doctor(committed(db.conn()), data));
        } else {
            QVERIFY_THROWS_EXCEPTION(DatabaseError, create_doctor(committed(db.conn()), data));
        }
        QCOMPARE(db.count("doctors"), 0);
    }

    void writes_wait_for_the_callers_commit()
    {
        RepoDatabase db;
        qint64 id = 0;
        {
            Transaction abandoned(db.conn());
            id = create_doctor(abandoned, {{"name", "Mehta"}});
            // The insert is still open on the first connection, so the second one must not see it.
            QCOMPARE(list_doctors(*db.other_connection()).size(), 0);
        }
        QVERIFY(!get_doctor(db.conn(), id));
        const qint64 kept = create_doctor(committed(db.conn()), {{"name", "Kept"}});
        {
            Transaction abandoned(db.conn());
            update_doctor(abandoned, kept, {{"name", "Changed"}});
            delete_doctor(abandoned, kept);
        }
        // The old name shows two things at once: the delete was undone, and so was the update
        // before it.
        QCOMPARE(get_doctor(*db.other_connection(), kept)->value("name").toString(), QStringLiteral("Kept"));
    }

    void search_matches_own_or_clinic_name_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        // Anand, Bose and Zed Solo are created in that order, so newest first lists them the other
        // way round. A null and an empty search both mean no filter.
        QTest::newRow("no search") << QString() << QStringList({"Zed Solo", "Bose", "Anand"});
        QTest::newRow("empty search") << QString("") << QStringList({"Zed Solo", "Bose", "Anand"});
        QTest::newRow("own name, any ASCII case") << QString("bOsE") << QStringList({"Bose"});
        QTest::newRow("clinic name") << QString("apollo") << QStringList({"Bose", "Anand"});
        // The search text is used as a pattern, so a percent sign matches everyone. A change that
        // escapes it would alter this result.
        QTest::newRow("percent is a wildcard") << QString("%") << QStringList({"Zed Solo", "Bose", "Anand"});
        // A doctor without a clinic has no clinic name to compare with; that must not drop the row
        // from the search.
        QTest::newRow("no clinic, found only by own name") << QString("solo") << QStringList({"Zed Solo"});
        QTest::newRow("nothing") << QString("xyz") << QStringList();
    }
    void search_matches_own_or_clinic_name()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        RepoDatabase db;
        const qint64 apollo = create_clinic(committed(db.conn()), {{"name", "Apollo"}});
        create_doctor(committed(db.conn()), {{"name", "Anand"}, {"clinic_id", apollo}});
        create_doctor(committed(db.conn()), {{"name", "Bose"}, {"clinic_id", apollo}});
        create_doctor(committed(db.conn()), {{"name", "Zed Solo"}});
        db.conn().commit();
        age_doctors(db);
        const Records found = list_doctors(db.conn(), search);
        QCOMPARE(names(found), expected);
        for (const Record& doctor : found) {
            // A clinic name must be present exactly for the two doctors who have a clinic.
            QCOMPARE(doctor.value("clinic_name").isValid(), doctor.value("name") != QStringLiteral("Zed Solo"));
        }
    }

    void the_limit_keeps_the_newest()
    {
        RepoDatabase db;
        // Makes D0 to D502, three more than the default limit of 500. Newest first, the cut drops
        // D0, D1 and D2, so D3 is the last one left.
        for (int i = 0; i < 503; ++i) create_doctor(committed(db.conn()), {{"name", QStringLiteral("D%1").arg(i)}});
        db.conn().commit();
        age_doctors(db);
        const Records all = list_doctors(db.conn());
        QCOMPARE(all.size(), 500);
        QCOMPARE(all.first().value("name").toString(), QStringLiteral("D502"));
        QCOMPARE(all.last().value("name").toString(), QStringLiteral("D3"));
        // D50, D500, D501 and D502 match the text. The limit must apply after filtering and
        // sorting, which leaves the newest two.
        QCOMPARE(names(list_doctors(db.conn(), QStringLiteral("D50"), 2)), QStringList({"D502", "D501"}));
    }

    void doctors_made_within_one_second_are_newest_by_id()
    {
        RepoDatabase db;
        for (int i = 0; i < 503; ++i) create_doctor(committed(db.conn()), {{"name", QStringLiteral("D%1").arg(i)}});
        // With one timestamp for all 503 rows only the id can decide. Without that second sort
        // key, which rows fall past the limit would be left open.
        db.conn().execute("UPDATE doctors SET created_at = '2026-01-01 09:00:00'");
        db.conn().commit();
        const Records all = list_doctors(db.conn());
        QCOMPARE(all.first().value("name").toString(), QStringLiteral("D502"));
        QCOMPARE(all.last().value("name").toString(), QStringLiteral("D3"));
    }

    void updating_a_missing_doctor_changes_nothing()
    {
        RepoDatabase db;
        const qint64 id = create_doctor(committed(db.conn()), {{"name", "Mehta"}});
        // No doctor has this id. The update must neither throw nor insert a row, and the existing
        // doctor keeps the name.
        update_doctor(committed(db.conn()), id + 9, {{"name", "Nobody"}});
        QVERIFY(!get_doctor(db.conn(), id + 9));
        QCOMPARE(get_doctor(db.conn(), id)->value("name").toString(), QStringLiteral("Mehta"));
    }

    void deleting_a_doctor_keeps_samples_and_reports()
    {
        RepoDatabase db;
        const qint64 doctor = db.add_doctor("Mehta");
        const qint64 patient = db.add_patient();
        const qint64 sample = db.add_sample(patient, doctor);
        const qint64 report = db.add_report(patient, db.add_test("CBC", 100));
        // Needs no WHERE clause because this database holds a single report.
        db.conn().execute("UPDATE reports SET referral_doctor_id = ?", {doctor});
        db.conn().commit();
        delete_doctor(committed(db.conn()), doctor);
        db.conn().commit();
        // Samples and reports refer to the doctor through different columns, doctor_id and
        // referral_doctor_id, and deletion must empty both.
        QVERIFY(!db.conn().scalar("SELECT doctor_id FROM samples WHERE id = ?", {sample}).isValid());
        QVERIFY(!db.conn().scalar("SELECT referral_doctor_id FROM reports WHERE id = ?", {report}).isValid());
    }

    void collection_centres_of_the_doctor_screens()
    {
        RepoDatabase db;
        for (const char* name : {"north", "Central", "East"}) {
            db.conn().execute("INSERT INTO collection_centers (name) VALUES (?)", {QString::fromLatin1(name)});
        }
        db.conn().commit();
        QStringList all;
        // The namespace is written out because the collection center repository has a function of
        // the same name. This one also takes a search text and a limit.
        for (const Record& c : doctor_repository::list_collection_centers(db.conn())) all << c.value("name").toString();
        QCOMPARE(all, QStringList({"Central", "East", "north"}));
        QCOMPARE(doctor_repository::list_collection_centers(db.conn(), {}, 2).size(), 2);
        // Capitals in the search find the name in small letters, though the sorting above does
        // depend on case: north comes after East.
        const Records found = doctor_repository::list_collection_centers(db.conn(), QStringLiteral("NOR"));
        QCOMPARE(found.size(), 1);
        QVERIFY(found.first().contains("manager_name"));
    }
};

QTEST_GUILESS_MAIN(DoctorRepositoryTest)
#include "test_repo_doctors.moc"
