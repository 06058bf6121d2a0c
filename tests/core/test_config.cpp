#include "core/config.h"
#include "core/environment.h"
#include "data/errors.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

QString in(const QString& base, const QString& relative) { return QDir(base).filePath(relative); }

QDateTime old_time() { return QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)); }

void write_old(const QString& path, const QByteArray& bytes)
{
    write_file(path, bytes);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(old_time(), QFileDevice::FileModificationTime));
}

}  // namespace

class ConfigTest : public QObject {
    Q_OBJECT

private slots:
    void init() { qunsetenv(kDevModeVariable); }

    void legacy_copy_data()
    {
        // Which old files exist (v1 = version 1 database, cfg = its api_config.json, local = the
        // older local database, new = a database already at the new place, newcfg = a config already
        // in the new folder), and what the new folder holds afterwards.
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QByteArray>("expected_db");
        QTest::addColumn<QByteArray>("expected_config");
        QTest::newRow("nothing old") << QStringList{} << QByteArray() << QByteArray();
        QTest::newRow("v1 with config") << QStringList{"v1", "cfg"} << QByteArray("V1") << QByteArray("CFG");
        QTest::newRow("v1 first over local") << QStringList{"v1", "local"} << QByteArray("V1") << QByteArray();
        QTest::newRow("only local, no config taken") << QStringList{"local", "cfg"} << QByteArray("LOCAL") << QByteArray();
        QTest::newRow("new database wins") << QStringList{"new", "v1", "cfg"} << QByteArray("NEW") << QByteArray();
        QTest::newRow("config never overwritten") << QStringList{"v1", "cfg", "newcfg"} << QByteArray("V1") << QByteArray("MINE");
    }

    void legacy_copy()
    {
        QFETCH(QStringList, present);
        QFETCH(QByteArray, expected_db);
        QFETCH(QByteArray, expected_config);
        TempAppData data;
        const QString v1 = in(data.appdata(), QStringLiteral("CorvunV1/CorvunV1.db"));
        const QString v1_config = in(data.appdata(), QStringLiteral("CorvunV1/api_config.json"));
        const QString local = _legacy_local_appdata_db_path();
        const QString target_config = in(data.appdata(), QStringLiteral("CorvunV2/api_config.json"));
        if (present.contains(QStringLiteral("v1"))) write_old(v1, "V1");
        if (present.contains(QStringLiteral("cfg"))) write_old(v1_config, "CFG");
        if (present.contains(QStringLiteral("local"))) write_old(local, "LOCAL");
        if (present.contains(QStringLiteral("new"))) write_file(data.db_path(), "NEW");
        if (present.contains(QStringLiteral("newcfg"))) write_file(target_config, "MINE");

        QCOMPARE(get_db_path(), data.db_path());
        QVERIFY(QFileInfo(data.db_path()).absoluteDir().exists());
        QCOMPARE(read_file(data.db_path()), expected_db);
        QCOMPARE(read_file(target_config), expected_config);
        if (!expected_db.isEmpty() && expected_db != "NEW") {
            QCOMPARE(QFileInfo(data.db_path()).lastModified(), old_time());
        }
        // The originals are untouched, and no temporary file is left behind.
        if (present.contains(QStringLiteral("v1"))) QCOMPARE(read_file(v1), QByteArray("V1"));
        if (present.contains(QStringLiteral("local"))) QCOMPARE(read_file(local), QByteArray("LOCAL"));
        QCOMPARE(QDir(QFileInfo(data.db_path()).absolutePath()).entryList(QDir::Files).filter(QStringLiteral(".copy-")), QStringList());

        // A second call copies nothing, even when the old database changed.
        if (present.contains(QStringLiteral("v1"))) write_old(v1, "V1-CHANGED");
        get_db_path();
        QCOMPARE(read_file(data.db_path()), expected_db);
    }

    void failed_copy_leaves_no_target()
    {
        TempAppData data;
        // A folder where the old database should be: it exists but cannot be read as a file.
        const QString v1 = in(data.appdata(), QStringLiteral("CorvunV1/CorvunV1.db"));
        QVERIFY(QDir().mkpath(v1));
        QVERIFY_THROWS_EXCEPTION(DataError, get_db_path());
        QVERIFY(!QFileInfo::exists(data.db_path()));
        QCOMPARE(QDir(QFileInfo(data.db_path()).absolutePath()).entryList(QDir::Files), QStringList());
    }

    void development_mode_needs_exactly_one_data()
    {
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
        const QString expected = dev ? QDir::current().absoluteFilePath(QStringLiteral("lab_app.db")) : data.db_path();
        QCOMPARE(_compute_canonical_db_path(), expected);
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
        if (set_empty) qputenv("APPDATA", ""); else qunsetenv("APPDATA");
        const QString base = in(data.home(), QStringLiteral(".local/share"));
        QCOMPARE(get_db_path(), in(base, QStringLiteral("CorvunV2/CorvunV2.db")));
        QCOMPARE(_legacy_v1_roaming_db_path(), in(base, QStringLiteral("CorvunV1/CorvunV1.db")));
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
        QDir(APP_DIR()).removeRecursively();
        ensure_dirs();
        QVERIFY(QFileInfo(REPORTS_DIR()).isDir());
        QVERIFY(QFileInfo(QFileInfo(data.db_path()).absolutePath()).isDir());
        QVERIFY(!QFileInfo::exists(data.db_path()));
    }
};

QTEST_GUILESS_MAIN(ConfigTest)
#include "test_config.moc"
