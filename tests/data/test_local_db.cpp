#include "core/errors.h"
#include "data/local_db.h"
#include "data/per_call_connection.h"
#include "support/temp_app_data.h"

#include <QFileInfo>
#include <QtTest>

class LocalDbTest : public QObject {
    Q_OBJECT

private slots:
    void shared_connection_opens_with_its_pragmas()
    {
        TempAppData data;
        LocalDatabase db;
        QCOMPARE(db.db_path, data.db_path());
        QVERIFY(QFileInfo::exists(data.db_path()));
        Db& conn = db.get_connection();
        QCOMPARE(&conn, &db.get_connection());
        QCOMPARE(conn.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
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
        db.get_connection().execute(QStringLiteral("INSERT INTO t VALUES (1)"));
        db.close();
        db.close();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.get_connection().rows(QStringLiteral("SELECT 1")));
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

    void per_call_connections_are_independent()
    {
        TempAppData data;
        auto first = get_connection();
        auto second = get_db();
        QVERIFY(first.get() != second.get());
        QCOMPARE(first->path(), data.db_path());
        QCOMPARE(first->scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
        first->execute(QStringLiteral("CREATE TABLE t (x)"));
        first->close();
        QCOMPARE(second->scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(LocalDbTest)
#include "test_local_db.moc"
