/*
 * Checks how the header, footer and content settings are kept as rows of header_footer_settings
 * and read back as JSON. A test builds its own RepoDatabase, writes through a Transaction or the
 * committed() helper, and reads back on the same connection or on a second one, which sees a write
 * only once it is committed. Some rows are written with raw SQL to put the table in a state that
 * save_settings is not asked to produce. A slot whose name ends in _data supplies the rows that Qt
 * Test feeds, one run per row, to the slot named without that ending.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "data/transaction.h"
#include "support/clinical_rows.h"
#include "support/committed.h"
#include "support/repo_database.h"
#include "unwired/data/repositories/header_footer_repo.h"

#include <QtTest>

class RepoHeaderFooterTest : public QObject {
    Q_OBJECT

private slots:
    void empty_table_gives_three_empty_sections()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        const Json all = get_all_settings(db.conn());
        // Comparing the dumped text pins the order of the sections as well as the nulls: a Json
        // that sorted its keys would put content first and fail here.
        QCOMPARE(QString::fromStdString(all.dump()), QStringLiteral(R"({"header":null,"footer":null,"content":null})"));
        // A single read reports a missing section as an empty result, where the combined read
        // gives a JSON null.
        QVERIFY(!get_settings(db.conn(), QStringLiteral("header")));
    }

    void save_inserts_then_updates_the_section()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        Db& conn = db.conn();
        const Json first = {{"path", "logo.png"}, {"height", 90}};
        const qint64 id = save_settings(committed(conn), QStringLiteral("header"), QStringLiteral("image"), first);
        QCOMPARE(get_settings(conn, QStringLiteral("header"))->at("id").get<qint64>(), id);
        // Moves both stamps to a fixed past time. Without this, two saves in the same second could
        // leave updated_at equal and the later check could not tell that it moved.
        conn.execute(
            QStringLiteral("UPDATE header_footer_settings SET created_at = '2020-01-01 00:00:00', updated_at = "
                           "'2020-01-01 00:00:00'"));
        conn.commit();

        const Json second = {{"text", "Clinic – Zoë"}, {"size", 1.5}};
        // Getting the same id back shows that a second save for a section updates its row; the
        // count of 1 rules out a duplicate.
        QCOMPARE(save_settings(committed(conn), QStringLiteral("header"), QStringLiteral("text"), second), id);
        QCOMPARE(count_rows(conn, QStringLiteral("header_footer_settings")), 1);
        const Json setting = *get_settings(conn, QStringLiteral("header"));
        QCOMPARE(setting["type"], Json("text"));
        QCOMPARE(setting["config"], second);
        QCOMPARE(setting["created_at"], Json("2020-01-01 00:00:00"));
        QVERIFY(setting["updated_at"] != Json("2020-01-01 00:00:00"));
        QCOMPARE(conn.scalar(QStringLiteral("SELECT config FROM header_footer_settings")).toString(),
                 QStringLiteral(R"({"text": "Clinic \u2013 Zo\u00eb", "size": 1.5})"));
        // The keys are gathered by iterating, which makes their order part of the comparison.
        QStringList keys;
        for (auto it = setting.begin(); it != setting.end(); ++it) keys << QString::fromStdString(it.key());
        QCOMPARE(keys, (QStringList{"id", "section", "type", "config", "created_at", "updated_at"}));

        const qint64 content =
            save_settings(committed(conn), QStringLiteral("content"), QStringLiteral("text"),
                          {{"table", Json::object()}, {"patient", Json::object()}, {"pathologist", Json::object()}});
        // Another section gets a row of its own, and the header saved earlier stays as it was.
        QVERIFY(content != id);
        const Json all = get_all_settings(conn);
        QCOMPARE(all["header"]["config"], second);
        QVERIFY(all["footer"].is_null());
        QCOMPARE(all["content"]["id"].get<qint64>(), content);
    }

    void stored_config_reads_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("null") << QVariant() << "{}";
        // A NULL and an empty text both read as an empty object, so neither reaches the JSON
        // parser as an error.
        QTest::newRow("empty text") << QVariant(QString()) << "{}";
        // The key b comes before a on purpose: reading and dumping must keep the stored order.
        QTest::newRow("document") << QVariant(QStringLiteral(R"({"b": 1, "a": [true]})")) << R"({"b": 1, "a": [true]})";
    }

    void stored_config_reads()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        RepoDatabase db{Catalogue::BuiltIn};
        db.conn().execute(
            QStringLiteral("INSERT INTO header_footer_settings (section, type, config) VALUES ('footer', 'text', ?)"),
            {stored});
        db.conn().commit();
        QCOMPARE(json_dumps(get_settings(db.conn(), QStringLiteral("footer"))->at("config")), expected);
    }

    void malformed_config_fails_the_read()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        db.conn().execute(
            QStringLiteral("INSERT INTO header_footer_settings (section, config) VALUES ('footer', '{broken')"));
        db.conn().commit();
        // Text that is not JSON raises DataError; it is not treated like an empty config.
        QVERIFY_THROWS_EXCEPTION(DataError, get_settings(db.conn(), QStringLiteral("footer")));
        // One broken section fails the combined read as a whole, even though the other two
        // sections have no row.
        QVERIFY_THROWS_EXCEPTION(DataError, get_all_settings(db.conn()));
        // The failed reads leave the stored text untouched.
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT config FROM header_footer_settings")).toString(),
                 QStringLiteral("{broken"));
    }

    // Each row breaks one column and keeps the other valid, so a refusal can be traced to that
    // column's rule.
    void check_constraints_refuse_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("type");
        QTest::newRow("unknown section") << "sidebar"
                                         << "image";
        QTest::newRow("unknown type") << "header"
                                      << "video";
    }

    void check_constraints_refuse()
    {
        QFETCH(QString, section);
        QFETCH(QString, type);
        RepoDatabase db{Catalogue::BuiltIn};
        QVERIFY_THROWS_EXCEPTION(DatabaseError, save_settings(committed(db.conn()), section, type, Json::object()));
        // Ends whatever the refused write may have left open, so the count sees the settled table.
        db.conn().rollback();
        QCOMPARE(count_rows(db.conn(), QStringLiteral("header_footer_settings")), 0);
    }

    void writes_commit_and_delete_removes()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        Db& conn = db.conn();
        // Left uncommitted on purpose. The save that follows must commit this row along with its
        // own, which is why the second connection finds one clinic after the rollback.
        conn.execute(QStringLiteral("INSERT INTO clinics (name) VALUES ('pending before')"));
        save_settings(committed(conn), QStringLiteral("footer"), QStringLiteral("image"), {{"h", 1}});
        conn.rollback();
        auto other = db.other_connection();
        QVERIFY(get_settings(*other, QStringLiteral("footer")));
        QCOMPARE(count_rows(*other, QStringLiteral("clinics")), 1);

        delete_settings(committed(conn), QStringLiteral("footer"));
        // The rollback would bring the footer back if the delete were still pending.
        conn.rollback();
        QVERIFY(!get_settings(*other, QStringLiteral("footer")));
        // Deleting a section that is already gone, or one such as sidebar that a save would
        // refuse, does nothing and raises no error.
        delete_settings(committed(conn), QStringLiteral("footer"));
        delete_settings(committed(conn), QStringLiteral("sidebar"));
        QVERIFY(!get_settings(conn, QStringLiteral("sidebar")));
    }

    void a_save_stays_pending_until_its_write_completes()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        Db& conn = db.conn();
        const qint64 id =
            save_settings(committed(conn), QStringLiteral("header"), QStringLiteral("image"), {{"height", 90}});
        auto other = db.other_connection();

        {
            // The inner block matters: complete() is not called, so leaving the scope undoes both
            // the header update and the footer insert.
            Transaction abandoned(conn);
            QCOMPARE(save_settings(abandoned, QStringLiteral("header"), QStringLiteral("text"),
                                   {{"layout", "Minimal Modern"}}),
                     id);
            save_settings(abandoned, QStringLiteral("footer"), QStringLiteral("image"), Json::object());
            QVERIFY(conn.in_transaction());
            QCOMPARE(get_settings(conn, QStringLiteral("header"))->at("type"), Json("text"));
            // While the transaction is open its own connection reads text, but the second one
            // still reads the committed image.
            QCOMPARE(get_settings(*other, QStringLiteral("header"))->at("type"), Json("image"));
            QVERIFY(!get_settings(*other, QStringLiteral("footer")));
        }
        // The old config is back after the undo, and the footer that was inserted beside it is
        // gone.
        QCOMPARE(get_settings(conn, QStringLiteral("header"))->at("config"), Json({{"height", 90}}));
        QVERIFY(!get_settings(conn, QStringLiteral("footer")));
    }
};

// Runs the slots under a QCoreApplication, with no GUI needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(RepoHeaderFooterTest)
#include "test_repo_header_footer.moc"
