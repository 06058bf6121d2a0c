/*
 * Checks where the program keeps its database, configuration and report folders, and how
 * get_db_path brings files over from older places. The tests create a TempAppData first, plant
 * files under its folders, call the path functions and then read the disk back. Small marker
 * databases show which source won, and byte comparisons show that the sources stayed as they were.
 * The environment belongs to the whole process, so the development switch is cleared before each
 * test.
 */
#include "core/config.h"
#include "core/environment.h"
#include "core/errors.h"
#include "data/connection.h"
#include "support/temp_app_data.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

namespace {

QString in(const QString& base, const QString& relative) { return QDir(base).filePath(relative); }

// A moment far in the past, in whole seconds: a freshly written file cannot have it by chance, and
// a file system with coarse time stamps can still hold it.
QDateTime old_time() { return QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)); }

void set_old_time(const QString& path)
{
    // ReadWrite keeps the contents, and setFileTime needs an open file. A failing QVERIFY here
    // leaves this helper only, so the calling test records the failure but runs on.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(old_time(), QFileDevice::FileModificationTime));
}

void write_old(const QString& path, const QByteArray& bytes)
{
    write_file(path, bytes);
    // The time is set last because writing the bytes would move it to the present.
    set_old_time(path);
}

// A database that holds one marker text, so a test can tell which file arrived where.
void write_database(const QString& path, const QString& marker)
{
    // SQLite creates a missing database file but not the folders above it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // legacy_copy writes the same path twice; without the removal the second CREATE TABLE would
    // fail because the table exists.
    QFile::remove(path);
    auto conn = Db::open(path);
    conn->execute_script(QStringLiteral("CREATE TABLE marker (text TEXT);"));
    conn->execute(QStringLiteral("INSERT INTO marker VALUES (?)"), {marker});
    conn->commit();
}

QString marker_of(const QString& path)
{
    // Db::open creates a missing file, as write_database relies on, so opening first would produce
    // the very file whose absence a test wants to see. The null string returned here equals an
    // empty expected marker.
    if (!QFileInfo::exists(path)) return {};
    return Db::open(path)->scalar(QStringLiteral("SELECT text FROM marker")).toString();
}

// A version-1 database in WAL mode whose 50 committed rows are all still in its write-ahead log.
std::unique_ptr<Db> database_with_unmerged_log(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto conn = Db::open(path);
    // Automatic checkpoints are switched off so that later commits stay in the log. The truncating
    // checkpoint then moves the empty table into the main file, which leaves a log with nothing
    // but the rows inserted below.
    conn->execute_script(
        QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; CREATE TABLE payments (amount REAL);"
                       "PRAGMA wal_checkpoint(TRUNCATE);"));
    // The amounts are 10, 20, up to 500, so their sum is 50 * 510 / 2 = 12750.
    for (int i = 1; i <= 50; ++i) conn->execute(QStringLiteral("INSERT INTO payments VALUES (?)"), {i * 10.0});
    conn->commit();
    // The connection goes back to the caller still open, because closing the last connection would
    // normally merge the log into the main file.
    return conn;
}

}  // namespace

class ConfigTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and each data row, so a switch set in the shell
    // or left by a failed row cannot redirect the database path.
    void init() { qunsetenv(kDevModeVariable); }

    void legacy_copy_data()
    {
        // Which old files exist (v1 = version 1 database, cfg = its api_config.json, local = the
        // older local database, new = a database already at the new place, newcfg = a config already
        // in the new folder), and what the new folder holds afterwards.
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("expected_db");
        QTest::addColumn<QByteArray>("expected_config");
        QTest::newRow("nothing old") << QStringList{} << QString() << QByteArray();
        QTest::newRow("v1 with config") << QStringList{"v1", "cfg"} << "V1" << QByteArray("CFG");
        QTest::newRow("v1 first over local") << QStringList{"v1", "local"} << "V1" << QByteArray();
        // The configuration travels only with the version 1 database beside it; when the local
        // database is the source, cfg stays behind.
        QTest::newRow("only local, no config taken") << QStringList{"local", "cfg"} << "LOCAL" << QByteArray();
        // A database already at the new place stops the whole takeover, so the old configuration
        // is not copied either.
        QTest::newRow("new database wins") << QStringList{"new", "v1", "cfg"} << "NEW" << QByteArray();
        QTest::newRow("config never overwritten") << QStringList{"v1", "cfg", "newcfg"} << "V1" << QByteArray("MINE");
    }

    void legacy_copy()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, expected_db);
        QFETCH(QByteArray, expected_config);
        TempAppData data;
        const QString v1 = in(data.appdata(), QStringLiteral("CorvunV1/CorvunV1.db"));
        const QString v1_config = in(data.appdata(), QStringLiteral("CorvunV1/api_config.json"));
        const QString local = _legacy_local_appdata_db_path();
        const QString target_config = in(data.appdata(), QStringLiteral("CorvunV2/api_config.json"));
        if (present.contains(QStringLiteral("v1"))) write_database(v1, QStringLiteral("V1"));
        if (present.contains(QStringLiteral("cfg"))) write_old(v1_config, "CFG");
        if (present.contains(QStringLiteral("local"))) write_database(local, QStringLiteral("LOCAL"));
        if (present.contains(QStringLiteral("new"))) write_database(data.db_path(), QStringLiteral("NEW"));
        if (present.contains(QStringLiteral("newcfg"))) write_file(target_config, "MINE");
        // Times are set after all the writing. The existence check matters because set_old_time
        // opens with ReadWrite, which would create an empty file where the row wants none.
        for (const QString& old : {v1, local}) {
            if (QFileInfo::exists(old)) set_old_time(old);
        }
        const QByteArray v1_before = read_file(v1);
        const QByteArray local_before = read_file(local);

        QCOMPARE(get_db_path(), data.db_path());
        QVERIFY(QFileInfo(data.db_path()).absoluteDir().exists());
        // A copied database carries the modification time of its source. NEW was written just now
        // and has no old time, and an empty expectation means there is no file to ask. The time is
        // read before marker_of opens the database, so that opening cannot influence it.
        if (!expected_db.isEmpty() && expected_db != QLatin1String("NEW")) {
            QCOMPARE(QFileInfo(data.db_path()).lastModified(), old_time());
        }
        QCOMPARE(marker_of(data.db_path()), expected_db);
        QCOMPARE(read_file(target_config), expected_config);
        // The originals are untouched, and no temporary file is left behind.
        QCOMPARE(read_file(v1), v1_before);
        QCOMPARE(read_file(local), local_before);
        // The filter catches temporary names such as CorvunV2.db.copy- followed by an id.
        QCOMPARE(QDir(QFileInfo(data.db_path()).absolutePath()).entryList(QDir::Files).filter(QStringLiteral(".copy-")),
                 QStringList());

        // A second call copies nothing, even when the old database changed.
        if (present.contains(QStringLiteral("v1"))) write_database(v1, QStringLiteral("V1-CHANGED"));
        get_db_path();
        QCOMPARE(marker_of(data.db_path()), expected_db);
    }

    void legacy_copy_takes_rows_still_in_the_write_ahead_log_data()
    {
        QTest::addColumn<bool>("old_program_running");
        QTest::addColumn<bool>("read_only_source");
        QTest::newRow("old program ended without a checkpoint") << false << false;
        QTest::newRow("old program still running") << true << false;
        QTest::newRow("read-only old files") << false << true;
    }

    void legacy_copy_takes_rows_still_in_the_write_ahead_log()
    {
        QFETCH(bool, old_program_running);
        QFETCH(bool, read_only_source);
        TempAppData data;
        const QString v1 = in(data.appdata(), QStringLiteral("CorvunV1/CorvunV1.db"));
        // While this connection lives it plays the running old program and keeps the log beside
        // the database.
        auto old_program = database_with_unmerged_log(v1);
        if (!old_program_running) {
            // Ends as a crash would: the log is never merged into the file.
            QCOMPARE(sqlite3_db_config(old_program->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
            old_program.reset();
        }
        // The -shm file is left out of the comparison, since it is SQLite's index of the log and
        // readers may change it.
        const QStringList old_files = {v1, v1 + QStringLiteral("-wal")};
        if (read_only_source) {
            for (const QString& file : old_files)
                QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        }
        QList<QByteArray> before;
        for (const QString& file : old_files) before.append(read_file(file));
        // An empty log would mean the rows already sit in the main file, and the test would prove
        // nothing about the log.
        QVERIFY(before.last().size() > 0);

        get_db_path();

        auto copy = Db::open(data.db_path());
        // Both numbers are joined into one text, so a lost row and a wrong amount show up in the
        // same comparison. Copying the main file alone would give the table with 0 rows.
        QCOMPARE(copy->scalar(QStringLiteral("SELECT COUNT(*) || ' ' || SUM(amount) FROM payments")).toString(),
                 QStringLiteral("50 12750.0"));
        copy.reset();
        // The log is compared as well as the database: a takeover that merged the log into the old
        // file would change both.
        for (int i = 0; i < old_files.size(); ++i) QCOMPARE(read_file(old_files[i]), before[i]);
        // The copy must not inherit the read-only mode of its source, or the program could not
        // write to its own database.
        const QFile::Permissions mode = QFileInfo(data.db_path()).permissions();
        QVERIFY(mode.testFlag(QFileDevice::WriteOwner));
        QVERIFY(mode.testFlag(QFileDevice::ReadOwner));
    }

    void failed_copy_leaves_no_target()
    {
        TempAppData data;
        // A folder where the old database should be: it exists but cannot be read as a file.
        const QString v1 = in(data.appdata(), QStringLiteral("CorvunV1/CorvunV1.db"));
        QVERIFY(QDir().mkpath(v1));
        QVERIFY_THROWS_EXCEPTION(DataError, get_db_path());
        QVERIFY(!QFileInfo::exists(data.db_path()));
        // The listing covers half-written copies under temporary names as well as the target
        // itself.
        QCOMPARE(QDir(QFileInfo(data.db_path()).absolutePath()).entryList(QDir::Files), QStringList());
    }

    void leftovers_of_an_interrupted_copy_are_removed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        // The rows that expect removal join a known file name, .copy- and an id of 32 hex digits,
        // and the database ones may end in -journal, -wal or -shm. The last four rows each break
        // this pattern in one place and must survive.
        const QString id = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
        QTest::newRow("database copy") << QStringLiteral("CorvunV2.db.copy-") + id << true;
        QTest::newRow("its rollback journal") << QStringLiteral("CorvunV2.db.copy-%1-journal").arg(id) << true;
        QTest::newRow("its write-ahead log") << QStringLiteral("CorvunV2.db.copy-%1-wal").arg(id) << true;
        QTest::newRow("its shared memory") << QStringLiteral("CorvunV2.db.copy-%1-shm").arg(id) << true;
        QTest::newRow("configuration copy") << QStringLiteral("api_config.json.copy-") + id << true;
        QTest::newRow("more after the id") << QStringLiteral("CorvunV2.db.copy-%1-kept").arg(id) << false;
        QTest::newRow("a shorter id") << QStringLiteral("CorvunV2.db.copy-0f1e2d") << false;
        QTest::newRow("another file's copy") << QStringLiteral("notes.txt.copy-") + id << false;
        QTest::newRow("a restore's keepsake") << QStringLiteral("CorvunV2.db.pre_restore") << false;
    }

    void leftovers_of_an_interrupted_copy_are_removed()
    {
        QFETCH(QString, name);
        QFETCH(bool, removed);
        TempAppData data;
        const QString leftover = in(QFileInfo(data.db_path()).absolutePath(), name);
        write_file(leftover, "half a copy");
        // No database yet: the copy that made the file may still be running.
        get_db_path();
        QVERIFY(QFileInfo::exists(leftover));

        // Once a database exists the takeover is over, so the next get_db_path call may clear the
        // remains that the call above had to leave alone.
        write_database(data.db_path(), QStringLiteral("live"));
        QCOMPARE(get_db_path(), data.db_path());
        QCOMPARE(!QFileInfo::exists(leftover), removed);
        QCOMPARE(marker_of(data.db_path()), QStringLiteral("live"));
    }

    void development_mode_needs_exactly_one_data()
    {
        // Raw bytes are compared exactly: 1 with a blank before it stays out of development mode.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("dev");
        QTest::newRow("one") << QByteArray("1") << true;
        QTest::newRow("true") << QByteArray("true") << false;
        QTest::newRow("zero") << QByteArray("0") << false;
        QTest::newRow("empty") << QByteArray("") << false;
        QTest::newRow("blank before") << QByteArray(" 1") << false;
    }

    void development_mode_needs_exactly_one()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, dev);
        TempAppData data;
        qputenv(kDevModeVariable, value);
        // Development mode uses lab_app.db in the working directory, while other values keep the
        // path under the data folder.
        const QString expected = dev ? QDir::current().absoluteFilePath(QStringLiteral("lab_app.db")) : data.db_path();
        QCOMPARE(_compute_canonical_db_path(), expected);
        // A failed QCOMPARE returns before this line; init then clears the variable ahead of the
        // next row.
        qunsetenv(kDevModeVariable);
    }

    void missing_appdata_falls_back_to_the_platform_data_folder_data()
    {
        QTest::addColumn<bool>("set_empty");
        QTest::newRow("unset") << false;
        QTest::newRow("empty") << true;
    }

    void missing_appdata_falls_back_to_the_platform_data_folder()
    {
        QFETCH(bool, set_empty);
        TempAppData data;
        // An empty variable is still set, so code that asks only whether it exists would take ""
        // as its base folder.
        if (set_empty)
            qputenv("APPDATA", "");
        else
            qunsetenv("APPDATA");
        const QString base = in(data.home(), QStringLiteral(".local/share"));
        QCOMPARE(get_db_path(), in(base, QStringLiteral("CorvunV2/CorvunV2.db")));
        QCOMPARE(_legacy_v1_roaming_db_path(), in(base, QStringLiteral("CorvunV1/CorvunV1.db")));
        // An empty base joined to CorvunV2 would give a relative path, which would appear in the
        // working directory.
        QVERIFY(!QFileInfo::exists(QDir::current().filePath(QStringLiteral("CorvunV2"))));
    }

    void ensure_dirs_creates_every_folder()
    {
        TempAppData data;
        ensure_dirs();
        QVERIFY(QFileInfo(APP_DIR()).isDir());
        QVERIFY(QFileInfo(REPORTS_DIR()).isDir());
        // The platform's data folder, never a Windows-style path inside a Linux home folder.
        QCOMPARE(APP_DIR(), in(data.home(), QStringLiteral(".local/share/Corvun - Pathology Software")));
        QVERIFY(!QFileInfo::exists(in(data.home(), QStringLiteral("AppData"))));
        // Removing the tree and calling again shows that ensure_dirs acts on what is on the disk
        // now, not on a memory of its first run.
        QDir(APP_DIR()).removeRecursively();
        ensure_dirs();
        QVERIFY(QFileInfo(REPORTS_DIR()).isDir());
        QVERIFY(QFileInfo(QFileInfo(data.db_path()).absolutePath()).isDir());
        // The folder for the database is made, but no database: an empty file there would look
        // like an existing one to get_db_path.
        QVERIFY(!QFileInfo::exists(data.db_path()));
    }
};

QTEST_GUILESS_MAIN(ConfigTest)
#include "test_config.moc"
