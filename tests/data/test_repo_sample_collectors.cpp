/*
 * Runs the sample collector repository against a new database for each test and for each row of
 * the filter table. Writes go through committed() or an explicit Transaction, and results are
 * often read back through a second connection, which sees committed data only. Optional arguments
 * leave a column alone when absent, while the Record form of the update writes each key it holds,
 * null included. Tests that need centres call a shared seeding helper, whose row names and links
 * the expected lists depend on.
 */
#include "core/errors.h"
#include "data/repositories/sample_collectors.h"
#include "data/transaction.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QtTest>

using OptId = std::optional<qint64>;
Q_DECLARE_METATYPE(OptId)

class SampleCollectorRepositoryTest : public QObject {
    Q_OBJECT

    struct Network {
        qint64 north = 0;
        qint64 south = 0;
    };

    // Makes two centres and four collectors. Two share the first name Anita, one starts in lower
    // case and one has neither last name nor centre, so ordering, case and missing links all show
    // up in the listings. Changing a name here changes the expected lists in the filter table.
    static Network seed(RepoDatabase& db)
    {
        Network net;
        db.conn().execute("INSERT INTO collection_centers (name) VALUES ('North Hub')");
        // The id has to be read before the next insert on this connection, which would replace it.
        net.north = db.conn().last_insert_id();
        db.conn().execute("INSERT INTO collection_centers (name) VALUES ('South Hub')");
        net.south = db.conn().last_insert_id();
        db.conn().commit();
        create_sample_collector(committed(db.conn()), QStringLiteral("ravi"), QStringLiteral("Kumar"), 30,
                                QStringLiteral("Male"), std::nullopt, std::nullopt, std::nullopt, net.north);
        create_sample_collector(committed(db.conn()), QStringLiteral("Anita"), QStringLiteral("Shah"), std::nullopt,
                                std::nullopt, std::nullopt, std::nullopt, std::nullopt, net.south);
        create_sample_collector(committed(db.conn()), QStringLiteral("Anita"), QStringLiteral("Bose"), std::nullopt,
                                std::nullopt, std::nullopt, std::nullopt, std::nullopt, net.north);
        create_sample_collector(committed(db.conn()), QStringLiteral("Zubin"));
        return net;
    }

    // Joins the two names in row order, so a comparison checks sorting as well as content. A null
    // last name turns into an empty string and leaves the space behind, which is why Zubin is
    // expected as "Zubin ".
    static QStringList full_names(const Records& rows)
    {
        QStringList found;
        for (const Record& row : rows)
            found << row.value("first_name").toString() + ' ' + row.value("last_name").toString();
        return found;
    }

private slots:
    // Centre ids exist only once a database has been seeded, so the table carries words that the
    // test turns into ids.
    void list_filters_data()
    {
        QTest::addColumn<QString>("centre");  // "", "north", "south" or "zero"
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        // Capitals sort before lower case here, so "ravi" comes after "Zubin"; within Anita the
        // last name decides, Bose before Shah.
        QTest::newRow("everyone by first then last name")
            << ""
            << "" << QStringList({"Anita Bose", "Anita Shah", "Zubin ", "ravi Kumar"});
        QTest::newRow("centre 0 is no filter")
            << "zero"
            << "" << QStringList({"Anita Bose", "Anita Shah", "Zubin ", "ravi Kumar"});
        QTest::newRow("one centre") << "north"
                                    << "" << QStringList({"Anita Bose", "ravi Kumar"});
        // The text typed is in lower case and matches "South Hub" in the joined centre row, not a
        // column of the collector.
        QTest::newRow("search by centre name") << ""
                                               << "south hub" << QStringList({"Anita Shah"});
        QTest::newRow("search by own names") << ""
                                             << "ANITA" << QStringList({"Anita Bose", "Anita Shah"});
        // North alone gives Bose and Kumar, "anita" alone gives Bose and Shah; only Bose is in
        // both.
        QTest::newRow("both filters must hold") << "north"
                                                << "anita" << QStringList({"Anita Bose"});
        // A collector without a centre must stay in the list although the search also looks at
        // centre names.
        QTest::newRow("no centre, found by own name") << ""
                                                      << "zub" << QStringList({"Zubin "});
    }
    void list_filters()
    {
        QFETCH(QString, centre);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        RepoDatabase db;
        const Network net = seed(db);
        // Stays empty for "", which means no filter. The word "zero" sets a real 0, which must
        // give the same list.
        OptId centre_id;
        if (centre == "north") centre_id = net.north;
        if (centre == "south") centre_id = net.south;
        if (centre == "zero") centre_id = 0;
        const Records found = list_sample_collectors(db.conn(), centre_id, search);
        QCOMPARE(full_names(found), expected);
        // The centre name is a null value for Zubin, who has no centre, and is filled for the
        // others.
        for (const Record& row : found) {
            QCOMPARE(row.value("center_name").isValid(), row.value("first_name") != QStringLiteral("Zubin"));
        }
        // With a limit of 1 and no filters, one of the four seeded rows comes back.
        QCOMPARE(list_sample_collectors(db.conn(), std::nullopt, {}, 1).size(), 1);
    }

    void create_commits_and_stores_nulls()
    {
        RepoDatabase db;
        const qint64 id = create_sample_collector(committed(db.conn()), QStringLiteral("Ravi"));
        QVERIFY(!db.conn().in_transaction());
        // Reading through another connection proves the row was committed, not merely visible to
        // its writer.
        const Record stored = *get_sample_collector(*db.other_connection(), id);
        for (const char* column :
             {"last_name", "age", "gender", "address", "photo_path", "id_card_path", "center_id", "center_name"}) {
            // The column must be present in the record and hold an invalid QVariant; checking the
            // value alone would also pass if the column were left out of the query.
            QVERIFY2(stored.contains(column) && !stored.value(column).isValid(), column);
        }
        // A first name is required, and a centre id that matches no row is refused too. Both
        // surface as DatabaseError.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, create_sample_collector(committed(db.conn()), std::nullopt));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, create_sample_collector(committed(db.conn()), QStringLiteral("X"),
                                                                        std::nullopt, std::nullopt, std::nullopt,
                                                                        std::nullopt, std::nullopt, std::nullopt, 77));
        // Clears anything the refused calls could have left open, so the count of 1 speaks for
        // stored rows only.
        db.conn().rollback();
        QCOMPARE(db.count("sample_collectors"), 1);
        QVERIFY(!get_sample_collector(db.conn(), id + 10));
    }

    void update_writes_only_the_values_given()
    {
        RepoDatabase db;
        const Network net = seed(db);
        const qint64 id =
            create_sample_collector(committed(db.conn()), QStringLiteral("Mira"), QStringLiteral("Das"), 41,
                                    std::nullopt, QStringLiteral("Road"), std::nullopt, std::nullopt, net.north);
        // With no values given there is nothing to write, and the answer is false even though the
        // row exists.
        QVERIFY(!update_sample_collector(committed(db.conn()), id));
        // An empty last name and an age of 0 are values, not gaps: "Das" becomes "" and 41 becomes
        // 0, while the absent first name, address and centre keep theirs.
        QVERIFY(update_sample_collector(committed(db.conn()), id, std::nullopt, QStringLiteral(""), 0));
        QVERIFY(!db.conn().in_transaction());
        const Record stored = *get_sample_collector(*db.other_connection(), id);
        QCOMPARE(stored.value("first_name").toString(), QStringLiteral("Mira"));
        // QString treats null and empty as equal, so this accepts the stored empty string.
        QCOMPARE(stored.value("last_name"), QVariant(QString()));
        QCOMPARE(stored.value("age").toInt(), 0);
        QCOMPARE(stored.value("address").toString(), QStringLiteral("Road"));
        QCOMPARE(stored.value("center_id").toLongLong(), net.north);
        QCOMPARE(stored.value("center_name").toString(), QStringLiteral("North Hub"));
        // An id without a row gives false rather than an error, for update and delete alike.
        QVERIFY(!update_sample_collector(committed(db.conn()), id + 100, QStringLiteral("Ghost")));
        QVERIFY(!delete_sample_collector(committed(db.conn()), id + 100));
    }

    void the_record_form_empties_what_it_is_given_and_keeps_the_rest()
    {
        RepoDatabase db;
        const Network net = seed(db);
        const qint64 id = create_sample_collector(
            committed(db.conn()), QStringLiteral("Mira"), QStringLiteral("Das"), 41, QStringLiteral("Female"),
            QStringLiteral("Road"), QStringLiteral("uploads/collectors/photo_1.png"), std::nullopt, net.north);
        {
            Transaction save(db.conn());
            // A key with a null QVariant empties its column, something the optional arguments
            // cannot express because absent means keep. Keys left out, such as first_name and
            // photo_path, stay as they were.
            QVERIFY(update_sample_collector(save, id,
                                            {{"last_name", QVariant()},
                                             {"age", QVariant()},
                                             {"gender", QVariant()},
                                             {"address", QVariant()},
                                             {"center_id", net.south}}));
            // The update leaves the transaction open for its caller; complete() then has to run
            // before the block ends for the second connection to see the change.
            QVERIFY(db.conn().in_transaction());
            save.complete();
        }
        const Record stored = *get_sample_collector(*db.other_connection(), id);
        for (const char* column : {"last_name", "age", "gender", "address", "id_card_path"})
            QVERIFY2(stored.value(column).isNull(), column);
        QCOMPARE(stored.value("first_name").toString(), QStringLiteral("Mira"));
        QCOMPARE(stored.value("photo_path").toString(), QStringLiteral("uploads/collectors/photo_1.png"));
        QCOMPARE(stored.value("center_name").toString(), QStringLiteral("South Hub"));
        // An empty record writes nothing and reports false, as does an unknown id with a value to
        // write.
        QVERIFY(!update_sample_collector(committed(db.conn()), id, Record{}));
        QVERIFY(!update_sample_collector(committed(db.conn()), id + 100, Record{{"first_name", "Ghost"}}));
    }

    void delete_commits_and_keeps_patients()
    {
        RepoDatabase db;
        const qint64 id = create_sample_collector(committed(db.conn()), QStringLiteral("Ravi"));
        const qint64 patient = db.add_patient();
        // The patient must point at the collector first, or the closing check for an empty
        // collector_id would prove nothing about the delete.
        db.conn().execute("UPDATE patients SET collector_id = ? WHERE id = ?", {id, patient});
        QVERIFY(delete_sample_collector(committed(db.conn()), id));
        auto other = db.other_connection();
        QCOMPARE(other->scalar("SELECT COUNT(*) FROM sample_collectors").toInt(), 0);
        QVERIFY(!other->scalar("SELECT collector_id FROM patients WHERE id = ?", {patient}).isValid());
    }
};

QTEST_GUILESS_MAIN(SampleCollectorRepositoryTest)
#include "test_repo_sample_collectors.moc"
