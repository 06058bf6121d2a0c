/*
 * Checks the settings service against a real database that init() builds before each test and
 * cleanup() drops after it. Values go in through set() and are read back through the service,
 * through direct SQL and through a second connection. The last test follows the AI key from plain
 * text to its sealed form and back through load_ai_api_key().
 */
#include "data/connection.h"
#include "data/repositories/settings.h"
#include "services/ai/ai_key_store.h"
#include "services/ai/sealed_text.h"
#include "support/repo_database.h"
#include "unwired/services/facade/settings_service.h"

#include <QTest>

#include <memory>

class TestSettingsService : public QObject {
    Q_OBJECT

private slots:
    void init() { db_ = std::make_unique<RepoDatabase>(); }
    void cleanup() { db_.reset(); }
    void values_round_trip_data();
    void values_round_trip();
    void set_replaces_and_commits();
    void the_ai_key_stays_sealed();

private:
    std::unique_ptr<RepoDatabase> db_;
};

void TestSettingsService::values_round_trip_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "default_country_code"
                           << "+92";
    // An empty text is a value of its own: get() must return an optional that holds "", not an
    // empty optional.
    QTest::newRow("empty value") << "lab_motto"
                                 << "";
    QTest::newRow("quotes and unicode") << "x'); DROP TABLE app_settings; --" << QString::fromUtf8("µ \"°\" 😀");
}

void TestSettingsService::values_round_trip()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    const SettingsService settings;
    const QVariantMap before = settings.all();
    QVERIFY(!settings.get(key));

    settings.set(key, value);

    QCOMPARE(settings.get(key), std::optional<QString>(value));
    // Another connection sees committed rows only, so this fails if set() leaves its transaction
    // open.
    QCOMPARE(get_setting(*db_->other_connection(), key), std::optional<QString>(value));
    QVariantMap expected = before;
    expected.insert(key, value);
    // Comparing the whole map shows that no other setting was changed or lost on the way.
    QCOMPARE(settings.all(), expected);
}

void TestSettingsService::set_replaces_and_commits()
{
    db_->conn().execute(
        QStringLiteral("INSERT INTO app_settings (key, value, updated_at) "
                       "VALUES ('theme', 'light', '2000-01-01 00:00:00')"));
    db_->conn().execute(QStringLiteral("INSERT INTO app_settings (key, value) VALUES ('empty', NULL)"));
    db_->conn().commit();

    SettingsService().set(QStringLiteral("theme"), QStringLiteral("dark"));

    const Records rows =
        db_->conn().query(QStringLiteral("SELECT value, updated_at FROM app_settings WHERE key = 'theme'"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value("value").toString(), QStringLiteral("dark"));
    // The year comes first in these texts, so comparing them as strings orders them by time.
    QVERIFY(rows.first().value("updated_at").toString() > QStringLiteral("2000-01-01 00:00:00"));
    // A NULL value reads as no value from get(), although all() still lists its key.
    QVERIFY(!SettingsService().get(QStringLiteral("empty")));
    QVERIFY(SettingsService().all().contains(QStringLiteral("empty")));
    QVERIFY(!db_->conn().in_transaction());
}

void TestSettingsService::the_ai_key_stays_sealed()
{
    const QString key = QStringLiteral("sk-proj-LabOwnKey-9f8e7d6c5b4a");
    const SettingsService settings;

    settings.set(kAiKeySetting, key);
    const QString stored = settings.get(kAiKeySetting).value_or(QString());
    QVERIFY(is_sealed_text(stored));
    // A sealed form that merely wrapped the plain key would still contain this middle part.
    QVERIFY(!stored.contains(QStringLiteral("LabOwnKey")));
    QCOMPARE(settings.all().value(kAiKeySetting).toString(), stored);
    QCOMPARE(load_ai_api_key(db_->conn()).key, key);

    // A sealed value, such as one read back from here, is stored as it is.
    settings.set(kAiKeySetting, stored);
    QCOMPARE(settings.get(kAiKeySetting), std::optional<QString>(stored));
    // Had the sealed text been sealed a second time, loading would give back the sealed text
    // instead of the key.
    QCOMPARE(load_ai_api_key(db_->conn()).key, key);
}

QTEST_GUILESS_MAIN(TestSettingsService)
#include "test_settings_service.moc"
