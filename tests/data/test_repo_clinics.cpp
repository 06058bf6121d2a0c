/*
 * Checks how clinics are created, read, listed, updated and deleted, and when those writes become
 * visible. Write calls take either committed(...), whose changes the tests then expect to be
 * stored, or a Transaction that goes out of scope uncompleted and must leave nothing behind. A
 * second connection serves as the witness, since it sees committed data only. Each test starts
 * from a RepoDatabase of its own.
 */
#include "core/errors.h"
#include "data/input_map.h"
#include "data/repositories/clinics.h"
#include "data/transaction.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QtTest>

class ClinicRepositoryTest : public QObject {
    Q_OBJECT

private slots:
    void create_stores_given_keys_and_defaults_data()
    {
        QTest::addColumn<Record>("data");
        QTest::addColumn<QVariant>("address");
        QTest::addColumn<QVariant>("contact");
        // A key that is left out is expected back as an empty string, while a key given as null
        // stays NULL; the next row covers that second case.
        QTest::newRow("only name") << Record{{"name", "City Hospital"}} << QVariant(QString()) << QVariant(QString());
        QTest::newRow("null address kept null")
            << Record{{"name", "City Hospital"}, {"address", QVariant()}} << QVariant() << QVariant(QString());
        QTest::newRow("all given, extra key ignored")
            << Record{{"name", "City Hospital"}, {"address", "1 Main St"}, {"contact_number", "+91 1"}, {"title", "x"}}
            << QVariant("1 Main St") << QVariant("+91 1");
    }
    void create_stores_given_keys_and_defaults()
    {
        QFETCH(Record, data);
        QFETCH(QVariant, address);
        QFETCH(QVariant, contact);
        RepoDatabase db;
        const qint64 id = create_clinic(committed(db.conn()), data);
        const auto clinic = get_clinic(db.conn(), id);
        QVERIFY(clinic);
        QCOMPARE(clinic->value("name").toString(), QStringLiteral("City Hospital"));
        QCOMPARE(clinic->value("address"), address);
        QCOMPARE(clinic->value("contact_number"), contact);
        QVERIFY(!clinic->value("created_at").toString().isEmpty());
        // An extra key such as title, if it were carried into the row, would make this six.
        QCOMPARE(clinic->keys().size(), 5);
    }

    // The two refusals differ: a record without the name key raises MissingKeyError, a name that
    // is present but null raises DatabaseError. Neither may leave a row.
    void bad_names_are_refused_and_insert_nothing()
    {
        RepoDatabase db;
        QVERIFY_THROWS_EXCEPTION(MissingKeyError, create_clinic(committed(db.conn()), Record{{"address", "x"}}));
        // The failed call must not leave a transaction open, or the next write would start inside
        // it.
        QVERIFY(!db.conn().in_transaction());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, create_clinic(committed(db.conn()), Record{{"name", QVariant()}}));
        QCOMPARE(db.count("clinics"), 0);
    }

    void writes_wait_for_the_callers_commit()
    {
        RepoDatabase db;
        auto other = db.other_connection();
        qint64 first = 0;
        {
            // The inner braces matter: the transaction ends with its scope, and the check after
            // them relies on that.
            Transaction abandoned(db.conn());
            first = create_clinic(abandoned, {{"name", "Pending"}});
            QVERIFY(db.conn().in_transaction());
            QCOMPARE(list_clinics(*other).size(), 0);
        }
        // Read on the writing connection itself, so this shows the row was undone and not just
        // hidden from others.
        QVERIFY(!get_clinic(db.conn(), first));

        create_clinic(committed(db.conn()), {{"name", "Kept"}});
        QCOMPARE(list_clinics(*other).size(), 1);

        const qint64 kept = list_clinics(*other).first().value("id").toLongLong();
        {
            Transaction abandoned(db.conn());
            // Renamed and then deleted in one transaction; finding the row under its old name
            // afterwards shows that both steps were undone.
            update_clinic(abandoned, kept, {{"name", "Renamed"}});
            delete_clinic(abandoned, kept);
            QVERIFY(db.conn().in_transaction());
        }
        QCOMPARE(list_clinics(*other).first().value("name").toString(), QStringLiteral("Kept"));
    }

    // Capitals sort before small letters: B is 0x42, Z is 0x5A and a is 0x61, so alpha comes last.
    void list_is_in_byte_order_of_names()
    {
        RepoDatabase db;
        QVERIFY(list_clinics(db.conn()).isEmpty());
        for (const char* name : {"alpha", "Zeta", "Beta"}) create_clinic(committed(db.conn()), {{"name", name}});
        QStringList names;
        for (const Record& clinic : list_clinics(db.conn())) names << clinic.value("name").toString();
        QCOMPARE(names, QStringList({"Beta", "Zeta", "alpha"}));
    }

    void missing_ids_change_nothing()
    {
        RepoDatabase db;
        const qint64 id = create_clinic(committed(db.conn()), {{"name", "A"}});
        // Only one clinic exists, so id + 10 matches no row. Both calls must pass without an
        // exception.
        update_clinic(committed(db.conn()), id + 10, {{"name", "B"}});
        delete_clinic(committed(db.conn()), id + 10);
        QVERIFY(!get_clinic(db.conn(), id + 10));
        QCOMPARE(get_clinic(db.conn(), id)->value("name").toString(), QStringLiteral("A"));
    }

    void deleting_a_clinic_keeps_its_doctors()
    {
        RepoDatabase db;
        const qint64 clinic = create_clinic(committed(db.conn()), {{"name", "A"}});
        db.conn().commit();
        const qint64 first = db.add_doctor("One", clinic);
        const qint64 second = db.add_doctor("Two", clinic);
        // The doctors must outlive their clinic: their clinic_id becomes NULL, read here as an
        // invalid QVariant, and the count stays at two.
        delete_clinic(committed(db.conn()), clinic);
        db.conn().commit();
        for (qint64 doctor : {first, second}) {
            const QVariant clinic_id = db.conn().scalar("SELECT clinic_id FROM doctors WHERE id = ?", {doctor});
            QVERIFY(!clinic_id.isValid());
        }
        QCOMPARE(db.count("doctors"), 2);
    }
};

QTEST_GUILESS_MAIN(ClinicRepositoryTest)
#include "test_repo_clinics.moc"
