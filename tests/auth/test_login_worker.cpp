#include "auth/auth_manager.h"
#include "support/known_account.h"
#include "support/temp_app_data.h"
#include "unwired/auth/login_worker.h"

#include <QSignalSpy>
#include <QTest>

class TestLoginWorker : public QObject {
    Q_OBJECT

private slots:
    void reports_the_sign_in_data();
    void reports_the_sign_in();
};

void TestLoginWorker::reports_the_sign_in_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("right password") << "amna" << kKnownPassword << true;
    QTest::newRow("wrong password") << "amna"
                                    << "admin124" << false;
    QTest::newRow("unknown account") << "nobody" << kKnownPassword << false;
}

void TestLoginWorker::reports_the_sign_in()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    TempAppData app_data;
    LocalDatabase database(app_data.root() + QStringLiteral("/lab.db"));
    add_known_account(database.get_connection(), QStringLiteral("amna"), QStringLiteral("staff"), QStringLiteral("{}"));
    AuthManager auth(database);

    LoginWorker worker(auth, username, password);
    QVERIFY(worker.parent() == nullptr);
    QSignalSpy finished(&worker, &LoginWorker::finished);
    worker.run();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), accepted);
    QCOMPARE(auth.get_current_user().has_value(), accepted);
}

QTEST_GUILESS_MAIN(TestLoginWorker)
#include "test_login_worker.moc"
