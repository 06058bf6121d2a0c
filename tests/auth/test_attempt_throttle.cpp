/*
 * Drives AttemptThrottle with a clock the tests move by hand, first alone and then inside
 * AuthManager. Failures are counted per name, the wait follows from the count, and a success
 * clears it. AuthManager keeps one throttle for sign-in and another for password resets; both are
 * replaced by ones on the test clock before the first attempt, so no test has to sleep.
 */
#include "auth/attempt_throttle.h"
#include "auth/auth_manager.h"
#include "support/known_account.h"
#include "support/temp_app_data.h"

#include <QTest>

#include <memory>

namespace {

const QString kMachine = QStringLiteral("DEV-1234");
const QString kInstallation = QStringLiteral("INST-5678");
// Accepted in the reset test for the user "amna" together with the two ids above, so the values
// belong together.
const QString kResetKey = QStringLiteral("0DFA7F88DAF7AB0A");

}  // namespace

class TestAttemptThrottle : public QObject {
    Q_OBJECT

private slots:
    void wait_grows_with_failures_data();
    void wait_grows_with_failures();
    void wait_counts_down_and_success_clears();
    void names_are_held_back_apart();
    void sign_in_is_held_back();
    void reset_is_held_back();

private:
    // Milliseconds. The test object is shared by all test functions and the value is not set back
    // between them, so only differences in time may matter.
    qint64 now_ms_ = 0;
    std::function<qint64()> clock()
    {
        // Captures the object and not the number, so a throttle already built sees later changes
        // to now_ms_.
        return [this] { return now_ms_; };
    }
};

void TestAttemptThrottle::wait_grows_with_failures_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("seconds");
    // Four failures cost nothing. From the fifth on the wait doubles, 2^(n - 5) seconds: 1, 2, 4,
    // and 16 at nine. Ten would give 32 and is capped at 30.
    QTest::newRow("four") << 4 << 0;
    QTest::newRow("five") << 5 << 1;
    QTest::newRow("six") << 6 << 2;
    QTest::newRow("seven") << 7 << 4;
    QTest::newRow("nine") << 9 << 16;
    QTest::newRow("ten, capped") << 10 << 30;
    // Doubling this far would give 2^35, more than an int holds, so the cap must work for large
    // counts too.
    QTest::newRow("forty, capped") << 40 << 30;
}

void TestAttemptThrottle::wait_grows_with_failures()
{
    QFETCH(int, failures);
    QFETCH(int, seconds);
    AttemptThrottle throttle(clock());
    for (int i = 0; i < failures; ++i) throttle.record_failure(QStringLiteral("amna"));
    QCOMPARE(throttle.seconds_to_wait(QStringLiteral("amna")), seconds);
}

void TestAttemptThrottle::wait_counts_down_and_success_clears()
{
    AttemptThrottle throttle(clock());
    for (int i = 0; i < 7; ++i) throttle.record_failure(QStringLiteral("amna"));
    QCOMPARE(throttle.seconds_to_wait(QStringLiteral("amna")), 4);
    // Seven failures mean 4000 ms. After 3001 ms there are 999 left, which is rounded up to 1
    // second; the next 999 ms bring it to 0.
    now_ms_ += 3001;
    QCOMPARE(throttle.seconds_to_wait(QStringLiteral("amna")), 1);
    now_ms_ += 999;
    QCOMPARE(throttle.seconds_to_wait(QStringLiteral("amna")), 0);
    // The count stays: the next failure waits longer still.
    throttle.record_failure(QStringLiteral("amna"));
    // The eighth failure gives 2^3 = 8 seconds, so waiting out a delay does not reset the count.
    QCOMPARE(throttle.seconds_to_wait(QStringLiteral("amna")), 8);
    throttle.record_success(QStringLiteral("amna"));
    QCOMPARE(throttle.seconds_to_wait(QStringLiteral("amna")), 0);
    // After a success this is failure number one again, which is free.
    throttle.record_failure(QStringLiteral("amna"));
    QCOMPARE(throttle.seconds_to_wait(QStringLiteral("amna")), 0);
}

void TestAttemptThrottle::names_are_held_back_apart()
{
    AttemptThrottle throttle(clock());
    for (int i = 0; i < 6; ++i) throttle.record_failure(QStringLiteral("amna"));
    // The throttle compares names exactly, so "Amna" has no failures of its own.
    QCOMPARE(throttle.seconds_to_wait(QStringLiteral("Amna")), 0);
    QCOMPARE(throttle.seconds_to_wait(QStringLiteral("amna")), 2);
}

void TestAttemptThrottle::sign_in_is_held_back()
{
    TempAppData app_data;
    LocalDatabase database(app_data.root() + QStringLiteral("/lab.db"));
    add_known_account(database.get_connection(), QStringLiteral("amna"), QStringLiteral("staff"), QStringLiteral("{}"));
    AuthManager auth(database);
    // Replaced before the first login; with the real clock, the one-second wait could run out
    // partway through the test.
    auth.login_throttle = AttemptThrottle(clock());
    for (int i = 0; i < 5; ++i) QVERIFY(!auth.login(QStringLiteral("amna"), QStringLiteral("guess")));
    // The right password is not even checked while the name is held back.
    QVERIFY(!auth.login(QStringLiteral("amna"), kKnownPassword));
    QVERIFY(!auth.get_current_user());
    // Five failures mean a wait of 1 second, and it is over at exactly 1000 ms.
    now_ms_ += 1000;
    QVERIFY(auth.login(QStringLiteral("amna"), kKnownPassword));
    auth.logout();
    QVERIFY(!auth.login(QStringLiteral("amna"), QStringLiteral("guess")));
    // Had the successful login not cleared the count, this would be the sixth failure and the wait
    // 2 seconds.
    QCOMPARE(auth.login_throttle.seconds_to_wait(QStringLiteral("amna")), 0);
}

void TestAttemptThrottle::reset_is_held_back()
{
    TempAppData app_data;
    LocalDatabase database(app_data.root() + QStringLiteral("/lab.db"));
    add_known_account(database.get_connection(), QStringLiteral("amna"), QStringLiteral("staff"), QStringLiteral("{}"));
    AuthManager auth(database);
    auth.reset_throttle = AttemptThrottle(clock());
    for (int i = 0; i < 5; ++i) {
        // The last digit runs from 0 to 4, giving five different wrong keys; failures are counted
        // by user name, not by key.
        QVERIFY(!auth.reset_password_with_key(QStringLiteral("amna"), QStringLiteral("new one"),
                                              QStringLiteral("FFFFFFFFFFFFFFF%1").arg(i), kMachine, kInstallation));
    }
    QVERIFY(!auth.reset_password_with_key(QStringLiteral("amna"), QStringLiteral("new one"), kResetKey, kMachine,
                                          kInstallation));
    // The old password still works, so the refused reset changed nothing. It also shows that
    // failed resets do not hold back sign-in.
    QVERIFY(auth.login(QStringLiteral("amna"), kKnownPassword));
    now_ms_ += 1000;
    // The same call that was refused above succeeds once the second has passed, so the wait was
    // the only obstacle.
    QVERIFY(auth.reset_password_with_key(QStringLiteral("amna"), QStringLiteral("new one"), kResetKey, kMachine,
                                         kInstallation));
    QCOMPARE(auth.reset_throttle.seconds_to_wait(QStringLiteral("amna")), 0);
}

QTEST_GUILESS_MAIN(TestAttemptThrottle)
#include "test_attempt_throttle.moc"
