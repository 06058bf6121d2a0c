#include "auth/first_registration.h"
#include "auth/security.h"
#include "core/errors.h"
#include "data/connection.h"
#include "data/local_db.h"
#include "permissions/permission_manager.h"
#include "support/database_snapshot.h"
#include "support/temp_app_data.h"

#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Every module with all four actions, in the stored layout (", " and ": ").
QString full_permissions_text()
{
    QStringList modules;
    for (const QString& module : MODULES) {
        modules << QStringLiteral("\"%1\": [\"create\", \"read\", \"update\", \"delete\"]").arg(module);
    }
    return QLatin1Char('{') + modules.join(QStringLiteral(", ")) + QLatin1Char('}');
}

}  // namespace

class TestFirstRegistration : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        app_data_ = std::make_unique<TempAppData>();
        database_ = std::make_unique<LocalDatabase>(app_data_->root() + QStringLiteral("/lab.db"));
    }
    void cleanup()
    {
        database_.reset();
        app_data_.reset();
    }
    void stores_the_super_administrator();
    void a_taken_username_or_a_second_account_writes_nothing_data();
    void a_taken_username_or_a_second_account_writes_nothing();
    void racing_registrations_store_one_account();
    void what_the_registration_window_refuses_is_refused_data();
    void what_the_registration_window_refuses_is_refused();
    void the_entries_are_stored_trimmed();
    void a_name_stored_with_blanks_around_it_is_taken();

private:
    Db& conn() { return database_->get_connection(); }
    std::unique_ptr<TempAppData> app_data_;
    std::unique_ptr<LocalDatabase> database_;
};

void TestFirstRegistration::stores_the_super_administrator()
{
    QCOMPARE(
        register_first_super_admin(conn(), QStringLiteral("Asha Rao"), QStringLiteral("asha"), QStringLiteral("pw12")),
        FirstRegistration::Created);
    QVERIFY(!conn().in_transaction());
    const Record row = conn().query_one(QStringLiteral("SELECT * FROM users")).value();
    QCOMPARE(row.value("username").toString(), QStringLiteral("asha"));
    QCOMPARE(row.value("full_name").toString(), QStringLiteral("Asha Rao"));
    QCOMPARE(row.value("role").toString(), QStringLiteral("super_admin"));
    QCOMPARE(row.value("email").toString(), QString(""));
    QVERIFY(!row.value("email").isNull());
    QCOMPARE(row.value("phone").toString(), QString(""));
    QCOMPARE(row.value("active").toInt(), 1);
    QVERIFY(row.value("last_login").isNull());
    QCOMPARE(row.value("salt"), row.value("password_salt"));
    QCOMPARE(row.value("salt").toString().size(), 24);
    QVERIFY(verify_password(QStringLiteral("pw12"), row.value("salt").toString(), row.value("password_hash")));
    QCOMPARE(row.value("permissions_json").toString(), full_permissions_text());
}

void TestFirstRegistration::a_taken_username_or_a_second_account_writes_nothing_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<int>("outcome");
    QTest::newRow("same name") << "asha" << int(FirstRegistration::UsernameTaken);
    QTest::newRow("other name") << "ravi" << int(FirstRegistration::Closed);
    QTest::newRow("name in other case") << "Asha" << int(FirstRegistration::Closed);
    QTest::newRow("same name in blanks") << "  asha\t" << int(FirstRegistration::UsernameTaken);
}

void TestFirstRegistration::a_taken_username_or_a_second_account_writes_nothing()
{
    QFETCH(QString, username);
    QFETCH(int, outcome);
    register_first_super_admin(conn(), QStringLiteral("Asha Rao"), QStringLiteral("asha"), QStringLiteral("pw12"));
    const QStringList before = database_snapshot(conn());
    QCOMPARE(int(register_first_super_admin(conn(), QStringLiteral("Someone"), username, QStringLiteral("pw34"))),
             outcome);
    QVERIFY(!conn().in_transaction());
    QCOMPARE(database_snapshot(conn()), before);
}

void TestFirstRegistration::racing_registrations_store_one_account()
{
    // Two windows on two connections, both past their own "no account yet" look.
    const QString path = database_->db_path;
    std::atomic<int> created = 0;
    std::atomic<int> closed = 0;
    std::atomic<int> ready = 0;
    const auto register_as = [&](const QString& username) {
        auto own = Db::open(path);
        ++ready;
        while (ready < 2) std::this_thread::yield();
        const FirstRegistration outcome = register_first_super_admin(*own, username, username, QStringLiteral("pw12"));
        (outcome == FirstRegistration::Created ? created : closed)++;
    };
    std::thread first(register_as, QStringLiteral("asha"));
    std::thread second(register_as, QStringLiteral("ravi"));
    first.join();
    second.join();
    QCOMPARE(created.load(), 1);
    QCOMPARE(closed.load(), 1);
    QCOMPARE(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM users")).toInt(), 1);
}

// With the registration window's messages, blanks around each entry aside; nothing is written.
void TestFirstRegistration::what_the_registration_window_refuses_is_refused_data()
{
    QTest::addColumn<QString>("full_name");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("refusal");
    const QString no_name = QStringLiteral("Full name is required.");
    const QString short_username = QStringLiteral("Username must be at least 3 characters.");
    const QString short_password = QStringLiteral("Password must be at least 4 characters.");
    QTest::newRow("everything empty") << ""
                                      << ""
                                      << "" << no_name;
    QTest::newRow("name of blanks") << " \u00A0 "
                                    << "asha"
                                    << "pw12" << no_name;
    QTest::newRow("blank username, empty password") << "Asha"
                                                    << "   "
                                                    << "" << short_username;
    QTest::newRow("two letters in blanks") << "Asha"
                                           << "  ad  "
                                           << "pw12" << short_username;
    QTest::newRow("empty password") << "Asha"
                                    << "asha"
                                    << "" << short_password;
    QTest::newRow("password of blanks") << "Asha"
                                        << "asha"
                                        << "      " << short_password;
    QTest::newRow("three characters in blanks") << "Asha"
                                                << "asha"
                                                << "  abc  " << short_password;
}

void TestFirstRegistration::what_the_registration_window_refuses_is_refused()
{
    QFETCH(QString, full_name);
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(QString, refusal);
    const QStringList before = database_snapshot(conn());
    try {
        register_first_super_admin(conn(), full_name, username, password);
        QFAIL("registered");
    } catch (const DataError& error) {
        QCOMPARE(error.message(), refusal);
    }
    QVERIFY(!conn().in_transaction());
    QCOMPARE(database_snapshot(conn()), before);
}

void TestFirstRegistration::the_entries_are_stored_trimmed()
{
    QCOMPARE(register_first_super_admin(conn(), QStringLiteral("  Asha Rao "), QStringLiteral("  adm  "),
                                        QStringLiteral("\tpw12 ")),
             FirstRegistration::Created);
    const Record row = conn().query_one(QStringLiteral("SELECT * FROM users")).value();
    QCOMPARE(row.value("username").toString(), QStringLiteral("adm"));
    QCOMPARE(row.value("full_name").toString(), QStringLiteral("Asha Rao"));
    QVERIFY(verify_password(QStringLiteral("pw12"), row.value("salt").toString(), row.value("password_hash")));
    QVERIFY(!verify_password(QStringLiteral("\tpw12 "), row.value("salt").toString(), row.value("password_hash")));
}

void TestFirstRegistration::a_name_stored_with_blanks_around_it_is_taken()
{
    conn().execute(QStringLiteral("INSERT INTO users (username, password_hash) VALUES (' asha', 'h')"));
    conn().commit();
    const QStringList before = database_snapshot(conn());
    QCOMPARE(register_first_super_admin(conn(), QStringLiteral("Asha"), QStringLiteral("asha"), QStringLiteral("pw12")),
             FirstRegistration::UsernameTaken);
    QCOMPARE(database_snapshot(conn()), before);
}

QTEST_GUILESS_MAIN(TestFirstRegistration)
#include "test_first_registration.moc"
