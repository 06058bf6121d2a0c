/*
 * Checks how collection centers are stored, changed, listed and deleted, with results mostly read
 * through a second connection so that only committed data counts. Updates come in two forms: one
 * takes optional values, where nullopt means leave alone, and one takes a Record, where a missing
 * key means the same. Both report by their bool whether a row was written. Deleting a center must
 * release the samples and collectors that point at it, not remove them.
 */
#include "core/errors.h"
#include "data/repositories/clinics.h"
#include "data/repositories/collection_centers.h"
#include "data/transaction.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QtTest>

using OptText = std::optional<QString>;
// Lets the optional type travel through the test table's columns. The macro has to stand at
// namespace scope, before the first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(OptText)

class CollectionCenterRepositoryTest : public QObject {
    Q_OBJECT

private slots:
    void create_stores_null_for_values_not_given_and_commits()
    {
        RepoDatabase db;
        // Opened before the write, so finding the center through it shows that the row was
        // committed.
        auto other = db.other_connection();
        const qint64 id = create_collection_center(committed(db.conn()), QStringLiteral("North"));
        QVERIFY(!db.conn().in_transaction());
        const auto center = get_collection_center(*other, id);
        QVERIFY(center);
        QCOMPARE(center->value("name").toString(), QStringLiteral("North"));
        // Values not given are stored as NULL here and read back as invalid variants, not as empty
        // strings.
        for (const char* column : {"address", "phone", "email", "manager_name"})
            QVERIFY(!center->value(column).isValid());
        // The name is the one value that may not be missing: nullopt reaches the database as a
        // refused insert, and the count stays at one.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, create_collection_center(committed(db.conn()), std::nullopt));
        QCOMPARE(db.count("collection_centers"), 1);
    }

    // Tells apart a value not given (nullopt, column untouched) from an empty one (written as it
    // is). With nothing given at all the call returns false.
    void update_writes_only_the_values_given_data()
    {
        QTest::addColumn<OptText>("name");
        QTest::addColumn<OptText>("phone");
        QTest::addColumn<OptText>("email");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QStringList>("expected");  // name, phone, email after the call
        QTest::newRow("nothing given") << OptText() << OptText() << OptText() << false
                                       << QStringList({"North", "111", "n@lab"});
        QTest::newRow("phone only") << OptText() << OptText("222") << OptText() << true
                                    << QStringList({"North", "222", "n@lab"});
        QTest::newRow("empty email clears it")
            << OptText() << OptText() << OptText("") << true << QStringList({"North", "111", ""});
        QTest::newRow("name and phone") << OptText("South") << OptText("333") << OptText() << true
                                        << QStringList({"South", "333", "n@lab"});
    }
    void update_writes_only_the_values_given()
    {
        QFETCH(OptText, name);
        QFETCH(OptText, phone);
        QFETCH(OptText, email);
        QFETCH(bool, written);
        QFETCH(QStringList, expected);
        RepoDatabase db;
        // All five values are filled in, so a column overwritten by mistake shows up in the
        // comparisons below.
        const qint64 id =
            create_collection_center(committed(db.conn()), QStringLiteral("North"), QStringLiteral("Road"),
                                     QStringLiteral("111"), QStringLiteral("n@lab"), QStringLiteral("Mira"));
        auto other = db.other_connection();
        // The arguments after the id are name, address, phone and email. Address is nullopt in all
        // rows and the manager is not passed, so Road and Mira must survive each update.
        QCOMPARE(update_collection_center(committed(db.conn()), id, name, std::nullopt, phone, email), written);
        // Also holds for the row that writes nothing: a false result must not leave a transaction
        // open.
        QVERIFY(!db.conn().in_transaction());
        const Record center = *get_collection_center(*other, id);
        QCOMPARE(QStringList({center.value("name").toString(), center.value("phone").toString(),
                              center.value("email").toString()}),
                 expected);
        QCOMPARE(center.value("address").toString(), QStringLiteral("Road"));
        QCOMPARE(center.value("manager_name").toString(), QStringLiteral("Mira"));
    }

    // In the record form the presence of a key decides, not its value. A null phone is written as
    // NULL, an empty email as an empty string, and address and manager_name, which have no key,
    // keep their values.
    void the_record_form_empties_what_it_is_given_and_keeps_the_rest()
    {
        RepoDatabase db;
        const qint64 id =
            create_collection_center(committed(db.conn()), QStringLiteral("North"), QStringLiteral("Road"),
                                     QStringLiteral("111"), QStringLiteral("n@lab"), QStringLiteral("Mira"));
        // An empty record names no column to write, so the call returns false although the id
        // exists.
        QVERIFY(!update_collection_center(committed(db.conn()), id, Record{}));
        {
            Transaction save(db.conn());
            // The unknown key must neither raise an error nor stop the other three from being
            // written.
            QVERIFY(update_collection_center(
                save, id, {{"name", "North Hub"}, {"phone", QVariant()}, {"email", ""}, {"unknown", "ignored"}}));
            // Left to the caller's scope.
            QVERIFY(db.conn().in_transaction());
            // Without this call the scope would end as an abandoned transaction, and the
            // connection opened below would still find the old values.
            save.complete();
        }
        const Record center = *get_collection_center(*db.other_connection(), id);
        QCOMPARE(center.value("name").toString(), QStringLiteral("North Hub"));
        QVERIFY(center.value("phone").isNull());
        QCOMPARE(center.value("email"), QVariant(QString()));
        QCOMPARE(center.value("address").toString(), QStringLiteral("Road"));
        QCOMPARE(center.value("manager_name").toString(), QStringLiteral("Mira"));
        // A valid column with an id that matches no row also gives false.
        QVERIFY(!update_collection_center(committed(db.conn()), id + 5, Record{{"name", "Ghost"}}));
    }

    // Only one center exists, so id + 5 matches nothing. Update and delete say so by returning
    // false instead of throwing, and leave no transaction open.
    void missing_ids_report_false_and_change_nothing()
    {
        RepoDatabase db;
        const qint64 id = create_collection_center(committed(db.conn()), QStringLiteral("North"));
        QVERIFY(!update_collection_center(committed(db.conn()), id + 5, QStringLiteral("X")));
        QVERIFY(!delete_collection_center(committed(db.conn()), id + 5));
        QVERIFY(!db.conn().in_transaction());
        QVERIFY(!get_collection_center(db.conn(), id + 5));
        QCOMPARE(db.count("collection_centers"), 1);
    }

    // Capitals come first: C is 0x43, W is 0x57 and e is 0x65, so east follows West.
    void list_is_in_byte_order_of_names()
    {
        RepoDatabase db;
        QVERIFY(list_collection_centers(db.conn()).isEmpty());
        for (const char* name : {"east", "West", "Central"})
            create_collection_center(committed(db.conn()), QString::fromLatin1(name));
        QStringList names;
        for (const Record& center : list_collection_centers(db.conn())) names << center.value("name").toString();
        QCOMPARE(names, QStringList({"Central", "West", "east"}));
    }

    void deleting_a_center_keeps_its_samples_and_collectors()
    {
        RepoDatabase db;
        const qint64 center = create_collection_center(committed(db.conn()), QStringLiteral("North"));
        const qint64 patient = db.add_patient();
        const qint64 first = db.add_sample(patient);
        const qint64 second = db.add_sample(patient);
        // Without a WHERE clause this moves both samples to the center; they are the only ones in
        // this database.
        db.conn().execute("UPDATE samples SET center_id = ?", {center});
        db.conn().execute("INSERT INTO sample_collectors (first_name, center_id) VALUES ('Ravi', ?)", {center});
        db.conn().commit();
        QVERIFY(delete_collection_center(committed(db.conn()), center));
        auto other = db.other_connection();
        // Counting by the two ids shows that the samples still exist as well as that their
        // center_id was emptied.
        QCOMPARE(other->scalar("SELECT COUNT(*) FROM samples WHERE center_id IS NULL AND id IN (?, ?)", {first, second})
                     .toInt(),
                 2);
        QCOMPARE(other->scalar("SELECT COUNT(*) FROM sample_collectors WHERE center_id IS NULL").toInt(), 1);
    }

    void a_write_commits_what_the_caller_left_pending()
    {
        RepoDatabase db;
        create_clinic(committed(db.conn()), {{"name", "Pending clinic"}});
        create_collection_center(committed(db.conn()), QStringLiteral("North"));
        QCOMPARE(db.other_connection()->scalar("SELECT COUNT(*) FROM clinics").toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(CollectionCenterRepositoryTest)
#include "test_repo_collection_centers.moc"
