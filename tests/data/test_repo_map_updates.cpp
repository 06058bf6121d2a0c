/*
 * Runs one check over five repositories: create a full row, update it with a small map, then
 * compare the whole row with what it held before. The table name in the test data steers the run,
 * as repository() turns it into a create and update pair and stored() into the starting values.
 * The expected row is the one read before the update with the listed changes laid over it, so a
 * test row names just the differences. Reading with SELECT * brings in columns that no test row
 * mentions, such as stamps.
 */
#include "data/repositories/clinics.h"
#include "data/repositories/doctors.h"
#include "data/repositories/pathologists.h"
#include "data/repositories/patients.h"
#include "data/repositories/tests.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QtTest>

#include <functional>

// The updates that take a map write the keys passed and keep every other stored column.
class MapUpdateTest : public QObject {
    Q_OBJECT

    struct Repository {
        std::function<qint64(const Transaction&, const Record&)> create;
        // A std::function with a void result accepts an update that returns something and drops
        // the value, so the repositories need not agree on a return type.
        std::function<void(const Transaction&, qint64, const Record&)> update;
    };

    static Repository repository(const QString& table)
    {
        if (table == "patients") return {create_patient, update_patient};
        if (table == "clinics") return {create_clinic, update_clinic};
        if (table == "doctors") return {create_doctor, update_doctor};
        if (table == "pathologists") return {create_pathologist, update_pathologist};
        // The last case takes any other name, which here is diagnostic_tests. A new table needs
        // its own line above this one.
        return {create_test, update_test};
    }

    static const Record& stored(const QString& table)
    {
        // Static, because the function returns a reference into this hash that must outlive the
        // call. The table passed in must be one of its keys, as the lookup result is used without
        // a check.
        static const QHash<QString, Record> rows = {
            {"patients",
             {{"title", "Ms"},
              {"first_name", "Asha"},
              {"last_name", "Iyer"},
              {"dob", "1986-02-01"},
              {"age", 40},
              {"gender", "Female"},
              {"phone", "555"},
              {"email", "asha@example.org"},
              {"address", "4 Lake Road"}}},
            {"clinics", {{"name", "Apollo"}, {"address", "Ring Road"}, {"contact_number", "0123"}}},
            {"doctors",
             {{"name", "Mehta"},
              {"education", "MD"},
              {"contact_number", "999"},
              {"email", "m@example.org"},
              {"address", "Hill Street"},
              {"commission_percent", 12.5}}},
            {"pathologists",
             {{"name", "Iyer"},
              {"education", "MD"},
              {"signature", "sig.png"},
              {"designation", "Consultant"},
              {"is_default", true}}},
            {"diagnostic_tests",
             {{"name", "Lipid"}, {"price", 450.0}, {"report_type", "table"}, {"report_config", R"({"columns": 3})"}}},
        };
        // The iterator gives a reference to the stored Record. Calling value(table) on the hash
        // would return a copy, and the reference returned from here would dangle.
        return rows.find(table).value();
    }

    static Record row(Db& conn, const QString& table, qint64 id)
    {
        // A placeholder can bind a value but not a table name, so the name is put into the text
        // and just the id is bound. The row must exist, since the result is dereferenced at once.
        return *conn.query_one(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table), {id});
    }

private slots:
    void only_the_keys_passed_are_written_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<Record>("passed");
        QTest::addColumn<Record>("written");  // the stored columns expected to change, with their new value
        QTest::newRow("patient: phone alone") << "patients" << Record{{"phone", "777"}} << Record{{"phone", "777"}};
        // An empty text is a value to write, not a sign that the key was left out.
        QTest::newRow("patient: e-mail passed empty") << "patients" << Record{{"email", ""}} << Record{{"email", ""}};
        // An invalid QVariant under a key clears the column to NULL, while leaving the key out
        // would keep the stored date.
        QTest::newRow("patient: date of birth passed null")
            << "patients" << Record{{"dob", QVariant()}} << Record{{"dob", QVariant()}};
        // Nothing is expected to change: the id of 99 must not renumber the row, and the unknown
        // key note must not raise an error.
        QTest::newRow("patient: nothing it reads") << "patients" << Record{{"id", 99}, {"note", "x"}} << Record{};
        QTest::newRow("clinic: name alone")
            << "clinics" << Record{{"name", "Apollo North"}} << Record{{"name", "Apollo North"}};
        QTest::newRow("clinic: address passed empty")
            << "clinics" << Record{{"address", ""}} << Record{{"address", ""}};
        QTest::newRow("doctor: address alone")
            << "doctors" << Record{{"address", "Main Road"}} << Record{{"address", "Main Road"}};
        // Zero has to count as passed, so 12.5 becomes 0; a test for truth in the update would
        // skip it.
        QTest::newRow("doctor: commission passed 0")
            << "doctors" << Record{{"commission_percent", 0}} << Record{{"commission_percent", 0.0}};
        // The stored row has the flag on. Leaving the key out of an update must keep it on,
        // although a create without the key stores 0.
        QTest::newRow("pathologist: name alone keeps the default flag")
            << "pathologists" << Record{{"name", "R. Iyer"}} << Record{{"name", "R. Iyer"}};
        QTest::newRow("pathologist: default flag passed false")
            << "pathologists" << Record{{"is_default", false}} << Record{{"is_default", 0}};
        QTest::newRow("pathologist: designation passed empty")
            << "pathologists" << Record{{"designation", ""}} << Record{{"designation", ""}};
        QTest::newRow("test: name alone keeps price and layout")
            << "diagnostic_tests" << Record{{"name", "Lipid profile"}} << Record{{"name", "Lipid profile"}};
        QTest::newRow("test: price alone")
            << "diagnostic_tests" << Record{{"price", 500.0}} << Record{{"price", 500.0}};
        QTest::newRow("test: layout passed empty")
            << "diagnostic_tests" << Record{{"report_config", ""}} << Record{{"report_config", ""}};
    }
    void only_the_keys_passed_are_written()
    {
        QFETCH(QString, table);
        QFETCH(Record, passed);
        QFETCH(Record, written);
        RepoDatabase db;
        const Repository repo = repository(table);
        const qint64 id = repo.create(committed(db.conn()), stored(table));
        db.conn().commit();
        // Taken before the update. For the row "patient: phone alone" this copy holds phone 555,
        // and the loop below replaces that with 777 and leaves the rest.
        Record expected = row(db.conn(), table, id);
        for (auto it = written.cbegin(); it != written.cend(); ++it) expected.insert(it.key(), it.value());

        repo.update(committed(db.conn()), id, passed);
        db.conn().commit();

        // Read on a second connection, so the check covers what was committed.
        const Record after = row(*db.other_connection(), table, id);
        // The column sets are compared first because value() on a missing key gives an invalid
        // QVariant, which could pass for a stored NULL.
        QCOMPARE(after.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
            // Nullness is checked on its own so that a NULL is not mistaken for an empty text or a
            // zero.
            QCOMPARE(after.value(it.key()).isNull(), it.value().isNull());
        }
    }
};

QTEST_GUILESS_MAIN(MapUpdateTest)
#include "test_repo_map_updates.moc"
