/*
 * Checks the activity log's writer and readers against a database file in a temporary directory,
 * with the process time zone set far from UTC so that mixing up local and UTC time shows. Each
 * test starts with two users and no log entries. Entries come either from log_activity(), which
 * stamps them itself, or from add_entry(), which takes a chosen timestamp. The zone is set once
 * before the tests, while the database is rebuilt around each of them.
 */
#include "core/errors.h"
#include "data/local_db.h"
#include "data/repositories/activity_log.h"
#include "data/repositories/users.h"
#include "support/committed.h"
#include "support/temp_app_data.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTest>

#include <ctime>
#include <memory>

namespace {

// Far enough from UTC that the local and the UTC date differ for most of the day.
constexpr const char* kFarFromUtc = "LAB-14";

}  // namespace

class TestRepoActivityLog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void empty_log();
    void entry_is_stamped_with_local_time_and_committed();
    void missing_username_commits_nothing();
    void readers_order_newest_first_data();
    void readers_order_newest_first();
    void today_counts_local_dates();
    void entries_outlive_their_user();

private:
    // Usable only between init() and cleanup(), since database_ is null outside them.
    Db& conn() { return database_->get_connection(); }
    // Goes round log_activity() to choose the timestamp. The username is 'amna' even for Bilal's
    // entries, so a reader that filtered by name instead of user id would return too many rows.
    void add_entry(const QVariant& user_id, const QString& timestamp)
    {
        conn().execute(
            QStringLiteral("INSERT INTO activity_log (user_id, username, action, module, details, timestamp) "
                           "VALUES (?, 'amna', 'login', 'auth', '', ?)"),
            {user_id, timestamp});
        conn().commit();
    }

    // Declared before database_ so that destruction, which runs in reverse, also closes the
    // database before its directory goes.
    std::unique_ptr<TempAppData> app_data_;
    std::unique_ptr<LocalDatabase> database_;
    qint64 amna_ = 0;
    qint64 bilal_ = 0;
};

void TestRepoActivityLog::initTestCase()
{
    // The sign in a POSIX zone is reversed, so this one is 14 hours ahead of UTC: from 10:00 UTC
    // onwards the local date is already the next day. tzset() makes the C library read the new
    // value.
    qputenv("TZ", kFarFromUtc);
    tzset();
}

void TestRepoActivityLog::cleanupTestCase()
{
    qunsetenv("TZ");
    tzset();
}

void TestRepoActivityLog::init()
{
    // The directory has to exist before the database file is opened in it.
    app_data_ = std::make_unique<TempAppData>();
    database_ = std::make_unique<LocalDatabase>(app_data_->root() + QStringLiteral("/lab.db"));
    amna_ = create_user(committed(conn()), {{"username", "amna"}, {"password_hash", "h"}});
    bilal_ = create_user(committed(conn()), {{"username", "bilal"}, {"password_hash", "h"}});
}

void TestRepoActivityLog::cleanup()
{
    // The database goes first because its file lies in the directory that app_data_ owns.
    database_.reset();
    app_data_.reset();
}

void TestRepoActivityLog::empty_log()
{
    // Amna exists but has done nothing, so this also shows that creating users adds no log
    // entries.
    QCOMPARE(get_today_activity_count(conn()), 0);
    QVERIFY(get_recent_activities(conn()).isEmpty());
    QVERIFY(get_staff_activities(conn(), amna_).isEmpty());
}

void TestRepoActivityLog::entry_is_stamped_with_local_time_and_committed()
{
    const QDateTime before = QDateTime::currentDateTime();
    log_activity(committed(conn()), amna_, "amna", "login", QVariant());
    const QDateTime after = QDateTime::currentDateTime();

    // Reading through a new connection proves the commit: without it the query would find no row
    // and value() would throw.
    auto other = Db::open(database_->db_path);
    const Record entry = other->query_one(QStringLiteral("SELECT * FROM activity_log")).value();
    QCOMPARE(entry.value("user_id").toLongLong(), amna_);
    QCOMPARE(entry.value("username").toString(), QStringLiteral("amna"));
    QCOMPARE(entry.value("action").toString(), QStringLiteral("login"));
    QVERIFY(entry.value("module").isNull());
    // An empty and a null QString compare equal, so the next line alone could not tell a stored
    // empty text from NULL.
    QVERIFY(!entry.value("details").isNull());
    QCOMPARE(entry.value("details").toString(), QString());

    const QString stamp = entry.value("timestamp").toString();
    QVERIFY2(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d$)")).match(stamp).hasMatch(),
             qPrintable(stamp));
    const QDateTime written = QDateTime::fromString(stamp, Qt::ISODate);
    // The stamp holds whole seconds, so the lower bound is cut to the second as well: with before
    // at 10:15:30.700, a stamp of 10:15:30 still passes. A UTC stamp would be 14 hours off and
    // fail.
    QVERIFY(written >= before.addMSecs(-before.time().msec()) && written <= after);
    QCOMPARE(get_today_activity_count(conn()), 1);
}

void TestRepoActivityLog::missing_username_commits_nothing()
{
    QVERIFY_THROWS_EXCEPTION(DatabaseError, log_activity(committed(conn()), amna_, QString(), "login", "auth"));
    // Whatever is still visible after a rollback must have been committed, so the empty list
    // proves that nothing was.
    conn().rollback();
    QVERIFY(get_recent_activities(conn()).isEmpty());
}

void TestRepoActivityLog::readers_order_newest_first_data()
{
    QTest::addColumn<QVariant>("limit");  // none: the readers' own defaults
    QTest::addColumn<QStringList>("recent");
    QTest::addColumn<QStringList>("amna");
    QTest::newRow("defaults") << QVariant()
                              << QStringList{"2026-03-02T08:00:00", "2026-03-01T23:59:59", "2026-03-01T09:00:00",
                                             "2026-02-28T10:00:00"}
                              << QStringList{"2026-03-02T08:00:00", "2026-03-01T09:00:00", "2026-02-28T10:00:00"};
    // The limit applies after the filter by user: Amna's second entry is only third in the whole
    // log but still makes her list of two.
    QTest::newRow("limit two") << QVariant(2) << QStringList{"2026-03-02T08:00:00", "2026-03-01T23:59:59"}
                               << QStringList{"2026-03-02T08:00:00", "2026-03-01T09:00:00"};
    QTest::newRow("negative limit means all")
        << QVariant(-1)
        << QStringList{"2026-03-02T08:00:00", "2026-03-01T23:59:59", "2026-03-01T09:00:00", "2026-02-28T10:00:00"}
        << QStringList{"2026-03-02T08:00:00", "2026-03-01T09:00:00", "2026-02-28T10:00:00"};
}

void TestRepoActivityLog::readers_order_newest_first()
{
    QFETCH(QVariant, limit);
    QFETCH(QStringList, recent);
    QFETCH(QStringList, amna);
    // Inserted out of time order, so sorting by insertion instead of timestamp would fail.
    add_entry(amna_, "2026-03-01T09:00:00");
    add_entry(bilal_, "2026-03-01T23:59:59");
    add_entry(amna_, "2026-02-28T10:00:00");
    add_entry(amna_, "2026-03-02T08:00:00");

    const auto stamps = [](const Records& entries) {
        QStringList out;
        for (const Record& entry : entries) out.append(entry.value("timestamp").toString());
        return out;
    };
    // An invalid limit selects the call without that argument, which is how the default gets
    // tested.
    const Records all = limit.isValid() ? get_recent_activities(conn(), limit.toInt()) : get_recent_activities(conn());
    QCOMPARE(stamps(all), recent);
    // Fixes the number of columns a reader returns. first() is safe here because the comparison
    // above has already ruled out an empty list.
    QCOMPARE(all.first().keys().size(), 7);
    const Records mine =
        limit.isValid() ? get_staff_activities(conn(), amna_, limit.toInt()) : get_staff_activities(conn(), amna_);
    QCOMPARE(stamps(mine), amna);
}

void TestRepoActivityLog::today_counts_local_dates()
{
    // The first and last second of the local day count, and the seconds just outside it do not,
    // which leaves 2 of the 4. Going by the UTC date would find only 1 while that date is still
    // yesterday's.
    const QDate today = QDate::currentDate();
    const QString local_today = today.toString("yyyy-MM-dd");
    add_entry(amna_, local_today + "T00:00:00");
    add_entry(amna_, local_today + "T23:59:59");
    add_entry(amna_, today.addDays(-1).toString("yyyy-MM-dd") + "T23:59:59");
    add_entry(amna_, today.addDays(1).toString("yyyy-MM-dd") + "T00:00:00");
    QCOMPARE(get_today_activity_count(conn()), 2);
}

void TestRepoActivityLog::entries_outlive_their_user()
{
    log_activity(committed(conn()), amna_, "amna", "login", "auth", "User logged in");
    log_activity(committed(conn()), bilal_, "bilal", "login", "auth", "User logged in");
    delete_user(committed(conn()), amna_);
    // The entry is still stored, but its user id was cleared with the user, so a search by that id
    // finds nothing.
    QVERIFY(get_staff_activities(conn(), amna_).isEmpty());
    const Records all = get_recent_activities(conn());
    QCOMPARE(all.size(), 2);
    int orphaned = 0;
    for (const Record& entry : all) {
        if (entry.value("username") == "amna") {
            QVERIFY(entry.value("user_id").isNull());
            ++orphaned;
        }
    }
    // Without this count the loop would also pass if no entry kept the name "amna".
    QCOMPARE(orphaned, 1);
}

QTEST_GUILESS_MAIN(TestRepoActivityLog)
#include "test_repo_activity_log.moc"
