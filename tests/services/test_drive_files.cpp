// Drive files against the loopback Drive: chunked resumable uploads with their ranges and
// progress, in-place updates, folders found or made once, the backup history, downloads under
// safe names, public links, deletion, and the text of each refusal.
#include "drive_desk.h"
#include "support/captured_log.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Progress = QList<QPair<qint64, qint64>>;

// Fills the file with a pattern that repeats every 23 bytes, from 'a' to 'w'. Since 23 does not
// divide the 8388608-byte chunk, the second chunk starts with 'c' (8388608 % 23 is 2) rather than
// 'a', so a chunk sent twice or stored at the wrong offset shows up when contents are compared. A
// size of 0 gives an empty file.
QString write_sized(const QTemporaryDir& dir, const QString& name, qint64 size)
{
    QByteArray bytes(size, '\0');
    for (qint64 i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 23);
    const QString path = dir.filePath(name);
    write_file(path, bytes);
    return path;
}

// Keeps the content-range header of the PUT requests in the order they arrived. Requests with
// other methods, such as the PATCH that opens an update session, are skipped, so the result has
// one entry per chunk sent.
QList<QByteArray> ranges_of(const QList<LoopbackHttpServer::Request>& requests)
{
    QList<QByteArray> ranges;
    for (const LoopbackHttpServer::Request& request : requests) {
        if (request.method == "PUT") ranges << request.headers.value("content-range");
    }
    return ranges;
}

}  // namespace

// Qt Test runs the private slots as separate tests, and a slot whose name ends in _data supplies
// the rows for the slot it is named after. Each test builds its own DriveDesk, so files, faults
// and recorded requests do not carry over from one to the next.
class DriveFilesTest : public QObject {
    Q_OBJECT

private slots:
    void a_file_goes_up_in_chunks_into_a_folder_made_once()
    {
        DriveDesk desk;
        QVERIFY(desk.connect().ok);
        QTemporaryDir dir;
        // One byte more than the 8388608-byte chunk, the smallest size that needs a second PUT.
        const QString path = write_sized(dir, QStringLiteral("corvun_backup_1.corvun_backup"), 8388609);
        Progress progress;
        const ServiceResult uploaded =
            desk.service->upload_file(path, QStringLiteral("Corvun Backups"), [&](qint64 sent, qint64 total) {
                progress.append({sent, total});
            });
        QVERIFY2(uploaded.ok, qPrintable(uploaded.text));
        // Both ends of a range are inclusive: the first chunk holds bytes 0 to 8388607, which is
        // 8388608 bytes, and the one byte left over starts and ends at 8388608. The part after the
        // slash is the whole file size in both.
        QCOMPARE(ranges_of(desk.drive.requests()),
                 (QList<QByteArray>{"bytes 0-8388607/8388609", "bytes 8388608-8388608/8388609"}));
        // Progress is cumulative and reported once for each chunk, with no opening call at zero.
        // The last pair has sent equal to total.
        QCOMPARE(progress, (Progress{{8388608, 8388609}, {8388609, 8388609}}));
        const QList<FakeDrive::File> stored = desk.drive.files_in(QStringLiteral("Corvun Backups"));
        QCOMPARE(stored.size(), 1);
        // On success the text of the result carries the Drive id of the new file; on failure the
        // same field carries the message.
        QCOMPARE(stored.first().id, uploaded.text);
        QCOMPARE(stored.first().content, read_file(path));

        // The same file goes up again under the same name. The folder is found and reused, but the
        // upload adds a second file beside the first instead of replacing it. The empty callback
        // also shows that progress reporting is optional.
        QVERIFY(desk.service->upload_file(path, QStringLiteral("Corvun Backups"), {}).ok);
        QCOMPARE(desk.drive.folder_ids(QStringLiteral("Corvun Backups")).size(), 1);
        QCOMPARE(desk.drive.files_in(QStringLiteral("Corvun Backups")).size(), 2);
    }

    // Guards the boundary: when the size is an exact multiple of the chunk, the loop must stop
    // after the last full chunk and not send an empty range or report progress a second time.
    void a_file_of_exactly_one_chunk_takes_one_put()
    {
        DriveDesk desk;
        QVERIFY(desk.connect().ok);
        QTemporaryDir dir;
        Progress progress;
        QVERIFY(desk.service
                    ->upload_file(write_sized(dir, QStringLiteral("one.pdf"), 8388608), QStringLiteral("Reports"),
                                  [&](qint64 sent, qint64 total) {
                                      progress.append({sent, total});
                                  })
                    .ok);
        QCOMPARE(ranges_of(desk.drive.requests()), (QList<QByteArray>{"bytes 0-8388607/8388608"}));
        QCOMPARE(progress, (Progress{{8388608, 8388608}}));
    }

    void an_update_replaces_the_bytes_of_the_same_file()
    {
        DriveDesk desk;
        QVERIFY(desk.connect().ok);
        QTemporaryDir dir;
        const QString id =
            desk.service->upload_file(write_sized(dir, QStringLiteral("week.corvun_backup"), 10), "Corvun Backups", {})
                .text;
        // 9000000 bytes do not fit in one chunk, so the update has to send 8388608 bytes and then
        // the remaining 611392. The stored content matches only if both parts arrive in order.
        const QString bigger = write_sized(dir, QStringLiteral("week-2.corvun_backup"), 9000000);
        const ContentUpdate updated = desk.service->update_file_content(id, bigger);
        QVERIFY2(updated.ok, qPrintable(updated.text));
        QCOMPARE(updated.text, id);
        const QList<FakeDrive::File> stored = desk.drive.files_in(QStringLiteral("Corvun Backups"));
        QCOMPARE(stored.size(), 1);
        // The Drive name stays that of the first upload, although the new bytes come from a local
        // file called week-2. An update changes the content alone.
        QCOMPARE(stored.first().name, QStringLiteral("week.corvun_backup"));
        QCOMPARE(stored.first().content, read_file(bigger));
        // The update opens its session with a PATCH on the existing id, which is what keeps it
        // from creating a new file. It announces the full size of 9000000 bytes up front, before
        // the chunks follow.
        const QList<LoopbackHttpServer::Request> sessions =
            desk.drive.requests_to("PATCH", "/upload/drive/v3/files/" + id.toUtf8());
        QCOMPARE(sessions.size(), 1);
        QCOMPARE(sessions.first().headers.value("x-upload-content-length"), QByteArray("9000000"));

        // With the file removed from Drive, starting the session fails and file_gone is set. A
        // caller can tell from that flag, without reading the message, that this id can no longer
        // be updated.
        desk.drive.remove_file(id);
        const ContentUpdate gone = desk.service->update_file_content(id, bigger);
        QCOMPARE(gone.ok, false);
        QCOMPARE(gone.file_gone, true);
        QVERIFY(gone.text.startsWith(QStringLiteral("Failed to start update session: ")));
    }

    // Each row gives the fault to set, the size of the local file and the expected start of both
    // messages. An empty update_text means that the update is not tried for that row.
    void each_refusal_is_told_in_its_own_words_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("upload_text");
        QTest::addColumn<QString>("update_text");
        // No fault is set here, so the refusal comes from the empty local file itself.
        QTest::newRow("nothing to send") << int(FakeDrive::Fault::None) << qint64(0)
                                         << QStringLiteral("Upload failed: no data to upload.")
                                         << QStringLiteral("Update failed: no data to upload.");
        // An update addresses its file by id and has no folder to create, so this row has no
        // update message.
        QTest::newRow("folder refused") << int(FakeDrive::Fault::FolderCreateFails) << qint64(5)
                                        << QStringLiteral("Upload failed: Failed to create folder: ") << QString();
        QTest::newRow("session refused") << int(FakeDrive::Fault::SessionRefused) << qint64(5)
                                         << QStringLiteral("Failed to start upload: ")
                                         << QStringLiteral("Failed to start update session: ");
        // The session is opened but the reply names no address for the chunks. The upload is
        // checked only by its general prefix, the update by its full wording.
        QTest::newRow("no session address")
            << int(FakeDrive::Fault::SessionWithoutLocation) << qint64(5) << QStringLiteral("Upload failed: ")
            << QStringLiteral("No upload URL returned by Drive API.");
        // The expected text runs on into the JSON body of the reply, so the message must pass on
        // what Drive answered. Five bytes make a single chunk, which means the first PUT is the
        // one refused.
        QTest::newRow("chunk refused") << int(FakeDrive::Fault::ChunkRefused) << qint64(5)
                                       << QStringLiteral("Upload failed: {\"error\"")
                                       << QStringLiteral("Chunk upload failed: {\"error\"");
    }
    void each_refusal_is_told_in_its_own_words()
    {
        QFETCH(int, fault);
        QFETCH(qint64, size);
        QFETCH(QString, upload_text);
        QFETCH(QString, update_text);
        DriveDesk desk;
        QVERIFY(desk.connect().ok);
        QTemporaryDir dir;
        // Put straight into the fake drive, so the update has a real target even in the rows where
        // the upload before it fails.
        const QString existing = desk.drive.add_file(QStringLiteral("old.corvun_backup"), {}, "old");
        const QString path = write_sized(dir, QStringLiteral("x.corvun_backup"), size);
        // Set only after connecting and adding the file, so the fault meets the calls under test
        // and not the preparation.
        desk.drive.set_fault(static_cast<FakeDrive::Fault>(fault));
        const ServiceResult uploaded = desk.service->upload_file(path, QStringLiteral("Corvun Backups"), {});
        QCOMPARE(uploaded.ok, false);
        // Only the beginning is compared, because the rest of a message can carry the reply of the
        // server. The second argument prints the whole text when the check fails.
        QVERIFY2(uploaded.text.startsWith(upload_text), qPrintable(uploaded.text));
        if (!update_text.isEmpty()) {
            const ContentUpdate updated = desk.service->update_file_content(existing, path);
            QCOMPARE(updated.ok, false);
            QVERIFY2(updated.text.startsWith(update_text), qPrintable(updated.text));
        }
    }

    // A search that fails is treated like one that finds nothing. The upload still succeeds, at
    // the price of a second folder with the same name: one was added beforehand and one is made
    // here, hence the count of 2.
    void a_failed_folder_search_makes_the_folder()
    {
        DriveDesk desk;
        QVERIFY(desk.connect().ok);
        desk.drive.add_file(QStringLiteral("Corvun Backups"), {}, {},
                            QStringLiteral("application/vnd.google-apps.folder"));
        desk.drive.set_fault(FakeDrive::Fault::FolderSearchFails);
        QTemporaryDir dir;
        QVERIFY(
            desk.service->upload_file(write_sized(dir, QStringLiteral("x.corvun_backup"), 5), "Corvun Backups", {}).ok);
        QCOMPARE(desk.drive.folder_ids(QStringLiteral("Corvun Backups")).size(), 2);
    }

    void without_a_connection_nothing_reaches_drive()
    {
        DriveDesk desk;
        QTemporaryDir dir;
        const QString path = write_sized(dir, QStringLiteral("x.pdf"), 5);
        QCOMPARE(desk.service->upload_file(path, QStringLiteral("Reports"), {}).text,
                 QStringLiteral("Google Drive not connected."));
        QCOMPARE(desk.service->download_file(QStringLiteral("f1"), dir.path()).text,
                 QStringLiteral("Google Drive not connected."));
        // This call returns a bare string, so an empty link is its only sign of failure.
        QCOMPARE(desk.service->make_file_public(QStringLiteral("f1")), QString());
        QCOMPARE(desk.service->delete_file(QStringLiteral("f1")).ok, false);
        QVERIFY(desk.service->list_backups(QStringLiteral("Corvun Backups")).isEmpty());
        // Has to be checked before connect() below, so that requests made while connecting cannot
        // be counted against the calls above.
        QVERIFY(desk.drive.requests().isEmpty());
        QVERIFY(desk.connect().ok);
        // Once connected, a local path that does not exist is refused with the path in the
        // message.
        QCOMPARE(desk.service->upload_file(dir.filePath("missing.pdf"), QStringLiteral("Reports"), {}).text,
                 QStringLiteral("File not found: ") + dir.filePath("missing.pdf"));
    }

    void the_history_lists_the_twenty_newest_backups_and_tells_of_more()
    {
        DriveDesk desk;
        QVERIFY(desk.connect().ok);
        const QString folder = desk.drive.add_file(QStringLiteral("Corvun Backups"), {}, {},
                                                   QStringLiteral("application/vnd.google-apps.folder"));
        // Adds 25 backups and 25 text files in turn, so a listing that did not filter by name
        // would fill half its places with notes. The number is padded to two digits, 1 becoming
        // 01, which makes name order agree with the order of creation.
        for (int i = 1; i <= 25; ++i) {
            desk.drive.add_file(QStringLiteral("corvun_backup_%1.corvun_backup").arg(i, 2, 10, QLatin1Char('0')),
                                folder, "x");
            desk.drive.add_file(QStringLiteral("notes_%1.txt").arg(i), folder, "x");
        }
        const DriveBackupListing listing = desk.service->list_backup_history(QStringLiteral("Corvun Backups"));
        QCOMPARE(listing.files.size(), 20);
        QCOMPARE(listing.has_more, true);
        QCOMPARE(listing.files.first().name, QStringLiteral("corvun_backup_25.corvun_backup"));
        // Newest first, 20 entries run from 25 down to 06. Backups 05 to 01 are left out, and they
        // are the reason has_more is true.
        QCOMPARE(listing.files.last().name, QStringLiteral("corvun_backup_06.corvun_backup"));
        QCOMPARE(listing.files.first().size, 1);

        // Removes the six newest, 25 to 20. The 19 that remain fit within the limit of 20, so
        // has_more turns false even though the folder still holds the notes.
        for (int i = 0; i < 6; ++i) desk.drive.remove_file(listing.files.at(i).id);
        const DriveBackupListing fewer = desk.service->list_backup_history(QStringLiteral("Corvun Backups"));
        QCOMPARE(fewer.files.size(), 19);
        QCOMPARE(fewer.has_more, false);
    }

    void a_missing_folder_or_a_drive_error_lists_nothing()
    {
        DriveDesk desk;
        QVERIFY(desk.connect().ok);
        CapturedLog log;
        QVERIFY(desk.service->list_backups(QStringLiteral("Corvun Backups")).isEmpty());
        // An empty list does not say why it is empty, so the log line is what tells an absent
        // folder from one without backups.
        QVERIFY(log.text().contains("list_backups: Folder 'Corvun Backups' not found in Drive."));
        // The fake drive now accepts a different token from the one the desk connected with, so
        // the next request is refused. The error also ends in an empty list.
        desk.drive.accept_access("another");
        QVERIFY(desk.service->list_backups(QStringLiteral("Corvun Backups")).isEmpty());
    }

    void names_with_quotes_and_backslashes_are_searched_as_written()
    {
        DriveDesk desk;
        QVERIFY(desk.connect().ok);
        // The name holds quotes, one backslash (written as two in the source) and words that read
        // like a further search condition. Put into the query unescaped, the first quote would end
        // the name early and the rest would be taken as query text.
        const QString name = QStringLiteral("Lab's \\ backups' or name contains '");
        const QString folder = desk.drive.add_file(name, {}, {}, QStringLiteral("application/vnd.google-apps.folder"));
        // Gives a wrongly widened search something else to find.
        desk.drive.add_file(QStringLiteral("other"), {}, {}, QStringLiteral("application/vnd.google-apps.folder"));
        QCOMPARE(desk.service->_find_folder(name), folder);
        // The match is on the whole name: "Lab" is only the beginning of the folder's name, so the
        // result is an empty optional.
        QCOMPARE(desk.service->_find_folder(QStringLiteral("Lab")), std::nullopt);
    }

    // The local name is what follows the last slash or backslash: "../up/../b.zip" gives "b.zip".
    // If that part is empty, "." or "..", as with "a/", the name falls back to "backup.zip".
    void a_download_lands_directly_in_its_folder_under_a_safe_name_data()
    {
        QTest::addColumn<QString>("drive_name");
        QTest::addColumn<QString>("local_name");
        QTest::newRow("plain") << QStringLiteral("b.corvun_backup") << QStringLiteral("b.corvun_backup");
        QTest::newRow("folders in the name") << QStringLiteral("../up/../b.zip") << QStringLiteral("b.zip");
        QTest::newRow("backslashes") << QStringLiteral("..\\..\\evil.db") << QStringLiteral("evil.db");
        QTest::newRow("empty") << QString() << QStringLiteral("backup.zip");
        QTest::newRow("dot") << QStringLiteral(".") << QStringLiteral("backup.zip");
        QTest::newRow("dot dot") << QStringLiteral("..") << QStringLiteral("backup.zip");
        QTest::newRow("ends in a slash") << QStringLiteral("a/") << QStringLiteral("backup.zip");
    }
    void a_download_lands_directly_in_its_folder_under_a_safe_name()
    {
        QFETCH(QString, drive_name);
        QFETCH(QString, local_name);
        DriveDesk desk;
        QVERIFY(desk.connect().ok);
        QByteArray content(200000, 'q');
        const QString id = desk.drive.add_file(drive_name, {}, content);
        QTemporaryDir dir;
        const QString dest = dir.filePath(QStringLiteral("restore/temp"));
        // An older file already has the target name. The download must replace its content, not
        // fail, append or pick another name.
        write_file(QDir(dest).filePath(local_name), "stale");
        const ServiceResult downloaded = desk.service->download_file(id, dest);
        QVERIFY2(downloaded.ok, qPrintable(downloaded.text));
        QCOMPARE(downloaded.text, QDir(dest).filePath(local_name));
        QCOMPARE(read_file(downloaded.text), content);
        // The listing must hold exactly this one file, so no partial download stays beside it
        // under another name.
        QCOMPARE(QDir(dest).entryList(QDir::Files), QStringList{local_name});
    }

    void a_missing_file_does_not_download()
    {
        DriveDesk desk;
        QVERIFY(desk.connect().ok);
        QTemporaryDir dir;
        // The id itself contains slashes and dots. It must end in the ordinary file info failure,
        // and nothing may be written to the folder.
        const ServiceResult result = desk.service->download_file(QStringLiteral("nope/../x"), dir.path());
        QCOMPARE(result.ok, false);
        QVERIFY(result.text.startsWith(QStringLiteral("Failed to get file info: ")));
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void a_link_is_given_only_once_anyone_may_read_the_file()
    {
        DriveDesk desk;
        QVERIFY(desk.connect().ok);
        const QString id = desk.drive.add_file(QStringLiteral("report.pdf"), {}, "pdf");
        // The refused grant comes first: with no permission given the link stays empty, so a
        // caller never passes on an address that others cannot open. Clearing the fault then lets
        // the same call succeed.
        desk.drive.set_fault(FakeDrive::Fault::PermissionRefused);
        QCOMPARE(desk.service->make_file_public(id), QString());
        desk.drive.set_fault(FakeDrive::Fault::None);
        QCOMPARE(desk.service->make_file_public(id), QStringLiteral("https://drive.example/file/d/") + id + "/view");
        QCOMPARE(desk.drive.files().first().public_link, true);
        const QList<LoopbackHttpServer::Request> grants =
            desk.drive.requests_to("POST", "/drive/v3/files/" + id.toUtf8() + "/permissions");
        // Takes the last grant, since the refused attempt went to the same path. The body is
        // compared byte for byte, spaces after the colons included.
        QCOMPARE(grants.last().body, QByteArray(R"({"type": "anyone", "role": "reader"})"));
    }

    void a_deleted_file_is_gone_and_a_second_delete_fails()
    {
        DriveDesk desk;
        QVERIFY(desk.connect().ok);
        const QString id = desk.drive.add_file(QStringLiteral("report.pdf"), {}, "pdf");
        QCOMPARE(desk.service->delete_file(id).ok, true);
        QVERIFY(desk.drive.files().isEmpty());
        const FileDeletion again = desk.service->delete_file(id);
        QCOMPARE(again.ok, false);
        QVERIFY(again.text.startsWith(QStringLiteral("Delete failed: ")));
        QCOMPARE(again.file_gone, true);  // nothing left to try again

        // A changed token makes the delete fail while the file still exists. Here file_gone must
        // stay false, so that the caller does not mistake a refusal for a completed deletion.
        desk.drive.accept_access("another-token");
        const QString kept = desk.drive.add_file(QStringLiteral("kept.pdf"), {}, "pdf");
        const FileDeletion refused = desk.service->delete_file(kept);
        QCOMPARE(refused.ok, false);
        QCOMPARE(refused.file_gone, false);
    }
};

// Provides main() with a QCoreApplication and no GUI, so the tests run without a display. The moc
// file is included because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(DriveFilesTest)
#include "test_drive_files.moc"
