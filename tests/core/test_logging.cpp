/*
 * Checks the layout of a log line, the banner written at each start, and the folder the log lands
 * in, including the fallbacks when APPDATA is missing or the log folder cannot be made. The format
 * test passes a fixed time; the others work in a TempAppData and look at the paths and files that
 * result. Logging is state shared by the process, so it is shut down after each test.
 */
#include "core/environment.h"
#include "core/logging.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

class LoggingTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls cleanup after each row, even a failed one, so logging set up for one temporary
    // folder does not run on into the next test.
    void cleanup() { shutdown_logging(); }

    void line_format_data()
    {
        // The level travels as an int, which needs no metatype registration, and line_format casts
        // it back.
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("expected");
        const QString stamp = QStringLiteral("2026-01-02 03:04:05,006");
        // Level names are padded to 8 characters, the length of CRITICAL, so the logger names line
        // up.
        QTest::newRow("debug") << int(LogLevel::Debug) << stamp + " [DEBUG   ] src.app: hello";
        QTest::newRow("info") << int(LogLevel::Info) << stamp + " [INFO    ] src.app: hello";
        QTest::newRow("warning") << int(LogLevel::Warning) << stamp + " [WARNING ] src.app: hello";
        QTest::newRow("error") << int(LogLevel::Error) << stamp + " [ERROR   ] src.app: hello";
        QTest::newRow("critical") << int(LogLevel::Critical) << stamp + " [CRITICAL] src.app: hello";
    }

    void line_format()
    {
        QFETCH(int, level);
        QFETCH(QString, expected);
        const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5, 6));
        QCOMPARE(
            format_log_line(when, static_cast<LogLevel>(level), QStringLiteral("src.app"), QStringLiteral("hello")),
            expected);
    }

    void every_run_appends_its_banner()
    {
        TempAppData data;
        const QString log = QDir(data.appdata()).filePath(QStringLiteral("CorvunV2/logs/corvun_debug.log"));
        _setup_logging();
        get_logger(QStringLiteral("src.app")).warning(QStringLiteral("first run"));
        // A second setup stands for a second start. It must append, which gives 3 lines: banner,
        // warning, banner.
        _setup_logging();
        // The file is read while logging is still set up, so lines must reach it without waiting
        // for a shutdown.
        const QStringList lines = QString::fromUtf8(read_file(log)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        const QRegularExpression banner(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d,\\d{3} \\[INFO    \\] root: === Corvun Started "
                           "\\| frozen=(True|False) \\| exe=/\\S+ \\| \\w+=\\S+ ===$"));
        QVERIFY2(banner.match(lines[0]).hasMatch(), qPrintable(lines[0]));
        QVERIFY(lines[1].endsWith(QStringLiteral(" [WARNING ] src.app: first run")));
        QVERIFY(banner.match(lines[2]).hasMatch());
    }

    void missing_appdata_uses_the_platform_data_folder_data()
    {
        QTest::addColumn<bool>("set_empty");
        QTest::newRow("unset") << false;
        QTest::newRow("empty") << true;
    }

    void missing_appdata_uses_the_platform_data_folder()
    {
        QFETCH(bool, set_empty);
        TempAppData data;
        if (set_empty)
            qputenv("APPDATA", "");
        else
            qunsetenv("APPDATA");
        QCOMPARE(log_folder(), QDir(data.home()).filePath(QStringLiteral(".local/share/CorvunV2/logs")));
        // An empty APPDATA used as it stands would give a relative path and put the folder into
        // the working directory.
        QVERIFY(!QFileInfo::exists(QDir::current().filePath(QStringLiteral("CorvunV2/logs"))));
    }

    void a_file_in_the_way_puts_the_log_in_the_home_folder()
    {
        TempAppData data;
        // A plain file with the folder's name makes it impossible to create the folder; the log
        // then goes straight into the home folder.
        write_file(QDir(data.appdata()).filePath(QStringLiteral("CorvunV2/logs")), "not a folder");
        QCOMPARE(log_folder(), data.home());
        _setup_logging();
        QVERIFY(!read_file(QDir(data.home()).filePath(QStringLiteral("corvun_debug.log"))).isEmpty());
    }
};

QTEST_GUILESS_MAIN(LoggingTest)
#include "test_logging.moc"
