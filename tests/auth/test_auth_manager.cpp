// The stored hash under the empty salt below was computed outside this program (Python hashlib).
#include "auth/auth_manager.h"
#include "auth/security.h"
#include "core/errors.h"
#include "data/repositories/activity_log.h"
#include "support/committed.h"
#include "support/held_write.h"
#include "support/known_account.h"
#include "support/temp_app_data.h"

#include <QTest>

#include <functional>
#include <memory>
#include <thread>

namespace {

// Kept as a literal and not computed with hash_password: if the derivation changed, a computed
// value would change with it, and the tests could no longer show that accounts already stored
// still sign in.
const QString kEmptySaltHash = QStringLiteral("YkbrVnLSIiniA1Uy3346NsoGJ2GWCApkuE5Et+1Iwvk=");
const QString kMachine = QStringLiteral("DEV-1234");
const QString kInstallation = QStringLiteral("INST-5678");
// The reset tests expect this key to be accepted together with kMachine and kInstallation, so the
// three constants have to change together.
const QString kResetKey = QStringLiteral("0DFA7F88DAF7AB0A");

// A users row as insert() writes it. Tests fill it by position, as in insert({"bilal", "staff",
// "{}", QVariant()}), so the order of the fields matters and a new one belongs at the end. The
// defaults give an active staff account that signs in with kKnownPassword.
struct Account {
    QString username;
    QString role = QStringLiteral("staff");
    QString permissions = QStringLiteral("{}");
    // Held as a QVariant and not as an int, so that a test can store NULL by giving an invalid
    // QVariant().
    QVariant active = 1;
    QString salt = kKnownSalt;
    QString password_salt = kKnownSalt;
    QString hash = kKnownHash;
};

}  // namespace

// Needed before the type can stand in a QTest data column or be read with QFETCH. The macro has to
// be used at global scope, which is why it follows the closed namespace.
Q_DECLARE_METATYPE(Account)

class TestAuthManager : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after each test function, and again for each row of
    // a data-driven one, so no account, sign-in or log entry carries over from one row to the
    // next.
    void init();
    void cleanup();
    // Qt Test finds the rows of a test by name: X_data() is called first, then X() once per row.
    // Renaming one of a pair without the other leaves the test without its rows.
    void sign_in_data();
    void sign_in();
    void sign_in_begun_ahead_data();
    void sign_in_begun_ahead();
    void a_derivation_begun_ahead_serves_only_its_own_two_data();
    void a_derivation_begun_ahead_serves_only_its_own_two();
    void a_held_back_name_stays_held_back_when_begun_ahead();
    void sign_in_snapshot_and_record();
    void sign_in_survives_an_unwritable_log();
    void sign_out_records_once();
    void signed_out_answers_no();
    void rights_follow_the_stored_account();
    void password_is_checked_against_the_stored_row();
    void staff_is_refused_account_management_data();
    void staff_is_refused_account_management();
    void creating_accounts();
    void what_the_account_forms_refuse_is_refused_data();
    void what_the_account_forms_refuse_is_refused();
    void a_password_is_stored_as_the_forms_store_it_data();
    void a_password_is_stored_as_the_forms_store_it();
    void a_blank_name_or_password_never_signs_in_data();
    void a_blank_name_or_password_never_signs_in();
    void only_the_two_roles_are_stored();
    void changing_passwords();
    void toggling_and_deleting();
    void last_super_admin_keeps_the_role();
    void racing_super_admins_leave_one_data();
    void racing_super_admins_leave_one();
    void role_and_permissions_change_together();
    void a_failed_account_write_leaves_nothing();
    void missing_ids_are_reported_data();
    void missing_ids_are_reported();
    void listing_and_reading_accounts();
    void offline_reset();
    void an_offline_reset_refuses_what_its_window_refuses_data();
    void an_offline_reset_refuses_what_its_window_refuses();
    void an_account_stored_with_blanks_around_its_name_is_found_data();
    void an_account_stored_with_blanks_around_its_name_is_found();
    void two_rows_of_one_name_sign_in_with_their_own_passwords();

private:
    // One row of sign_in_data, with the derivation begun ahead as the sign-in window does or not.
    void check_sign_in(bool begun_ahead);
    Db& conn() { return database_->get_connection(); }
    // Writes straight to the table and not through AuthManager, so tests can store rows that the
    // account calls refuse, such as a blank name, the role "admin" or a null active flag. The
    // commit makes the row visible to tests that open a second connection to the file.
    qint64 insert(const Account& account)
    {
        conn().execute(QStringLiteral("INSERT INTO users (username, password_hash, salt, password_salt, role, "
                                      "permissions_json, active) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {account.username, account.hash, account.salt, account.password_salt, account.role,
                        account.permissions, account.active});
        const qint64 id = conn().last_insert_id();
        conn().commit();
        return id;
    }
    // A missing id gives an empty Record, whose value() is null for whatever column is asked. A
    // check such as value("last_login").isNull() therefore also passes when the row is gone.
    Record row(qint64 id) { return conn().query_one("SELECT * FROM users WHERE id = ?", {id}).value_or(Record{}); }
    // The table name is joined into the text because SQL cannot bind an identifier as a parameter.
    // The callers pass literals.
    int count(const QString& table) { return conn().scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    // Snapshot of the whole users table, hashes, salts and last_login included, to show that a
    // refused call changed nothing. Ordering by id keeps two snapshots comparable. A sign-in
    // stamps last_login, so the "before" snapshot has to be taken after it. NULL and empty text
    // look alike here.
    QString table_text()
    {
        QStringList lines;
        for (const Record& r : conn().query("SELECT * FROM users ORDER BY id")) {
            QStringList cells;
            for (auto it = r.begin(); it != r.end(); ++it) cells.append(it.key() + "=" + it.value().toString());
            lines.append(cells.join(","));
        }
        return lines.join("\n");
    }
    // Signs in through a separate AuthManager, so the account signed in on auth_ stays as it is. A
    // success still writes to the shared database, a last_login stamp and a "login" entry, so
    // snapshots and log counts have to be compared before this is called.
    bool can_sign_in(const QString& username, const QString& password)
    {
        AuthManager other(*database_);
        return other.login(username, password);
    }

    // Declared in the order they depend on each other. Members are destroyed in reverse, so the
    // manager goes before the database it was built on, and the database before the folder that
    // holds its file.
    std::unique_ptr<TempAppData> app_data_;
    std::unique_ptr<LocalDatabase> database_;
    std::unique_ptr<AuthManager> auth_;
};

void TestAuthManager::init()
{
    app_data_ = std::make_unique<TempAppData>();
    database_ = std::make_unique<LocalDatabase>(app_data_->root() + QStringLiteral("/lab.db"));
    auth_ = std::make_unique<AuthManager>(*database_);
}

void TestAuthManager::cleanup()
{
    // Reverse of init(): auth_ was built on *database_, and the database file lies under the root
    // of app_data_, so each is released before the thing it rests on.
    auth_.reset();
    database_.reset();
    app_data_.reset();
}

void TestAuthManager::sign_in_data()
{
    QTest::addColumn<Account>("account");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");

    // The base row that the variants below copy, each changing just the fields its case is about.
    const Account amna{QStringLiteral("amna")};
    Account salt_only = amna;
    salt_only.password_salt = QString("");
    Account no_salt = amna;
    no_salt.salt = no_salt.password_salt = QString("");
    // kKnownHash belongs to kKnownSalt, so a row whose two salt columns are blanked needs the hash
    // that was made without a salt.
    no_salt.hash = kEmptySaltHash;
    Account inactive = amna;
    inactive.active = 0;
    Account active_null = amna;
    // An invalid QVariant is stored as NULL. The row using it expects a null flag to be refused
    // just like 0.
    active_null.active = QVariant();

    QTest::newRow("right password") << amna << "amna" << kKnownPassword << true;
    QTest::newRow("salt column when password_salt is empty") << salt_only << "amna" << kKnownPassword << true;
    QTest::newRow("no salt at all") << no_salt << "amna" << kKnownPassword << true;
    QTest::newRow("wrong password") << amna << "amna"
                                    << "admin124" << false;
    QTest::newRow("inactive account") << inactive << "amna" << kKnownPassword << false;
    QTest::newRow("active flag null") << active_null << "amna" << kKnownPassword << false;
    // Names are compared by letter case: "Amna" does not find "amna".
    QTest::newRow("other letter case") << amna << "Amna" << kKnownPassword << false;
    // login() does not trim what it is given, neither the name here nor the password below.
    // Trimming is left to the window that calls it.
    QTest::newRow("blanks around the username") << amna << " amna " << kKnownPassword << false;
    QTest::newRow("blanks around the password") << amna << "amna"
                                                << " admin123" << false;
    QTest::newRow("no such account") << amna << "bilal" << kKnownPassword << false;
}

void TestAuthManager::sign_in() { check_sign_in(false); }

// The fetched columns come from whichever data function is running, so both sign-in tests can
// share this body. A failed QCOMPARE returns only from this helper, which does no harm as long as
// the callers do nothing after the call.
void TestAuthManager::check_sign_in(bool begun_ahead)
{
    QFETCH(Account, account);
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    const qint64 id = insert(account);

    // Starting the derivation early may only change when the work is done. The checks below are
    // the same with and without it.
    if (begun_ahead) auth_->begin_login(username, password);
    QCOMPARE(auth_->login(username, password), accepted);
    QCOMPARE(auth_->get_current_user().has_value(), accepted);
    // A refused sign-in leaves no trace in the database: no log entry and no last_login. For the
    // unknown name this shows that the account that does exist was not touched either.
    QCOMPARE(count("activity_log"), accepted ? 1 : 0);
    QCOMPARE(row(id).value("last_login").isNull(), !accepted);
}

// Reuses the same rows, so both ways of signing in are held to the same expectations and a new row
// covers both.
void TestAuthManager::sign_in_begun_ahead_data() { sign_in_data(); }

void TestAuthManager::sign_in_begun_ahead() { check_sign_in(true); }

// What happens to the account between the start of the derivation and the sign-in.
enum class Meanwhile { nothing, password_changed, disabled };
Q_DECLARE_METATYPE(Meanwhile)

void TestAuthManager::a_derivation_begun_ahead_serves_only_its_own_two_data()
{
    QTest::addColumn<QString>("begun_for");
    QTest::addColumn<QString>("begun_with");
    QTest::addColumn<Meanwhile>("meanwhile");
    QTest::addColumn<QString>("signed_in_with");
    QTest::addColumn<bool>("accepted");
    const QString wrong = QStringLiteral("admin124");
    const QString fresh = QStringLiteral("fresh secret");
    QTest::newRow("the right password after a wrong one")
        << "amna" << wrong << Meanwhile::nothing << kKnownPassword << true;
    QTest::newRow("a wrong password after the right one")
        << "amna" << kKnownPassword << Meanwhile::nothing << wrong << false;
    // Both accounts have kKnownPassword but different salts. A result derived for "bilal" does not
    // fit the hash of "amna", so login() has to derive again and not refuse on the strength of the
    // early result.
    QTest::newRow("begun for an account of another salt")
        << "bilal" << kKnownPassword << Meanwhile::nothing << kKnownPassword << true;
    QTest::newRow("begun for an unknown name")
        << "nobody" << kKnownPassword << Meanwhile::nothing << kKnownPassword << true;
    // The early derivation fits the row as it was when begun. The sign-in has to be judged by the
    // row as it is now, so the old password is refused.
    QTest::newRow("the old password once changed")
        << "amna" << kKnownPassword << Meanwhile::password_changed << kKnownPassword << false;
    // "fresh secret" is begun under the old salt, where it matches nothing. The change then stores
    // a new salt, and login() accepts the password only if it drops the early result and derives
    // under the new one.
    QTest::newRow("the new password under the new salt")
        << "amna" << fresh << Meanwhile::password_changed << fresh << true;
    QTest::newRow("an account disabled meanwhile")
        << "amna" << kKnownPassword << Meanwhile::disabled << kKnownPassword << false;
}

void TestAuthManager::a_derivation_begun_ahead_serves_only_its_own_two()
{
    QFETCH(QString, begun_for);
    QFETCH(QString, begun_with);
    QFETCH(Meanwhile, meanwhile);
    QFETCH(QString, signed_in_with);
    QFETCH(bool, accepted);
    const qint64 id = insert({"amna"});
    Account bilal{QStringLiteral("bilal")};
    // "bilal" keeps the same password as "amna" and differs in salt and hash, so the salt alone
    // decides whether an early result may be used.
    bilal.salt = bilal.password_salt = QString("");
    bilal.hash = kEmptySaltHash;
    insert(bilal);

    // Has to come before the updates below: the test is about a row that changes after the
    // derivation has started.
    auth_->begin_login(begun_for, begun_with);
    if (meanwhile == Meanwhile::password_changed) {
        const QString salt = generate_salt();
        // Replaces password_salt and leaves the salt column as it was. The row expecting the new
        // password to work therefore also shows that password_salt is preferred when it is filled.
        conn().execute("UPDATE users SET password_salt = ?, password_hash = ? WHERE id = ?",
                       {salt, hash_password("fresh secret", salt), id});
    } else if (meanwhile == Meanwhile::disabled) {
        conn().execute("UPDATE users SET active = 0 WHERE id = ?", {id});
    }
    conn().commit();

    QCOMPARE(auth_->login("amna", signed_in_with), accepted);
    QCOMPARE(count("activity_log"), accepted ? 1 : 0);
    QCOMPARE(row(id).value("last_login").isNull(), !accepted);
}

void TestAuthManager::a_held_back_name_stays_held_back_when_begun_ahead()
{
    qint64 now_ms = 0;
    // Puts a clock the test moves by hand in place of the real one, so the waiting time can pass
    // without a delay. The lambda holds now_ms by reference, so the throttle must not be asked
    // after this function has returned.
    auth_->login_throttle = AttemptThrottle([&now_ms] { return now_ms; });
    const qint64 id = insert({"amna"});
    // Uses up exactly the failures that cost no wait. They all happen at time 0, so the attempt
    // after the loop falls inside the waiting time.
    for (int failure = 0; failure < AttemptThrottle::kFreeFailures; ++failure) {
        auth_->begin_login("amna", "guess");
        QVERIFY(!auth_->login("amna", "guess"));
    }
    auth_->begin_login("amna", kKnownPassword);
    // The password is right, yet the name is held back: a derivation begun ahead is no way past
    // the throttle. The missing stamp and the empty log show that the account was not signed in
    // behind the refusal.
    QVERIFY(!auth_->login("amna", kKnownPassword));
    QVERIFY(row(id).value("last_login").isNull());
    QCOMPARE(count("activity_log"), 0);

    // One second on the test clock ends the wait. The attempt refused above was made at time 0 as
    // well, so this also shows that it did not push the wait beyond 1000 ms. A successful sign-in
    // then clears the count for the name.
    now_ms += 1000;
    auth_->begin_login("amna", kKnownPassword);
    QVERIFY(auth_->login("amna", kKnownPassword));
    QCOMPARE(auth_->login_throttle.seconds_to_wait("amna"), 0);
}

void TestAuthManager::sign_in_snapshot_and_record()
{
    const qint64 id = insert({"amna"});
    QVERIFY(auth_->login("amna", kKnownPassword));
    const Record user = auth_->get_current_user().value();
    QCOMPARE(user.value("id").toLongLong(), id);
    QCOMPARE(user.value("username").toString(), QStringLiteral("amna"));
    for (const char* secret : {"password_hash", "salt", "password_salt"}) QVERIFY(!user.contains(secret));
    // The snapshot holds last_login as it was before this sign-in, while the row already has the
    // new stamp. At the first sign-in it is therefore null, and at the second, below, it equals
    // first_stamp. Reading the row after stamping it would lose the time of the previous visit.
    QVERIFY(user.value("last_login").isNull());
    const QString first_stamp = row(id).value("last_login").toString();
    QVERIFY(!first_stamp.isEmpty());

    // A second connection sees only what has been committed, so reading through it proves that
    // login() did not leave its log entry or its stamp in an open transaction.
    auto other = Db::open(database_->db_path);
    const Records entries = other->query("SELECT user_id, username, action, module, details FROM activity_log");
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first(), (Record{{"user_id", id},
                                      {"username", "amna"},
                                      {"action", "login"},
                                      {"module", "auth"},
                                      {"details", "User logged in"}}));
    QCOMPARE(other->scalar("SELECT last_login FROM users WHERE id = ?", {id}).toString(), first_stamp);

    auth_->logout();
    QVERIFY(auth_->login("amna", kKnownPassword));
    QCOMPARE(auth_->get_current_user()->value("last_login").toString(), first_stamp);
}

void TestAuthManager::sign_in_survives_an_unwritable_log()
{
    const qint64 id = insert({"amna"});
    // Without its table the log entry cannot be written. The sign-in has to succeed all the same,
    // with last_login committed and no transaction left open for a later write to run into.
    conn().execute_script("DROP TABLE activity_log");
    QVERIFY(auth_->login("amna", kKnownPassword));
    QVERIFY(auth_->get_current_user());
    QVERIFY(!conn().in_transaction());
    auto other = Db::open(database_->db_path);
    QVERIFY(!other->scalar("SELECT last_login FROM users WHERE id = ?", {id}).isNull());
    // Signing out writes a log entry too, so it meets the same missing table and still has to
    // clear the current user.
    auth_->logout();
    QVERIFY(!auth_->get_current_user());
}

void TestAuthManager::sign_out_records_once()
{
    // With nobody signed in, logout() writes nothing. The doubled call further down checks the
    // same after a real sign-out: two calls, one "logout" entry.
    auth_->logout();
    QCOMPARE(count("activity_log"), 0);
    const qint64 id = insert({"amna"});
    QVERIFY(auth_->login("amna", kKnownPassword));
    auth_->logout();
    auth_->logout();
    QVERIFY(!auth_->get_current_user());
    const Records entries = conn().query(
        "SELECT user_id, username, action, module, details FROM activity_log "
        "WHERE action = 'logout'");
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first(), (Record{{"user_id", id},
                                      {"username", "amna"},
                                      {"action", "logout"},
                                      {"module", "auth"},
                                      {"details", "User logged out"}}));

    QVERIFY(auth_->login("amna", kKnownPassword));
    // Takes the name out of the snapshot in memory; the stored row keeps it. Signing out has to
    // manage without that field and still write its entry.
    auth_->current_user->remove("username");
    auth_->logout();
    QCOMPARE(conn().scalar("SELECT username FROM activity_log WHERE action = 'logout' ORDER BY id DESC").toString(),
             QString(""));
    // Two sign-ins and two sign-outs that ended a session make four. The calls to logout() with
    // nobody signed in added none.
    QCOMPARE(count("activity_log"), 4);
}

void TestAuthManager::signed_out_answers_no()
{
    // A super administrator is stored but not signed in, so the answers below come from the
    // missing sign-in and not from an empty table. "dashboard" and "profile" are asked because a
    // signed-in account has them without any stored permission.
    insert({"root", "super_admin"});
    for (const QString& module : QStringList{"dashboard", "profile", "patients"}) {
        QVERIFY(!auth_->has_module_access(module));
        QVERIFY(!auth_->has_permission(module, "read"));
    }
    QVERIFY(!auth_->is_super_admin());
    QVERIFY(!auth_->is_admin());
    QVERIFY(auth_->get_accessible_modules().isEmpty());
}

void TestAuthManager::rights_follow_the_stored_account()
{
    const qint64 id = insert({"amna", "staff", R"({"patients":["read"]})"});
    QVERIFY(auth_->login("amna", kKnownPassword));
    // Only "patients" is stored. "dashboard" is listed as well, while "profile" is open to the
    // account, as checked below, but does not appear in the list.
    QCOMPARE(auth_->get_accessible_modules(), (QStringList{"dashboard", "patients"}));
    QVERIFY(!auth_->has_permission("patients", "create"));
    QVERIFY(auth_->has_module_access("profile"));

    // The row is changed underneath a running sign-in, and the very next question has to give the
    // new answer. Rights must therefore be read from the stored row and not from the snapshot
    // taken at sign-in.
    conn().execute("UPDATE users SET permissions_json = ? WHERE id = ?", {R"({"samples": ["delete"]})", id});
    conn().commit();
    QVERIFY(!auth_->has_module_access("patients"));
    QVERIFY(auth_->has_permission("samples", "delete"));

    // A stored role of "admin" counts as super administrator, although the account calls no longer
    // accept that name for new values.
    conn().execute("UPDATE users SET role = 'admin' WHERE id = ?", {id});
    conn().commit();
    QVERIFY(auth_->is_super_admin());
    conn().execute("UPDATE users SET role = 'staff' WHERE id = ?", {id});
    conn().commit();
    QVERIFY(!auth_->is_super_admin());

    conn().execute("UPDATE users SET active = 0 WHERE id = ?", {id});
    conn().commit();
    // Disabling the account takes away even the dashboard, and after this question nobody is
    // signed in any more. That is why the test signs in again once the flag is restored. Deleting
    // the row, below, has the same effect.
    QVERIFY(!auth_->has_module_access("dashboard"));
    QVERIFY(!auth_->get_current_user());

    conn().execute("UPDATE users SET active = 1 WHERE id = ?", {id});
    conn().commit();
    QVERIFY(auth_->login("amna", kKnownPassword));
    conn().execute("DELETE FROM users WHERE id = ?", {id});
    conn().commit();
    QVERIFY(!auth_->has_permission("samples", "delete"));
    QVERIFY(!auth_->get_current_user());
}

void TestAuthManager::password_is_checked_against_the_stored_row()
{
    const qint64 id = insert({"amna"});
    // With nobody signed in there is no row to check against, so the answer is no even for a
    // password that fits a stored account.
    QVERIFY(!auth_->verify_current_password(kKnownPassword));
    QVERIFY(auth_->login("amna", kKnownPassword));
    QVERIFY(auth_->verify_current_password(kKnownPassword));
    QVERIFY(!auth_->verify_current_password("admin124"));
    // The same sign-in stays open across the change. The new password passing and the old one
    // failing right after it shows that the stored row is read each time.
    QVERIFY(auth_->change_user_password(id, "new secret"));
    QVERIFY(auth_->verify_current_password("new secret"));
    QVERIFY(!auth_->verify_current_password(kKnownPassword));
}

using AccountCall = std::function<bool(AuthManager&, qint64 own, qint64 other)>;
Q_DECLARE_METATYPE(AccountCall)

void TestAuthManager::staff_is_refused_account_management_data()
{
    // A call answers true when the manager let it through. update_user_access() is the other way
    // round, with nullopt for success and a text for a refusal, so its result is negated.
    // get_all_users() refuses by returning an empty list.
    QTest::addColumn<AccountCall>("call");
    QTest::newRow("create_user") << AccountCall(
        [](AuthManager& a, qint64, qint64) { return a.create_user("bilal", "pw12", "Bilal").has_value(); });
    QTest::newRow("update_user_permissions") << AccountCall(
        [](AuthManager& a, qint64, qint64 other) { return a.update_user_permissions(other, get_full_permissions()); });
    QTest::newRow("update_user_role") << AccountCall(
        [](AuthManager& a, qint64, qint64 other) { return a.update_user_role(other, "staff"); });
    QTest::newRow("update_user_access") << AccountCall([](AuthManager& a, qint64, qint64 other) {
        return !a.update_user_access(other, "staff", get_empty_permissions());
    });
    QTest::newRow("own role") << AccountCall(
        [](AuthManager& a, qint64 own, qint64) { return a.update_user_role(own, "super_admin"); });
    QTest::newRow("toggle_user_active") << AccountCall(
        [](AuthManager& a, qint64, qint64 other) { return a.toggle_user_active(other); });
    QTest::newRow("delete_user") << AccountCall(
        [](AuthManager& a, qint64, qint64 other) { return a.delete_user(other); });
    // Only the password of another account is closed to staff; they may change their own.
    QTest::newRow("change_user_password of another")
        << AccountCall([](AuthManager& a, qint64, qint64 other) { return a.change_user_password(other, "pw12"); });
    QTest::newRow("get_all_users") << AccountCall(
        [](AuthManager& a, qint64, qint64) { return !a.get_all_users().isEmpty(); });
}

void TestAuthManager::staff_is_refused_account_management()
{
    QFETCH(AccountCall, call);
    // The staff account gets the full permission set on purpose: account management depends on the
    // role, and no stored permission opens it. The pointer from c_str() lives until the end of
    // this statement, by which time the QString has its own copy.
    const qint64 own = insert({"amna", "staff", get_full_permissions().dump().c_str()});
    const qint64 other = insert({"root", "super_admin"});
    QVERIFY(auth_->login("amna", kKnownPassword));
    const QString before = table_text();
    QVERIFY(!call(*auth_, own, other));
    QCOMPARE(table_text(), before);

    // Repeats the call with nobody signed in. Signing out writes to the log and not to users, so
    // the earlier snapshot still serves.
    auth_->logout();
    QVERIFY(!call(*auth_, own, other));
    QCOMPARE(table_text(), before);
}

void TestAuthManager::creating_accounts()
{
    insert({"root", "super_admin"});
    QVERIFY(auth_->login("root", kKnownPassword));
    QVERIFY(!auth_->create_user("root", "pw12", "Root again"));
    // Names differing only in letter case are two accounts: "root" is refused as taken, "Root" is
    // created.
    const auto plain = auth_->create_user("Root", "pw12", "Second Root");
    QVERIFY(plain);
    const auto empty = auth_->create_user("bilal", "pw12", "Bilal", "staff", "b@lab.pk", "0300", Json::object());
    PermissionSet set = Json::object();
    set["patients"] = Json::array({"create", "read"});
    set["r\xC3\xA9sultats"] = Json::array({"read"});
    const auto with_set = auth_->create_user("chand", "pw12", "Chand", "staff", "", "", set);

    QCOMPARE(row(*plain).value("permissions_json").toString(), QStringLiteral("{}"));
    QCOMPARE(row(*empty).value("permissions_json").toString(), QStringLiteral("{}"));
    QCOMPARE(row(*with_set).value("permissions_json").toString(),
             QStringLiteral(R"({"patients": ["create", "read"], "r\u00e9sultats": ["read"]})"));
    const Record bilal = row(*empty);
    QCOMPARE(bilal.value("email").toString(), QStringLiteral("b@lab.pk"));
    QCOMPARE(bilal.value("phone").toString(), QStringLiteral("0300"));
    QCOMPARE(bilal.value("active").toInt(), 1);
    QVERIFY(bilal.value("last_login").isNull());
    // Both salt columns get the same value, so a reader of either one derives the same hash.
    QCOMPARE(bilal.value("salt"), bilal.value("password_salt"));
    QCOMPARE(bilal.value("salt").toString().size(), 24);
    QVERIFY(verify_password("pw12", bilal.value("salt").toString(), bilal.value("password_hash")));
    QVERIFY(can_sign_in("bilal", "pw12"));
}

// What the add-user form and the password forms refuse, the account calls refuse too, with the
// form's message and the users table as it was; the name is stored trimmed, as the form stores it.
void TestAuthManager::what_the_account_forms_refuse_is_refused_data()
{
    // "call" picks the account call: "create" uses the username column, "change" ignores it and
    // works on the stored account "amna". An empty refusal stands for a call that answers no
    // without throwing.
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("refusal");
    const QString no_name = QStringLiteral("Username is required.");
    const QString no_password = QStringLiteral("Password is required.");
    const QString too_short = QStringLiteral("Password must be at least 4 characters.");
    QTest::newRow("empty username") << "create"
                                    << ""
                                    << "secret" << no_name;
    QTest::newRow("username of spaces") << "create"
                                        << "   "
                                        << "secret" << no_name;
    QTest::newRow("empty password") << "create"
                                    << "bilal"
                                    << "" << no_password;
    // Four blanks are long enough as typed but nothing is left once they are trimmed, so the
    // message is that a password is required, not that it is too short.
    QTest::newRow("password of spaces") << "create"
                                        << "bilal"
                                        << "    " << no_password;
    QTest::newRow("three characters") << "create"
                                      << "bilal"
                                      << "abc" << too_short;
    // Seven characters as typed, three once trimmed. The minimum of four is counted after
    // trimming.
    QTest::newRow("three characters in blanks") << "create"
                                                << "bilal"
                                                << "  abc  " << too_short;
    QTest::newRow("a name the form trims onto one there") << "create"
                                                          << " amna "
                                                          << "secret"
                                                          << "";
    QTest::newRow("new password empty") << "change"
                                        << ""
                                        << "" << no_password;
    QTest::newRow("new password of three") << "change"
                                           << ""
                                           << "abc" << too_short;
}

void TestAuthManager::what_the_account_forms_refuse_is_refused()
{
    QFETCH(QString, call);
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(QString, refusal);
    insert({"root", "super_admin"});
    const qint64 amna = insert({"amna"});
    QVERIFY(auth_->login("root", kKnownPassword));
    const QString before = table_text();
    // Answers true when something was stored, whichever call the row names.
    const auto write = [&] {
        if (call == QLatin1String("create")) return auth_->create_user(username, password, "Bilal").has_value();
        return auth_->change_user_password(amna, password);
    };
    if (refusal.isEmpty()) {
        // " amna " is the account "amna" already there: no second one is made.
        QVERIFY(!write());
    } else {
        // An invalid name or password is reported by a DataError, unlike a name already taken,
        // which gives an empty result. QFAIL is no exception: it records the failure and returns
        // from the test, so the handler below does not swallow it.
        try {
            write();
            QFAIL("stored");
        } catch (const DataError& error) {
            QCOMPARE(error.message(), refusal);
        }
    }
    QVERIFY(!conn().in_transaction());
    QCOMPARE(table_text(), before);
}

// The forms and the sign-in window trim what is typed, so a password handed over in blanks is
// stored trimmed: the account signs in with what the window gives, not with the blanks.
void TestAuthManager::a_password_is_stored_as_the_forms_store_it_data()
{
    // Each password comes down to "wxyz" once trimmed, which is exactly the shortest length
    // accepted. The tab, no-break space and ideographic space show that more than the plain space
    // counts as a blank.
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("password");
    QTest::newRow("new account, spaces around") << "create"
                                                << "  wxyz  ";
    QTest::newRow("new account, a tab and a no-break space") << "create"
                                                             << "\twxyz\u00A0";
    QTest::newRow("changed password, spaces around") << "change"
                                                     << " wxyz ";
    QTest::newRow("changed password, ideographic spaces") << "change"
                                                          << "\u3000wxyz\u3000";
}

void TestAuthManager::a_password_is_stored_as_the_forms_store_it()
{
    QFETCH(QString, call);
    QFETCH(QString, password);
    insert({"root", "super_admin"});
    const qint64 amna = insert({"amna"});
    QVERIFY(auth_->login("root", kKnownPassword));
    // "create" makes a new account, "change" works on the one inserted above, so the sign-ins
    // below have to use the matching name.
    const QString name = call == QLatin1String("create") ? QStringLiteral("bilal") : QStringLiteral("amna");
    if (call == QLatin1String("create"))
        QVERIFY(auth_->create_user(name, password, "Bilal"));
    else
        QVERIFY(auth_->change_user_password(amna, password));
    QVERIFY(can_sign_in(name, QStringLiteral("wxyz")));
    // login() takes the password as it is given, so the form with blanks no longer matches what
    // was stored. A caller that does not trim would lock its user out.
    QVERIFY(!can_sign_in(name, password));
}

// Whatever a row holds, a sign-in needs a name and a password: an account stored with an empty or
// blank name and the empty password's hash is not signed into.
void TestAuthManager::a_blank_name_or_password_never_signs_in_data()
{
    QTest::addColumn<QString>("stored_name");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::newRow("empty name") << ""
                                << "" << kKnownPassword;
    QTest::newRow("name of a blank") << " "
                                     << " " << kKnownPassword;
    QTest::newRow("empty password") << "amna"
                                    << "amna"
                                    << "";
    QTest::newRow("both empty") << ""
                                << ""
                                << "";
}

void TestAuthManager::a_blank_name_or_password_never_signs_in()
{
    QFETCH(QString, stored_name);
    QFETCH(QString, username);
    QFETCH(QString, password);
    Account account{stored_name};
    // The hash is made from the row's own password and salt, so no mismatch can explain the
    // refusal. Only the rule on blank input is left to cause it.
    account.hash = hash_password(password, account.password_salt);
    const qint64 id = insert(account);
    // The row would let the password in, were the sign-in to look at it.
    QVERIFY(verify_password(password, account.password_salt, account.hash));
    // Begun ahead as well, so the rule is tested on both calls: blank input has to pass through
    // the early start without an exception and without opening the account.
    auth_->begin_login(username, password);
    QVERIFY(!auth_->login(username, password));
    QVERIFY(!auth_->get_current_user());
    QCOMPARE(count("activity_log"), 0);
    QVERIFY(row(id).value("last_login").isNull());
}

void TestAuthManager::only_the_two_roles_are_stored()
{
    const qint64 root = insert({"root", "super_admin"});
    const qint64 amna = insert({"amna"});
    QVERIFY(auth_->login("root", kKnownPassword));
    // "Staff" shows that letter case counts. "admin" is refused as a new value even though a row
    // that already holds it has the rights of a super administrator.
    for (const QString& role : QStringList{"admin", "Staff", "manager", ""}) {
        QVERIFY(!auth_->create_user("bilal", "pw12", "Bilal", role));
        QVERIFY(!auth_->update_user_role(amna, role));
    }
    QCOMPARE(count("users"), 2);
    QCOMPARE(row(amna).value("role").toString(), QStringLiteral("staff"));
    QVERIFY(auth_->update_user_role(amna, "super_admin"));
    QVERIFY(auth_->create_user("bilal", "pw12", "Bilal", "super_admin"));
    QCOMPARE(row(root).value("role").toString(), QStringLiteral("super_admin"));
}

void TestAuthManager::changing_passwords()
{
    const qint64 amna = insert({"amna"});
    const qint64 bilal = insert({"bilal"});
    QVERIFY(!auth_->change_user_password(amna, "pw12"));
    QVERIFY(auth_->login("amna", kKnownPassword));
    // Staff may change their own password but not that of another account; the next line is the
    // allowed case.
    QVERIFY(!auth_->change_user_password(bilal, "pw12"));
    QVERIFY(auth_->change_user_password(amna, "fresh one"));
    const Record stored = row(amna);
    // A password change also makes a new salt and does not hash under the old one.
    QVERIFY(stored.value("salt") != kKnownSalt);
    QCOMPARE(stored.value("salt"), stored.value("password_salt"));
    QVERIFY(can_sign_in("amna", "fresh one"));
    QVERIFY(!can_sign_in("amna", kKnownPassword));
    QVERIFY(can_sign_in("bilal", kKnownPassword));
}

void TestAuthManager::toggling_and_deleting()
{
    const qint64 root = insert({"root", "super_admin"});
    const qint64 amna = insert({"amna"});
    // Stored with a null active flag. Toggling it further down gives 1, so null counts as switched
    // off.
    const qint64 bilal = insert({"bilal", "staff", "{}", QVariant()});
    // Gives "amna" an entry in the activity log, so that deleting the account has something that
    // refers to it.
    log_activity(committed(conn()), amna, "amna", "login", "auth", "User logged in");
    QVERIFY(auth_->login("root", kKnownPassword));

    // "root" is both the signed-in account and the only super administrator, so neither disabling
    // nor deleting it may go through.
    QVERIFY(!auth_->toggle_user_active(root));
    QVERIFY(!auth_->delete_user(root));
    QCOMPARE(row(root).value("active").toInt(), 1);
    QVERIFY(auth_->toggle_user_active(amna));
    QCOMPARE(row(amna).value("active").toInt(), 0);
    QVERIFY(!can_sign_in("amna", kKnownPassword));
    QVERIFY(auth_->toggle_user_active(amna));
    QVERIFY(auth_->toggle_user_active(bilal));
    QCOMPARE(row(bilal).value("active").toInt(), 1);

    QVERIFY(auth_->delete_user(amna));
    QVERIFY(!auth_->get_user_by_id(amna));
    // The entry is looked up by its stored name and no longer carries the id of the deleted
    // account.
    QVERIFY(conn().scalar("SELECT user_id FROM activity_log WHERE username = 'amna'").isNull());
}

void TestAuthManager::last_super_admin_keeps_the_role()
{
    const qint64 root = insert({"root", "super_admin"});
    // The stored role "admin" ranks as super administrator. Demoting "deputy" is allowed because
    // "root" remains; after that "root" is the last one and cannot step down.
    const qint64 deputy = insert({"deputy", "admin"});
    const qint64 amna = insert({"amna"});
    QVERIFY(auth_->login("root", kKnownPassword));

    QVERIFY(auth_->update_user_role(deputy, "staff"));
    QVERIFY(!auth_->update_user_role(root, "staff"));
    QCOMPARE(row(root).value("role").toString(), QStringLiteral("super_admin"));
    QVERIFY(auth_->is_super_admin());

    // A second active super administrator lets the first step down, with effect at once.
    QVERIFY(auth_->update_user_role(amna, "super_admin"));
    QVERIFY(auth_->update_user_role(root, "staff"));
    // The role is read from the stored row, so "root" loses its rights without signing out, and
    // the delete that follows is refused.
    QVERIFY(!auth_->is_super_admin());
    QVERIFY(!auth_->delete_user(amna));
}

using Removal = std::function<bool(AuthManager&, qint64 other)>;
Q_DECLARE_METATYPE(Removal)

void TestAuthManager::racing_super_admins_leave_one_data()
{
    // A removal answers true when it went through. Each of these takes the other account out of
    // the active super administrators in its own way, and each needs the same protection.
    QTest::addColumn<Removal>("removal");
    QTest::newRow("delete") << Removal([](AuthManager& a, qint64 other) { return a.delete_user(other); });
    QTest::newRow("disable") << Removal([](AuthManager& a, qint64 other) { return a.toggle_user_active(other); });
    QTest::newRow("demote") << Removal([](AuthManager& a, qint64 other) { return a.update_user_role(other, "staff"); });
    QTest::newRow("demote with permissions") << Removal(
        [](AuthManager& a, qint64 other) { return !a.update_user_access(other, "staff", get_empty_permissions()); });
}

// Two super administrators, each at their own desk, remove each other at the same moment: both
// calls wait on a third connection's write lock, and then run one after the other.
void TestAuthManager::racing_super_admins_leave_one()
{
    QFETCH(Removal, removal);
    const qint64 root = insert({"root", "super_admin"});
    const qint64 deputy = insert({"deputy", "super_admin"});
    // Each desk gets its own LocalDatabase on the same file, and so a sign-in and a connection of
    // its own. Sharing one would not set the two calls against each other.
    LocalDatabase root_desk(database_->db_path);
    LocalDatabase deputy_desk(database_->db_path);
    AuthManager root_auth(root_desk);
    AuthManager deputy_auth(deputy_desk);
    QVERIFY(root_auth.login("root", kKnownPassword));
    QVERIFY(deputy_auth.login("deputy", kKnownPassword));

    // An exception leaving a thread's function would end the whole program, so one counts as a
    // removal that did not happen. Each thread writes its own flag, and the flags are read only
    // after both joins.
    const auto attempt = [&removal](AuthManager& auth, qint64 other, bool& done) {
        try {
            done = removal(auth, other);
        } catch (const std::exception&) {
            done = false;
        }
    };
    bool root_done = false;
    bool deputy_done = false;
    {
        // The update matches no row; it serves to take the write lock. It has to be in place
        // before the threads start, or the first removal could finish before the second begins and
        // nothing would be raced. The inner block ends the hold before the results are read.
        HeldWrite other_desk(database_->db_path, QStringLiteral("UPDATE users SET phone = phone WHERE 0"), 400);
        // std::thread copies its arguments, so std::ref is needed for the manager and for the flag
        // that brings the result back.
        std::thread by_root(attempt, std::ref(root_auth), deputy, std::ref(root_done));
        std::thread by_deputy(attempt, std::ref(deputy_auth), root, std::ref(deputy_done));
        by_root.join();
        by_deputy.join();
    }
    // Whichever call gets the lock second has to look at the stored accounts only then. If it
    // relied on a check made while waiting, both would still see two super administrators, both
    // would succeed, and none would be left.
    QCOMPARE(int(root_done) + int(deputy_done), 1);
    QCOMPARE(conn().scalar("SELECT COUNT(*) FROM users WHERE active = 1 AND role IN ('super_admin', 'admin')").toInt(),
             1);
}

void TestAuthManager::role_and_permissions_change_together()
{
    const qint64 root = insert({"root", "super_admin"});
    const qint64 amna = insert({"amna", "staff", R"({"patients": ["read"]})"});
    QVERIFY(auth_->login("root", kKnownPassword));

    PermissionSet set = Json::object();
    set["reports"] = Json::array({"create", "read"});
    // nullopt means success. Role and permissions go in with one call, and both columns are
    // checked after it.
    QCOMPARE(auth_->update_user_access(amna, "super_admin", set), std::nullopt);
    QCOMPARE(row(amna).value("role").toString(), QStringLiteral("super_admin"));
    QCOMPARE(row(amna).value("permissions_json").toString(), QStringLiteral(R"({"reports": ["create", "read"]})"));

    // Demoting the only other one is fine; the one left is the signed-in account, which stays.
    QCOMPARE(auth_->update_user_access(amna, "staff", get_empty_permissions()), std::nullopt);
    const QString before = table_text();
    // The refused call also carried a different permission set. The unchanged snapshot shows that
    // neither half was written when the role was refused.
    const auto refusal = auth_->update_user_access(root, "staff", set);
    QVERIFY(refusal.has_value());
    QVERIFY(refusal->startsWith(QStringLiteral("At least one active super administrator must remain.")));
    QCOMPARE(table_text(), before);
    QCOMPARE(auth_->update_user_access(amna, "manager", set), QStringLiteral("Unknown role: manager"));
    QCOMPARE(table_text(), before);
}

void TestAuthManager::a_failed_account_write_leaves_nothing()
{
    const qint64 root = insert({"root", "super_admin"});
    const qint64 amna = insert({"amna"});
    // Has to come before the triggers: signing in stamps last_login, which is an UPDATE of users
    // and would be refused as well.
    QVERIFY(auth_->login("root", kKnownPassword));
    for (const QString event : {"INSERT", "UPDATE", "DELETE"}) {
        // RAISE(ABORT) makes the statement fail inside SQLite, as a real write error would. One
        // arg() call fills both places marked %1, so the triggers are named refuse_INSERT,
        // refuse_UPDATE and refuse_DELETE.
        conn().execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON users "
                                      "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                           .arg(event));
    }
    conn().commit();
    const QString before = table_text();
    // Between them the four calls meet all three triggers: creating inserts, changing access and
    // toggling update, deleting deletes. A failed write comes out as a DatabaseError and not as
    // the plain "no" of a refusal.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, auth_->create_user("bilal", "pw12", "Bilal"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, auth_->update_user_access(amna, "staff", get_full_permissions()));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, auth_->toggle_user_active(amna));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, auth_->delete_user(amna));
    QVERIFY(!conn().in_transaction());
    // The next write of the program commits nothing of the refused ones.
    conn().execute(QStringLiteral("DROP TRIGGER refuse_INSERT"));
    conn().commit();
    QCOMPARE(table_text(), before);
    QVERIFY(row(root).value("active").toInt() == 1);
}

void TestAuthManager::missing_ids_are_reported_data()
{
    QTest::addColumn<AccountCall>("call");
    QTest::newRow("permissions") << AccountCall(
        [](AuthManager& a, qint64, qint64 id) { return a.update_user_permissions(id, Json::object()); });
    QTest::newRow("password") << AccountCall(
        [](AuthManager& a, qint64, qint64 id) { return a.change_user_password(id, "pw12"); });
    QTest::newRow("toggle") << AccountCall([](AuthManager& a, qint64, qint64 id) { return a.toggle_user_active(id); });
    QTest::newRow("role") << AccountCall(
        [](AuthManager& a, qint64, qint64 id) { return a.update_user_role(id, "staff"); });
    QTest::newRow("role and permissions") << AccountCall(
        [](AuthManager& a, qint64, qint64 id) { return !a.update_user_access(id, "staff", Json::object()); });
    QTest::newRow("delete") << AccountCall([](AuthManager& a, qint64, qint64 id) { return a.delete_user(id); });
}

void TestAuthManager::missing_ids_are_reported()
{
    QFETCH(AccountCall, call);
    const qint64 root = insert({"root", "super_admin"});
    const qint64 amna = insert({"amna"});
    QVERIFY(auth_->login("root", kKnownPassword));
    const QString before = table_text();
    // Two accounts are stored and "amna" has the higher id, so amna + 100 belongs to nobody.
    QVERIFY(!call(*auth_, root, amna + 100));
    QCOMPARE(table_text(), before);
    // The same call with a real id goes through, which shows that the refusal above came from the
    // missing account and not from the arguments or the rights of "root".
    QVERIFY(call(*auth_, root, amna));
    QVERIFY(auth_->get_user_by_id(root));
}

void TestAuthManager::listing_and_reading_accounts()
{
    const qint64 root = insert({"root", "super_admin"});
    insert({"amna"});
    // Reading one account by id works with nobody signed in. Listing them all does not, so the
    // sign-in comes before get_all_users().
    const std::optional<Record> read = auth_->get_user_by_id(root);
    QVERIFY(read);
    QCOMPARE(read->value("username").toString(), QStringLiteral("root"));
    for (const char* secret : {"password_hash", "salt", "password_salt"}) QVERIFY(!read->contains(secret));
    QVERIFY(auth_->login("root", kKnownPassword));
    const Records all = auth_->get_all_users();
    QCOMPARE(all.size(), 2);
    for (const Record& account : all) {
        // The exact count makes this fail when a column is added to the listing, so that what it
        // hands out is a deliberate choice. The loop below names the three columns that must stay
        // out.
        QCOMPARE(account.size(), 10);
        for (const char* secret : {"password_hash", "salt", "password_salt"}) QVERIFY(!account.contains(secret));
    }
}

void TestAuthManager::offline_reset()
{
    const qint64 amna = insert({"amna"});
    Account dormant{"dormant"};
    dormant.active = 0;
    const qint64 dormant_id = insert(dormant);

    // The key differs from kResetKey in its last character only. The next call has the right key
    // but the name in another letter case, and is refused too.
    QVERIFY(!auth_->reset_password_with_key("amna", "brand new", "0DFA7F88DAF7AB0B", kMachine, kInstallation));
    QVERIFY(!auth_->reset_password_with_key("Amna", "brand new", kResetKey, kMachine, kInstallation));
    QCOMPARE(row(amna).value("password_hash").toString(), kKnownHash);
    QVERIFY(can_sign_in("amna", kKnownPassword));

    // The key is accepted in lower case, since it is typed by hand; the name above gets no such
    // leeway.
    QVERIFY(auth_->reset_password_with_key("amna", "brand new", kResetKey.toLower(), kMachine, kInstallation));
    const Record stored = row(amna);
    QCOMPARE(stored.value("salt"), stored.value("password_salt"));
    QVERIFY(can_sign_in("amna", "brand new"));
    QVERIFY(!can_sign_in("amna", kKnownPassword));
    // A reset stores the new password and does not sign the account in.
    QVERIFY(!auth_->get_current_user());

    // A disabled account can be reset but stays disabled. Signing in cannot show that the new
    // password was stored, so the hash in the row is checked directly.
    QVERIFY(auth_->reset_password_with_key("dormant", "wake up", kResetKey, kMachine, kInstallation));
    QVERIFY(!can_sign_in("dormant", "wake up"));
    const Record woken = row(dormant_id);
    QCOMPARE(woken.value("active").toInt(), 0);
    QVERIFY(verify_password("wake up", woken.value("password_salt").toString(), woken.value("password_hash")));
    // Refused resets leave no trace; each reset writes one record for its account.
    const Records resets =
        conn().query("SELECT user_id, username, module FROM activity_log WHERE action = 'password_reset' ORDER BY id");
    // can_sign_in() writes "login" entries along the way, so these are allowed beside the resets.
    // Another action would mean that a refused reset had left an entry.
    QCOMPARE(conn().scalar("SELECT COUNT(*) FROM activity_log WHERE action NOT IN ('login', 'password_reset')").toInt(),
             0);
    QCOMPARE(resets.size(), 2);
    QCOMPARE(resets[0].value("user_id").toLongLong(), amna);
    QCOMPARE(resets[1].value("username").toString(), QStringLiteral("dormant"));
    QCOMPARE(resets[1].value("module").toString(), QStringLiteral("auth"));
}

// As the reset window refuses and trims, with its messages: nothing is written, read or counted.
void TestAuthManager::an_offline_reset_refuses_what_its_window_refuses_data()
{
    // An empty refusal marks a reset that is expected to succeed; any other text is the message of
    // the DataError that is expected.
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("refusal");
    const QString missing = QStringLiteral("All fields are required.");
    const QString too_short = QStringLiteral("Password must be at least 4 characters.");
    QTest::newRow("empty password") << "amna" << kResetKey << "" << missing;
    QTest::newRow("password of blanks") << "amna" << kResetKey << "    " << missing;
    QTest::newRow("one character") << "amna" << kResetKey << "x" << too_short;
    QTest::newRow("three characters in blanks") << "amna" << kResetKey << "  abc  " << too_short;
    // Five characters as typed, three once the ideographic spaces are trimmed, so the length check
    // refuses it. Blanks alone, as in the second row, count as a missing field instead.
    QTest::newRow("ideographic blanks around three") << "amna" << kResetKey << "\u3000abc\u3000" << too_short;
    QTest::newRow("blank username") << "  " << kResetKey << "wxyz" << missing;
    QTest::newRow("empty key") << "amna"
                               << ""
                               << "wxyz" << missing;
    QTest::newRow("four characters") << "amna" << kResetKey << "wxyz"
                                     << "";
    QTest::newRow("four characters in blanks") << "amna" << kResetKey << "  wxyz\t"
                                               << "";
}

void TestAuthManager::an_offline_reset_refuses_what_its_window_refuses()
{
    QFETCH(QString, username);
    QFETCH(QString, key);
    QFETCH(QString, password);
    QFETCH(QString, refusal);
    insert({"amna"});
    // An account an older registration stored without a name is not reset through a blank one.
    insert({""});
    const QString before = table_text();
    if (refusal.isEmpty()) {
        // The call takes the password before the key, while the columns have the key first. All
        // are QStrings, so the compiler would not notice a swap.
        QVERIFY(auth_->reset_password_with_key(username, password, key, kMachine, kInstallation));
        QVERIFY(can_sign_in("amna", QStringLiteral("wxyz")));
        QVERIFY(!can_sign_in("amna", kKnownPassword));
        return;
    }
    try {
        auth_->reset_password_with_key(username, password, key, kMachine, kInstallation);
        QFAIL("reset");
    } catch (const DataError& error) {
        QCOMPARE(error.message(), refusal);
    }
    QVERIFY(!conn().in_transaction());
    QCOMPARE(table_text(), before);
    // Checked before can_sign_in(), which writes a log entry of its own when it succeeds.
    QCOMPARE(count("activity_log"), 0);
    QVERIFY(can_sign_in("amna", kKnownPassword));
}

// Older versions stored a name as typed; the windows trim what is typed. Such a row keeps its
// name as stored, signs in and is reset under the trimmed name, and holds that name.
void TestAuthManager::an_account_stored_with_blanks_around_its_name_is_found_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::newRow("space before") << " bob"
                                  << "bob";
    QTest::newRow("space after") << "carol "
                                 << "carol";
    QTest::newRow("tab and no-break space") << "\tdev\u00A0"
                                            << "dev";
}

void TestAuthManager::an_account_stored_with_blanks_around_its_name_is_found()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    insert({"root", "super_admin"});
    // Inserted directly because create_user() would trim the name before storing it.
    const qint64 old = insert({stored});
    QVERIFY(can_sign_in(typed, kKnownPassword));
    // can_sign_in() keeps its manager to itself, so the stamp on the old row is what shows that
    // this account was the one found.
    QVERIFY(!row(old).value("last_login").isNull());

    auth_->begin_login(typed, kKnownPassword);
    QVERIFY(auth_->login(typed, kKnownPassword));
    QCOMPARE(auth_->get_current_user()->value("id").toLongLong(), old);
    auth_->logout();

    QVERIFY(auth_->login("root", kKnownPassword));
    const QString before = table_text();
    // The trimmed name belongs to the old row, so no second account can take it. The next call has
    // blanks around the name and is refused just the same.
    QVERIFY(!auth_->create_user(typed, "secret", "Another"));
    QVERIFY(!auth_->create_user(QStringLiteral(" ") + typed + QStringLiteral(" "), "secret", "Another"));
    QCOMPARE(table_text(), before);

    QVERIFY(auth_->reset_password_with_key(typed, "new pass", kResetKey, kMachine, kInstallation));
    QVERIFY(can_sign_in(typed, "new pass"));
    // The reset changes the password only; the name keeps its blanks.
    QCOMPARE(row(old).value("username").toString(), stored);
}

void TestAuthManager::two_rows_of_one_name_sign_in_with_their_own_passwords()
{
    const qint64 exact = insert({"bob"});
    Account older{" bob"};
    // Both rows have the same salt, so only the hash tells them apart. Trimmed, both names are
    // "bob".
    older.hash = hash_password(QStringLiteral("older pw"), older.password_salt);
    const qint64 spaced = insert(older);
    QVERIFY(auth_->login("bob", kKnownPassword));
    QCOMPARE(auth_->get_current_user()->value("id").toLongLong(), exact);
    auth_->logout();
    // The exact "bob" does not fit this password, so the sign-in has to go on to the row stored as
    // " bob" and not stop at the first match by name. A password that fits neither row is refused.
    QVERIFY(auth_->login("bob", "older pw"));
    QCOMPARE(auth_->get_current_user()->value("id").toLongLong(), spaced);
    auth_->logout();
    QVERIFY(!auth_->login("bob", "neither"));
}

// Runs the tests with a QCoreApplication, so no display is needed. The include after it brings in
// the code that moc generates for a Q_OBJECT class defined in a .cpp file; without it the test
// class does not link.
QTEST_GUILESS_MAIN(TestAuthManager)
#include "test_auth_manager.moc"
