/*
 * Checks that a LocalDatabase can drop its SQLite handle and take it up again while callers keep
 * the same Db reference, including callers on other threads. A ShutConnectionGate makes opens of
 * one file from other threads wait until the gate is destroyed, and it can also wait for the
 * connections to that file to close. The last case covers for_each_live(), through which the
 * living owners are found. TempAppData comes first in each case, so it is destroyed last, after
 * the databases that live under it.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "data/connection_gate.h"
#include "data/local_db.h"
#include "data/per_call_connection.h"
#include "support/temp_app_data.h"

#include <QtTest>

#include <atomic>
#include <future>
#include <thread>

// The shared connection closed and opened again in place, the gate a restore shuts, and the
// registry of owners.
class ConnectionReopenTest : public QObject {
    Q_OBJECT

private:
    // Collects borrowed pointers, good for comparing while the owners live. The list keeps the
    // order of the visit, and the comparisons below depend on that order.
    static QList<LocalDatabase*> live_owners()
    {
        QList<LocalDatabase*> found;
        LocalDatabase::for_each_live([&](LocalDatabase& owner) { found.append(&owner); });
        return found;
    }

private slots:
    void a_holder_sees_a_closed_database_then_the_reopened_one()
    {
        TempAppData data;
        LocalDatabase db;
        Db& held = db.get_connection();
        held.execute(QStringLiteral("INSERT INTO clinics (name) VALUES ('North')"));
        held.commit();

        db.close();
        QVERIFY(db.is_closed());
        try {
            held.rows(QStringLiteral("SELECT 1"));
            QFAIL("a closed connection answered");
        } catch (const DatabaseError& error) {
            QCOMPARE(error.message(), QStringLiteral("Cannot operate on a closed database."));
        }

        // Reopens inside the existing Db object: the address stays the same, so references handed
        // out before the close work again without being fetched anew.
        db._init_db();
        QCOMPARE(&db.get_connection(), &held);
        QCOMPARE(held.scalar(QStringLiteral("SELECT name FROM clinics")).toString(), QStringLiteral("North"));
        QCOMPARE(held.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    }

    void closing_waits_for_no_pending_transaction()
    {
        TempAppData data;
        LocalDatabase db;
        Db& conn = db.get_connection();
        conn.execute(QStringLiteral("INSERT INTO clinics (name) VALUES ('Pending')"));
        // With a write pending, close_if_idle() returns false and leaves the connection open.
        // After the commit it closes and returns true, and it returns true again on a connection
        // that is already closed.
        QVERIFY(!conn.close_if_idle());
        QVERIFY(conn.is_open());
        conn.commit();
        QVERIFY(conn.close_if_idle());
        QVERIFY(!conn.is_open());
        QVERIFY(conn.close_if_idle());
    }

    void statements_of_other_threads_never_meet_a_freed_handle()
    {
        TempAppData data;
        LocalDatabase db;
        Db& conn = db.get_connection();
        std::atomic<bool> stop = false;
        std::atomic<int> answered = 0;
        std::atomic<int> refused = 0;
        std::vector<std::thread> readers;
        for (int i = 0; i < 4; ++i) {
            readers.emplace_back([&] {
                while (!stop) {
                    // Caught on each pass, so a reader that meets the closed moment goes on with
                    // its loop; an exception leaving the thread function would end the program.
                    try {
                        conn.scalar(QStringLiteral("SELECT COUNT(*) FROM clinics"));
                        ++answered;
                    } catch (const DatabaseError& error) {
                        if (error.message() == QLatin1String("Cannot operate on a closed database.")) ++refused;
                    }
                }
            });
        }
        // Each round takes the handle away and brings it back while four readers are calling
        // scalar() on the same Db object.
        for (int round = 0; round < 50; ++round) {
            conn.close();
            conn.reopen();
        }
        // Set before the joins, as the readers loop until they see it.
        stop = true;
        for (std::thread& reader : readers) reader.join();
        QVERIFY(answered > 0);
        QVERIFY(conn.is_open());
    }

    void a_shut_gate_holds_other_threads_opens_of_that_file_only()
    {
        TempAppData data;
        LocalDatabase db;
        const QString other_file = QDir(data.root()).filePath(QStringLiteral("other.db"));
        // Declared outside the block so that it outlives the gate. The future of std::async blocks
        // in its destructor until the task ends; destroyed while the gate was still shut, it would
        // wait for an open that cannot proceed.
        std::future<int> waiting;
        {
            ShutConnectionGate gate(db.db_path);
            // The restore itself still opens the file.
            QCOMPARE(Db::open(db.db_path)->scalar(QStringLiteral("SELECT 7")).toInt(), 7);
            waiting = std::async(std::launch::async, [] {
                return get_connection()->scalar(QStringLiteral("SELECT COUNT(*) FROM clinics")).toInt();
            });
            // Waits until the other thread has really arrived at the gate. Without this, the
            // timeout check below could pass merely because the task had not started.
            QTRY_COMPARE(opens_waiting_at_gate(db.db_path), 1);
            QCOMPARE(std::async(std::launch::async,
                                [&] { return Db::open(other_file)->scalar(QStringLiteral("SELECT 1")).toInt(); })
                         .get(),
                     1);
            QCOMPARE(waiting.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
            // A connection opened before the gate was shut still reads and writes. The row is
            // committed before the gate opens, so the waiting open counts 1.
            db.get_connection().execute(QStringLiteral("INSERT INTO clinics (name) VALUES ('While shut')"));
            db.get_connection().commit();
        }
        QCOMPARE(waiting.get(), 1);
    }

    void the_gate_tells_when_the_files_connections_have_closed()
    {
        TempAppData data;
        LocalDatabase db;
        auto reader = get_connection();
        ShutConnectionGate gate(db.db_path);
        db.close();
        // The owner is closed but reader still holds the file, so the wait runs out and returns
        // false.
        QVERIFY(!gate.wait_until_closed(std::chrono::milliseconds(50)));
        // Drops the last connection from another thread while this one is waiting, so the wait
        // ends well before its ten seconds.
        std::thread closer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            reader.reset();
        });
        QVERIFY(gate.wait_until_closed(std::chrono::seconds(10)));
        closer.join();
        // A path written another way names the same file.
        auto again = Db::open(QDir(data.appdata()).filePath(QStringLiteral("CorvunV2/../CorvunV2/CorvunV2.db")));
        // A zero wait only asks for the present state: the new connection counts against the gate
        // although its path was spelled with a detour.
        QVERIFY(!gate.wait_until_closed(std::chrono::milliseconds(0)));
    }

    void owners_are_found_while_they_live()
    {
        TempAppData data;
        // Taken as a baseline, so the checks hold whatever owners are alive already.
        const QList<LocalDatabase*> before = live_owners();
        auto first = std::make_unique<LocalDatabase>();
        auto second = std::make_unique<LocalDatabase>(QDir(data.root()).filePath(QStringLiteral("second.db")));
        // New owners are listed last, in order of creation. The extra parentheses keep the comma
        // inside the braces from splitting the macro's argument.
        QCOMPARE(live_owners(), (before + QList<LocalDatabase*>{first.get(), second.get()}));
        first.reset();
        QCOMPARE(live_owners(), (before + QList<LocalDatabase*>{second.get()}));
        write_file(QDir(data.root()).filePath(QStringLiteral("broken.db")), QByteArray(8192, 'z'));
        // The file is not a database, so the constructor throws. The check after it shows that no
        // entry for the half-built owner stays behind, where it would be a dangling pointer.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, LocalDatabase(QDir(data.root()).filePath(QStringLiteral("broken.db"))));
        QCOMPARE(live_owners(), (before + QList<LocalDatabase*>{second.get()}));
    }
};

QTEST_GUILESS_MAIN(ConnectionReopenTest)
#include "test_connection_reopen.moc"
