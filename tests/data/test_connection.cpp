/*
 * Drives the Db wrapper against real SQLite files and checks the rules its callers build on: when
 * a transaction opens, what survives a close, which error text comes back and which threads may
 * use a connection. Many cases start from open_with_table(), which lays out a parent and a child
 * table, and then look at the file again through count(), which opens a second connection and so
 * sees committed rows alone. init() moves path_ to a new file before each case, so no rows carry
 * over. The slots ending in _data feed their rows to the slot of the same name without that
 * ending.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPoint>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <thread>

class SqliteDbTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString path_;
    // Incremented before use, so the files are t1.db, t2.db and so on, side by side in dir_.
    int counter_ = 0;

    std::unique_ptr<Db> open_with_table()
    {
        auto db = Db::open(path_);
        db->execute_script(QStringLiteral(
            "PRAGMA foreign_keys = ON;"
            "CREATE TABLE IF NOT EXISTS parent (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE,"
            " score REAL, CHECK (length(name) > 0));"
            "CREATE TABLE IF NOT EXISTS child (id INTEGER PRIMARY KEY, parent_id INTEGER NOT NULL"
            " REFERENCES parent(id) ON DELETE CASCADE);"));
        return db;
    }

    // Opens its own connection, so a row still pending on the caller's connection is not counted.
    // The table name is pasted into the SQL, as a placeholder cannot stand for an identifier; pass
    // a plain table name.
    qlonglong count(const QString& table)
    {
        auto db = Db::open(path_);
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so every row of
    // a table-driven case gets a fresh file too.
    void init() { path_ = QDir(dir_.path()).filePath(QStringLiteral("t%1.db").arg(++counter_)); }

    void uncommitted_insert_is_discarded_on_close()
    {
        // The creating connection is closed before the bytes are read, so the snapshot holds the
        // finished schema.
        open_with_table().reset();
        const QByteArray before = read_file(path_);
        {
            auto db = Db::open(path_);
            db->execute(QStringLiteral("INSERT INTO parent (name) VALUES (?)"), {QStringLiteral("a")});
            QVERIFY(db->in_transaction());
            // The connection sees its own uncommitted row, whereas the zero at the end is what a
            // new connection finds.
            QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM parent")).toInt(), 1);
        }
        QCOMPARE(read_file(path_), before);
        QCOMPARE(count(QStringLiteral("parent")), 0);
    }

    void commit_is_durable_and_rollback_discards()
    {
        auto db = open_with_table();
        db->execute(QStringLiteral("INSERT INTO parent (name) VALUES (?)"), {QStringLiteral("kept")});
        db->commit();
        db->execute(QStringLiteral("INSERT INTO parent (name) VALUES (?)"), {QStringLiteral("dropped")});
        db->rollback();
        QVERIFY(!db->in_transaction());
        // Closed first, so the count comes from what reached the file: 'kept' was committed,
        // 'dropped' was rolled back.
        db.reset();
        QCOMPARE(count(QStringLiteral("parent")), 1);
    }

    // The parent table is empty when each row runs, so the update and the delete change nothing
    // and are still expected to open a transaction: the kind of statement decides, not the number
    // of rows touched.
    void only_data_changing_statements_open_a_transaction_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("opens");
        QTest::newRow("insert") << "INSERT INTO parent (name) VALUES ('x')" << true;
        // The keyword is in lower case and sits behind a line comment, so looking at the first
        // characters of the text alone would miss it.
        QTest::newRow("lower-case update after comment") << "-- note\n  update parent SET score = 1" << true;
        QTest::newRow("delete") << "/* c */ DELETE FROM parent" << true;
        QTest::newRow("replace") << "REPLACE INTO parent (id, name) VALUES (1, 'y')" << true;
        QTest::newRow("select") << "SELECT * FROM parent" << false;
        QTest::newRow("pragma") << "PRAGMA user_version" << false;
        QTest::newRow("create") << "CREATE TABLE IF NOT EXISTS other (x)" << false;
    }

    void only_data_changing_statements_open_a_transaction()
    {
        QFETCH(QString, sql);
        QFETCH(bool, opens);
        auto db = open_with_table();
        // Writes go through rows() here as well, so the transaction rule is checked on the reading
        // call and not just on execute().
        db->rows(sql);
        QCOMPARE(db->in_transaction(), opens);
    }

    void constraint_failures_carry_sqlite_text_and_change_nothing_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("message");
        // Clashes with the 'first' row that the test commits before it runs the statement.
        QTest::newRow("unique") << "INSERT INTO parent (name) VALUES (?)" << QVariantList{QStringLiteral("first")}
                                << "UNIQUE constraint failed: parent.name";
        // An invalid QVariant is bound as SQL NULL.
        QTest::newRow("not null") << "INSERT INTO parent (name) VALUES (?)" << QVariantList{QVariant()}
                                  << "NOT NULL constraint failed: parent.name";
        QTest::newRow("check") << "INSERT INTO parent (name) VALUES (?)" << QVariantList{QString(QLatin1String(""))}
                               << "CHECK constraint failed: length(name) > 0";
        QTest::newRow("foreign key") << "INSERT INTO child (parent_id) VALUES (?)" << QVariantList{999}
                                     << "FOREIGN KEY constraint failed";
        // Two placeholders and one value: the mismatch is an error that gives both numbers, and
        // the second column is not quietly left NULL.
        QTest::newRow("too few bindings")
            << "INSERT INTO parent (name, score) VALUES (?, ?)" << QVariantList{QStringLiteral("b")}
            << "Incorrect number of bindings supplied. The current statement uses 2, and there are 1 supplied.";
        // The message counts parameters from 1, so the first value in the list is parameter 1.
        QTest::newRow("unsupported type")
            << "INSERT INTO parent (name) VALUES (?)" << QVariantList{QVariant(QPoint(1, 2))}
            << "Error binding parameter 1: type 'QPoint' is not supported";
    }

    void constraint_failures_carry_sqlite_text_and_change_nothing()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QString, message);
        auto db = open_with_table();
        db->execute(QStringLiteral("INSERT INTO parent (name) VALUES ('first')"));
        // The good row is committed, so the failing statement starts with no transaction pending.
        db->commit();
        try {
            db->execute(sql, params);
            QFAIL("the statement was accepted");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.message(), message);
        }
        // Committing after the failure would make any leftover of the refused statement durable,
        // and the counts below would show it: they expect the one 'first' row and no child.
        db->commit();
        db.reset();
        QCOMPARE(count(QStringLiteral("parent")), 1);
        QCOMPARE(count(QStringLiteral("child")), 0);
    }

    void values_round_trip_with_their_types()
    {
        auto db = open_with_table();
        // The columns have no declared type, so SQLite applies no conversion and stores each value
        // in the type it was bound with.
        db->execute(QStringLiteral("CREATE TABLE v (i, r, t, b, n)"));
        // 1 << 40 is 1099511627776, beyond 32 bits, so a narrowing to int would show. The blob
        // starts with a zero byte and is given its length, because without one QByteArray would
        // stop at that byte.
        db->execute(
            QStringLiteral("INSERT INTO v VALUES (?, ?, ?, ?, ?)"),
            {qlonglong(1) << 40, 2.5, QStringLiteral("Hämoglobin ≥ 13"), QByteArray("\x00\x01", 2), QVariant()});
        const Record row = *db->query_one(QStringLiteral("SELECT * FROM v"));
        QCOMPARE(row.value(QStringLiteral("i")).typeId(), QMetaType::LongLong);
        QCOMPARE(row.value(QStringLiteral("i")).toLongLong(), qlonglong(1) << 40);
        QCOMPARE(row.value(QStringLiteral("r")).typeId(), QMetaType::Double);
        QCOMPARE(row.value(QStringLiteral("t")).toString(), QStringLiteral("Hämoglobin ≥ 13"));
        QCOMPARE(row.value(QStringLiteral("b")).toByteArray(), QByteArray("\x00\x01", 2));
        QVERIFY(!row.value(QStringLiteral("n")).isValid());
        // A query without a match gives an empty optional. The direct dereference above is valid
        // only because the row was inserted just before it.
        QVERIFY(!db->query_one(QStringLiteral("SELECT * FROM v WHERE i = 0")).has_value());
    }

    void rows_are_read_by_position_and_by_name_ignoring_case()
    {
        auto db = open_with_table();
        db->execute(QStringLiteral("INSERT INTO parent (name) VALUES ('p')"));
        // Two of the three columns are called name. Position 1 and the lookup by name both give
        // the first, 'p', and the record keeps that one too, so it has 2 entries for 3 columns.
        const QList<Row> rows = db->rows(QStringLiteral("SELECT id, name, 'second' AS name FROM parent"));
        QCOMPARE(rows.size(), 1);
        const Row& row = rows.first();
        QCOMPARE(row.value(QStringLiteral("ID")), row.value(QStringLiteral("id")));
        QCOMPARE(row[1].toString(), QStringLiteral("p"));
        QCOMPARE(row[QStringLiteral("NAME")].toString(), QStringLiteral("p"));
        QCOMPARE(row.to_record().value(QStringLiteral("name")).toString(), QStringLiteral("p"));
        QCOMPARE(row.to_record().size(), 2);
        // An unknown column name throws, so a misspelt one is not mistaken for a NULL.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, row.value(QStringLiteral("missing")));
    }

    // Rows handed over one by one, as they are read; a visitor that throws ends the statement,
    // and the connection goes on serving.
    void each_row_visits_the_rows_in_order()
    {
        auto db = open_with_table();
        db->execute(QStringLiteral("INSERT INTO parent (name, score) VALUES ('a', 1.5), ('b', NULL), ('c', -2)"));
        QList<std::tuple<qint64, double, bool>> seen;
        db->each_row(QStringLiteral("SELECT id, score FROM parent WHERE id > ? ORDER BY id"), {0},
                     [&](const RowCursor& row) {
                         // real() turns NULL into 0.0, so is_null() is what tells the second row
                         // from a true zero: it is seen as {2, 0.0, true}.
                         seen.append({row.integer(0), row.real(1), row.is_null(1)});
                     });
        const QList<std::tuple<qint64, double, bool>> expected = {{1, 1.5, false}, {2, 0.0, true}, {3, -2.0, false}};
        QCOMPARE(seen, expected);

        int visits = 0;
        QVERIFY_THROWS_EXCEPTION(DataError,
                                 db->each_row(QStringLiteral("SELECT id FROM parent"), {}, [&](const RowCursor&) {
                                     ++visits;
                                     throw DataError(QStringLiteral("stop"));
                                 }));
        // One of three rows was visited: the exception ended the loop at once and reached the
        // caller as a DataError.
        QCOMPARE(visits, 1);
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, db->each_row(QStringLiteral("SELECT nothing FROM parent"), {}, [](const RowCursor&) {}));
        // Neither failure rolled back the pending insert, so this commit still has all three rows
        // to store.
        db->commit();
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM parent")).toInt(), 3);
    }

    void insert_reports_its_row_id_and_update_its_count()
    {
        auto db = open_with_table();
        db->execute(QStringLiteral("INSERT INTO parent (name) VALUES ('a')"));
        db->execute(QStringLiteral("INSERT INTO parent (name) VALUES ('b')"));
        QCOMPARE(db->last_insert_id(), 2);
        // execute() returns the number of rows changed; the update has no WHERE, so both rows
        // count.
        QCOMPARE(db->execute(QStringLiteral("UPDATE parent SET score = 1")), 2);
    }

    void cascade_takes_effect_within_the_statement()
    {
        auto db = open_with_table();
        db->execute(QStringLiteral("INSERT INTO parent (name) VALUES ('a')"));
        // Refers to parent 1, the id that AUTOINCREMENT gives the first row of a new file.
        db->execute(QStringLiteral("INSERT INTO child (parent_id) VALUES (1)"));
        db->execute(QStringLiteral("DELETE FROM parent WHERE id = 1"));
        // Read before any commit: the child went with its parent inside the pending transaction.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM child")).toInt(), 0);
    }

    void script_stops_at_the_first_error()
    {
        auto db = Db::open(path_);
        try {
            // The second statement fails on the table made by the first, so the third is not
            // reached and b is missing from sqlite_master.
            db->execute_script(QStringLiteral("CREATE TABLE a (x); CREATE TABLE a (x); CREATE TABLE b (x);"));
            QFAIL("the script ran through");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.message(), QStringLiteral("table a already exists"));
            // SQLITE_ERROR, SQLite's general code for an SQL error; the text carries the detail.
            QCOMPARE(e.code(), 1);
        }
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'b'")).toInt(), 0);
    }

    void one_statement_at_a_time_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("two statements") << "DELETE FROM parent; DELETE FROM child" << false;
        QTest::newRow("second after a comment") << "DELETE FROM parent; -- first\nDELETE FROM child" << false;
        QTest::newRow("second after a block comment") << "DELETE FROM parent; /* first */ DELETE FROM child" << false;
        QTest::newRow("line comment after") << "DELETE FROM parent -- clears the table" << true;
        QTest::newRow("separator then comment") << "DELETE FROM parent; -- clears the table" << true;
        // The semicolon inside the comment belongs to the comment, and the one after it ends an
        // empty statement, so neither makes a second statement.
        QTest::newRow("block comment and separators") << "DELETE FROM parent; /* clears ; the table */ ;\n" << true;
    }

    void one_statement_at_a_time()
    {
        QFETCH(QString, sql);
        QFETCH(bool, accepted);
        auto db = open_with_table();
        db->execute(QStringLiteral("INSERT INTO parent (name) VALUES ('a')"));
        if (accepted) {
            db->execute(sql);
        } else {
            QVERIFY_THROWS_EXCEPTION(DatabaseError, db->execute(sql));
        }
        // A refused text leaves the row in place, which shows that its first DELETE did not take
        // effect before the second was noticed.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM parent")).toInt(), accepted ? 0 : 1);
    }

    void script_commits_what_is_pending_first()
    {
        auto db = open_with_table();
        // SQLite refuses BEGIN inside an open transaction, so the script would fail if this insert
        // were still pending when it starts.
        db->execute(QStringLiteral("INSERT INTO parent (name) VALUES ('pending')"));
        // A script with a transaction of its own runs after the pending write is made durable.
        db->execute_script(QStringLiteral("BEGIN; INSERT INTO parent (name) VALUES ('scripted'); COMMIT;"));
        QVERIFY(!db->in_transaction());
        // count() reads through another connection while db is still open, so 2 means that both
        // rows are committed.
        QCOMPARE(count(QStringLiteral("parent")), 2);
    }

    void a_file_that_cannot_be_opened_names_the_reason_once()
    {
        try {
            Db::open(QDir(dir_.path()).filePath(QStringLiteral("missing/folder/t.db")));
            QFAIL("a file in a missing folder was opened");
        } catch (const DatabaseError& e) {
            // The whole message is compared, so a path or a second copy of the reason added to it
            // would fail the test.
            QCOMPARE(e.message(), QStringLiteral("unable to open database file"));
            QCOMPARE(e.code(), 14);  // SQLITE_CANTOPEN
        }
    }

    void owner_thread_connection_refuses_other_threads()
    {
        auto db = open_with_table();
        QString message;
        // The exception is caught inside the thread, since one that leaves a std::thread function
        // ends the program. If nothing is thrown, message stays empty and the prefix check fails.
        std::thread other([&] {
            try {
                db->rows(QStringLiteral("SELECT 1"));
            } catch (const DatabaseError& e) {
                message = e.message();
            }
        });
        // join() comes before message is read, so the two threads do not touch it at the same
        // time.
        other.join();
        QVERIFY(message.startsWith(
            QStringLiteral("SQLite objects created in a thread can only be used in that same thread")));
    }

    void serialized_connection_serves_several_threads()
    {
        open_with_table().reset();
        auto db = Db::open(path_, Db::Threading::Serialized);
        QList<QFuture<void>> jobs;
        for (int t = 0; t < 4; ++t) {
            // db is captured by reference and t by value, as t goes on changing while the jobs
            // run. Names such as 2-17 differ by thread and step, so the UNIQUE rule is not hit.
            jobs.append(QtConcurrent::run([&db, t] {
                for (int i = 0; i < 50; ++i) {
                    db->execute(QStringLiteral("INSERT INTO parent (name) VALUES (?)"),
                                {QStringLiteral("%1-%2").arg(t).arg(i)});
                }
            }));
        }
        // The jobs must end before the commit: the threads write into the one transaction of the
        // shared connection, and this single commit covers their 4 x 50 = 200 rows.
        for (auto& job : jobs) job.waitForFinished();
        db->commit();
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM parent")).toInt(), 200);
    }

    void a_locked_database_waits_then_reports_busy()
    {
        open_with_table().reset();
        auto holder = Db::open(path_);
        // The open transaction keeps SQLite's write lock until holder goes away, so the other
        // connection cannot get it however long it waits.
        holder->execute(QStringLiteral("INSERT INTO parent (name) VALUES ('held')"));
        auto other = Db::open(path_);
        QElapsedTimer timer;
        timer.start();
        try {
            other->execute(QStringLiteral("INSERT INTO parent (name) VALUES ('blocked')"));
            QFAIL("the second writer was not blocked");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.message(), QStringLiteral("database is locked"));
        }
        // Shows that the second writer waited before it gave up; the case therefore takes at least
        // four and a half seconds.
        QVERIFY(timer.elapsed() >= 4500);
    }

    void closed_connection_refuses_statements_and_closes_twice()
    {
        auto db = open_with_table();
        db->close();
        db->close();
        QVERIFY(!db->is_open());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db->rows(QStringLiteral("SELECT 1")));
    }

    void a_read_only_connection_neither_creates_nor_writes()
    {
        // An ordinary SQLite open creates a missing file; in read-only mode the open fails and
        // leaves nothing on disk.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, Db::open(path_, Db::Threading::OwnerThreadOnly, Db::Access::ReadOnly));
        QVERIFY(!QFileInfo::exists(path_));
        open_with_table().reset();
        const QByteArray before = read_file(path_);
        auto db = Db::open(path_, Db::Threading::OwnerThreadOnly, Db::Access::ReadOnly);
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM parent")).toInt(), 0);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db->execute(QStringLiteral("INSERT INTO parent (name) VALUES ('x')")));
        // Closed before the bytes are compared, so anything written at closing would count as a
        // change.
        db.reset();
        QCOMPARE(read_file(path_), before);
    }

    void the_file_path_is_the_one_sqlite_resolved()
    {
        auto db = open_with_table();
        // canonicalFilePath() follows symbolic links and needs an existing file, so it is asked
        // once the database has been created.
        QCOMPARE(db->file_path(), QFileInfo(path_).canonicalFilePath());
        QCOMPARE(Db::open(QStringLiteral(":memory:"))->file_path(), QString());
        // Shut (for a restore), it still names the file it reopens on.
        db->close();
        QCOMPARE(db->file_path(), QFileInfo(path_).absoluteFilePath());
    }

    void a_file_that_is_not_a_database_is_refused()
    {
        // These bytes lack the SQLite header. SQLite reads the header at the first access, so the
        // open goes through and the first statement reports the error.
        write_file(path_, QByteArray(4096, 'x'));
        auto db = Db::open(path_);
        try {
            db->rows(QStringLiteral("PRAGMA journal_mode = WAL"));
            QFAIL("a text file was accepted as a database");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.message(), QStringLiteral("file is not a database"));
        }
    }
};

QTEST_GUILESS_MAIN(SqliteDbTest)
#include "test_connection.moc"
