#include "core/errors.h"
#include "data/connection.h"
#include "data/local_db.h"
#include "services/backup/backup_cipher.h"
#include "services/backup/backup_key_label.h"
#include "services/backup/backup_locations.h"
#include "services/backup/backup_service.h"
#include "services/device_key.h"
#include "support/temp_app_data.h"

#include "backup_fixture.h"

#include <QCryptographicHash>
#include <QtTest>

// The encrypted backup file, byte by byte, and read back with the openssl command.
class BackupFormatTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    static QString run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    // The backup key as the openssl command derives it from the label and the device id.
    static QString openssl_key(const QString& device_id)
    {
        const QByteArray seed = QByteArray(kShippedBackupKeyLabel) + device_id.toUtf8();
        const QString salt =
            QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Sha256).left(16).toHex());
        const QString key = run(QStringLiteral("openssl"),
                                {QStringLiteral("kdf"), QStringLiteral("-keylen"), QStringLiteral("32"),
                                 QStringLiteral("-kdfopt"), QStringLiteral("digest:SHA256"), QStringLiteral("-kdfopt"),
                                 QStringLiteral("pass:") + QString::fromUtf8(seed), QStringLiteral("-kdfopt"),
                                 QStringLiteral("hexsalt:") + salt, QStringLiteral("-kdfopt"),
                                 QStringLiteral("iter:50000"), QStringLiteral("PBKDF2")});
        return QString(key).remove(QLatin1Char(':'));
    }

private slots:
    void sizes_follow_the_padding_data()
    {
        QTest::addColumn<int>("zip_size");
        QTest::addColumn<int>("file_size");
        QTest::newRow("empty") << 0 << 46;
        QTest::newRow("one block") << 16 << 62;
        QTest::newRow("one block and a byte") << 17 << 62;
    }

    void sizes_follow_the_padding()
    {
        QFETCH(int, zip_size);
        QFETCH(int, file_size);
        const QByteArray plain(zip_size, 'p');
        write_file(path(QStringLiteral("plain")), plain);
        const QByteArray key = backup_key(kDeviceA);
        encrypt_file(path(QStringLiteral("plain")), path(QStringLiteral("sealed")), key);
        const QByteArray sealed = read_file(path(QStringLiteral("sealed")));
        QCOMPARE(sealed.size(), file_size);
        QCOMPARE(sealed.left(14).toHex(' '), QByteArray("43 4f 52 56 55 4e 5f 45 4e 43 5f 56 31 00"));
        decrypt_file(path(QStringLiteral("sealed")), path(QStringLiteral("back")), key);
        QCOMPARE(read_file(path(QStringLiteral("back"))), plain);
    }

    void every_file_has_its_own_iv_and_opens_under_its_own_key_only()
    {
        write_file(path(QStringLiteral("plain")), QByteArray("the archive bytes"));
        const QByteArray key = backup_key(kDeviceA);
        encrypt_file(path(QStringLiteral("plain")), path(QStringLiteral("one")), key);
        encrypt_file(path(QStringLiteral("plain")), path(QStringLiteral("two")), key);
        QVERIFY(read_file(path(QStringLiteral("one"))).mid(14, 16)
                != read_file(path(QStringLiteral("two"))).mid(14, 16));
        decrypt_file(path(QStringLiteral("two")), path(QStringLiteral("two")), key);
        QCOMPARE(read_file(path(QStringLiteral("two"))), QByteArray("the archive bytes"));
        QVERIFY(backup_key(kDeviceB) != key);
        QVERIFY_THROWS_EXCEPTION(
            DataError, decrypt_file(path(QStringLiteral("one")), path(QStringLiteral("out")), backup_key(kDeviceB)));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("out"))));
    }

    void damaged_files_are_refused_data()
    {
        QTest::addColumn<QByteArray>("content");
        const QByteArray magic = backup_magic();
        QTest::newRow("no magic") << QByteArray("PK\x03\x04 plain zip", 15);
        QTest::newRow("magic and iv only") << magic + QByteArray(16, 'i');
        QTest::newRow("shorter than the magic") << magic.left(5);
        QTest::newRow("not whole blocks") << magic + QByteArray(16, 'i') + QByteArray(17, 'c');
    }

    void damaged_files_are_refused()
    {
        QFETCH(QByteArray, content);
        write_file(path(QStringLiteral("damaged")), content);
        QVERIFY_THROWS_EXCEPTION(DataError, decrypt_file(path(QStringLiteral("damaged")), path(QStringLiteral("out")),
                                                         backup_key(kDeviceA)));
        QCOMPARE(read_file(path(QStringLiteral("damaged"))), content);
    }

    void a_backup_is_one_encrypted_file_that_openssl_turns_into_the_zip()
    {
        TempAppData data;
        FolderDrive drive;
        {
            LocalDatabase db;
            const QString logo = QDir(data.appdata()).filePath(QStringLiteral("logo.png"));
            write_file(logo, QByteArray("png"));
            db.get_connection().execute(QStringLiteral("INSERT OR IGNORE INTO system_settings (id) VALUES (1)"));
            db.get_connection().execute(QStringLiteral("UPDATE system_settings SET billing_logo_path = ? WHERE id = 1"),
                                        {logo});
            db.get_connection().commit();
            write_file(QDir(data.appdata()).filePath(QStringLiteral("CorvunV2/api_config.json")), QByteArray("{}"));
        }
        BackupService service(backup_dependencies(drive));
        const ServiceResult result = service.create_backup_sync(false);
        QCOMPARE(result.text, QStringLiteral("Backup completed successfully."));
        QVERIFY(result.ok);
        const QString name = QStringLiteral("corvun_backup_20260314_093015_a1b2c3d4.corvun_backup");
        QCOMPARE(file_names(backup_dir()), QStringList{name});
        QCOMPARE(service.get_status().last_backup_path.value_or(QString()), QDir(backup_dir()).filePath(name));

        const QByteArray sealed = read_file(QDir(backup_dir()).filePath(name));
        QCOMPARE(sealed.left(14).toHex(' '), QByteArray("43 4f 52 56 55 4e 5f 45 4e 43 5f 56 31 00"));
        write_file(path(QStringLiteral("cipher")), sealed.mid(30));
        run(QStringLiteral("openssl"),
            {QStringLiteral("enc"), QStringLiteral("-d"), QStringLiteral("-aes-256-cbc"), QStringLiteral("-K"),
             openssl_key(kDeviceA), QStringLiteral("-iv"), QString::fromLatin1(sealed.mid(14, 16).toHex()),
             QStringLiteral("-in"), path(QStringLiteral("cipher")), QStringLiteral("-out"),
             path(QStringLiteral("opened.zip"))});
        const QStringList members = zip_member_names(path(QStringLiteral("opened.zip")));
        QVERIFY2(members.contains(QStringLiteral("database/CorvunV2.db")), qPrintable(members.join(' ')));
        QVERIFY(members.contains(QStringLiteral("config/api_config.json")));
        QVERIFY(members.contains(QStringLiteral("templates/logo.png")));
        QVERIFY(!members.contains(QStringLiteral("database/CorvunV2.db-wal")));
    }

    void the_label_is_a_setting_of_the_format()
    {
        TempAppData data;
        {
            LocalDatabase db;
        }
        FolderDrive drive;
        const QByteArray shipped_key = backup_key(kDeviceA);
        QCOMPARE(shipped_key, derive_device_key(QByteArray("CORVUN_BACKUP_KEY_V1:") + kDeviceA.toUtf8()));

        qputenv(kBackupKeyLabelVariable, "LAB_OWN_BACKUP_LABEL:");
        QVERIFY(backup_key(kDeviceA) != shipped_key);

        qputenv(kBackupKeyLabelVariable, "too short:");
        QVERIFY_THROWS_EXCEPTION(DataError, backup_key(kDeviceA));
        BackupService service(backup_dependencies(drive));
        const ServiceResult result = service.create_backup_sync(false);
        qunsetenv(kBackupKeyLabelVariable);
        QCOMPARE(result.ok, false);
        QCOMPARE(result.text, QStringLiteral("Backup encryption failed. Your data security cannot be guaranteed."));
        QCOMPARE(service.get_status().error.value_or(QString()),
                 QStringLiteral("Backup encryption failed. Backup aborted for security."));
        QCOMPARE(file_names(backup_dir()), QStringList());
    }
};

QTEST_GUILESS_MAIN(BackupFormatTest)
#include "test_backup_format.moc"
