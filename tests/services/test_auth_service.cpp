#include "auth/auth_manager.h"
#include "data/connection.h"
#include "support/known_account.h"
#include "support/repo_database.h"
#include "support/time_zone.h"
#include "unwired/services/facade/auth_service.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

class TestAuthService : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void refusals_write_nothing_data();
    void refusals_write_nothing();
    void success_stamps_and_records();
    void services_share_one_throttle();
    void a_handed_in_throttle_is_shared_with_the_sign_in_window();

private:
    Db& conn() { return db_->conn(); }
    qint64 add_account(const QString& username, const QVariant& active = 1)
    {
        add_known_account(conn(), username, QStringLiteral("staff"), QStringLiteral("{}"));
        const qint64 id =
            conn().scalar(QStringLiteral("SELECT id FROM users WHERE username = ?"), {username}).toLongLong();
        conn().execute(QStringLiteral("UPDATE users SET active = ? WHERE id = ?"), {active, id});
        conn().commit();
        return id;
    }
    QString users_text()
    {
        QStringList rows;
        for (const Record& row : conn().query(QStringLiteral("SELECT * FROM users ORDER BY id"))) {
            QStringList cells;
            for (auto it = row.begin(); it != row.end(); ++it) cells.append(it.key() + '=' + it.value().toString());
            rows.append(cells.join(','));
        }
        return rows.join('\n');
    }
    int activity_count() { return conn().scalar(QStringLiteral("SELECT COUNT(*) FROM activity_log")).toInt(); }

    std::unique_ptr<TimeZoneForTest> zone_;
    std::unique_ptr<RepoDatabase> db_;
};

void TestAuthService::init()
{
    // Far from UTC, so a local stamp would show.
    zone_ = std::make_unique<TimeZoneForTest>("IST-5:30");
    db_ = std::make_unique<RepoDatabase>();
}

void TestAuthService::cleanup()
{
    db_.reset();
    zone_.reset();
}

void TestAuthService::refusals_write_nothing_data()
{
    QTest::addColumn<QVariant>("active");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");

    QTest::newRow("unknown name") << QVariant(1) << "bilal" << kKnownPassword;
    QTest::newRow("other letter case") << QVariant(1) << "Amna" << kKnownPassword;
    QTest::newRow("blanks around the name") << QVariant(1) << " amna" << kKnownPassword;
    QTest::newRow("inactive") << QVariant(0) << "amna" << kKnownPassword;
    QTest::newRow("active flag null") << QVariant() << "amna" << kKnownPassword;
    QTest::newRow("wrong password") << QVariant(1) << "amna"
                                    << "admin124";
    QTest::newRow("empty password") << QVariant(1) << "amna"
                                    << "";
}

void TestAuthService::refusals_write_nothing()
{
    QFETCH(QVariant, active);
    QFETCH(QString, username);
    QFETCH(QString, password);
    add_account(QStringLiteral("amna"), active);
    const QString before = users_text();

    AttemptThrottle throttle;
    QVERIFY(!AuthService(throttle).login(username, password));

    QCOMPARE(users_text(), before);
    QCOMPARE(activity_count(), 0);
}

void TestAuthService::success_stamps_and_records()
{
    const qint64 id = add_account(QStringLiteral("amna"));
    AttemptThrottle throttle;
    const AuthService auth(throttle);

    const auto first = auth.login(QStringLiteral("amna"), kKnownPassword);
    QVERIFY(first);
    QCOMPARE(first->value("id").toLongLong(), id);
    QCOMPARE(first->value("username").toString(), QStringLiteral("amna"));
    for (const char* secret : {"password_hash", "salt", "password_salt"}) QVERIFY(!first->contains(secret));
    QVERIFY(first->contains("last_login"));
    QVERIFY(first->value("last_login").isNull());

    auto other = db_->other_connection();
    const QString stamp = other->scalar(QStringLiteral("SELECT last_login FROM users WHERE id = ?"), {id}).toString();
    QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(stamp).hasMatch(),
             qPrintable(stamp));
    // The database's own UTC clock: a stamp in local time would be 5.5 hours off.
    const double age =
        other->scalar(QStringLiteral("SELECT (julianday('now') - julianday(?)) * 86400"), {stamp}).toDouble();
    QVERIFY2(age >= 0 && age < 60, qPrintable(QString::number(age)));
    QCOMPARE(other->query(QStringLiteral("SELECT user_id, username, action, module, details FROM activity_log")),
             (Records{{{"user_id", id},
                       {"username", "amna"},
                       {"action", "login"},
                       {"module", "auth"},
                       {"details", "User logged in"}}}));

    const auto second = auth.login(QStringLiteral("amna"), kKnownPassword);
    QVERIFY(second);
    QCOMPARE(second->value("last_login").toString(), stamp);
}

void TestAuthService::services_share_one_throttle()
{
    add_account(QStringLiteral("shared_guess"));
    for (int i = 0; i < AttemptThrottle::kFreeFailures; ++i) {
        QVERIFY(!AuthService().login(QStringLiteral("shared_guess"), QStringLiteral("guess%1").arg(i)));
    }
    QVERIFY(!AuthService().login(QStringLiteral("shared_guess"), kKnownPassword));
    QCOMPARE(activity_count(), 0);
}

void TestAuthService::a_handed_in_throttle_is_shared_with_the_sign_in_window()
{
    add_account(QStringLiteral("amna"));
    LocalDatabase shared(db_->path());
    AuthManager manager(shared);
    const AuthService auth(manager.login_throttle);
    for (int i = 0; i < AttemptThrottle::kFreeFailures; ++i) QVERIFY(!auth.login(QStringLiteral("amna"), "guess"));
    QVERIFY(!manager.login(QStringLiteral("amna"), kKnownPassword));
    QVERIFY(manager.login_throttle.seconds_to_wait(QStringLiteral("amna")) > 0);
}

QTEST_GUILESS_MAIN(TestAuthService)
#include "test_auth_service.moc"
