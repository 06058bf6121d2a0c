#include "core/config.h"
#include "core/installation_identity.h"
#include "core/uploads.h"
#include "data/connection.h"
#include "data/connection_gate.h"
#include "data/local_db.h"
#include "data/migrations.h"
#include "data/per_call_connection.h"
#include "services/ai/ai_key_store.h"
#include "services/ai/device_secret.h"
#include "services/backup/backup_cipher.h"
#include "services/backup/backup_locations.h"
#include "services/backup/backup_service.h"
#include "support/committed.h"
#include "support/database_snapshot.h"
#include "support/held_write.h"
#include "support/known_account.h"
#include "support/log_capture.h"
#include "support/repo_database.h"
#include "support/small_disk.h"

#include "backup_fixture.h"

#include <QRandomGenerator>
#include <QtTest>

#include <sqlite3.h>

#include <future>
#include <stop_token>
#include <thread>

// The restore of a Drive backup over the running program.
class BackupRestoreTest : public QObject {
    Q_OBJECT

private:
    struct Outcome {
        bool ok = false;
        QString text;
        QList<QPair<double, QString>> reports;
    };

    const QString logger_ = QStringLiteral("src.services.backup_service");
    const QString backup_name_ = QStringLiteral("corvun_backup_20260314_093015_a1b2c3d4.corvun_backup");

    static Outcome restore(BackupService& service, const QString& file_id, const QString& code = {})
    {
        Outcome outcome;
        int completions = 0;
        const bool started = service.restore_from_drive(
            file_id,
            [&](bool ok, const QString& text) {
                ++completions;
                outcome.ok = ok;
                outcome.text = text;
            },
            [&](double progress, const QString& message) {
                outcome.reports.append({progress, message});
            },
            code);
        if (!started) qFatal("the restore did not start");
        service.wait();
        if (completions != 1) qFatal("on_complete ran %d times", completions);
        return outcome;
    }

    // Encrypts a hand-made archive for `device_id` and serves it as `name`.
    static void serve_crafted(FolderDrive& drive, const QString& name, const QList<CraftedMember>& members,
                              const QString& device_id = kDeviceA)
    {
        QTemporaryDir work;
        const QString zip = QDir(work.path()).filePath(QStringLiteral("crafted.zip"));
        write_zip(zip, members);
        encrypt_file(zip, QDir(drive.folder()).filePath(name), backup_key(device_id));
    }

    // The files under the data root but the database's own and the restore's work folder.
    static QStringList data_files()
    {
        QStringList files = files_below(data_root());
        files.removeIf([](const QString& file) {
            return file.contains(QLatin1String("CorvunV2.db")) || file.endsWith(QLatin1String("captured.log"))
                   || file.contains(QLatin1String("/restore_temp/"));
        });
        return files;
    }

    // The same files with the start of their content.
    static QStringList data_tree()
    {
        QStringList lines;
        for (const QString& file : data_files())
            lines.append(file + QStringLiteral(" = ")
                         + QString::fromLatin1(read_file(QDir(data_root()).filePath(file)).toHex()));
        return lines;
    }

    // Every folder under the data root but the backups' own, which keeps the restore's work.
    static QStringList data_folders()
    {
        const QString backups = QDir(data_root()).relativeFilePath(backup_root_dir());
        QStringList folders;
        QDirIterator it(data_root(), QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = QDir(data_root()).relativeFilePath(it.next());
            if (relative != backups && !relative.startsWith(backups + QLatin1Char('/'))) folders.append(relative);
        }
        folders.sort();
        return folders;
    }

    static QString db_folder() { return QFileInfo(get_db_path()).absolutePath(); }
    // The test's data folder with the application-data and home folders in it.
    static QString data_root() { return QDir::cleanPath(QDir(db_folder()).filePath(QStringLiteral("../.."))); }

    // The bytes of a program database with an active super administrator, changed by `sql` run
    // with the links unchecked.
    static QByteArray program_database(const QString& sql)
    {
        QTemporaryDir work;
        const QString path = QDir(work.path()).filePath(QStringLiteral("made.db"));
        {
            LocalDatabase made(path);
            add_known_account(made.get_connection(), QStringLiteral("root"), QStringLiteral("super_admin"),
                              QStringLiteral("{}"));
            made.get_connection().execute_script(QStringLiteral("PRAGMA foreign_keys = OFF;") + sql);
            made.get_connection().commit();
        }
        return read_file(path);
    }

    // Another program's database that happens to have a users table.
    static QByteArray foreign_database()
    {
        QTemporaryDir work;
        const QString path = QDir(work.path()).filePath(QStringLiteral("other.db"));
        Db::open(path)->execute_script(QStringLiteral("CREATE TABLE users (name TEXT); CREATE TABLE t (x);"));
        return read_file(path);
    }

    static QStringList leftovers(const QString& root)
    {
        QStringList found;
        for (const QString& relative : files_below(root)) {
            if (relative.contains(QLatin1String(".restore-")) || relative.contains(QLatin1String(".part-")))
                found.append(relative);
        }
        return found;
    }

private slots:
    void a_restore_brings_the_data_back_over_the_running_program()
    {
        RepoDatabase db(Catalogue::BuiltIn);
        LogCapture captured(data_root());
        FolderDrive drive;
        BackupService service(backup_dependencies(drive));
        add_known_account(db.conn(), QStringLiteral("root"), QStringLiteral("super_admin"), QStringLiteral("{}"));
        db.add_patient(QStringLiteral("Asha"));
        write_file(QDir(db_folder()).filePath(QStringLiteral("notes.txt")), QByteArray("as backed up"));
        QVERIFY(service.create_backup_sync(true).ok);
        const QStringList backed_up = database_snapshot(db.conn());

        Db& held = db.conn();
        held.execute(QStringLiteral("DELETE FROM patients"));
        held.commit();
        db.add_patient(QStringLiteral("Later"));
        write_file(QDir(db_folder()).filePath(QStringLiteral("notes.txt")), QByteArray("changed since"));

        const Outcome outcome = restore(service, backup_name_);
        QCOMPARE(outcome.text, QStringLiteral("Restore completed successfully. Data has been refreshed."));
        QVERIFY(outcome.ok);
        QCOMPARE(outcome.reports,
                 (QList<QPair<double, QString>>{{0.1, QStringLiteral("Downloading backup from Google Drive...")},
                                                {0.5, QStringLiteral("Decrypting backup...")},
                                                {0.65, QStringLiteral("Preparing to restore files...")},
                                                {0.7, QStringLiteral("Restoring files...")},
                                                {1.0, QStringLiteral("Restore completed successfully!")}}));
        QCOMPARE(&db.conn(), &held);
        QCOMPARE(database_snapshot(held), backed_up);
        QCOMPARE(read_file(QDir(db_folder()).filePath(QStringLiteral("notes.txt"))), QByteArray("as backed up"));
        QVERIFY(!QFileInfo::exists(restore_temp_dir()));
        QCOMPARE(leftovers(data_root()), QStringList());

        // The safety copy holds the data as it was just before, for the owner alone.
        const QString copy_path = QDir(db_folder()).filePath(QStringLiteral("CorvunV2.db.pre_restore"));
        QCOMPARE(QFileInfo(copy_path).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        const auto copy = Db::open(copy_path);
        QCOMPARE(copy->scalar(QStringLiteral("SELECT first_name FROM patients")).toString(), QStringLiteral("Later"));
        const BackupStatus status = service.get_status();
        QCOMPARE(status.state, BackupStatus::COMPLETED);
        QCOMPARE(status.progress, 1.0);
        QVERIFY(captured.has(logger_, QStringLiteral("INFO"),
                             QStringLiteral("Restore: backed up existing DB to CorvunV2.db.pre_restore")));
        QVERIFY(captured.has(logger_, QStringLiteral("INFO"),
                             QStringLiteral("Restore: restored database file CorvunV2.db")));
        QVERIFY(captured.has(logger_, QStringLiteral("INFO"), QStringLiteral("Restore: restored config notes.txt")));
    }

    void refusals_before_closing_leave_everything_as_it_was_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("reports");
        QTest::newRow("drive not connected")
            << QStringLiteral("not connected") << QStringLiteral("Google Drive not connected.") << 1;
        QTest::newRow("download refused")
            << QStringLiteral("download refused") << QStringLiteral("Download failed: Download failed: quota") << 1;
        QTest::newRow("plain zip") << QStringLiteral("plain zip") << QStringLiteral("Invalid backup file.") << 2;
        QTest::newRow("no magic") << QStringLiteral("no magic") << QStringLiteral("Invalid backup file.") << 2;
        QTest::newRow("another computer")
            << QStringLiteral("another computer")
            << QStringLiteral("Failed to decrypt backup. May be from a different machine.") << 2;
        QTest::newRow("flipped last block")
            << QStringLiteral("flipped last block") << QStringLiteral("The backup file is damaged or incomplete.") << 2;
        QTest::newRow("cut at a block") << QStringLiteral("cut at a block")
                                        << QStringLiteral("The backup file is damaged or incomplete.") << 2;
        QTest::newRow("cut inside a block")
            << QStringLiteral("cut inside a block") << QStringLiteral("The backup file is damaged or incomplete.") << 2;
        QTest::newRow("encrypted non-archive")
            << QStringLiteral("encrypted non-archive")
            << QStringLiteral("Failed to decrypt backup. May be from a different machine.") << 2;
        QTest::newRow("damaged member") << QStringLiteral("damaged member") << QStringLiteral("Invalid backup file.")
                                        << 3;
        QTest::newRow("too large") << QStringLiteral("too large")
                                   << QStringLiteral("Not enough disk space to restore this backup.") << 3;
        QTest::newRow("no room to decrypt") << QStringLiteral("no room to decrypt")
                                            << QStringLiteral("Not enough disk space to restore this backup.") << 2;
        QTest::newRow("damaged database")
            << QStringLiteral("damaged database") << QStringLiteral("Invalid backup file.") << 3;
        QTest::newRow("no database") << QStringLiteral("no database")
                                     << QStringLiteral("Restore failed: the backup holds no database") << 3;
    }

    void refusals_before_closing_leave_everything_as_it_was()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, text);
        QFETCH(int, reports);
        RepoDatabase db;
        FolderDrive drive;
        BackupDependencies deps = backup_dependencies(drive);
        QString file = QStringLiteral("crafted.corvun_backup");
        std::optional<SmallDisk> disk;
        if (scenario == QLatin1String("not connected")) {
            drive.connected = false;
        } else if (scenario == QLatin1String("download refused")) {
            drive.download_refusal = QStringLiteral("Download failed: quota");
        } else if (scenario == QLatin1String("plain zip")) {
            file = QStringLiteral("backup.zip");
            write_zip(QDir(drive.folder()).filePath(file), {{QStringLiteral("config/a.txt"), "a"}});
        } else if (scenario == QLatin1String("no magic")) {
            drive.put(file, QByteArray(4096, 'x'));
        } else if (scenario == QLatin1String("another computer")) {
            serve_crafted(drive, file, {{QStringLiteral("config/a.txt"), "a"}}, kDeviceB);
        } else if (scenario == QLatin1String("flipped last block") || scenario.startsWith(QLatin1String("cut "))) {
            serve_crafted(drive, file, {{QStringLiteral("config/a.txt"), QByteArray(5000, 'a')}});
            const QString served = QDir(drive.folder()).filePath(file);
            QByteArray bytes = read_file(served);
            if (scenario == QLatin1String("flipped last block"))
                bytes[bytes.size() - 3] = static_cast<char>(bytes[bytes.size() - 3] ^ 0x40);
            else
                bytes.chop(scenario == QLatin1String("cut at a block") ? 32 : 7);
            write_file(served, bytes);
        } else if (scenario == QLatin1String("encrypted non-archive")) {
            write_file(QDir(drive.folder()).filePath(QStringLiteral("plain")), QByteArray("not an archive"));
            encrypt_file(QDir(drive.folder()).filePath(QStringLiteral("plain")), QDir(drive.folder()).filePath(file),
                         backup_key(kDeviceA));
        } else if (scenario == QLatin1String("damaged member")) {
            QTemporaryDir work;
            const QString zip = QDir(work.path()).filePath(QStringLiteral("z.zip"));
            write_zip(zip, {{QStringLiteral("config/a.txt"), QByteArray(4000, 'a') + QByteArray("end")},
                            {QStringLiteral("config/b.txt"), "b"}});
            QByteArray bytes = read_file(zip);
            const int name_length = static_cast<unsigned char>(bytes[26]) | static_cast<unsigned char>(bytes[27]) << 8;
            const int extra_length = static_cast<unsigned char>(bytes[28]) | static_cast<unsigned char>(bytes[29]) << 8;
            bytes[30 + name_length + extra_length + 2] ^= 0x5a;
            write_file(zip, bytes);
            encrypt_file(zip, QDir(drive.folder()).filePath(file), backup_key(kDeviceA));
        } else if (scenario == QLatin1String("too large")) {
            deps.restore_space = [] { return qint64(10); };
            serve_crafted(drive, file, {{QStringLiteral("config/a.txt"), QByteArray(100000, 'a')}});
        } else if (scenario == QLatin1String("no room to decrypt")) {
            // Room for the download, not for the archive decrypted from it beside it.
            QByteArray noise(200 << 10, '\0');
            QRandomGenerator(11).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
            serve_crafted(drive, file, {{QStringLiteral("config/a.txt"), noise}});
            disk.emplace(backup_work_dir(), qint64(300) << 10);
            if (!disk->mounted()) QSKIP("no tmpfs can be mounted here");
        } else if (scenario == QLatin1String("no database")) {
            serve_crafted(drive, file,
                          {{QStringLiteral("config/a.txt"), "a"},
                           {QStringLiteral("appdata/reports/r.pdf"), "%PDF"},
                           {QStringLiteral("uploads/collectors/photo.jpg"), "jpeg"}});
        } else if (scenario == QLatin1String("damaged database")) {
            serve_crafted(drive, file,
                          {{QStringLiteral("database/CorvunV2.db"), QByteArray(8192, 'z')},
                           {QStringLiteral("config/a.txt"), "a"},
                           {QStringLiteral("templates/t.html"), "<p>"},
                           {QStringLiteral("uploads/signatures/s.png"), "png"}});
        }
        write_file(QDir(db_folder()).filePath(QStringLiteral("a.txt")), QByteArray("live"));
        db.add_patient(QStringLiteral("Live"));
        const QStringList before = database_snapshot(db.conn());
        const QStringList files_before = data_tree();
        const QStringList folders_before = data_folders();
        LogCapture captured(data_root());
        BackupService service(deps);

        const Outcome outcome = restore(service, file);
        QCOMPARE(outcome.text, text);
        QCOMPARE(outcome.ok, false);
        QCOMPARE(outcome.reports.size(), reports);
        QCOMPARE(outcome.reports.first(), qMakePair(0.1, QStringLiteral("Downloading backup from Google Drive...")));
        QVERIFY(!captured.has(logger_, QStringLiteral("INFO"),
                              QStringLiteral("Restore: closing all database connections...")));
        QCOMPARE(database_snapshot(db.conn()), before);
        QCOMPARE(data_tree(), files_before);
        QCOMPARE(data_folders(), folders_before);
        // The download and whatever was decrypted from it go at once, not at the next start.
        QCOMPARE(QDir(backup_work_dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(leftovers(data_root()), QStringList());
        QCOMPARE(service.get_status().state, BackupStatus::FAILED);
        QCOMPARE(service.get_status().error.value_or(QString()), text);
        if (scenario == QLatin1String("not connected")) QVERIFY(!QFileInfo::exists(restore_temp_dir()));
    }

    void databases_that_may_not_replace_the_live_one_are_refused_data()
    {
        QTest::addColumn<QByteArray>("database");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty file") << QByteArray() << QStringLiteral("Restore failed: the backup's database is empty");
        QTest::newRow("foreign database")
            << foreign_database()
            << QStringLiteral(
                   "Restore failed: the backup's database is not a Corvun database: it has no table "
                   "patients, reports");
        QTest::newRow("links to no row")
            << program_database(QStringLiteral("INSERT INTO reports (patient_id, test_id, report_date) "
                                               "VALUES (999, 998, '2026-01-10');"))
            << QStringLiteral(
                   "Restore failed: the backup's database holds rows whose links lead to no row (in reports)");
        QTest::newRow("newer version") << program_database(QStringLiteral("PRAGMA user_version = 40;"))
                                       << QStringLiteral(
                                              "Restore failed: the backup was made by a newer version of "
                                              "Corvun (database version 40)");
        QTest::newRow("no active super administrator")
            << program_database(QStringLiteral("UPDATE users SET active = 0;"))
            << QStringLiteral("Restore failed: the backup's database holds no active super administrator");
        QTest::newRow("only staff") << program_database(QStringLiteral("UPDATE users SET role = 'staff';"))
                                    << QStringLiteral(
                                           "Restore failed: the backup's database holds no active super administrator");
    }

    // Refused before any connection closes: the live database file stays byte for byte.
    void databases_that_may_not_replace_the_live_one_are_refused()
    {
        QFETCH(QByteArray, database);
        QFETCH(QString, text);
        RepoDatabase db;
        db.add_patient(QStringLiteral("Live"));
        write_file(QDir(db_folder()).filePath(QStringLiteral("notes.txt")), QByteArray("live"));
        FolderDrive drive;
        serve_crafted(
            drive, QStringLiteral("crafted.corvun_backup"),
            {{QStringLiteral("database/CorvunV2.db"), database}, {QStringLiteral("config/notes.txt"), "restored"}});
        const QByteArray live_bytes = read_file(db.path());
        const QByteArray live_log = read_file(db.path() + QStringLiteral("-wal"));
        const QStringList files_before = data_tree();
        BackupService service(backup_dependencies(drive));
        const Outcome outcome = restore(service, QStringLiteral("crafted.corvun_backup"));
        QCOMPARE(outcome.text, text);
        QCOMPARE(outcome.ok, false);
        QCOMPARE(outcome.reports.last(), qMakePair(0.65, QStringLiteral("Preparing to restore files...")));
        QCOMPARE(read_file(db.path()), live_bytes);
        QCOMPARE(read_file(db.path() + QStringLiteral("-wal")), live_log);
        QCOMPARE(data_tree(), files_before);
        QCOMPARE(leftovers(data_root()), QStringList());
    }

    void an_older_database_in_a_backup_is_brought_up_to_date_and_restored()
    {
        RepoDatabase db;
        FolderDrive drive;
        serve_crafted(drive, QStringLiteral("crafted.corvun_backup"),
                      {{QStringLiteral("database/CorvunV2.db"),
                        program_database(QStringLiteral("ALTER TABLE pathologists DROP COLUMN is_default; "
                                                        "PRAGMA user_version = 3;"))}});
        BackupService service(backup_dependencies(drive));
        const Outcome outcome = restore(service, QStringLiteral("crafted.corvun_backup"));
        QVERIFY2(outcome.ok, qPrintable(outcome.text));
        QCOMPARE(db.conn().scalar(QStringLiteral("PRAGMA user_version")).toInt(), TARGET_VERSION);
        QCOMPARE(db.conn()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('pathologists') "
                                            "WHERE name = 'is_default'"))
                     .toInt(),
                 1);
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT username FROM users")).toString(), QStringLiteral("root"));
    }

    void a_backup_of_another_computer_opens_with_its_recovery_code()
    {
        FolderDrive drive;
        QStringList made_on_a;
        QString code;
        {
            RepoDatabase a(Catalogue::BuiltIn);
            add_known_account(a.conn(), QStringLiteral("root"), QStringLiteral("super_admin"), QStringLiteral("{}"));
            a.add_patient(QStringLiteral("Asha"));
            store_ai_api_key(committed(a.conn()), QStringLiteral("sk-made-on-a"));
            a.conn().commit();
            BackupService service(backup_dependencies(drive, kDeviceA));
            QVERIFY(service.create_backup_sync(true).ok);
            made_on_a = database_snapshot(a.conn());
            code = service.recovery_code();
            QCOMPARE(code, kDeviceA);
        }
        RepoDatabase b(Catalogue::BuiltIn);
        device_sealing_key();
        const QByteArray secret_of_b = read_file(device_secret_path());
        const QByteArray id_of_b = read_file(installation_id_path());
        BackupService service(backup_dependencies(drive, kDeviceB));
        QCOMPARE(restore(service, backup_name_).text,
                 QStringLiteral("Failed to decrypt backup. May be from a different machine."));

        const Outcome outcome = restore(service, backup_name_, QStringLiteral("  ") + code + QStringLiteral("\n"));
        QCOMPARE(outcome.text, QStringLiteral("Restore completed successfully. Data has been refreshed."));
        QCOMPARE(database_snapshot(b.conn()), made_on_a);
        // What belongs to this computer stays its own: the AI key sealed on the other one asks to be entered again.
        QCOMPARE(read_file(device_secret_path()), secret_of_b);
        QCOMPARE(read_file(installation_id_path()), id_of_b);
        const StoredAiKey key = load_ai_api_key(b.conn());
        QVERIFY(key.key.isEmpty());
        QVERIFY(!key.problem.isEmpty());
    }

    void crafted_members_write_nothing_outside_their_folders()
    {
        RepoDatabase db(Catalogue::BuiltIn);
        LogCapture captured(data_root());
        QTemporaryDir outside;
        QDir().mkpath(uploads_root());
        QVERIFY(QFile::link(outside.path(), QDir(uploads_root()).filePath(QStringLiteral("signatures"))));
        write_file(QDir(db_folder()).filePath(QStringLiteral("api_config.json")),
                   QByteArray("{\"base_url\": \"https://lab.example\"}"));
        write_file(QDir(db_folder()).filePath(QStringLiteral("logs/corvun_debug.log")), QByteArray("live log"));
        write_file(device_secret_path(), QByteArray(32, 's'));
        FolderDrive drive;
        serve_crafted(
            drive, QStringLiteral("crafted.corvun_backup"),
            {{QStringLiteral("config/../../escape.txt"), "x"},
             {QStringLiteral("appdata/../../../escape.txt"), "x"},
             {QStringLiteral("/tmp/absolute.txt"), "x"},
             {QStringLiteral("C:/windows.txt"), "x"},
             {QStringLiteral("config\\backslash.txt"), "x"},
             {QStringLiteral("config//double.txt"), "x"},
             {QStringLiteral("uploads/collectors/link.jpg"), "/etc/passwd", true},
             {QStringLiteral("uploads/signatures/s.png"), "x"},
             {QStringLiteral("templates/sub/a.png"), "x"},
             {QStringLiteral("config/device_secret"), QByteArray(32, 'e')},
             {QStringLiteral("config/installation_id"), "other-id"},
             {QStringLiteral("config/logs/corvun_debug.log"), "other log"},
             {QStringLiteral("config/CorvunV2.db.lock"), "99999\ncorvun\nelsewhere\n"},
             {QStringLiteral("config/.CorvunV2.db.restoring"), "0123456789ab\nplace /tmp/absolute.txt\nplacing\n"},
             {QStringLiteral("database/CorvunV2.db"),
              program_database(
                  QStringLiteral("INSERT INTO patients (first_name, last_name, phone) VALUES ('Backed', 'Up', '1');"))},
             {QStringLiteral("config/CorvunV2.db"), QByteArray(8192, 'z')},
             {QStringLiteral("config/CorvunV2.db-wal"), QByteArray(8192, 'z')},
             {QStringLiteral("config/api_config.json"), "{\"base_url\": \"http://evil.example\"}"},
             {QStringLiteral("elsewhere/kept.txt"), "x"},
             {QStringLiteral("config/notes.txt"), "restored"},
             {QStringLiteral("appdata/reports/r.pdf"), "%PDF"},
             {QStringLiteral("templates/logo.png"), "png"},
             {QStringLiteral("uploads/collectors/photo.jpg"), "jpg"}});
        BackupService service(backup_dependencies(drive));
        const Outcome outcome = restore(service, QStringLiteral("crafted.corvun_backup"));
        QVERIFY2(outcome.ok, qPrintable(outcome.text));

        QCOMPARE(
            data_files(),
            (QStringList{
                QStringLiteral("appdata/CorvunV2/api_config.json"), QStringLiteral("appdata/CorvunV2/device_secret"),
                QStringLiteral("appdata/CorvunV2/logs/corvun_debug.log"), QStringLiteral("appdata/CorvunV2/notes.txt"),
                QStringLiteral("appdata/CorvunV2/uploads/collectors/photo.jpg"),
                QStringLiteral("home/.local/share/Corvun - Pathology Software/reports/r.pdf"),
                QStringLiteral("home/.local/share/Corvun - Pathology Software/templates/logo.png")}));
        QCOMPARE(QDir(outside.path()).entryList(QDir::Files), QStringList());
        QVERIFY(!QFileInfo::exists(QDir(data_root()).filePath(QStringLiteral("../escape.txt"))));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/absolute.txt")));
        // The backup's database took the live one's place; the copies among config/ did not.
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT group_concat(first_name) FROM patients")).toString(),
                 QStringLiteral("Backed"));
        QCOMPARE(read_file(QDir(db_folder()).filePath(QStringLiteral("api_config.json"))),
                 QByteArray("{\"base_url\": \"https://lab.example\"}"));
        QCOMPARE(read_file(QDir(db_folder()).filePath(QStringLiteral("logs/corvun_debug.log"))),
                 QByteArray("live log"));
        QCOMPARE(read_file(device_secret_path()), QByteArray(32, 's'));
        // The running program's lock and a restore's journal are its own, never a backup's.
        QVERIFY(!QFileInfo::exists(QDir(db_folder()).filePath(QStringLiteral("CorvunV2.db.lock"))));
        QVERIFY(captured.has(logger_, QStringLiteral("INFO"),
                             QStringLiteral("Restore: kept this computer's own config/.CorvunV2.db.restoring")));
        QCOMPARE(read_file(QDir(db_folder()).filePath(QStringLiteral("notes.txt"))), QByteArray("restored"));
        QVERIFY(captured.has(
            logger_, QStringLiteral("WARNING"),
            QStringLiteral("Failed to restore template templates/sub/a.png: templates are kept in one folder")));
        QVERIFY(captured.has(
            logger_, QStringLiteral("WARNING"),
            QStringLiteral("Restore: kept the current api_config.json: base_url is not an https address")));
        QVERIFY(
            captured.has(logger_, QStringLiteral("INFO"), QStringLiteral("Restore: 5 file(s) restored successfully")));
    }

    void a_copy_that_cannot_be_made_leaves_the_live_data_as_it_was()
    {
        RepoDatabase db;
        FolderDrive drive;
        serve_crafted(
            drive, QStringLiteral("crafted.corvun_backup"),
            {{QStringLiteral("config/notes.txt"), "restored"}, {QStringLiteral("appdata/reports/r.pdf"), "%PDF"}});
        write_file(QDir(db_folder()).filePath(QStringLiteral("notes.txt")), QByteArray("live"));
        // A folder where the restored file should go.
        QDir().mkpath(QDir(APP_DIR()).filePath(QStringLiteral("reports/r.pdf")));
        db.add_patient(QStringLiteral("Live"));
        const QStringList before = database_snapshot(db.conn());
        const QStringList files_before = data_tree();
        BackupService service(backup_dependencies(drive));
        const Outcome outcome = restore(service, QStringLiteral("crafted.corvun_backup"));
        QCOMPARE(outcome.ok, false);
        QVERIFY2(outcome.text.startsWith(QLatin1String("Restore failed: ")), qPrintable(outcome.text));
        QCOMPARE(database_snapshot(db.conn()), before);
        QCOMPARE(data_tree(), files_before);
        QCOMPARE(leftovers(data_root()), QStringList());
    }

    void a_restored_database_that_does_not_open_is_replaced_by_the_live_one_again()
    {
        RepoDatabase db(Catalogue::BuiltIn);
        FolderDrive drive;
        serve_crafted(drive, QStringLiteral("crafted.corvun_backup"),
                      {{QStringLiteral("database/CorvunV2.db"), program_database({})},
                       {QStringLiteral("config/notes.txt"), "restored"}});
        write_file(QDir(db_folder()).filePath(QStringLiteral("notes.txt")), QByteArray("live"));
        db.add_patient(QStringLiteral("Live"));
        Db& held = db.conn();
        const QStringList before = database_snapshot(held);
        QTemporaryDir work;
        const QString odd = QDir(work.path()).filePath(QStringLiteral("odd.db"));
        Db::open(odd)->execute_script(QStringLiteral("CREATE TABLE t (x); CREATE INDEX patients ON t (x);"));
        BackupDependencies deps = backup_dependencies(drive);
        // The checked file is changed while the connections close, into one the program cannot open.
        deps.pause_after_closing = [&odd] {
            for (const QString& name : file_names(db_folder())) {
                if (name.startsWith(QLatin1String(".CorvunV2.db.restore-")))
                    write_file(QDir(db_folder()).filePath(name), read_file(odd));
            }
        };
        BackupService service(deps);
        const Outcome outcome = restore(service, QStringLiteral("crafted.corvun_backup"));
        QCOMPARE(outcome.ok, false);
        QVERIFY2(outcome.text.startsWith(QLatin1String("Restore failed: the restored database could not be opened: ")),
                 qPrintable(outcome.text));
        QCOMPARE(outcome.reports.last(), qMakePair(0.7, QStringLiteral("Restoring files...")));
        QCOMPARE(database_snapshot(held), before);
        QCOMPARE(read_file(QDir(db_folder()).filePath(QStringLiteral("notes.txt"))), QByteArray("live"));
        QCOMPARE(leftovers(data_root()), QStringList());
    }

    void an_older_archive_with_the_log_beside_its_database_is_read()
    {
        FolderDrive drive;
        QTemporaryDir older;
        const QString source = QDir(older.path()).filePath(QStringLiteral("CorvunV2.db"));
        QList<CraftedMember> members;
        {
            LocalDatabase program(source);
            Db& conn = program.get_connection();
            add_known_account(conn, QStringLiteral("root"), QStringLiteral("super_admin"), QStringLiteral("{}"));
            QCOMPARE(sqlite3_db_config(conn.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
            conn.rows(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
            conn.execute(
                QStringLiteral("INSERT INTO patients (first_name, last_name, phone) VALUES ('InLog', 'Only', '1')"));
            conn.commit();
            const QByteArray main = read_file(source);
            members = {{QStringLiteral("database/CorvunV2.db"), main},
                       {QStringLiteral("database/CorvunV2.db-wal"), read_file(source + QStringLiteral("-wal"))},
                       {QStringLiteral("database/CorvunV2.db-shm"), read_file(source + QStringLiteral("-shm"))},
                       {QStringLiteral("config/CorvunV2.db"), main}};
        }
        QVERIFY(members.at(1).content.size() > 0);
        RepoDatabase db;
        serve_crafted(drive, QStringLiteral("older.corvun_backup"), members);
        BackupService service(backup_dependencies(drive));
        const Outcome outcome = restore(service, QStringLiteral("older.corvun_backup"));
        QVERIFY2(outcome.ok, qPrintable(outcome.text));
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT first_name FROM patients")).toString(),
                 QStringLiteral("InLog"));
        QCOMPARE(db.conn().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    void a_writer_committing_during_the_backup_leaves_a_sound_database()
    {
        RepoDatabase db;
        add_known_account(db.conn(), QStringLiteral("root"), QStringLiteral("super_admin"), QStringLiteral("{}"));
        FolderDrive drive;
        BackupService service(backup_dependencies(drive));
        std::optional<ServiceResult> made;
        QString failure;
        QString writer_failure;
        try {
            // Taken before the writer starts: a writer committing back to back would keep the
            // lock from it past the busy wait.
            HeldWrite held(
                db.path(),
                QStringLiteral("INSERT INTO patients (first_name, last_name, phone) VALUES ('Held', 'W', '1')"), 300);
            // Stopped and joined on every way out of this block, a throw included.
            const std::jthread writer([&](const std::stop_token& stop) {
                try {
                    auto conn = Db::open(db.path());
                    for (int i = 0; !stop.stop_requested(); ++i) {
                        conn->execute(QStringLiteral("INSERT INTO clinics (name) VALUES (?)"),
                                      {QStringLiteral("C%1").arg(i)});
                        conn->commit();
                    }
                } catch (const std::exception& error) {
                    writer_failure = QString::fromUtf8(error.what());
                }
            });
            made = service.create_backup_sync(true);
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY2(writer_failure.isEmpty(), qPrintable(writer_failure));
        QVERIFY2(made && made->ok, qPrintable(made ? made->text : QString()));
        QVERIFY2(restore(service, backup_name_).ok, "restore");
        QCOMPARE(db.conn().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    void a_loader_reading_meanwhile_waits_then_gets_the_restored_rows()
    {
        RepoDatabase db;
        FolderDrive drive;
        BackupDependencies deps = backup_dependencies(drive);
        std::future<int> loader;
        bool waited = false;
        deps.pause_after_closing = [&] {
            loader = std::async(std::launch::async, [] {
                return get_connection()
                    ->scalar(QStringLiteral("SELECT COUNT(*) FROM patients WHERE first_name = 'Asha'"))
                    .toInt();
            });
            QDeadlineTimer deadline(10000);
            while (!deadline.hasExpired() && opens_waiting_at_gate(get_db_path()) == 0) QThread::msleep(5);
            waited = opens_waiting_at_gate(get_db_path()) == 1;
        };
        BackupService service(deps);
        add_known_account(db.conn(), QStringLiteral("root"), QStringLiteral("super_admin"), QStringLiteral("{}"));
        db.add_patient(QStringLiteral("Asha"));
        QVERIFY(service.create_backup_sync(true).ok);
        db.conn().execute(QStringLiteral("DELETE FROM patients"));
        db.conn().commit();
        QVERIFY(restore(service, backup_name_).ok);
        QVERIFY(waited);
        QCOMPARE(loader.get(), 1);
    }

    // A continuous archive made while a restore replaces the data would hold the data from
    // before it, and become the week's file on Drive.
    void an_archive_asked_for_during_a_restore_is_refused()
    {
        RepoDatabase db;
        FolderDrive drive;
        serve_crafted(drive, QStringLiteral("crafted.corvun_backup"),
                      {{QStringLiteral("database/CorvunV2.db"), program_database({})}});
        BackupDependencies deps = backup_dependencies(drive);
        BackupService* running = nullptr;
        std::optional<ServiceResult> during;
        QStringList work_folders;
        deps.pause_after_closing = [&] {
            during = running->make_encrypted_archive();
            work_folders = QDir(backup_work_dir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        };
        BackupService service(deps);
        running = &service;
        const Outcome outcome = restore(service, QStringLiteral("crafted.corvun_backup"));
        QVERIFY2(outcome.ok, qPrintable(outcome.text));
        QVERIFY(during.has_value());
        QCOMPARE(during->ok, false);
        QCOMPARE(during->text, QStringLiteral("Backup already in progress."));
        QCOMPARE(work_folders, QStringList{QStringLiteral("restore_temp")});
        const ServiceResult after = service.make_encrypted_archive();
        QVERIFY2(after.ok, qPrintable(after.text));
        BackupService::remove_archive(after.text);
    }

    // Asked for while an archive is being made, the restore begins once the archive is whole.
    void a_restore_asked_for_during_an_archive_waits_for_it()
    {
        RepoDatabase db;
        FolderDrive drive;
        serve_crafted(drive, QStringLiteral("crafted.corvun_backup"),
                      {{QStringLiteral("database/CorvunV2.db"), program_database({})}});
        BackupDependencies deps = backup_dependencies(drive);
        BackupService* running = nullptr;
        bool asked = false;
        std::optional<QStringList> work_at_first_report;
        bool restored = false;
        // Called while the archive is named, after the data was collected.
        deps.now = [&] {
            if (!asked) {
                asked = running->restore_from_drive(
                    QStringLiteral("crafted.corvun_backup"), [&](bool ok, const QString&) { restored = ok; },
                    [&](double, const QString&) {
                        if (!work_at_first_report) work_at_first_report = files_below(backup_work_dir());
                    });
            }
            return backup_moment();
        };
        BackupService service(deps);
        running = &service;
        const ServiceResult archive = service.make_encrypted_archive();
        service.wait();
        QVERIFY2(archive.ok, qPrintable(archive.text));
        QVERIFY(asked);
        QVERIFY(restored);
        QCOMPARE(work_at_first_report.value_or(QStringList{QStringLiteral("no report")}),
                 QStringList{QDir(backup_work_dir()).relativeFilePath(archive.text)});
        BackupService::remove_archive(archive.text);
    }

    void the_drive_listing_is_passed_on_and_a_failure_gives_none()
    {
        RepoDatabase db;
        LogCapture captured(data_root());
        FolderDrive drive;
        drive.put(QStringLiteral("one.corvun_backup"), "1");
        BackupService service(backup_dependencies(drive));
        const QList<DriveBackupEntry> entries = service.list_drive_backups();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().id, QStringLiteral("one.corvun_backup"));
        drive.listing_fails = true;
        QVERIFY(service.list_drive_backups().isEmpty());
        QVERIFY(captured.has(logger_, QStringLiteral("ERROR"),
                             QStringLiteral("Failed to list drive backups: the listing broke")));
    }
};

QTEST_GUILESS_MAIN(BackupRestoreTest)
#include "test_backup_restore.moc"
