/*
 * Breaks the data folder or database in one way per data row, opens it with open_shared_database()
 * and compares the error box, the log and the returned pointer. A row carries its damage as a
 * Breakage function, which runs only once the test has made its own TempAppData; whatever must
 * stay open during the attempt is handed out through `holder`. Logging is configured before the
 * attempt and shut down before the log is read. A separate test starts the real program on a
 * corrupt file and sees it stay alive behind its box.
 */
#include "app/application.h"
#include "core/logging.h"
#include "data/connection.h"
#include "data/local_db.h"
#include "support/modal_answer.h"
#include "support/shown_box.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QProcess>
#include <QtTest>

#include <functional>
#include <memory>

// A data folder in which the database cannot be opened: the reason is logged and shown, and no
// database object comes back.
class StartupFailureTest : public QObject {
    Q_OBJECT

private:
    using Breakage = std::function<void(const TempAppData&, std::unique_ptr<Db>& holder)>;

    // With a plain file of that name in the way, creating the folder fails whatever rights the
    // user has, so the row does not depend on permissions.
    static Breakage unwritable_folder()
    {
        // A file where the program's data folder should be created.
        return [](const TempAppData& data, std::unique_ptr<Db>&) {
            write_file(QDir(data.appdata()).filePath(QStringLiteral("CorvunV2")), "x");
        };
    }
    static Breakage locked_database()
    {
        // An older file in rollback-journal mode, held by another program's exclusive transaction.
        return [](const TempAppData& data, std::unique_ptr<Db>& holder) {
            QDir().mkpath(QFileInfo(data.db_path()).absolutePath());
            // Ownership goes to the caller: if the connection closed when this function returned,
            // its transaction would be rolled back and the database would no longer be locked.
            holder = Db::open(data.db_path());
            // CREATE TABLE commits by itself, so the file is a valid database; BEGIN EXCLUSIVE is
            // left without a COMMIT and keeps other connections out.
            holder->execute_script(QStringLiteral("CREATE TABLE kept (x); BEGIN EXCLUSIVE;"));
        };
    }
    static Breakage corrupt_database()
    {
        // The 8192 bytes lack the header SQLite expects, which it notices when it first reads the
        // file, not when it opens it.
        return [](const TempAppData& data, std::unique_ptr<Db>&) { write_file(data.db_path(), QByteArray(8192, 'z')); };
    }
    static Breakage folder_in_place_of_the_database()
    {
        // mkpath() turns the whole path into folders, the last part included, so a folder carries
        // the database's file name.
        return [](const TempAppData& data, std::unique_ptr<Db>&) { QDir().mkpath(data.db_path()); };
    }
    static Breakage schema_error()
    {
        return [](const TempAppData& data, std::unique_ptr<Db>&) {
            QDir().mkpath(QFileInfo(data.db_path()).absolutePath());
            // SQLite keeps tables and indexes in one namespace, so an index called `clinics` stops
            // a table of that name from being created. The temporary connection closes at the end
            // of the statement and leaves no lock to disturb the attempt.
            Db::open(data.db_path())
                ->execute_script(QStringLiteral("CREATE TABLE t (x); CREATE INDEX clinics ON t(x);"));
        };
    }

    static Breakage newer_database()
    {
        return [](const TempAppData& data, std::unique_ptr<Db>&) {
            QDir().mkpath(QFileInfo(data.db_path()).absolutePath());
            // The number must stay above the version the program knows, and the expected reason in
            // the data row repeats it.
            Db::open(data.db_path())->execute_script(QStringLiteral("PRAGMA user_version = 40;"));
        };
    }

private slots:
    void failure_is_logged_and_shown_data()
    {
        QTest::addColumn<Breakage>("breakage");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("names_the_file");
        // The failure comes before there is a database file to speak of, so this row alone expects
        // a message without its path.
        QTest::newRow("folder cannot be written") << unwritable_folder() << "Cannot create the folder" << false;
        QTest::newRow("locked database") << locked_database() << "Another program is writing to the database" << true;
        QTest::newRow("corrupt database") << corrupt_database() << "file is not a database" << true;
        QTest::newRow("folder in place of the file")
            << folder_in_place_of_the_database() << "unable to open database file" << true;
        QTest::newRow("schema error") << schema_error() << "table clinics could not be created" << true;
        QTest::newRow("newer database") << newer_database() << "newer version of Corvun (database version 40)" << true;
    }

    void failure_is_logged_and_shown()
    {
        QFETCH(Breakage, breakage);
        QFETCH(QString, reason);
        QFETCH(bool, names_the_file);
        TempAppData data;
        // Declared after `data`, so the connection closes before the temporary folder is cleared
        // away.
        std::unique_ptr<Db> holder;
        breakage(data, holder);
        // The log is kept apart from the CorvunV2 folder, which the first row makes unusable.
        const QString log_path = QDir(data.root()).filePath(QStringLiteral("test.log"));
        configure_logging(log_path, false);

        ShownBox shown;
        answer_next_modal([&](QDialog* dialog) {
            shown = read_box(dialog);
            // For review by eye; not an assertion.
            dialog->grab().save(
                QStringLiteral("startup_failure_%1.png")
                    .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))));
            click_button(dialog, QStringLiteral("OK"));
        });
        const std::unique_ptr<LocalDatabase> db = open_shared_database();
        // Logging ends before the file is read below, so the log is complete by then.
        shutdown_logging();

        QVERIFY(!db);
        QCOMPARE(shown.kind, QStringLiteral("error"));
        QVERIFY(shown.labels.contains(QStringLiteral("Start-up failed")));
        QVERIFY2(shown.message.contains(reason), qPrintable(shown.message));
        // SQLite's own wording for a lock must not reach the user; the locked row expects the
        // program's sentence in its place.
        QVERIFY2(!shown.message.contains(QStringLiteral("database is locked")), qPrintable(shown.message));
        // SQLite's text is given once, not once from SQLite and again from the wrapper.
        QCOMPARE(shown.message.count(reason), 1);
        // Comparing the two flags checks both directions: the path has to appear where it is
        // expected and stay out where it is not. The message shows it with the platform's own
        // separators.
        QCOMPARE(shown.message.contains(QDir::toNativeSeparators(data.db_path())), names_the_file);
        const QString log = QString::fromUtf8(read_file(log_path));
        // Only the first line of the box message is looked for in the log, since later lines, such
        // as one with the path, need not follow it in the same form.
        QVERIFY2(log.contains(QStringLiteral("[ERROR   ] src.app: Start-up failed: ")
                              + shown.message.section(QLatin1Char('\n'), 0, 0)),
                 qPrintable(log));
    }

    void the_program_waits_on_the_box_instead_of_ending_silently()
    {
        TempAppData data;
        std::unique_ptr<Db> no_holder;
        // The first call returns the damage function and the second runs it. This kind of damage
        // leaves `no_holder` empty.
        corrupt_database()(data, no_holder);
        QProcess process;
        process.start(qEnvironmentVariable("CORVUN_EXE"), {});
        QVERIFY(process.waitForStarted());
        const QString log_path = QDir(data.appdata()).filePath(QStringLiteral("CorvunV2/logs/corvun_debug.log"));
        QTRY_VERIFY_WITH_TIMEOUT(QString::fromUtf8(read_file(log_path))
                                     .contains(QStringLiteral("src.app: Start-up failed: file is not a database")),
                                 20000);
        // The error box holds the process until the user closes it.
        QVERIFY(!process.waitForFinished(500));
        process.kill();
        process.waitForFinished();
    }
};

// QTEST_MAIN supplies the QApplication that the error box and its screenshot need.
QTEST_MAIN(StartupFailureTest)
#include "test_startup_failure.moc"
