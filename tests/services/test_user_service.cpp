/*
 * Tests who may read or change an account through the user service, which values are refused, and
 * that one active super administrator always remains. Each test, and each row of a table-driven
 * one, gets a new database with the accounts root, amna and bilal. The helpers read the users
 * table directly, so the service is not judged by its own answers. A refused change must throw
 * DataError and leave the table exactly as it was, which is checked by comparing its full text
 * before and after.
 */
#include "auth/attempt_throttle.h"
#include "core/errors.h"
#include "data/connection.h"
#include "support/held_write.h"
#include "support/known_account.h"
#include "support/repo_database.h"
#include "unwired/services/facade/auth_service.h"
#include "unwired/services/facade/user_service.h"

#include <QTest>

#include <memory>
#include <thread>

namespace {

// Stands for an account that does not exist: id_of() turns it into 999, an id beyond the few rows
// a test creates.
const QString kNobody = QStringLiteral("nobody");

}  // namespace

class TestUserService : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Qt Test calls this after each test and each data row, so the database of one row is gone
    // before init() builds the next.
    void cleanup() { db_.reset(); }
    void get_hands_out_no_secret();
    void change_password_data();
    void change_password();
    void a_new_salt_every_time();
    void update_profile_data();
    void update_profile();
    void racing_demotions_leave_one_data();
    void racing_demotions_leave_one();

private:
    Db& conn() { return db_->conn(); }
    // root is the only super administrator unless a row adds "deputy"; amna and bilal are staff.
    qint64 id_of(const QString& username)
    {
        if (username == kNobody) return 999;
        return conn().scalar(QStringLiteral("SELECT id FROM users WHERE username = ?"), {username}).toLongLong();
    }
    // Returns an empty record when there is no such account, so a missing row shows up as a failed
    // comparison.
    Record row_of(const QString& username)
    {
        return conn()
            .query_one(QStringLiteral("SELECT * FROM users WHERE username = ?"), {username})
            .value_or(Record{});
    }
    // Every column of every account, ordered by id, goes into one string. Comparing two of them
    // catches a change to any field, including those of accounts the call had no business
    // touching.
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
    bool signs_in(const QString& username, const QString& password)
    {
        // A throttle of its own for each call keeps attempts counted in it from affecting the next
        // sign-in, which matters because change_password() tries a wrong password on purpose.
        AttemptThrottle throttle;
        return AuthService(throttle).login(username, password).has_value();
    }

    std::unique_ptr<RepoDatabase> db_;
};

void TestUserService::init()
{
    db_ = std::make_unique<RepoDatabase>();
    add_known_account(conn(), QStringLiteral("root"), QStringLiteral("super_admin"), QStringLiteral("{}"));
    // amna starts with one permission, so the profile rows can tell rights that were kept from
    // rights that were widened or replaced.
    add_known_account(conn(), QStringLiteral("amna"), QStringLiteral("staff"),
                      QStringLiteral("{\"patients\": [\"read\"]}"));
    add_known_account(conn(), QStringLiteral("bilal"), QStringLiteral("staff"), QStringLiteral("{}"));
}

void TestUserService::get_hands_out_no_secret()
{
    const auto amna = UserService().get(id_of(QStringLiteral("amna")));
    QVERIFY(amna);
    QCOMPARE(amna->value("username").toString(), QStringLiteral("amna"));
    // The keys themselves must be absent; a blank value under one of these names would fail too.
    for (const char* secret : {"password_hash", "salt", "password_salt"}) QVERIFY(!amna->contains(secret));
    QVERIFY(!UserService().get(id_of(kNobody)));
}

// Each row streams its values in the order of the columns. An allowed value of false means the
// call must throw and change nothing.
void TestUserService::change_password_data()
{
    QTest::addColumn<QString>("actor");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("own, current password right") << "amna"
                                                 << "amna" << kKnownPassword << true;
    QTest::newRow("own, current password wrong") << "amna"
                                                 << "amna"
                                                 << "admin124" << false;
    // Being a super administrator does not lift the need for the current password on one's own
    // account.
    QTest::newRow("super administrator's own, current right") << "root"
                                                              << "root" << kKnownPassword << true;
    QTest::newRow("super administrator's own, current wrong") << "root"
                                                              << "root"
                                                              << "" << false;
    // The password given is bilal's right one, since the accounts share kKnownPassword. Knowing it
    // still does not let staff change another's account.
    QTest::newRow("staff changing another's") << "amna"
                                              << "bilal" << kKnownPassword << false;
    // Only here may the current password be left out: a super administrator resets another's
    // password without knowing it.
    QTest::newRow("super administrator for another") << "root"
                                                     << "amna"
                                                     << "" << true;
    QTest::newRow("unknown actor") << kNobody << "amna" << kKnownPassword << false;
    // The role alone is not enough. deputy is a super administrator but disabled, and so must be
    // refused what root may do.
    QTest::newRow("disabled super administrator") << "deputy"
                                                  << "amna"
                                                  << "" << false;
}

void TestUserService::change_password()
{
    QFETCH(QString, actor);
    QFETCH(QString, target);
    QFETCH(QString, current);
    QFETCH(bool, allowed);
    add_known_account(conn(), QStringLiteral("deputy"), QStringLiteral("super_admin"), QStringLiteral("{}"));
    conn().execute(QStringLiteral("UPDATE users SET active = 0 WHERE username = 'deputy'"));
    // UserService() is given no connection of its own here, so the set-up is committed before the
    // service is called.
    conn().commit();
    // Taken after the set-up, so that any difference later can come only from the call under test.
    const QString before = users_text();

    const auto call = [&] {
        // The new password holds a letter outside ASCII, so signing in works only if both services
        // turn the text into bytes in the same way.
        UserService().change_password(id_of(actor), id_of(target), QStringLiteral("n3w-Pässword"), current);
    };
    if (!allowed) {
        QVERIFY_THROWS_EXCEPTION(DataError, call());
        QCOMPARE(users_text(), before);
        return;
    }
    call();
    const Record row = row_of(target);
    // The salt is stored in two columns, which must stay equal whenever it is replaced.
    QCOMPARE(row.value("salt"), row.value("password_salt"));
    QVERIFY(row.value("salt").toString() != kKnownSalt);
    QVERIFY(signs_in(target, QStringLiteral("n3w-Pässword")));
    // A successful sign-in with the new password does not prove that the old one is gone, so that
    // is tried as well.
    QVERIFY(!signs_in(target, kKnownPassword));
}

void TestUserService::a_new_salt_every_time()
{
    const qint64 root = id_of(QStringLiteral("root"));
    const qint64 amna = id_of(QStringLiteral("amna"));
    // root sets the same password twice, so the two hashes can differ only because of the salt.
    UserService().change_password(root, amna, QStringLiteral("same"), {});
    const Record first = row_of(QStringLiteral("amna"));
    UserService().change_password(root, amna, QStringLiteral("same"), {});
    const Record second = row_of(QStringLiteral("amna"));
    QVERIFY(first.value("salt") != second.value("salt"));
    QVERIFY(first.value("password_hash") != second.value("password_hash"));

    const QString before = users_text();
    // A target that does not exist is no error: the call returns without throwing and without
    // touching any row. An unknown actor, by contrast, is refused.
    UserService().change_password(root, id_of(kNobody), QStringLiteral("x"), {});
    QCOMPARE(users_text(), before);
}

void TestUserService::update_profile_data()
{
    QTest::addColumn<bool>("with_deputy");  // a second active super administrator
    QTest::addColumn<QString>("actor");
    QTest::addColumn<QString>("target");
    QTest::addColumn<Record>("data");
    // The target's role/active/full_name/email/permissions afterwards; empty when refused.
    QTest::addColumn<QString>("expected");

    const Record details{{"full_name", "Amna Bibi"}, {"email", "amna@lab.pk"}, {"phone", "0300"}};
    // Sends the rights along exactly as they are stored, as a form that submits all its fields
    // would. Staff may do so, because what is refused is a change of rights and not their mere
    // presence.
    Record same_rights = details;
    same_rights.insert("role", "staff");
    same_rights.insert("permissions_json", "{\"patients\": [\"read\"]}");
    same_rights.insert("active", true);

    QTest::newRow("own details, role kept")
        << false << "amna"
        << "amna" << details << "staff/1/Amna Bibi/amna@lab.pk/{\"patients\": [\"read\"]}";
    QTest::newRow("own details with the rights as stored")
        << false << "amna"
        << "amna" << same_rights << "staff/1/Amna Bibi/amna@lab.pk/{\"patients\": [\"read\"]}";
    QTest::newRow("staff raising own role") << false << "amna"
                                            << "amna" << Record{{"role", "super_admin"}} << "";
    QTest::newRow("staff widening own permissions")
        << false << "amna"
        << "amna" << Record{{"permissions_json", "{\"patients\": [\"read\", \"delete\"]}"}} << "";
    QTest::newRow("staff disabling self") << false << "amna"
                                          << "amna" << Record{{"active", 0}} << "";
    QTest::newRow("staff changing another") << false << "amna"
                                            << "bilal" << details << "";
    QTest::newRow("unknown actor") << false << kNobody << "amna" << details << "";
    // Fields absent from the data stay as they were: the name is still blank, hence the two
    // slashes in a row, and the email is the one update_profile() sets up.
    QTest::newRow("super administrator promotes")
        << false << "root"
        << "amna" << Record{{"role", "super_admin"}} << "super_admin/1//amna@known/{\"patients\": [\"read\"]}";
    QTest::newRow("super administrator sets rights")
        << false << "root"
        << "amna" << Record{{"permissions_json", "{\"reports\": [\"read\"]}"}, {"active", false}}
        << "staff/0//amna@known/{\"reports\": [\"read\"]}";
    QTest::newRow("role outside the two") << false << "root"
                                          << "amna" << Record{{"role", "admin"}} << "";
    // A role that is present but null is refused; it is not treated as a field that was left out.
    QTest::newRow("null role") << false << "root"
                               << "amna" << Record{{"role", QVariant()}} << "";
    QTest::newRow("permissions not JSON") << false << "root"
                                          << "amna" << Record{{"permissions_json", "{oops"}} << "";
    // This is valid JSON, but the permissions of an area must be a list such as ["read"], not a
    // single string.
    QTest::newRow("permissions not a set") << false << "root"
                                           << "amna" << Record{{"permissions_json", "{\"patients\": \"all\"}"}} << "";
    // Demoting or disabling root would leave no active super administrator, so even root may not
    // do it to itself. The row with deputy below shows that the same change passes once another
    // one exists.
    QTest::newRow("last super administrator demoted") << false << "root"
                                                      << "root" << Record{{"role", "staff"}} << "";
    QTest::newRow("last super administrator disabled") << false << "root"
                                                       << "root" << Record{{"active", 0}} << "";
    QTest::newRow("super administrator demoted beside another")
        << true << "root"
        << "root" << Record{{"role", "staff"}} << "staff/1//root@known/{}";
    // The word "unchanged" marks a call that neither throws nor writes, as opposed to the blank
    // that marks a refusal.
    QTest::newRow("missing id") << false << "root" << kNobody << details << "unchanged";
}

void TestUserService::update_profile()
{
    QFETCH(bool, with_deputy);
    QFETCH(QString, actor);
    QFETCH(QString, target);
    QFETCH(Record, data);
    QFETCH(QString, expected);
    if (with_deputy) add_known_account(conn(), QStringLiteral("deputy"), QStringLiteral("super_admin"), "{}");
    for (const QString& name : {QStringLiteral("root"), QStringLiteral("amna"), QStringLiteral("bilal")}) {
        // Gives the three accounts distinct, known emails, so the expected text can show whether
        // the email was kept or replaced.
        conn().execute(QStringLiteral("UPDATE users SET email = ? WHERE username = ?"), {name + "@known", name});
    }
    conn().commit();
    const QString before = users_text();

    const auto call = [&] { UserService().update_profile(id_of(actor), id_of(target), data); };
    if (expected.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(DataError, call());
        QCOMPARE(users_text(), before);
        return;
    }
    call();
    // A missing target has no row to read back, so this case ends with the comparison of the whole
    // table.
    if (expected == "unchanged") {
        QCOMPARE(users_text(), before);
        return;
    }
    const Record row = row_of(target);
    QCOMPARE(
        QStringList({row.value("role").toString(), row.value("active").toString(), row.value("full_name").toString(),
                     row.value("email").toString(), row.value("permissions_json").toString()})
            .join('/'),
        expected);
}

// The two methods defined below are already declared in the class, so main can stand before them;
// only the moc include has to follow the class.
QTEST_GUILESS_MAIN(TestUserService)
void TestUserService::racing_demotions_leave_one_data()
{
    QTest::addColumn<Record>("data");
    // An account stops counting as an active super administrator through its role or through its
    // active flag, so the race is run once for each.
    QTest::newRow("demote") << Record{{"role", "staff"}};
    QTest::newRow("disable") << Record{{"active", 0}};
}

// root and deputy, the two super administrators, change each other at the same moment; both
// calls wait on a third connection's write lock and then run one after the other.
void TestUserService::racing_demotions_leave_one()
{
    QFETCH(Record, data);
    add_known_account(conn(), QStringLiteral("deputy"), QStringLiteral("super_admin"), QStringLiteral("{}"));
    const qint64 root = id_of(QStringLiteral("root"));
    const qint64 deputy = id_of(QStringLiteral("deputy"));
    const auto attempt = [&data](qint64 actor, qint64 target, bool& done) {
        // An exception that leaves a thread's function ends the whole program, so a refusal is
        // caught here and recorded as false.
        try {
            UserService().update_profile(actor, target, data);
            done = true;
        } catch (const std::exception&) {
            done = false;
        }
    };
    bool root_done = false;
    bool deputy_done = false;
    {
        // The statement matches no row, so it takes the write lock without altering any data. Both
        // threads are started while it is held, which makes their calls overlap.
        HeldWrite other_desk(db_->path(), QStringLiteral("UPDATE users SET phone = phone WHERE 0"), 400);
        // std::thread copies its arguments, so std::ref is needed for the result to reach the
        // flags out here. They are read only after both joins.
        std::thread by_root(attempt, root, deputy, std::ref(root_done));
        std::thread by_deputy(attempt, deputy, root, std::ref(deputy_done));
        by_root.join();
        by_deputy.join();
    }
    // Whichever call comes first wins, and the other must then be refused because its actor has
    // just lost the right. If the rights were judged before waiting for the lock, both could pass
    // and no super administrator would remain. The sum leaves open which one wins.
    QCOMPARE(int(root_done) + int(deputy_done), 1);
    QCOMPARE(conn().scalar("SELECT COUNT(*) FROM users WHERE active = 1 AND role = 'super_admin'").toInt(), 1);
}

#include "test_user_service.moc"
