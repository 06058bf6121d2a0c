/*
 * Walks through the closing and reopening that surround a restore. A ShutConnectionGate is made
 * for the file, then close_all_db_connections() closes the owners, waits up to a time limit for
 * connections still in use, checkpoints the write-ahead log and calls the pause callback; it
 * returns an empty string on success and the reason otherwise. reopen_db_connections() then brings
 * closed owners back and returns one text for each that failed. The log lines of both are compared
 * through LogCapture, so their wording is part of what is tested.
 */
#include "core/logging.h"
#include "data/connection.h"
#include "data/connection_gate.h"
#include "data/connection_restart.h"
#include "data/local_db.h"
#include "data/per_call_connection.h"
#include "support/log_capture.h"
#include "support/temp_app_data.h"

#include <QFileInfo>
#include <QtTest>

#include <thread>

// Closing every connection to the live database before its files are replaced, and reopening
// the owners afterwards.
class ConnectionRestartTest : public QObject {
    Q_OBJECT

private:
    // Must stay above log_, which is built from it: members are initialized in the order of their
    // declaration.
    const QString logger_ = QStringLiteral("src.services.backup_service");
    const Logger log_{logger_};
    // Upper limit for the cases where closing should succeed; those that expect a refusal pass 100
    // ms to end sooner.
    static constexpr std::chrono::milliseconds kWait{2000};

private slots:
    void with_no_owner_the_file_is_still_checkpointed_and_the_pause_taken()
    {
        TempAppData data;
        LogCapture captured(data.root());
        const QString path = data.db_path();
        // SQLite creates a missing file but not a missing folder, so the folder has to exist
        // before the checkpoint opens its connection.
        QDir().mkpath(QFileInfo(path).absolutePath());
        int pauses = 0;
        {
            ShutConnectionGate gate(path);
            QCOMPARE(close_all_db_connections(
                         path, gate, kWait, [&] { ++pauses; }, log_),
                     QString());
        }
        QCOMPARE(pauses, 1);
        // Nothing was there: the checkpoint's own connection made an empty database.
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(reopen_db_connections(log_), QStringList());
        // Compares the complete list, so an extra, missing or reordered line fails as well.
        QCOMPARE(captured.messages(logger_),
                 (QStringList{QStringLiteral("INFO Restore: closing all database connections..."),
                              QStringLiteral("INFO Restore: WAL checkpoint completed"),
                              QStringLiteral("INFO Restore: all connections closed, ready to overwrite files"),
                              QStringLiteral("INFO Restore: re-opening database connections..."),
                              QStringLiteral("INFO Restore: database connections re-opened")}));
    }

    void owners_are_closed_with_their_log_written_back_and_reopened_in_place()
    {
        TempAppData data;
        LogCapture captured(data.root());
        LocalDatabase db;
        Db& held = db.get_connection();
        held.execute(QStringLiteral("INSERT INTO clinics (name) VALUES ('North')"));
        held.commit();
        // Makes sure there is something to write back: the committed row is still in the -wal
        // file, and without that the check after closing would prove little.
        QVERIFY(QFileInfo(db.db_path + QStringLiteral("-wal")).size() > 0);
        {
            ShutConnectionGate gate(db.db_path);
            QCOMPARE(close_all_db_connections(
                         db.db_path, gate, kWait, [] {}, log_),
                     QString());
            QVERIFY(db.is_closed());
            const QFileInfo wal(db.db_path + QStringLiteral("-wal"));
            // SQLite may delete the -wal file when the last connection closes or leave it empty;
            // either way no rows remain in it.
            QVERIFY(!wal.exists() || wal.size() == 0);
            // The rows are in the database file itself now.
            QCOMPARE(Db::open(db.db_path)->scalar(QStringLiteral("SELECT COUNT(*) FROM clinics")).toInt(), 1);
            // Runs while the gate is still shut, which works because the gate lets its own thread
            // open the file.
            QCOMPARE(reopen_db_connections(log_), QStringList());
        }
        QCOMPARE(&db.get_connection(), &held);
        QCOMPARE(held.scalar(QStringLiteral("SELECT name FROM clinics")).toString(), QStringLiteral("North"));
        QVERIFY(
            captured.has(logger_, QStringLiteral("INFO"), QStringLiteral("Restore: closed LocalDatabase connection")));
        QVERIFY(captured.has(logger_, QStringLiteral("INFO"),
                             QStringLiteral("Restore: re-initialized LocalDatabase connection")));
    }

    void reopening_leaves_an_open_owner_alone_and_brings_back_the_token_table()
    {
        TempAppData data;
        LocalDatabase db;
        Db& conn = db.get_connection();
        conn.execute(QStringLiteral("INSERT INTO clinics (name) VALUES ('Kept pending')"));
        // The owner is open, so it is left as it is: the insert is still pending afterwards,
        // neither committed nor lost.
        QCOMPARE(reopen_db_connections(log_), QStringList());
        QVERIFY(conn.in_transaction());
        // Needed before the script below, because execute_script() commits whatever is pending.
        conn.rollback();

        conn.execute_script(QStringLiteral("DROP TABLE gdrive_tokens"));
        db.close();
        // Reopening sets up the schema again as well as the handle, so the dropped table is back.
        QCOMPARE(reopen_db_connections(log_), QStringList());
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'gdrive_tokens'")).toInt(),
                 1);
    }

    void an_owner_that_fails_to_reopen_does_not_stop_the_others()
    {
        TempAppData data;
        LogCapture captured(data.root());
        LocalDatabase broken(QDir(data.root()).filePath(QStringLiteral("broken.db")));
        LocalDatabase sound;
        // Both are closed before the file is overwritten, so that reopening has to read the
        // damaged bytes afresh.
        broken.close();
        sound.close();
        write_file(broken.db_path, QByteArray(8192, 'z'));
        const QStringList failures = reopen_db_connections(log_);
        // Only the damaged owner is reported, and its text is the same one that ends the warning
        // in the log.
        QCOMPARE(failures.size(), 1);
        QVERIFY(!sound.is_closed());
        QVERIFY(captured.has(logger_, QStringLiteral("WARNING"),
                             QStringLiteral("Restore: failed to re-init LocalDatabase: ") + failures.first()));
    }

    void a_save_in_progress_is_let_finish_and_one_that_never_ends_stops_the_closing()
    {
        TempAppData data;
        LogCapture captured(data.root());
        LocalDatabase db;
        Db& conn = db.get_connection();
        conn.execute(QStringLiteral("INSERT INTO clinics (name) VALUES ('Saving')"));
        // Commits after 100 ms, well within the two seconds that closing may wait, so the save
        // finishes and closing then succeeds.
        std::thread saver([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            conn.commit();
        });
        {
            ShutConnectionGate gate(db.db_path);
            QCOMPARE(close_all_db_connections(
                         db.db_path, gate, kWait, [] {}, log_),
                     QString());
        }
        // Joined before the case goes on, since the thread uses conn by reference.
        saver.join();
        QVERIFY(db.is_closed());
        reopen_db_connections(log_);
        // The row saved during the wait survived the close and the reopening.
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM clinics")).toInt(), 1);

        conn.execute(QStringLiteral("INSERT INTO clinics (name) VALUES ('Never committed')"));
        {
            ShutConnectionGate gate(db.db_path);
            // Nobody commits this time, so the limit runs out and a reason is returned.
            QCOMPARE(close_all_db_connections(
                         db.db_path, gate, std::chrono::milliseconds(100), [] {}, log_),
                     QStringLiteral("the database is still in use"));
        }
        // The owner with the unfinished save was not closed by force: its transaction is intact
        // and can still be committed or rolled back.
        QVERIFY(!db.is_closed());
        QVERIFY(conn.in_transaction());
        QVERIFY(captured.has(logger_, QStringLiteral("WARNING"),
                             QStringLiteral("Restore: error closing LocalDatabase: a save on it did not end in time")));
        conn.rollback();
    }

    void a_connection_of_its_own_still_open_stops_the_closing()
    {
        TempAppData data;
        LocalDatabase db;
        // A separate connection that is not one of the owners, so closing the owners does not
        // close it.
        auto loader = get_connection();
        int pauses = 0;
        {
            ShutConnectionGate gate(db.db_path);
            QCOMPARE(close_all_db_connections(
                         db.db_path, gate, std::chrono::milliseconds(100), [&] { ++pauses; }, log_),
                     QStringLiteral("the database is still in use"));
        }
        // The pause comes only once the file is free, so a refused closing does not reach it.
        QCOMPARE(pauses, 0);
        // The owner was closed before the wait failed and stays closed. A caller therefore has to
        // call reopen_db_connections() after a refusal too, as is done next.
        QVERIFY(db.is_closed());
        QCOMPARE(reopen_db_connections(log_), QStringList());
        QVERIFY(!db.is_closed());
    }
};

QTEST_GUILESS_MAIN(ConnectionRestartTest)
#include "test_connection_restart.moc"
