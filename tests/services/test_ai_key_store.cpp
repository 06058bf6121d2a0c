/*
 * Checks that the user's AI key is kept sealed in the settings table and comes back whole for the
 * program. Tests store a key, or plant a plain one with set_setting, then look at the data from
 * outside through the sqlite3 command and the raw files, and from inside through load_ai_api_key
 * and read_ai_config. Sealing rests on a secret in a file of its own, so the database alone is not
 * enough to open the key. Because another process sees committed data alone, a commit comes before
 * each look from outside.
 */
#include "data/repositories/settings.h"
#include "services/ai/ai_key_store.h"
#include "services/ai/ai_settings.h"
#include "services/ai/device_secret.h"
#include "data/transaction.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

// The tests also search for its middle part, "LabOwnKey", so that a fragment left behind is found
// too.
const QString kKey = QStringLiteral("sk-proj-LabOwnKey-9f8e7d6c5b4a");

// The database file as the sqlite3 command shows it, after the program has closed nothing.
QByteArray dump_of(const QString& path)
{
    // If sqlite3 cannot run, the result is empty and any check that a text is absent would pass.
    // Check as well for something that must be there.
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {path, QStringLiteral(".dump")});
    sqlite.waitForFinished(30000);
    return sqlite.readAllStandardOutput();
}

// Whether the bytes of the database file or its write-ahead log hold `text`, as a disk reader sees them.
bool files_hold(const QString& db_path, const QByteArray& text)
{
    // In write-ahead mode committed pages can sit in the -wal file before they reach the database,
    // so both are searched. A file that cannot be opened is skipped.
    for (const QString& file : {db_path, db_path + "-wal"}) {
        QFile raw(file);
        if (raw.open(QIODevice::ReadOnly) && raw.readAll().contains(text)) return true;
    }
    return false;
}

// The setting as stored, without opening the seal; empty when there is none.
QString stored_value(Db& conn) { return get_setting(conn, kAiKeySetting).value_or(QString()); }

}  // namespace

class AiKeyStoreTest : public QObject {
    Q_OBJECT

private slots:
    void a_stored_key_is_not_readable_in_the_database_file()
    {
        RepoDatabase db;
        store_ai_api_key(committed(db.conn()), kKey);
        db.conn().commit();
        const QByteArray dump = dump_of(db.path());
        // Shows that the dump worked and holds the setting, which gives the two checks below their
        // meaning.
        QVERIFY(dump.contains("ai_custom_api_key"));
        QVERIFY(!dump.contains(kKey.toUtf8()));
        QVERIFY(!dump.contains("LabOwnKey"));
        QVERIFY(!files_hold(db.path(), "LabOwnKey"));
        QCOMPARE(load_ai_api_key(db.conn()).key, kKey);
    }

    void the_device_secret_is_for_the_owner_only()
    {
        RepoDatabase db;
        store_ai_api_key(committed(db.conn()), kKey);
        QFile secret(device_secret_path());
        QVERIFY(secret.exists());
        // Qt may report the same rights under both owner and user, so the user bits are masked
        // out. What remains must be exactly owner read and write; any group or other bit fails the
        // comparison.
        QCOMPARE(secret.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void a_plain_key_is_sealed_on_its_first_read()
    {
        RepoDatabase db;
        set_setting(committed(db.conn()), kAiKeySetting, kKey);
        db.conn().commit();
        QCOMPARE(load_ai_api_key(db.conn()).key, kKey);
        // The read wrote the sealed value back and finished its own transaction, leaving none open
        // on the connection.
        QVERIFY(!db.conn().in_transaction());
        QVERIFY(!dump_of(db.path()).contains(kKey.toUtf8()));
        // Replacing the value is not enough: the old plain text must not linger in unused parts of
        // the files either.
        QVERIFY(!files_hold(db.path(), "LabOwnKey"));
        QVERIFY(stored_value(db.conn()) != kKey);
        QCOMPARE(load_ai_api_key(db.conn()).key, kKey);
    }

    // Reading a plain key normally rewrites it. Inside a caller's transaction that write would
    // become part of the caller's work, so the key is returned and the sealing waits for a later
    // read.
    void a_plain_key_read_inside_the_callers_transaction_is_left_to_it()
    {
        RepoDatabase db;
        set_setting(committed(db.conn()), kAiKeySetting, kKey);
        {
            Transaction callers(db.conn());
            set_setting(callers, QStringLiteral("theme_mode"), QStringLiteral("dark"));
            QCOMPARE(load_ai_api_key(db.conn()).key, kKey);
            QVERIFY(db.conn().in_transaction());
            QCOMPARE(stored_value(db.conn()), kKey);
        }
        // No transaction is open any more, so this read does the sealing.
        QCOMPARE(load_ai_api_key(db.conn()).key, kKey);
        QVERIFY(stored_value(db.conn()) != kKey);
    }

    void a_key_that_cannot_be_opened_is_reported_not_used_data()
    {
        QTest::addColumn<bool>("replace_secret");
        QTest::addColumn<bool>("alter_value");
        QTest::newRow("another computer's secret") << true << false;
        QTest::newRow("altered value") << false << true;
    }
    void a_key_that_cannot_be_opened_is_reported_not_used()
    {
        QFETCH(bool, replace_secret);
        QFETCH(bool, alter_value);
        RepoDatabase db;
        store_ai_api_key(committed(db.conn()), kKey);
        db.conn().commit();
        if (replace_secret) {
            // The secret that sealed the value is gone, as when the database alone is moved to
            // another computer.
            QVERIFY(QFile::remove(device_secret_path()));
        }
        if (alter_value) {
            QString value = stored_value(db.conn());
            // Swaps one character for a different one whatever it was: an A becomes B, anything
            // else becomes A.
            value[10] = value[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
            set_setting(committed(db.conn()), kAiKeySetting, value);
            db.conn().commit();
        }
        const AiConfig config = read_ai_config(db.conn());
        // The key is left empty and the reason is given separately, so a garbled key is not passed
        // on as if it were real.
        QCOMPARE(config.api_key, QString());
        QVERIFY(
            config.key_problem.startsWith(QStringLiteral("The stored AI API key cannot be read on this computer.")));
    }

    void settings_take_their_defaults_when_empty_or_missing()
    {
        RepoDatabase db;
        // Clears the stored AI settings, so that three kinds of absence can be tested: a missing
        // row for the mode, empty text for the provider and NULL for the model.
        db.conn().execute("DELETE FROM app_settings WHERE key LIKE 'ai_%'");
        set_setting(committed(db.conn()), QStringLiteral("ai_custom_provider"), QString());
        db.conn().execute("INSERT INTO app_settings (key, value) VALUES ('ai_custom_model', NULL)");
        db.conn().commit();
        AiConfig config = read_ai_config(db.conn());
        QCOMPARE(config.mode, QStringLiteral("none"));
        QCOMPARE(config.provider, QStringLiteral("openai"));
        QCOMPARE(config.model, QString());
        QCOMPARE(config.api_key, QString());

        set_setting(committed(db.conn()), QStringLiteral("ai_mode"), QStringLiteral("custom"));
        set_setting(committed(db.conn()), QStringLiteral("ai_custom_provider"), QStringLiteral("Anthropic"));
        set_setting(committed(db.conn()), QStringLiteral("ai_custom_endpoint"),
                    QStringLiteral("https://proxy.lab.example/v1"));
        store_ai_api_key(committed(db.conn()), kKey);
        db.conn().commit();
        config = read_ai_config(db.conn());
        QCOMPARE(config.mode, QStringLiteral("custom"));
        // The provider comes back as it was stored, capital letter included.
        QCOMPARE(config.provider, QStringLiteral("Anthropic"));
        QCOMPARE(config.endpoint, QStringLiteral("https://proxy.lab.example/v1"));
        QCOMPARE(config.api_key, kKey);
        QCOMPARE(config.key_problem, QString());
    }
};

QTEST_GUILESS_MAIN(AiKeyStoreTest)
#include "test_ai_key_store.moc"
