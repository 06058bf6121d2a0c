#include "support/temp_app_data.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

// Starts the real executable and checks what it leaves in the data folder.
class EntryPointTest : public QObject {
    Q_OBJECT

private:
    static void run_briefly(const QProcessEnvironment& env)
    {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(qEnvironmentVariable("CORVUN_EXE"), {});
        QVERIFY(process.waitForStarted());
        QVERIFY(!process.waitForFinished(3000));
        process.terminate();
        process.waitForFinished();
    }

private slots:
    void creates_database_and_log_in_the_data_folder_data()
    {
        QTest::addColumn<bool>("appdata_set");
        QTest::newRow("APPDATA set") << true;
        QTest::newRow("APPDATA unset") << false;
    }

    void creates_database_and_log_in_the_data_folder()
    {
        QFETCH(bool, appdata_set);
        TempAppData data;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QString base = data.appdata();
        if (!appdata_set) {
            env.remove(QStringLiteral("APPDATA"));
            base = QDir(data.home()).filePath(QStringLiteral(".local/share"));
        }
        run_briefly(env);
        const QString db = QDir(base).filePath(QStringLiteral("CorvunV2/CorvunV2.db"));
        QVERIFY2(QFileInfo::exists(db), qPrintable(db));
        const QString log =
            QString::fromUtf8(read_file(QDir(base).filePath(QStringLiteral("CorvunV2/logs/corvun_debug.log"))));
        QVERIFY(log.contains(QStringLiteral("[INFO    ] root: === Corvun Started | frozen=True | exe=")));
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {db, QStringLiteral("PRAGMA journal_mode")});
        QVERIFY(sqlite.waitForFinished());
        QCOMPARE(QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed(), QStringLiteral("wal"));
    }
};

QTEST_GUILESS_MAIN(EntryPointTest)
#include "test_entry_point.moc"
