/*
 * Turns hand-built account rows into UserAccount values with user_account_from_record and compares
 * the result field by field. The data method derives its variants from one staff row and pairs
 * each with the flags and last login expected of it; the test method then runs once per variant,
 * with neither a database nor an application object.
 */
#include "operations/users/user_account.h"

#include <QtTest>

// An account row as the account manager hands it to the account pages.
class UserAccountTest : public QObject {
    Q_OBJECT

private slots:
    void a_row_gives_its_account_data()
    {
        QTest::addColumn<Record>("row");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("super_admin");
        QTest::addColumn<QString>("last_login");
        const Record staff{{"id", 7},
                           {"username", "amna"},
                           {"role", "staff"},
                           {"active", 1},
                           {"permissions_json", R"({"patients": ["read"]})"},
                           {"last_login", "2026-03-05 14:30:00"}};
        QTest::newRow("active staff") << staff << true << false << "2026-03-05 14:30:00";
        // insert replaces a key already present, so the copy keeps the id, username and
        // permissions of staff. The null last_login must come out as an empty string.
        Record legacy = staff;
        legacy.insert("role", "admin");
        legacy.insert("active", 0);
        legacy.insert("last_login", QVariant());
        QTest::newRow("disabled legacy admin") << legacy << false << true << "";
        Record unset = staff;
        unset.insert("role", "super_admin");
        // A null active must read as disabled, just as 0 does.
        unset.insert("active", QVariant());
        QTest::newRow("super admin, active unset") << unset << false << true << "2026-03-05 14:30:00";
    }
    void a_row_gives_its_account()
    {
        QFETCH(Record, row);
        QFETCH(bool, active);
        QFETCH(bool, super_admin);
        QFETCH(QString, last_login);
        const UserAccount account = user_account_from_record(row);
        QCOMPARE(account.id, 7);
        QCOMPARE(account.username, QStringLiteral("amna"));
        QCOMPARE(account.active, active);
        QCOMPARE(account.super_admin, super_admin);
        QCOMPARE(account.last_login, last_login);
        // The expectation comes from the parser itself, so this checks that the account carries
        // the parser's result, not what the JSON means.
        QCOMPARE(account.permissions, PermissionManager::parse_permissions(row));
        QVERIFY(account.full_name.isEmpty() && account.email.isEmpty() && account.phone.isEmpty());
    }
};

QTEST_APPLESS_MAIN(UserAccountTest)
#include "test_user_account.moc"
