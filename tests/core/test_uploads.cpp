/*
 * Checks how a picked file is copied into a folder of its kind below the data folder, and how the
 * returned path is used afterwards. copy_into_uploads gives back a path relative to the data
 * folder, resolve_stored_path turns it into a full path again, and lies_in_uploads tells whether a
 * path belongs to one kind's folder. Each test makes its own TempAppData before it asks for
 * data_dir(), because the paths under test depend on it. Failures are expected as DataError, whose
 * text is compared.
 */
#include "core/config.h"
#include "core/errors.h"
#include "core/uploads.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The first byte lies above 0x7F, so a copy that passed through a text conversion would not
// compare equal. The hex escape ends at P, which is no hex digit.
const QByteArray kPicture = QByteArrayLiteral("\x89PNG not really, but bytes to compare");

// Hidden files count too, so a leftover with a leading dot would show up. A folder that does not
// exist gives an empty list, just like an empty one.
QStringList files_in(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

// The DataError message `copy` throws; empty when it throws none.
template <class Copy>
QString error_of(Copy copy)
{
    // Another type of exception is not caught here and fails the test, so a wrong error type
    // cannot pass for a refusal.
    try {
        copy();
    } catch (const DataError& error) {
        return error.message();
    }
    return {};
}

}  // namespace

class UploadsTest : public QObject {
    Q_OBJECT

private slots:
    void the_uploads_folder_lies_in_the_data_folder()
    {
        TempAppData app_data;
        QCOMPARE(data_dir(), QFileInfo(app_data.db_path()).absolutePath());
        QCOMPARE(uploads_dir(QStringLiteral("collectors")), data_dir() + QStringLiteral("/uploads/collectors"));
        // Asking for the path must not create the folder; that is left to the copy.
        QVERIFY(!QFileInfo::exists(uploads_dir(QStringLiteral("collectors"))));
    }

    void a_copy_is_stored_relative_to_the_data_folder_data()
    {
        QTest::addColumn<QString>("source_name");
        QTest::addColumn<QString>("pattern");
        // The part after the underscore is eight lowercase hex digits. Both anchors matter: they
        // rule out an absolute path in front and any remainder of the source name behind.
        QTest::newRow("extension kept as written") << "Me.JPG"
                                                   << "^uploads/collectors/photo_[0-9a-f]{8}\\.JPG$";
        // Only .png survives from scan.id.png; .id goes with the rest of the name.
        QTest::newRow("last extension only") << "scan.id.png"
                                             << "^uploads/collectors/photo_[0-9a-f]{8}\\.png$";
        // The pattern ends right after the digits, so a trailing dot would fail.
        QTest::newRow("no extension") << "portrait"
                                      << "^uploads/collectors/photo_[0-9a-f]{8}$";
        QTest::newRow("unicode name") << QStringLiteral("फ़ोटो ☺.jpeg")
                                      << "^uploads/collectors/photo_[0-9a-f]{8}\\.jpeg$";
    }

    void a_copy_is_stored_relative_to_the_data_folder()
    {
        QFETCH(QString, source_name);
        QFETCH(QString, pattern);
        TempAppData app_data;
        const QString source = QDir(app_data.home()).filePath(source_name);
        write_file(source, kPicture);

        const QString stored = copy_into_uploads(source, QStringLiteral("collectors"), QStringLiteral("photo"));
        QVERIFY2(QRegularExpression(pattern).match(stored).hasMatch(), qPrintable(stored));
        QCOMPARE(read_file(QDir(data_dir()).filePath(stored)), kPicture);
        QCOMPARE(read_file(source), kPicture);  // the picked file stays where it was
        // Exactly one file, hidden ones included, means that the copy left no temporary file
        // beside the result.
        QCOMPARE(files_in(uploads_dir(QStringLiteral("collectors"))).size(), 1);
    }

    void every_copy_gets_a_name_of_its_own()
    {
        TempAppData app_data;
        const QString source = QDir(app_data.home()).filePath(QStringLiteral("card.png"));
        write_file(source, kPicture);
        // A set drops duplicates, so a size of 20 proves that the returned names differ. The file
        // count below proves that no copy replaced another.
        QSet<QString> stored;
        for (int i = 0; i < 20; ++i) {
            stored.insert(copy_into_uploads(source, QStringLiteral("collectors"), QStringLiteral("idcard")));
        }
        QCOMPARE(stored.size(), 20);
        QCOMPARE(files_in(uploads_dir(QStringLiteral("collectors"))).size(), 20);
    }

    void a_relative_path_reads_after_the_data_folder_moves()
    {
        // Declared outside the inner block because it must outlive the first TempAppData: it
        // carries the data folder from one home to the next.
        QTemporaryDir elsewhere;
        QString stored;
        QString absolute;
        {
            TempAppData before;
            const QString source = QDir(before.home()).filePath(QStringLiteral("sign.png"));
            write_file(source, kPicture);
            stored = copy_into_uploads(source, QStringLiteral("signatures"), QStringLiteral("signature"));
            // An earlier version stored the absolute path of a file outside the data folder.
            absolute = QDir(elsewhere.path()).filePath(QStringLiteral("old/signature.png"));
            write_file(absolute, kPicture);
            // The data folder goes to another computer or account, as a restore puts it there.
            QVERIFY(QDir().rename(before.appdata(), QDir(elsewhere.path()).filePath(QStringLiteral("moved"))));
        }
        TempAppData after;
        // The fresh folder makes way for the moved one. rmdir succeeds only on an empty folder, so
        // this step also checks that nothing was put there yet.
        QVERIFY(QDir().rmdir(after.appdata()));
        QVERIFY(QDir().rename(QDir(elsewhere.path()).filePath(QStringLiteral("moved")), after.appdata()));

        const QString read = resolve_stored_path(stored);
        // The slash keeps a sibling folder whose name merely begins alike from passing.
        QVERIFY(read.startsWith(after.appdata() + QLatin1Char('/')));
        QCOMPARE(read_file(read), kPicture);
        QCOMPARE(resolve_stored_path(absolute), absolute);
        QCOMPARE(read_file(resolve_stored_path(absolute)), kPicture);
        // An empty stored path stays empty instead of turning into the data folder itself.
        QCOMPARE(resolve_stored_path(QString()), QString());
    }

    void a_failed_copy_says_why_and_leaves_nothing_data()
    {
        QTest::addColumn<QString>("in_the_way");
        QTest::addColumn<bool>("source_exists");
        QTest::addColumn<QString>("message_start");
        // in_the_way is a path below the data folder where a plain file is put, so that no folder
        // of that name can be made. An empty value means that nothing blocks and the copy itself
        // has to fail.
        QTest::newRow("a file where the uploads folder should be")
            << "uploads" << true << "Cannot create the uploads folder \"";
        QTest::newRow("a file where its kind's folder should be")
            << "uploads/collectors" << true << "Cannot create the uploads folder \"";
        QTest::newRow("the picked file is gone") << "" << false << "Cannot copy \"";
    }

    void a_failed_copy_says_why_and_leaves_nothing()
    {
        QFETCH(QString, in_the_way);
        QFETCH(bool, source_exists);
        QFETCH(QString, message_start);
        TempAppData app_data;
        const QString source = QDir(app_data.home()).filePath(QStringLiteral("photo.png"));
        if (source_exists) write_file(source, kPicture);
        if (!in_the_way.isEmpty()) write_file(QDir(data_dir()).filePath(in_the_way), QByteArrayLiteral("a file"));

        const QString message =
            error_of([&] { copy_into_uploads(source, QStringLiteral("collectors"), QStringLiteral("photo")); });
        // If nothing was thrown the message is empty and this check fails, so a copy that wrongly
        // succeeds is noticed.
        QVERIFY2(message.startsWith(message_start), qPrintable(message));
        if (!in_the_way.isEmpty()) {
            // The message names the full folder of the kind even when the blocking file sits one
            // level higher, at uploads.
            QVERIFY(message.contains(QDir::toNativeSeparators(uploads_dir(QStringLiteral("collectors")))));
            // The blocking file must keep its content; the failed copy may neither remove nor
            // overwrite it.
            QCOMPARE(read_file(QDir(data_dir()).filePath(in_the_way)), QByteArrayLiteral("a file"));
        } else {
            QVERIFY(message.contains(source));
            QCOMPARE(files_in(uploads_dir(QStringLiteral("collectors"))), QStringList());
        }
    }

    void what_lies_in_the_uploads_folder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("inside");
        QTest::newRow("stored relative path") << "uploads/collectors/photo_1.png" << true;
        // The marks <data> and <home> stand for folders that do not exist yet while the table is
        // built. The test slot fills them in once its TempAppData is there.
        QTest::newRow("absolute path of the same file") << "<data>/uploads/collectors/photo_1.png" << true;
        QTest::newRow("doubled separators") << "<data>/uploads//collectors/./photo_1.png" << true;
        // This resolves to uploads/x.png, which is within uploads but not within collectors.
        QTest::newRow("out through ..") << "<data>/uploads/collectors/../x.png" << false;
        QTest::newRow("a sibling that begins alike") << "<data>/uploads/collectors_old/photo_1.png" << false;
        QTest::newRow("another kind") << "uploads/signatures/photo_1.png" << false;
        // The link itself lies in the folder, but its target is in the home folder, and the target
        // decides.
        QTest::newRow("a link out of the folder") << "uploads/collectors/link.png" << false;
        QTest::newRow("a file gone") << "uploads/collectors/photo_gone.png" << false;
        QTest::newRow("the folder itself") << "uploads/collectors" << false;
        QTest::newRow("elsewhere") << "<home>/photo_1.png" << false;
        QTest::newRow("empty") << "" << false;
    }
    void what_lies_in_the_uploads_folder()
    {
        QFETCH(QString, path);
        QFETCH(bool, inside);
        TempAppData app_data;
        const QDir data(data_dir());
        // The files behind the refused paths are really written, so those rows fail for their
        // place and not because the file is absent.
        for (const char* name : {"uploads/collectors/photo_1.png", "uploads/x.png",
                                 "uploads/collectors_old/photo_1.png", "uploads/signatures/photo_1.png"})
            write_file(data.filePath(QString::fromLatin1(name)), kPicture);
        write_file(QDir(app_data.home()).filePath(QStringLiteral("photo_1.png")), kPicture);
        QVERIFY(QFile::link(QDir(app_data.home()).filePath(QStringLiteral("photo_1.png")),
                            data.filePath(QStringLiteral("uploads/collectors/link.png"))));
        path.replace(QStringLiteral("<data>"), data_dir()).replace(QStringLiteral("<home>"), app_data.home());
        QCOMPARE(lies_in_uploads(path, QStringLiteral("collectors")), inside);
    }

    void a_folder_is_no_file_to_copy()
    {
        TempAppData app_data;
        const QString message = error_of(
            [&] { copy_into_uploads(app_data.home(), QStringLiteral("collectors"), QStringLiteral("photo")); });
        QVERIFY2(message.startsWith(QStringLiteral("Cannot copy \"")), qPrintable(message));
        // The refused folder must not leave a partial file behind either.
        QCOMPARE(files_in(uploads_dir(QStringLiteral("collectors"))), QStringList());
    }
};

QTEST_GUILESS_MAIN(UploadsTest)
#include "test_uploads.moc"
