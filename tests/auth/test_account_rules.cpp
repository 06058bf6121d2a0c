/*
 * Checks which stored values count as an active account, and when an account is the last active
 * super admin. The second check fills a fresh database from each row's list, reads the first
 * account back as a record and asks about that one, so the order within a list matters.
 */
#include "auth/account_rules.h"
#include "data/connection.h"
#include "data/repositories/users.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QTest>

// One account of a data row, holding only the two columns the rule depends on.
struct StoredAccount {
    QString role;
    QVariant active;
};
// QTest keeps row values by metatype, so the list type used as a column is declared too.
Q_DECLARE_METATYPE(StoredAccount)
Q_DECLARE_METATYPE(QList<StoredAccount>)

class TestAccountRules : public QObject {
    Q_OBJECT

private slots:
    void active_flag_data()
    {
        QTest::addColumn<QVariant>("active");
        QTest::addColumn<bool>("is_active");
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("1.0") << QVariant(1.0) << true;
        QTest::newRow("text 1") << QVariant("1") << true;
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("null") << QVariant() << false;
        // Only a value equal to 1 counts, as number or as text; being non-zero is not enough.
        QTest::newRow("2") << QVariant(2) << false;
        QTest::newRow("text yes") << QVariant("yes") << false;
    }
    void active_flag()
    {
        QFETCH(QVariant, active);
        QFETCH(bool, is_active);
        QCOMPARE(is_active_account({{"active", active}}), is_active);
    }

    // The first account is the one asked about.
    void last_active_super_admin_data()
    {
        QTest::addColumn<QList<StoredAccount>>("accounts");
        QTest::addColumn<bool>("last");
        QTest::newRow("alone") << QList<StoredAccount>{{"super_admin", 1}, {"staff", 1}} << true;
        QTest::newRow("older admin role") << QList<StoredAccount>{{"admin", 1}} << true;
        QTest::newRow("another active one") << QList<StoredAccount>{{"super_admin", 1}, {"super_admin", 1}} << false;
        // The capital letter and the trailing space are deliberate: a role is recognised despite
        // them, and "admin" ranks with "super_admin".
        QTest::newRow("another, older role") << QList<StoredAccount>{{"super_admin", 1}, {"Admin ", 1}} << false;
        QTest::newRow("the other one disabled") << QList<StoredAccount>{{"super_admin", 1}, {"super_admin", 0}} << true;
        // No active super admin exists here, yet the answer is false, because the account asked
        // about must itself be active.
        QTest::newRow("itself disabled") << QList<StoredAccount>{{"super_admin", 0}} << false;
        QTest::newRow("itself staff") << QList<StoredAccount>{{"staff", 1}} << false;
    }
    void last_active_super_admin()
    {
        QFETCH(QList<StoredAccount>, accounts);
        QFETCH(bool, last);
        RepoDatabase db;
        QList<qint64> ids;
        for (int i = 0; i < accounts.size(); ++i) {
            // The index keeps user names distinct: user0, user1 and so on.
            ids.append(create_user(
                committed(db.conn()),
                {{"username", QStringLiteral("user%1").arg(i)}, {"password_hash", "h"}, {"role", accounts[i].role}}));
            // The flag is set in a second step, so a row can store 0 whatever create_user() puts
            // there.
            update_user(committed(db.conn()), ids.last(), {{"active", accounts[i].active}});
        }
        const Record asked = get_user_account(db.conn(), ids.first()).value();
        QCOMPARE(is_last_active_super_admin(db.conn(), asked), last);
    }
};

QTEST_GUILESS_MAIN(TestAccountRules)
#include "test_account_rules.moc"
