/*
 * Tests account storage from creation through lookup, update and deletion, with a new database
 * file for each run. init() builds the temporary folder and then the database in it, and cleanup()
 * takes them down in reverse. Test bodies write through committed(conn()) and mostly compare the
 * record that stored() reads back, password columns included. Incomplete input ends in DataError,
 * while what the database turns down ends in DatabaseError, and in both cases the existing rows
 * must stay as they were.
 */
#include "core/errors.h"
#include "data/local_db.h"
#include "data/repositories/activity_log.h"
#include "data/repositories/users.h"
#include "data/transaction.h"
#include "support/committed.h"
#include "support/temp_app_data.h"

#include <QDateTime>
#include <QTest>

#include <memory>

class TestRepoUsers : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function and around each row of its data
    // table, so accounts do not carry over from one case to the next.
    void init();
    void cleanup();
    void create_fills_defaults();
    void create_takes_one_salt_for_both_columns_data();
    void create_takes_one_salt_for_both_columns();
    void create_refuses_missing_keys_data();
    void create_refuses_missing_keys();
    void duplicate_username_commits_nothing();
    void lookups_are_exact();
    void a_name_finds_the_rows_stored_with_blanks_around_it_data();
    void a_name_finds_the_rows_stored_with_blanks_around_it();
    void first_account_goes_only_into_an_empty_table();
    void account_list_has_no_password_columns();
    void update_keeps_what_is_absent();
    void update_active_flag_data();
    void update_active_flag();
    void update_with_null_role_changes_nothing();
    void password_last_login_toggle_and_delete();
    void writes_on_a_missing_id_change_nothing();

private:
    Db& conn() { return database_->get_connection(); }
    // Makes an account from the two required fields and returns its id. Exceptions pass through,
    // which the duplicate test depends on.
    qint64 add(const QString& username)
    {
        return create_user(committed(conn()), {{"username", username}, {"password_hash", "h"}});
    }
    // A missing account gives an empty Record, so a test that reads it fails on a comparison
    // instead of dereferencing an empty optional.
    Record stored(qint64 id) { return get_user(conn(), id).value_or(Record{}); }
    int user_count() { return conn().scalar(QStringLiteral("SELECT COUNT(*) FROM users")).toInt(); }

    // Members are destroyed in reverse order, so the database declared second is closed before the
    // folder it lies in goes away.
    std::unique_ptr<TempAppData> app_data_;
    std::unique_ptr<LocalDatabase> database_;
};

void TestRepoUsers::init()
{
    app_data_ = std::make_unique<TempAppData>();
    database_ = std::make_unique<LocalDatabase>(app_data_->root() + QStringLiteral("/lab.db"));
}

void TestRepoUsers::cleanup()
{
    // The database must release its file before the folder is removed.
    database_.reset();
    app_data_.reset();
}

void TestRepoUsers::create_fills_defaults()
{
    // active is passed as 0 but comes back as 1 below: a new account starts active whatever the
    // caller sends.
    const qint64 id = create_user(committed(conn()), {{"username", "amna"}, {"password_hash", "hash"}, {"active", 0}});
    const Record row = stored(id);
    QCOMPARE(row.value("username").toString(), QStringLiteral("amna"));
    QCOMPARE(row.value("password_hash").toString(), QStringLiteral("hash"));
    QCOMPARE(row.value("role").toString(), QStringLiteral("staff"));
    // toString() makes NULL look like empty text, so the second check is needed to prove that an
    // empty string was stored.
    for (const char* column : {"full_name", "email", "phone", "salt", "password_salt"}) {
        QCOMPARE(row.value(column).toString(), QString());
        QVERIFY(!row.value(column).isNull());
    }
    QCOMPARE(row.value("permissions_json").toString(), QStringLiteral("{}"));
    QCOMPARE(row.value("active").toInt(), 1);
    // An account that has not signed in has NULL here, not an empty string.
    QVERIFY(row.value("last_login").isNull());
    QVERIFY(!row.value("created_at").toString().isEmpty());

    // Committed: a second connection to the file sees it.
    auto other = Db::open(database_->db_path);
    QCOMPARE(other->scalar(QStringLiteral("SELECT username FROM users WHERE id = ?"), {id}).toString(),
             QStringLiteral("amna"));
}

void TestRepoUsers::create_takes_one_salt_for_both_columns_data()
{
    // The presence of password_salt decides, not its content. With S1 and P1 both columns get P1,
    // and with S1 and an empty password_salt both get the empty text. salt is used when the other
    // key is absent.
    QTest::addColumn<Record>("salts");
    QTest::addColumn<QString>("expected");
    QTest::newRow("salt only") << Record{{"salt", "S1"}} << "S1";
    QTest::newRow("both keys") << Record{{"salt", "S1"}, {"password_salt", "P1"}} << "P1";
    QTest::newRow("empty password_salt still wins") << Record{{"salt", "S1"}, {"password_salt", ""}} << "";
    QTest::newRow("neither") << Record{} << "";
}

void TestRepoUsers::create_takes_one_salt_for_both_columns()
{
    QFETCH(Record, salts);
    QFETCH(QString, expected);
    Record data = salts;
    data.insert("username", "bilal");
    data.insert("password_hash", "h");
    const Record row = stored(create_user(committed(conn()), data));
    QCOMPARE(row.value("salt").toString(), expected);
    QCOMPARE(row.value("password_salt").toString(), expected);
}

void TestRepoUsers::create_refuses_missing_keys_data()
{
    QTest::addColumn<Record>("data");
    QTest::newRow("no username") << Record{{"password_hash", "h"}};
    QTest::newRow("no password hash") << Record{{"username", "u"}};
}

void TestRepoUsers::create_refuses_missing_keys()
{
    QFETCH(Record, data);
    // The refusal comes as DataError and must leave no transaction open, so no rollback is needed
    // here.
    QVERIFY_THROWS_EXCEPTION(DataError, create_user(committed(conn()), data));
    QCOMPARE(user_count(), 0);
    QVERIFY(!conn().in_transaction());
}

void TestRepoUsers::duplicate_username_commits_nothing()
{
    add("amna");
    QVERIFY_THROWS_EXCEPTION(DatabaseError, add("amna"));
    // Clears whatever the failed insert left open before the table is counted.
    conn().rollback();
    QCOMPARE(user_count(), 1);
    QVERIFY(get_users_named(conn(), "Amna").isEmpty());
    add("Amna");  // another letter case is another account
    QCOMPARE(user_count(), 2);
}

void TestRepoUsers::lookups_are_exact()
{
    const qint64 id = add("amna");
    // value(0) on an empty list gives an empty record, so a failed lookup shows up as id 0 rather
    // than an out-of-range access.
    QCOMPARE(get_users_named(conn(), "amna").value(0).value("id").toLongLong(), id);
    QVERIFY(get_users_named(conn(), "AMNA").isEmpty());
    QVERIFY(get_users_named(conn(), "amn").isEmpty());
    QVERIFY(!get_user(conn(), id + 1));
    // Unlike the account list, this read includes the password columns.
    QVERIFY(get_user(conn(), id)->contains("password_salt"));
    // By username: exactly that text, blanks and letter case included.
    add(" bela");
    QCOMPARE(get_user_by_username(conn(), "amna")->value("id").toLongLong(), id);
    QVERIFY(get_user_by_username(conn(), "amna")->contains("password_hash"));
    QVERIFY(!get_user_by_username(conn(), "AMNA"));
    QVERIFY(!get_user_by_username(conn(), " amna"));
    // The stored name is " bela". This lookup does not strip blanks on either side, so the name is
    // found with its leading space and not without it.
    QVERIFY(!get_user_by_username(conn(), "bela"));
    QVERIFY(get_user_by_username(conn(), " bela"));
    // The quote is compared as part of a name. Read as SQL, the condition would match the stored
    // rows.
    QVERIFY(!get_user_by_username(conn(), "' OR 1=1 --"));
}

// Older versions stored a name as typed: " bob" is found for "bob", after the row stored exactly.
void TestRepoUsers::a_name_finds_the_rows_stored_with_blanks_around_it_data()
{
    // The columns are the names in the table, the name asked for and the names expected back, in
    // order.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("space before") << QStringList{" bob", "bobby"} << "bob" << QStringList{" bob"};
    QTest::newRow("space after") << QStringList{"carol "} << "carol" << QStringList{"carol "};
    // Blanks are ignored on the stored side, not in what is asked. " carol\t" matches its own
    // exact row, while "carol" is not returned for it.
    QTest::newRow("asked with blanks") << QStringList{"carol", " carol\t"} << " carol\t" << QStringList{" carol\t"};
    // A tab and a no-break space count as blanks too, so trimming plain spaces alone would miss
    // this row.
    QTest::newRow("tab and no-break space") << QStringList{"\tdev\u00A0"} << "dev" << QStringList{"\tdev\u00A0"};
    // "bob" was added last but comes first, because the exact match goes ahead of the rows that
    // match after trimming.
    QTest::newRow("the exact row first") << QStringList{" bob", "bob ", "bob"} << "bob"
                                         << QStringList{"bob", " bob", "bob "};
    QTest::newRow("inner blanks count") << QStringList{"b ob"} << "bob" << QStringList{};
    QTest::newRow("letter case counts") << QStringList{" Bob"} << "bob" << QStringList{};
    // The percent sign is an ordinary character here; as a LIKE pattern, "a%b" would also have
    // matched "axb".
    QTest::newRow("a pattern is text") << QStringList{"a%b", "axb"} << "a%b" << QStringList{"a%b"};
    QTest::newRow("quotes are text") << QStringList{"o'neil"} << "' OR 1=1 --" << QStringList{};
}

void TestRepoUsers::a_name_finds_the_rows_stored_with_blanks_around_it()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    for (const QString& name : stored) add(name);
    QStringList names;
    for (const Record& row : get_users_named(conn(), typed)) {
        QVERIFY(row.contains("password_hash"));
        names << row.value("username").toString();
    }
    // Comparing whole lists checks the order and the absence of extra rows along with the matches.
    QCOMPARE(names, found);
}

void TestRepoUsers::first_account_goes_only_into_an_empty_table()
{
    const Record first{{"username", "amna"}, {"password_hash", "h"}, {"password_salt", "s"}, {"role", "super_admin"}};
    {
        // The call reports success, but the transaction ends without a commit. The table is empty
        // again, and the same first account can be created afterwards.
        Transaction abandoned(conn());
        QVERIFY(create_first_user(abandoned, first));
    }
    QCOMPARE(user_count(), 0);

    QVERIFY(create_first_user(committed(conn()), first));
    conn().commit();
    const Record stored_first = get_users_named(conn(), "amna").value(0);
    QCOMPARE(stored_first.value("salt").toString(), QStringLiteral("s"));
    QCOMPARE(stored_first.value("password_salt").toString(), QStringLiteral("s"));
    QCOMPARE(stored_first.value("role").toString(), QStringLiteral("super_admin"));
    // The optional fields get the same defaults as with create_user.
    QCOMPARE(stored_first.value("email").toString(), QStringLiteral(""));
    QCOMPARE(stored_first.value("permissions_json").toString(), QStringLiteral("{}"));
    QCOMPARE(stored_first.value("active").toInt(), 1);

    // The name differs from the existing one, so the false result comes from the table not being
    // empty, not from a duplicate. It is a return value, not an exception.
    QVERIFY(!create_first_user(committed(conn()), {{"username", "bela"}, {"password_hash", "h"}}));
    conn().commit();
    QCOMPARE(user_count(), 1);
    QVERIFY(get_users_named(conn(), "bela").isEmpty());
}

void TestRepoUsers::account_list_has_no_password_columns()
{
    const qint64 amna = add("amna");
    add("bilal");
    Records all = get_all_users(conn());
    QCOMPARE(all.size(), 2);
    // The single-account read is appended to the list so that the loop holds both functions to the
    // same columns.
    all.append(*get_user_account(conn(), amna));
    for (const Record& account : all) {
        // Keys are sorted and compared as a whole. password_hash, salt and password_salt are
        // missing from the list, so returning one of them would fail here.
        QCOMPARE(account.keys(), (QStringList{"active", "created_at", "email", "full_name", "id", "last_login",
                                              "permissions_json", "phone", "role", "username"}));
    }
    QCOMPARE(all.last().value("username").toString(), QStringLiteral("amna"));
    QVERIFY(!get_user_account(conn(), amna + 5));
}

void TestRepoUsers::update_keeps_what_is_absent()
{
    const qint64 id = create_user(committed(conn()), {{"username", "amna"},
                                                      {"password_hash", "h"},
                                                      {"role", "staff"},
                                                      {"full_name", "Amna Khan"},
                                                      {"email", "amna@lab.pk"},
                                                      {"permissions_json", R"({"patients": ["read"]})"}});
    // Set directly because creation stores 1. An update that fell back to defaults for absent
    // fields would turn this back to 1.
    conn().execute(QStringLiteral("UPDATE users SET active = 0 WHERE id = ?"), {id});
    conn().commit();

    // One field is passed; the others must keep the values they were created with.
    update_user(committed(conn()), id, {{"phone", "0300"}});
    Record row = stored(id);
    QCOMPARE(row.value("phone").toString(), QStringLiteral("0300"));
    QCOMPARE(row.value("full_name").toString(), QStringLiteral("Amna Khan"));
    QCOMPARE(row.value("email").toString(), QStringLiteral("amna@lab.pk"));
    QCOMPARE(row.value("role").toString(), QStringLiteral("staff"));
    QCOMPARE(row.value("permissions_json").toString(), QStringLiteral(R"({"patients": ["read"]})"));
    QCOMPARE(row.value("active").toInt(), 0);

    // A key that is present with a null value writes NULL, which is different from leaving the key
    // out.
    update_user(committed(conn()), id,
                {{"full_name", QVariant()}, {"role", "super_admin"}, {"permissions_json", "{}"}});
    row = stored(id);
    QVERIFY(row.value("full_name").isNull());
    QCOMPARE(row.value("role").toString(), QStringLiteral("super_admin"));
    QCOMPARE(row.value("permissions_json").toString(), QStringLiteral("{}"));
    QCOMPARE(row.value("username").toString(), QStringLiteral("amna"));
    QCOMPARE(row.value("password_hash").toString(), QStringLiteral("h"));
}

void TestRepoUsers::update_active_flag_data()
{
    QTest::addColumn<QVariant>("active");
    QTest::addColumn<int>("stored");
    // The flag follows truthiness: zero, false, empty text and null store 0, and the other values
    // store 1. So 2 becomes 1, and the word "no" also becomes 1 because it is not empty.
    QTest::newRow("zero") << QVariant(0) << 0;
    QTest::newRow("false") << QVariant(false) << 0;
    QTest::newRow("empty text") << QVariant("") << 0;
    QTest::newRow("null") << QVariant() << 0;
    QTest::newRow("one") << QVariant(1) << 1;
    QTest::newRow("true") << QVariant(true) << 1;
    QTest::newRow("two") << QVariant(2) << 1;
    QTest::newRow("text") << QVariant("no") << 1;
}

void TestRepoUsers::update_active_flag()
{
    QFETCH(QVariant, active);
    QFETCH(int, stored);
    const qint64 id = add("amna");
    // Starts from the opposite value, for example 1 when 0 is expected, so an update that did
    // nothing would fail.
    conn().execute(QStringLiteral("UPDATE users SET active = ? WHERE id = ?"), {1 - stored, id});
    conn().commit();
    update_user(committed(conn()), id, {{"active", active}});
    // this-> is needed because the local variable from the data row hides the helper of the same
    // name.
    QCOMPARE(this->stored(id).value("active").toInt(), stored);
}

void TestRepoUsers::update_with_null_role_changes_nothing()
{
    const qint64 id = add("amna");
    // full_name is valid and role is not, so the check below proves that the valid field was not
    // stored by itself.
    QVERIFY_THROWS_EXCEPTION(DatabaseError,
                             update_user(committed(conn()), id, {{"full_name", "X"}, {"role", QVariant()}}));
    conn().rollback();
    QCOMPARE(stored(id).value("full_name").toString(), QString());
    QCOMPARE(stored(id).value("role").toString(), QStringLiteral("staff"));
}

void TestRepoUsers::password_last_login_toggle_and_delete()
{
    const qint64 id = add("amna");
    // One salt argument must reach both salt columns, as it does on creation.
    update_password(committed(conn()), id, "new-hash", "new-salt");
    Record row = stored(id);
    QCOMPARE(row.value("password_hash").toString(), QStringLiteral("new-hash"));
    QCOMPARE(row.value("salt").toString(), QStringLiteral("new-salt"));
    QCOMPARE(row.value("password_salt").toString(), QStringLiteral("new-salt"));

    // UTC, not local time: the process runs fourteen hours ahead of UTC here.
    qputenv("TZ", "LAB-14");
    // The sign in TZ is reversed, so "LAB-14" means fourteen hours ahead of UTC. A local stamp
    // would be off by 50,400 seconds, far outside the 600 allowed below.
    update_last_login(committed(conn()), id);
    QDateTime stamped = QDateTime::fromString(stored(id).value("last_login").toString(), "yyyy-MM-dd HH:mm:ss");
    QVERIFY(stamped.isValid());
    // The stored text has no zone, so it was parsed as local time. This relabels the same digits
    // as UTC without shifting them, which a conversion would do.
    stamped.setTimeSpec(Qt::UTC);
    QVERIFY(qAbs(stamped.secsTo(QDateTime::currentDateTimeUtc())) < 600);
    qunsetenv("TZ");

    // An unset flag counts as inactive and toggles to 1. Plain arithmetic such as 1 - active would
    // leave NULL as NULL.
    for (const auto& [before, after] : {std::pair{QVariant(1), 0}, {QVariant(0), 1}, {QVariant(), 1}}) {
        conn().execute(QStringLiteral("UPDATE users SET active = ? WHERE id = ?"), {before, id});
        toggle_user_active(committed(conn()), id);
        QCOMPARE(stored(id).value("active").toInt(), after);
    }

    // Logged before the deletion so that the entry refers to a live account. Afterwards the entry
    // remains with user_id cleared, and its own copy of the username still says who it was.
    log_activity(committed(conn()), id, "amna", "login", "auth", "User logged in");
    delete_user(committed(conn()), id);
    QVERIFY(!get_user(conn(), id));
    const Records entries = get_recent_activities(conn());
    QCOMPARE(entries.size(), 1);
    QVERIFY(entries.first().value("user_id").isNull());
    QCOMPARE(entries.first().value("username").toString(), QStringLiteral("amna"));
}

void TestRepoUsers::writes_on_a_missing_id_change_nothing()
{
    const qint64 id = add("amna");
    const Record before = stored(id);
    // id + 1 belongs to no account. These writes must pass without an exception, leave no
    // transaction open and not touch the one account that exists.
    update_user(committed(conn()), id + 1, {{"full_name", "Ghost"}, {"role", "staff"}});
    update_password(committed(conn()), id + 1, "x", "y");
    update_last_login(committed(conn()), id + 1);
    toggle_user_active(committed(conn()), id + 1);
    delete_user(committed(conn()), id + 1);
    QVERIFY(!conn().in_transaction());
    QCOMPARE(user_count(), 1);
    // The full record is compared, so a stray write to another row's password, login time or
    // active flag would show.
    QCOMPARE(stored(id), before);
}

QTEST_GUILESS_MAIN(TestRepoUsers)
#include "test_repo_users.moc"
