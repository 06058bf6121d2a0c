/*
 * Checks the settings functions against a new RepoDatabase in each test. Most writes go through
 * set_setting, while SQL sets up rows the test needs in a special state, such as a NULL value or
 * an old time. The results are then read back through get_setting, list_settings or, by file path,
 * read_saved_setting. A second connection shows what has been committed.
 */
#include "data/connection.h"
#include "data/repositories/settings.h"
#include "data/transaction.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QtTest>

class SettingsRepositoryTest : public QObject {
    Q_OBJECT

private slots:
    void reads_answer_exactly_the_stored_key_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QVariant>("expected");  // invalid: nothing
        QTest::newRow("stored") << "theme_mode" << QVariant("dark");
        // Keys match exactly: neither letter case nor a trailing blank is forgiven.
        QTest::newRow("other case") << "THEME_MODE" << QVariant();
        QTest::newRow("surrounding blank") << "theme_mode " << QVariant();
        QTest::newRow("never stored") << "no_such_key" << QVariant();
        // A stored NULL reads like a missing key, whereas empty text is an answer of its own.
        QTest::newRow("null value") << "nulled" << QVariant();
        QTest::newRow("empty text") << "blank" << QVariant(QString(""));
    }
    void reads_answer_exactly_the_stored_key()
    {
        QFETCH(QString, asked);
        QFETCH(QVariant, expected);
        RepoDatabase db;
        set_setting(committed(db.conn()), "theme_mode", "dark");
        set_setting(committed(db.conn()), "blank", "");
        db.conn().execute("INSERT INTO app_settings (key, value) VALUES ('nulled', NULL)");
        const std::optional<QString> value = get_setting(db.conn(), asked);
        QCOMPARE(value.has_value(), expected.isValid());
        if (value) QCOMPARE(*value, expected.toString());
    }

    void a_saved_setting_is_read_from_the_file_without_changing_it()
    {
        RepoDatabase db;
        set_setting(committed(db.conn()), "theme_mode", "dark");
        db.conn().commit();
        const QFileInfo file(db.path());
        const QDateTime written = file.lastModified();
        QCOMPARE(read_saved_setting(db.path(), "theme_mode"), std::optional<QString>("dark"));
        QCOMPARE(read_saved_setting(db.path(), "no_such_key"), std::nullopt);
        // QFileInfo keeps what it has read, so a new one is needed to see a change made since the
        // first look.
        QCOMPARE(QFileInfo(db.path()).lastModified(), written);

        const QString missing = QFileInfo(file.dir(), "absent.db").filePath();
        QCOMPARE(read_saved_setting(missing, "theme_mode"), std::nullopt);
        // SQLite creates a missing file by default when it opens one, so reading must not leave a
        // database behind.
        QVERIFY(!QFileInfo::exists(missing));

        // A database file of another program, without the settings table.
        const QString foreign = QFileInfo(file.dir(), "foreign.db").filePath();
        Db::open(foreign)->execute_script("CREATE TABLE notes (x)");
        QCOMPARE(read_saved_setting(foreign, "theme_mode"), std::nullopt);
    }

    void a_second_write_updates_the_same_row()
    {
        RepoDatabase db;
        set_setting(committed(db.conn()), "report_download_path", "/first");
        // Setting the time far back lets the later comparison hold at once, without waiting for
        // the clock to move on.
        db.conn().execute(
            "UPDATE app_settings SET updated_at = '2000-01-01 00:00:00' WHERE key = 'report_download_path'");
        const qint64 rowid =
            db.conn().scalar("SELECT rowid FROM app_settings WHERE key = 'report_download_path'").toLongLong();
        set_setting(committed(db.conn()), "report_download_path", "/second");
        const Record row = *db.conn().query_one(
            "SELECT rowid AS r, value, updated_at FROM app_settings WHERE key = 'report_download_path'");
        // An unchanged rowid shows that the row was updated in place. Deleting and inserting it
        // again could give it another.
        QCOMPARE(row.value("r").toLongLong(), rowid);
        QCOMPARE(row.value("value").toString(), QStringLiteral("/second"));
        QVERIFY(row.value("updated_at").toString() > QStringLiteral("2000-01-01 00:00:00"));
        QCOMPARE(db.conn().scalar("SELECT COUNT(*) FROM app_settings WHERE key = 'report_download_path'").toInt(), 1);
    }

    void writes_wait_for_the_callers_commit()
    {
        RepoDatabase db;
        auto other = db.other_connection();
        {
            // The transaction leaves its scope without a commit, so both writes must be gone
            // afterwards.
            Transaction abandoned(db.conn());
            set_setting(abandoned, "ai_mode", "custom");
            set_setting(abandoned, "fresh_key", "x");
            QVERIFY(db.conn().in_transaction());
            // The fallback "?" tells a missing row from the value "none", which the database holds
            // before the test writes.
            QCOMPARE(get_setting(*other, "ai_mode").value_or("?"), QStringLiteral("none"));
        }
        QCOMPARE(get_setting(db.conn(), "ai_mode").value_or("?"), QStringLiteral("none"));
        QVERIFY(!get_setting(db.conn(), "fresh_key"));
        set_setting(committed(db.conn()), "ai_mode", "custom");
        QCOMPARE(get_setting(*other, "ai_mode").value_or("?"), QStringLiteral("custom"));
    }

    void list_holds_every_pair()
    {
        RepoDatabase db;
        // A new database already has settings, so they are cleared before the exact list is
        // compared.
        db.conn().execute("DELETE FROM app_settings");
        QVERIFY(list_settings(db.conn()).isEmpty());
        set_setting(committed(db.conn()), "a", "1");
        set_setting(committed(db.conn()), "b", "");
        db.conn().execute("INSERT INTO app_settings (key, value) VALUES ('c', NULL)");
        const QVariantMap all = list_settings(db.conn());
        QCOMPARE(all.keys(), QStringList({"a", "b", "c"}));
        QCOMPARE(all.value("a").toString(), QStringLiteral("1"));
        QCOMPARE(all.value("b"), QVariant(QString("")));
        // Unlike get_setting, the list keeps a key whose value is NULL and gives it an invalid
        // variant.
        QVERIFY(!all.value("c").isValid());
    }
};

QTEST_GUILESS_MAIN(SettingsRepositoryTest)
#include "test_repo_settings.moc"
