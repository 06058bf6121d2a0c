#include "core/errors.h"
#include "data/local_db.h"
#include "data/migrations.h"
#include "data/per_call_connection.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The permission bits as the system keeps them, read past Qt.
int mode_of(const QString& path)
{
    // The mask keeps the permission bits with setuid, setgid and sticky, and drops the file type,
    // so a regular file of mode 0600 gives exactly 0600. A path that cannot be read gives -1,
    // which matches no expected mode.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
    return static_cast<int>(info.st_mode & 07777);
}

void set_mode(const QString& path, int mode)
{
    ::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode));
}

}  // namespace

class LocalDbTest : public QObject {
    Q_OBJECT

private slots:
    void the_data_folder_and_database_are_the_owners_alone_data()
    {
        QTest::addColumn<int>("folder_before");
        QTest::addColumn<int>("file_before");
        QTest::addColumn<int>("folder_after");
        QTest::addColumn<int>("file_after");
        // -1: nothing there yet, the start makes them.
        QTest::newRow("made new") << -1 << -1 << 0700 << 0600;
        QTest::newRow("open to everyone") << 0777 << 0666 << 0700 << 0600;
        QTest::newRow("readable by the group") << 0750 << 0640 << 0700 << 0600;
        // Permissions are only ever taken away: 0640 loses the group's read bit and becomes 0600,
        // but 0400 is not widened to 0600.
        QTest::newRow("already private, narrower kept") << 0700 << 0400 << 0700 << 0400;
    }

    void the_data_folder_and_database_are_the_owners_alone()
    {
        QFETCH(int, folder_before);
        QFETCH(int, file_before);
        QFETCH(int, folder_after);
        QFETCH(int, file_after);
        TempAppData data;
        const QString folder = QFileInfo(data.db_path()).absolutePath();
        const QString wal = data.db_path() + QStringLiteral("-wal");
        if (folder_before >= 0) {
            {
                // Opening and dropping a LocalDatabase creates the folder and the file, so that
                // there is something to loosen before the opening under test.
                LocalDatabase made;
            }
            // A log left by a program that did not end cleanly.
            write_file(wal, QByteArray());
            set_mode(folder, folder_before);
            set_mode(data.db_path(), file_before);
            set_mode(wal, file_before);
        }
        LocalDatabase db;
        // The committed write makes sure a write-ahead log exists. The modes are read while db is
        // still open, because SQLite normally removes the log when the last connection closes.
        db.get_connection().execute(QStringLiteral("INSERT INTO clinics (name) VALUES ('A')"));
        db.get_connection().commit();
        QCOMPARE(mode_of(folder), folder_after);
        QCOMPARE(mode_of(data.db_path()), file_after);
        QCOMPARE(mode_of(wal), file_after);
    }

    void shared_connection_opens_with_its_pragmas()
    {
        TempAppData data;
        LocalDatabase db;
        QCOMPARE(db.db_path, data.db_path());
        QVERIFY(QFileInfo::exists(data.db_path()));
        Db& conn = db.get_connection();
        // Comparing addresses shows that repeated calls hand out the same connection, not an equal
        // one.
        QCOMPARE(&conn, &db.get_connection());
        QCOMPARE(conn.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        // Apart from the journal mode, these settings belong to a connection and are not stored in
        // the file, so they have to be read through the connection under test.
        QCOMPARE(conn.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
        QCOMPARE(conn.scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 1);
        QCOMPARE(conn.scalar(QStringLiteral("PRAGMA cache_size")).toInt(), -8000);
        QCOMPARE(conn.scalar(QStringLiteral("PRAGMA temp_store")).toInt(), 2);
    }

    void close_is_idempotent_and_init_reopens()
    {
        TempAppData data;
        LocalDatabase db;
        db.get_connection().execute(QStringLiteral("CREATE TABLE t (x)"));
        // Left uncommitted on purpose. The final count of 0 shows that close() drops a pending
        // insert, while the table itself, created without a commit, is still there after
        // reopening.
        db.get_connection().execute(QStringLiteral("INSERT INTO t VALUES (1)"));
        db.close();
        db.close();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.get_connection().rows(QStringLiteral("SELECT 1")));
        // Goes further than a closed connection: with no connection object at all, close() must
        // still do nothing and get_connection() must throw. _init_db() then has to recover from
        // that state.
        db.conn.reset();
        db.close();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.get_connection());
        db._init_db();
        QCOMPARE(db.get_connection().scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 0);
    }

    void a_file_that_is_not_a_database_stops_the_opening()
    {
        TempAppData data;
        write_file(data.db_path(), QByteArray(8192, 'z'));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, LocalDatabase());
    }

    void a_database_of_a_newer_version_is_refused_untouched_data()
    {
        QTest::addColumn<QString>("journal_mode");
        QTest::addColumn<bool>("shared");
        QTest::newRow("rollback journal, shared connection") << QStringLiteral("delete") << true;
        QTest::newRow("write-ahead log, shared connection") << QStringLiteral("wal") << true;
        QTest::newRow("rollback journal, own connection") << QStringLiteral("delete") << false;
        QTest::newRow("write-ahead log, own connection") << QStringLiteral("wal") << false;
    }

    void a_database_of_a_newer_version_is_refused_untouched()
    {
        QFETCH(QString, journal_mode);
        QFETCH(bool, shared);
        TempAppData data;
        {
            QDir().mkpath(QFileInfo(data.db_path()).absolutePath());
            auto newer = Db::open(data.db_path());
            // The version is set one above the target, so a target of 12 gives a file marked 13.
            // The journal mode comes first because SQLite cannot switch to or from WAL inside a
            // transaction.
            newer->execute_script(QStringLiteral("PRAGMA journal_mode = %1; CREATE TABLE later_things (x); "
                                                 "PRAGMA user_version = %2;")
                                      .arg(journal_mode)
                                      .arg(TARGET_VERSION + 1));
        }
        // Read after the inner scope has dropped its connection, so that the bytes are those of a
        // file at rest.
        const QByteArray before = read_file(data.db_path());

        QString message;
        try {
            if (shared)
                LocalDatabase db;
            else
                init_db();
        } catch (const DatabaseError& error) {
            // If nothing is thrown, the message stays empty and the first check below fails, so a
            // silent opening cannot pass.
            message = error.message();
        }
        QVERIFY2(message.contains(QStringLiteral("newer version")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("version %1").arg(TARGET_VERSION + 1)), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("up to %1").arg(TARGET_VERSION)), qPrintable(message));
        // Switching a rollback-journal file to WAL rewrites its header, so the version has to be
        // looked at before the journal mode is set.
        QVERIFY(read_file(data.db_path()) == before);
    }

    void per_call_connections_are_independent()
    {
        TempAppData data;
        auto first = get_connection();
        auto second = get_db();
        QVERIFY(first.get() != second.get());
        QCOMPARE(first->path(), data.db_path());
        QCOMPARE(first->scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
        first->execute(QStringLiteral("CREATE TABLE t (x)"));
        // Closing one connection must leave the other working; the second also sees the table the
        // first created, since both are on the same file.
        first->close();
        QCOMPARE(second->scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(LocalDbTest)
#include "test_local_db.moc"
