/*
 * Plants entries in a temporary folder, asks free_file_path for a path and checks it by its text
 * and by creating the file. A taken name gets a number before its last extension, counting up from
 * 2 until the name is free. Where the number would push the name past 255 bytes of UTF-8, the part
 * before it is shortened.
 */
#include "core/free_file_path.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The name a new file gets in a folder that already holds files, checked on a real folder.
class FreeFilePathTest : public QObject {
    Q_OBJECT

private slots:
    void a_taken_name_gets_the_next_number_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        const QString report = QStringLiteral("Asha Rao - CBC.pdf");
        QTest::newRow("free") << QStringList() << report << report;
        QTest::newRow("taken once") << QStringList{report} << report << QStringLiteral("Asha Rao - CBC (2).pdf");
        QTest::newRow("taken twice") << QStringList{report, QStringLiteral("Asha Rao - CBC (2).pdf")} << report
                                     << QStringLiteral("Asha Rao - CBC (3).pdf");
        // Numbers come into play only when the plain name is taken, so a stray (2) does not
        // matter.
        QTest::newRow("only a numbered one taken")
            << QStringList{QStringLiteral("Asha Rao - CBC (2).pdf")} << report << report;
        // The trailing slash tells the test to make a folder, which blocks the name just as a file
        // does.
        QTest::newRow("a folder of that name")
            << QStringList{report + QStringLiteral("/")} << report << QStringLiteral("Asha Rao - CBC (2).pdf");
        QTest::newRow("dots inside the name")
            << QStringList{QStringLiteral("Dr. A. Rao - T3.T4.pdf")} << QStringLiteral("Dr. A. Rao - T3.T4.pdf")
            << QStringLiteral("Dr. A. Rao - T3.T4 (2).pdf");
        QTest::newRow("no extension") << QStringList{QStringLiteral("notes")} << QStringLiteral("notes")
                                      << QStringLiteral("notes (2)");
        // 251 + 4 bytes is exactly 255. The number adds 4 more, so 4 letters go: 247 + 4 + 4 =
        // 255.
        const QString longest = QString(251, QLatin1Char('x')) + QStringLiteral(".pdf");
        QTest::newRow("a name of 255 bytes")
            << QStringList{longest} << longest << QString(247, QLatin1Char('x')) + QStringLiteral(" (2).pdf");
        // Each symbol takes 4 bytes. With the number the name would be 256 bytes, one too many,
        // yet a whole symbol must go: 61 * 4 + 8 = 252.
        const QString wide = QStringLiteral("🧪").repeated(62) + QStringLiteral(".pdf");  // 252 bytes
        QTest::newRow("the cut keeps whole characters")
            << QStringList{wide} << wide << QStringLiteral("🧪").repeated(61) + QStringLiteral(" (2).pdf");
    }

    void a_taken_name_gets_the_next_number()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        for (const QString& entry : present) {
            if (entry.endsWith(QLatin1Char('/'))) {
                QVERIFY(QDir(folder.path()).mkdir(entry.chopped(1)));
            } else {
                QFile file(folder.filePath(entry));
                QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
                file.write("earlier");
            }
        }
        const QString path = free_file_path(folder.path(), name);
        QCOMPARE(path, folder.filePath(expected));
        // Subtracting the folder and 1 for the separator leaves the length of the name in bytes,
        // not characters.
        QVERIFY(path.toUtf8().size() - folder.path().toUtf8().size() - 1 <= 255);
        QFile file(path);
        // NewOnly fails on an existing file, so opening proves that the name is free and that the
        // file system accepts it.
        QVERIFY2(file.open(QIODevice::NewOnly), qPrintable(file.errorString()));
    }
};

QTEST_GUILESS_MAIN(FreeFilePathTest)
#include "test_free_file_path.moc"
