/*
 * Fills one temporary application folder with a database, settings, uploads and template images,
 * collects the backup files from it once and compares the member names with a table of expected
 * ones. The first slot does the filling and keeps the names, which the table test then only reads.
 * The archive test runs a real backup over the same folder and opens the result. The last two
 * tests build a folder of their own, because they need a database with parts removed or none at
 * all.
 */
#include "core/config.h"
#include "core/uploads.h"
#include "data/connection.h"
#include "data/local_db.h"
#include "services/backup/backup_cipher.h"
#include "services/backup/backup_collection.h"
#include "services/backup/backup_locations.h"
#include "services/backup/backup_service.h"
#include "support/log_capture.h"
#include "support/temp_app_data.h"

#include "backup_fixture.h"

#include <QtTest>

// Which files a backup carries and under which member names.
class BackupCollectionTest : public QObject {
    Q_OBJECT

private:
    // The collector logs under this name, and the tests look up captured messages by the same one.
    const QString logger_ = QStringLiteral("src.services.backup_service");
    std::unique_ptr<TempAppData> data_;
    // Declared after data_ so that it is destroyed first: the database file lies inside the folder
    // that data_ manages.
    std::unique_ptr<LocalDatabase> db_;
    QStringList members_;

    QString in_data(const QString& relative) const { return QDir(data_->appdata()).filePath(relative); }
    QString in_database_folder(const QString& relative) const
    {
        return in_data(QStringLiteral("CorvunV2/") + relative);
    }

    // Keeps duplicates, because the collected list may name one member several times and the tests
    // count them.
    static QStringList members_of(const QList<BackupFileEntry>& files)
    {
        QStringList names;
        for (const BackupFileEntry& entry : files) names.append(member_name(entry));
        return names;
    }

    // Runs a statement with a single bound value and commits at once, since the snapshot is to
    // hold what has been committed. The first use below only creates the settings row.
    void set_image(const QString& sql, const QString& path)
    {
        db_->get_connection().execute(sql, {path});
        db_->get_connection().commit();
    }

private slots:
    void initTestCase()
    {
        data_ = std::make_unique<TempAppData>();
        db_ = std::make_unique<LocalDatabase>();
        // The connection stays open after this commit, so the row may still be only in the
        // write-ahead log. Copying the database file alone could miss it; the count at the end of
        // this slot would show that.
        db_->get_connection().execute(QStringLiteral("INSERT INTO clinics (name) VALUES ('Not yet in the file')"));
        db_->get_connection().commit();
        // Only the names matter, so each file holds a single byte. Several sit close to a rule's
        // edge: CorvunV1_notes.txt shares its start with the excluded CorvunV1.db, and other.db
        // shares its extension.
        for (const char* name :
             {"api_config.json", "logs/corvun_debug.log", "device_secret", "installation_id", "CorvunV1.db",
              "CorvunV1.db-wal", "CorvunV1_notes.txt", "other.db", "old.corvun_backup", "nested/deep/settings.json",
              ".hidden", "CorvunV2.db.pre_restore"}) {
            write_file(in_database_folder(QString::fromLatin1(name)), QByteArray("x"));
        }
        write_file(in_data(QStringLiteral("outside.json")), QByteArray("{}"));
        // The link sits in the database folder but leads to a file outside it, which a backup must
        // not pull in.
        QFile::link(in_data(QStringLiteral("outside.json")), in_database_folder(QStringLiteral("linked.json")));
        write_file(QDir(APP_DIR()).filePath(QStringLiteral("reports/a.pdf")), QByteArray("%PDF"));
        for (const char* name : {"collectors/photo.jpg", "signatures/sign.png", "thumbnails/t.png"})
            write_file(QDir(uploads_root()).filePath(QString::fromLatin1(name)), QByteArray("img"));

        const QString logo = in_data(QStringLiteral("images/logo.png"));
        write_file(logo, QByteArray("first logo"));
        // Same file name as the first logo but another folder and other content, so both end up as
        // templates/logo.png.
        write_file(in_data(QStringLiteral("other/logo.png")), QByteArray("second logo"));
        write_file(in_data(QStringLiteral("images/relative.png")), QByteArray("relative"));
        // The updates below change the row with id 1. Without that row they would match nothing
        // and still succeed, leaving no image to collect.
        set_image(QStringLiteral("INSERT OR IGNORE INTO system_settings (id) VALUES (?)"), QStringLiteral("1"));
        set_image(QStringLiteral("UPDATE system_settings SET billing_logo_path = ? WHERE id = 1"), logo);
        // A path may be stored relative to the application data folder; this one must be resolved
        // there to be found.
        set_image(QStringLiteral("UPDATE system_settings SET invoice_header_img_path = ? WHERE id = 1"),
                  QStringLiteral("images/relative.png"));
        // This path leads to no file. The collector has to skip it and carry on with the others.
        set_image(QStringLiteral("UPDATE system_settings SET signature_img_path = ? WHERE id = 1"),
                  in_data(QStringLiteral("missing.png")));
        set_image(QStringLiteral("INSERT INTO report_templates (name, header_img_path) VALUES ('A', ?)"), logo);
        set_image(QStringLiteral("INSERT INTO report_templates (name, footer_img_path) VALUES ('B', ?)"),
                  in_data(QStringLiteral("other/logo.png")));
        write_file(in_data(QStringLiteral("invoice/footer.png")), QByteArray("footer"));
        set_image(QStringLiteral("INSERT INTO invoice_templates (name, footer_img_path) VALUES ('C', ?)"),
                  in_data(QStringLiteral("invoice/footer.png")));

        const QString snapshot = QDir(data_->root()).filePath(QStringLiteral("snapshot.db"));
        const QList<BackupFileEntry> files = collect_backup_files(snapshot, Logger(logger_));
        members_ = members_of(files);
        // Three columns lead to this member name: the billing logo, the header of template A with
        // the same file, and the footer of template B with the other logo. The collector lists all
        // of them; dropping repeats is left to the archive.
        QCOMPARE(members_.count(QStringLiteral("templates/logo.png")), 3);
        // The snapshot holds what the shared connection committed, though its log is not written back.
        QCOMPARE(Db::open(snapshot)->scalar(QStringLiteral("SELECT COUNT(*) FROM clinics")).toInt(), 1);
    }

    void cleanupTestCase()
    {
        // The connection is closed before the folder it works in is given up.
        db_.reset();
        data_.reset();
    }

    void each_file_is_carried_or_left_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<bool>("carried");
        const auto row = [](const char* member, bool carried) {
            QTest::newRow(member) << QString::fromLatin1(member) << carried;
        };
        // The live database travels only as the snapshot under database/. Its own file and the
        // -wal and -shm files beside it must not turn up a second time under config/.
        row("database/CorvunV2.db", true);
        row("database/CorvunV2.db-wal", false);
        row("database/CorvunV2.db-shm", false);
        row("config/CorvunV2.db", false);
        row("config/CorvunV2.db-wal", false);
        row("config/CorvunV2.db-shm", false);
        row("config/CorvunV2.db.pre_restore", false);
        row("config/api_config.json", true);
        row("config/nested/deep/settings.json", true);
        row("config/.hidden", true);
        row("config/CorvunV1_notes.txt", true);
        row("config/other.db", true);
        row("config/CorvunV1.db", false);
        row("config/CorvunV1.db-wal", false);
        row("config/old.corvun_backup", false);
        row("config/logs/corvun_debug.log", false);
        row("config/device_secret", false);
        row("config/installation_id", false);
        row("config/linked.json", false);
        row("appdata/reports/a.pdf", true);
        row("templates/logo.png", true);
        row("templates/relative.png", true);
        row("templates/footer.png", true);
        row("templates/missing.png", false);
        row("uploads/collectors/photo.jpg", true);
        row("uploads/signatures/sign.png", true);
        row("uploads/thumbnails/t.png", true);
    }

    void each_file_is_carried_or_left()
    {
        QFETCH(QString, member);
        QFETCH(bool, carried);
        // Compares in both directions, so a file carried by mistake fails just like a missing one.
        // The message lists all members collected.
        QVERIFY2(members_.contains(member) == carried, qPrintable(members_.join(QLatin1Char(' '))));
    }

    void the_archive_keeps_the_first_file_of_each_member_name()
    {
        FolderDrive drive;
        BackupService service(backup_dependencies(drive));
        QVERIFY(service.create_backup_sync(false).ok);
        const QString sealed = service.get_status().last_backup_path.value();
        const QString zip = QDir(data_->root()).filePath(QStringLiteral("opened.zip"));
        // The backup is encrypted, so it is first turned back into a plain zip with the key of the
        // device the service was set up for.
        decrypt_file(sealed, zip, backup_key(kDeviceA));
        QProcess unzip;
        // With -p unzip writes the member's bytes to standard output. The tool has to be
        // installed, or waitForFinished() returns false and the test fails.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, QStringLiteral("templates/logo.png")});
        QVERIFY(unzip.waitForFinished());
        // Of the three entries collected under this name, the archive keeps the billing logo,
        // which came first, and the second logo's content is left out.
        QCOMPARE(unzip.readAllStandardOutput(), QByteArray("first logo"));
        QCOMPARE(zip_member_names(zip).count(QStringLiteral("templates/logo.png")), 1);
        QFile::remove(sealed);
    }

    void an_older_database_gives_what_it_has_without_a_warning()
    {
        TempAppData data;
        LogCapture captured(data.root());
        const QString footer = QDir(data.appdata()).filePath(QStringLiteral("footer.png"));
        const QString logo = QDir(data.appdata()).filePath(QStringLiteral("logo.png"));
        write_file(footer, QByteArray("f"));
        write_file(logo, QByteArray("l"));
        {
            LocalDatabase db;
            Db& conn = db.get_connection();
            conn.execute(QStringLiteral("INSERT OR IGNORE INTO system_settings (id) VALUES (1)"));
            conn.execute(QStringLiteral("UPDATE system_settings SET billing_logo_path = ? WHERE id = 1"), {logo});
            conn.execute(QStringLiteral("INSERT INTO invoice_templates (name, footer_img_path) VALUES ('C', ?)"),
                         {footer});
            conn.commit();
            // Two kinds of gap are made: a missing column in a table that exists, and a missing
            // table. Neither may keep the billing logo or the invoice footer from being found.
            conn.execute_script(QStringLiteral(
                "ALTER TABLE system_settings DROP COLUMN signature_img_path; DROP TABLE report_templates;"));
        }
        const QStringList members =
            members_of(collect_backup_files(QDir(data.root()).filePath(QStringLiteral("s.db")), Logger(logger_)));
        QVERIFY(members.contains(QStringLiteral("templates/logo.png")));
        QVERIFY(members.contains(QStringLiteral("templates/footer.png")));
        // Other levels are allowed; only a line that starts with WARNING fails, as an older layout
        // is a normal case.
        for (const QString& line : captured.messages(logger_))
            QVERIFY2(!line.startsWith(QLatin1String("WARNING")), qPrintable(line));
    }

    void without_a_database_the_other_groups_are_still_gathered()
    {
        TempAppData data;
        LogCapture captured(data.root());
        write_file(QDir(uploads_root()).filePath(QStringLiteral("collectors/p.jpg")), QByteArray("p"));
        const QList<BackupFileEntry> files =
            collect_backup_files(QDir(data.root()).filePath(QStringLiteral("s.db")), Logger(logger_));
        // No LocalDatabase was created in this folder. The whole list is compared, so an entry for
        // a database that does not exist would fail the test too.
        QCOMPARE(members_of(files), QStringList{QStringLiteral("uploads/collectors/p.jpg")});
        QVERIFY(captured.has(logger_, QStringLiteral("INFO"),
                             QStringLiteral("Backup: total 1 file(s) collected for backup")));
    }
};

QTEST_GUILESS_MAIN(BackupCollectionTest)
#include "test_backup_collection.moc"
