// Sharing a report by its Google Drive link, against the real Drive client and the loopback
// Drive: the stored link, the fresh upload of the PDF, its progress, every refusal, the
// replaced content of an edited report, and the Drive files of deleted reports.
#include "data/repositories/report_links.h"
#include "data/repositories/report_share_links.h"
#include "operations/patients/patient_registration.h"
#include "operations/report_sharing/upload_progress.h"
#include "operations/reports/stored_report_pages.h"
#include "operations/retention/data_retention.h"
#include "sharing_desk.h"
#include "support/captured_log.h"
#include "support/committed.h"
#include "support/pdf_read_back.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTimeZone>

#include <cstdio>

#include <unistd.h>
#include <QtTest>

namespace {

// The desk's screen records what it is told as lines of text: the kind of message, its title and
// its body. This is the whole line expected for a share without a Drive connection.
const QString kNotConnected =
    QStringLiteral("fail Not Connected: Google Drive is not connected. Please connect it in Settings > Backup & Sync.");

QString pdfinfo(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Gives -1 when the text holds no page count, which no list of pages can equal, so an unreadable
// PDF fails the comparison.
int pages_of(const QString& info)
{
    const QRegularExpressionMatch found = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return found.hasMatch() ? found.captured(1).toInt() : -1;
}

// Builds the pages again from the database as the reference for the uploaded PDF, so the tests
// need no fixed page count.
int report_pages(Db& conn, qint64 report_id)
{
    Json styling = get_active_styling(conn);
    return static_cast<int>(build_pages_for_report(conn, report_id, styling).pages.size());
}

// The form of link the loopback Drive hands out for a file, used to tie a shown or stored link to
// one particular file.
QString link_of(const QString& file_id) { return QStringLiteral("https://drive.example/file/d/%1/view").arg(file_id); }

// Counts requests under /upload/ whatever their method, so replacing a file's content counts as
// well as a new upload. Zero means that no report content was sent.
int upload_requests(const FakeDrive& drive)
{
    int count = 0;
    for (const LoopbackHttpServer::Request& request : drive.requests()) {
        if (request.path().startsWith("/upload/")) ++count;
    }
    return count;
}

}  // namespace

// Each test makes its own SharingDesk with its own database, loopback Drive and recording screen.
// The order of the recorded events matters in many checks, because it shows whether the progress
// dialog was closed before a result was told.
class ReportSharingTest : public QObject {
    Q_OBJECT

private slots:
    void a_stored_link_is_shown_at_once_without_drive()
    {
        SharingDesk desk;
        const qint64 id = desk.stored_report(QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")});
        add_share_link(committed(desk.conn()), id, QStringLiteral("https://drive.example/file/d/old/view"),
                       QStringLiteral("old"));
        desk.conn().commit();
        QCOMPARE(desk.share(id), ShareOutcome::StoredLinkShown);
        QCOMPARE(desk.screen.events, QStringList{"link Asha Rao: https://drive.example/file/d/old/view"});
        // The desk was not connected to Drive either, so a stored link has to work without a
        // connection and without a single request.
        QVERIFY(desk.drive.drive.requests().isEmpty());
        QVERIFY(desk.drive.backend.requests().isEmpty());
        QVERIFY(desk.temporary_entries().isEmpty());
    }

    void without_a_link_or_a_connection_nothing_is_made()
    {
        SharingDesk desk;
        const qint64 id = desk.stored_report(QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")});
        // connect() is deliberately left out here. The check for a connection comes before the PDF
        // is made, so no progress event precedes the message.
        QCOMPARE(desk.share(id), ShareOutcome::Failed);
        QCOMPARE(desk.screen.events, QStringList{kNotConnected});
        QVERIFY(desk.drive.drive.requests().isEmpty());
        QVERIFY(desk.temporary_entries().isEmpty());
        QCOMPARE(desk.link_rows(), 0);
    }

    void a_fresh_share_puts_one_a4_pdf_in_the_reports_folder_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("several_pages");
        // Three result rows fit on one page and 70 do not. The flag is checked against the PDF, so
        // a change of layout that moves this limit shows up.
        QTest::newRow("one page") << 3 << false;
        QTest::newRow("results over several pages") << 70 << true;
    }

    void a_fresh_share_puts_one_a4_pdf_in_the_reports_folder()
    {
        QFETCH(int, rows);
        QFETCH(bool, several_pages);
        SharingDesk desk;
        QVERIFY(desk.drive.connect().ok);
        const qint64 id =
            desk.stored_report(QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")}, rows);
        QCOMPARE(desk.share(id), ShareOutcome::Shared);
        // The PDF passes through a temporary place on its way to Drive, and nothing of it may
        // remain after the share.
        QVERIFY2(desk.temporary_entries().isEmpty(), qPrintable(desk.temporary_entries().join(", ")));

        const QList<FakeDrive::File> shared = desk.drive.drive.files_in(QStringLiteral("Corvun Patient Reports"));
        QCOMPARE(shared.size(), 1);
        const FakeDrive::File& file = shared.first();
        QCOMPARE(file.name, QStringLiteral("Asha Rao - CBC.pdf"));
        QVERIFY(file.public_link);
        const auto grants =
            desk.drive.drive.requests_to("POST", "/drive/v3/files/" + file.id.toUtf8() + "/permissions");
        // One grant and no more: anyone who has the link may read the file, and nobody is given
        // more than that.
        QCOMPARE(grants.size(), 1);
        QCOMPARE(QJsonDocument::fromJson(grants.first().body).object(),
                 (QJsonObject{{"type", "anyone"}, {"role", "reader"}}));

        QTemporaryDir read_back;
        const QString pdf = read_back.filePath(QStringLiteral("shared.pdf"));
        write_file(pdf, file.content);
        const QString info = pdfinfo(pdf);
        // The uploaded bytes are written to a file again, since pdfinfo reads from a path. The
        // count must match the pages built directly from the database.
        QCOMPARE(pages_of(info), report_pages(desk.conn(), id));
        QCOMPARE(pages_of(info) > 1, several_pages);
        QVERIFY2(info.contains(QStringLiteral("595.276 x 841.89 pts (A4)")), qPrintable(info));

        const std::optional<StoredShare> stored = find_stored_share(desk.conn(), id);
        QVERIFY(stored);
        // The stored row must name the file that is really on Drive, because later shares,
        // replacements and deletions find it by this id.
        QCOMPARE(stored->public_link, link_of(file.id));
        QCOMPARE(stored->file_id, file.id);
        QCOMPARE(stored->stale, false);
        QCOMPARE(desk.link_rows(), 1);
        QCOMPARE(desk.screen.events.last(), QStringLiteral("link Asha Rao: ") + link_of(file.id));
    }

    void the_progress_texts_data()
    {
        QTest::addColumn<qint64>("uploaded");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("percent");
        // 3145728 bytes in 2 seconds are 1572864 bytes a second, which is 1.5 when divided by 1024
        // * 1024.
        QTest::newRow("one chunk, in MB/s")
            << qint64(3145728) << qint64(3145728) << 2.0 << "Uploading... 100% (1.5 MB/s)" << 100;
        // 8388608 bytes in 16 seconds are 524288 a second, below 1024 * 1024, so the speed is
        // given as 512.0 KB/s.
        QTest::newRow("half, in KB/s") << qint64(8388608) << qint64(16777216) << 16.0 << "Uploading... 50% (512.0 KB/s)"
                                       << 50;
        // The limit itself belongs to the smaller unit: 8388608 / 8 is exactly 1048576, and the
        // label reads 1024.0 KB/s instead of 1.0 MB/s.
        QTest::newRow("exactly one MiB a second stays KB/s")
            << qint64(8388608) << qint64(16777216) << 8.0 << "Uploading... 50% (1024.0 KB/s)" << 50;
        // 16777216 of 25165824 bytes are 66.67 percent, shown as 66. Cutting off keeps the display
        // from reaching 100 before the last byte is sent.
        QTest::newRow("truncated, not rounded")
            << qint64(16777216) << qint64(25165824) << 4.0 << "Uploading... 66% (4.0 MB/s)" << 66;
        // Without elapsed time there is no speed to divide out, so the label ends after the
        // percentage.
        QTest::newRow("no time passed") << qint64(100) << qint64(200) << 0.0 << "Uploading... 50%" << 50;
        // A speed of zero is left out as well, even though three seconds have passed.
        QTest::newRow("nothing sent yet") << qint64(0) << qint64(200) << 3.0 << "Uploading... 0%" << 0;
        // The cast comes first so that the product is worked out in 64 bits; 3 * 1024 * 1024 *
        // 1024 does not fit an int. Three GiB in 1024 seconds give 3.0 MB/s.
        QTest::newRow("files past 2 GiB") << qint64(3) * 1024 * 1024 * 1024 << qint64(4) * 1024 * 1024 * 1024 << 1024.0
                                          << "Uploading... 75% (3.0 MB/s)" << 75;
    }

    void the_progress_texts()
    {
        QFETCH(qint64, uploaded);
        QFETCH(qint64, total);
        QFETCH(double, elapsed);
        QFETCH(QString, label);
        QFETCH(int, percent);
        const std::optional<UploadProgressView> view = upload_progress_view(uploaded, total, elapsed);
        QVERIFY(view);
        QCOMPARE(view->label, label);
        QCOMPARE(view->percent, percent);
    }

    void a_total_of_nothing_changes_nothing()
    {
        // Without a positive total no percentage can be worked out. The empty result tells the
        // caller to leave the dialog as it is, in place of a division by zero.
        QCOMPARE(upload_progress_view(0, 0, 2.0), std::nullopt);
        QCOMPARE(upload_progress_view(5, -1, 2.0), std::nullopt);
    }

    void the_progress_dialog_follows_the_upload_and_its_clock()
    {
        SharingDesk desk;
        QVERIFY(desk.drive.connect().ok);
        desk.clock_step = 2;  // the upload's start, then its one chunk two seconds later
        const qint64 id = desk.stored_report(QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")});
        QCOMPARE(desk.share(id), ShareOutcome::Shared);
        const QByteArray content = desk.drive.drive.files_in(QStringLiteral("Corvun Patient Reports")).first().content;
        // The size of the PDF is not known beforehand, so the expected label is worked out from
        // the bytes that arrived, for the two seconds the clock moved on.
        const QString chunk = upload_progress_view(content.size(), content.size(), 2.0)->label;
        QVERIFY(chunk.startsWith(QStringLiteral("Uploading... 100% (")));
        // The dialog opens for the PDF, changes its text for the upload, reaches 100 with the
        // single chunk and closes. The fifth and last event is the link, so it is shown after the
        // dialog has gone.
        QCOMPARE(desk.screen.events.mid(0, 4),
                 (QStringList{"progress Generating PDF... 0", "progress Uploading report to Google Drive... 0",
                              QStringLiteral("progress %1 100").arg(chunk), "close"}));
        QCOMPARE(desk.screen.events.size(), 5);
        QVERIFY(desk.screen.events.last().startsWith(QStringLiteral("link Asha Rao: https://drive.example/")));
    }

    void a_refused_share_is_told_after_the_progress_closed_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("left_on_drive");
        // Faults travel through the data table as int, which Qt Test can store without registering
        // the enum, and are cast back before use.
        QTest::newRow("upload start refused")
            << int(FakeDrive::Fault::SessionRefused) << "fail Upload Failed: Failed to start upload: {\"error\"" << 0;
        QTest::newRow("a chunk failing") << int(FakeDrive::Fault::ChunkRefused)
                                         << "fail Upload Failed: Upload failed: {\"error\"" << 0;
        // From here on the upload itself succeeds and a later step is refused, so one file stays
        // on Drive. The two rows above stop before a file exists.
        QTest::newRow("no link") << int(FakeDrive::Fault::NoLink)
                                 << "fail Sharing Failed: Could not generate public link." << 1;
        QTest::newRow("sharing refused") << int(FakeDrive::Fault::PermissionRefused)
                                         << "fail Sharing Failed: Could not generate public link." << 1;
    }

    void a_refused_share_is_told_after_the_progress_closed()
    {
        QFETCH(int, fault);
        QFETCH(QString, told);
        QFETCH(int, left_on_drive);
        SharingDesk desk;
        QVERIFY(desk.drive.connect().ok);
        const qint64 id = desk.stored_report(QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")});
        // Set after connecting and storing the report, so that the fault meets the share and not
        // the preparation.
        desk.drive.drive.set_fault(static_cast<FakeDrive::Fault>(fault));
        QCOMPARE(desk.share(id), ShareOutcome::Failed);
        const QStringList events = desk.screen.events;
        QVERIFY2(events.last().startsWith(told), qPrintable(events.last()));
        // The marker would show that the message appeared while the progress dialog was still
        // open. The line before it must be the closing.
        QVERIFY2(!events.last().contains(QStringLiteral("[progress open]")), qPrintable(events.last()));
        QCOMPARE(events.at(events.size() - 2), QStringLiteral("close"));
        QVERIFY(!events.join('\n').contains(QStringLiteral("link ")));
        // Even when a file was left on Drive, no row may remember it, since its link could not be
        // given out.
        QCOMPARE(desk.link_rows(), 0);
        QCOMPARE(desk.drive.drive.files_in(QStringLiteral("Corvun Patient Reports")).size(), left_on_drive);
        QVERIFY(desk.temporary_entries().isEmpty());

        // Nothing was remembered: once Drive behaves, the report goes up again.
        desk.drive.drive.set_fault(FakeDrive::Fault::None);
        QCOMPARE(desk.share(id), ShareOutcome::Shared);
        // The second try uploads a new file instead of adopting the one left behind, so the folder
        // holds one more than before: 0 + 1 or 1 + 1.
        QCOMPARE(desk.drive.drive.files_in(QStringLiteral("Corvun Patient Reports")).size(), left_on_drive + 1);
    }

    void a_report_without_pages_uploads_nothing()
    {
        SharingDesk desk;
        QVERIFY(desk.drive.connect().ok);
        ReportHeader gone;
        // The header is built by hand with an id that the database does not hold, so the page
        // builder returns no pages.
        gone.id = 4242;
        QCOMPARE(ReportsService(desk.conn()).share_by_link(gone, desk.platform(), desk.screen), ShareOutcome::Failed);
        // An empty report is told as a warning and not as a failure, again after the dialog
        // closed, though the outcome is still Failed.
        QCOMPARE(desk.screen.events,
                 (QStringList{"progress Generating PDF... 0", "close", "warn No Data: Could not generate PDF."}));
        QCOMPARE(upload_requests(desk.drive.drive), 0);
        QVERIFY(desk.temporary_entries().isEmpty());
    }

    void a_pdf_that_cannot_be_made_is_told_and_the_progress_closed()
    {
        SharingDesk desk;
        QVERIFY(desk.drive.connect().ok);
        const qint64 id = desk.stored_report(QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")});
        // A file where the temporary folder should be: no private folder can be made in it.
        const QString blocked = desk.drive.fixture.app_data.root() + QStringLiteral("/not-a-folder");
        write_file(blocked, "x");
        // The variable belongs to the whole process, so its value is kept and put back right after
        // the share.
        const QByteArray tmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", blocked.toUtf8());
        const ShareOutcome outcome = desk.share(id);
        // Restored before the checks, because a failing QCOMPARE returns at once and would leave
        // later tests with a blocked temporary folder.
        qputenv("TMPDIR", tmpdir);
        QCOMPARE(outcome, ShareOutcome::Failed);
        // Only the beginning is compared, since the rest is the text of the underlying error.
        QVERIFY2(desk.screen.events.last().startsWith(QStringLiteral("fail Error: Report share failed: ")),
                 qPrintable(desk.screen.events.last()));
        // The error arises while the dialog is open, so the failure path has to close it before it
        // tells the user.
        QVERIFY(!desk.screen.events.last().contains(QStringLiteral("[progress open]")));
        QCOMPARE(upload_requests(desk.drive.drive), 0);
    }

    void a_share_dialog_that_fails_is_told_and_never_uploads_again()
    {
        SharingDesk desk;
        QVERIFY(desk.drive.connect().ok);
        const qint64 id = desk.stored_report(QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")});
        add_share_link(committed(desk.conn()), id, QStringLiteral("https://drive.example/file/d/old/view"),
                       QStringLiteral("old"));
        desk.conn().commit();
        desk.screen.link_fails = true;
        // The outcome stays StoredLinkShown although the dialog failed. Taking this for a missing
        // link would lead to a second upload of a report that is already on Drive.
        QCOMPARE(desk.share(id), ShareOutcome::StoredLinkShown);
        QCOMPARE(desk.screen.events, QStringList{"fail Error: Could not show the share link: no QR for that"});
        QCOMPARE(upload_requests(desk.drive.drive), 0);
    }

    void a_failed_lookup_goes_on_with_a_fresh_upload()
    {
        SharingDesk desk;
        QVERIFY(desk.drive.connect().ok);
        const qint64 id = desk.stored_report(QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")});
        // Without its table the lookup of a stored link fails with a database error, which must
        // not stop the share.
        desk.conn().execute_script(QStringLiteral("DROP TABLE report_share_links;"));
        QTemporaryFile out;
        QVERIFY(out.open());
        // Text still buffered from earlier output has to leave before the switch, or it would end
        // up in the file and upset the exact comparison below.
        std::fflush(stdout);
        // Standard output is redirected at the level of the file descriptor, and this duplicate is
        // what brings it back. No check stands between the switch and the return, since a failing
        // one would leave the test with the output still redirected.
        const int saved = ::dup(STDOUT_FILENO);
        ::dup2(out.handle(), STDOUT_FILENO);
        const ShareOutcome outcome = desk.share(id);
        // Pushes the message into the file while the descriptor still points there; later it would
        // go to the real standard output.
        std::fflush(stdout);
        ::dup2(saved, STDOUT_FILENO);
        ::close(saved);
        QCOMPARE(outcome, ShareOutcome::Shared);
        QVERIFY(out.seek(0));  // the writes moved the offset the file shares with standard output
        // The comparison is exact, so the share may print this one line and nothing else.
        QCOMPARE(QString::fromUtf8(out.readAll()),
                 QStringLiteral("Cache check failed: no such table: report_share_links\n"));
        QCOMPARE(desk.drive.drive.files_in(QStringLiteral("Corvun Patient Reports")).size(), 1);
        QVERIFY(desk.screen.events.last().startsWith(QStringLiteral("link Asha Rao: https://drive.example/")));
    }

    void an_edited_report_replaces_the_content_of_its_drive_file()
    {
        SharingDesk desk;
        QVERIFY(desk.drive.connect().ok);
        // The last argument is the stem of the result values, to which the row's index is added:
        // "58" leads to 580 in the PDF, and "93" in the edit below leads to 930 and 931.
        const qint64 id = desk.stored_report(QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")}, 3,
                                             QStringLiteral("58"));
        QCOMPARE(desk.share(id), ShareOutcome::Shared);
        const FakeDrive::File first = desk.drive.drive.files_in(QStringLiteral("Corvun Patient Reports")).first();

        const std::optional<Record> report = get_report(desk.conn(), id);
        // The edit keeps the patient, sample, test and number of rows, so the result values are
        // what changes.
        Record edit = share_report_payload(report->value(QStringLiteral("patient_id")).toLongLong(),
                                           get_first_linked_sample_id(desk.conn(), id).toLongLong(),
                                           {report->value(QStringLiteral("test_id"))}, QStringLiteral("CBC"), 3,
                                           QStringLiteral("93"));
        ReportsService(desk.conn()).update(id, report_entry_from_record(edit));
        desk.conn().commit();
        // Saving an edit marks the share as stale but keeps the row. The next share therefore
        // cannot just show the link, yet still knows which file to replace.
        QCOMPARE(find_stored_share(desk.conn(), id)->stale, true);

        desk.screen.events.clear();
        QCOMPARE(desk.share(id), ShareOutcome::Shared);
        QCOMPARE(desk.screen.events.last(), QStringLiteral("link Asha Rao: ") + link_of(first.id));
        // The content is replaced under the same file id, so a link that was already sent out now
        // opens the edited report.
        QCOMPARE(desk.drive.drive.requests_to("PATCH", "/upload/drive/v3/files/" + first.id.toUtf8()).size(), 1);
        const QList<FakeDrive::File> shared = desk.drive.drive.files_in(QStringLiteral("Corvun Patient Reports"));
        QCOMPARE(shared.size(), 1);
        QCOMPARE(shared.first().id, first.id);
        // One write from the first share and one from the replacement.
        QCOMPARE(shared.first().content_writes, 2);
        const std::optional<StoredShare> stored = find_stored_share(desk.conn(), id);
        QCOMPARE(stored->public_link, link_of(first.id));
        QCOMPARE(stored->stale, false);
        QVERIFY(desk.temporary_entries().isEmpty());

        QTemporaryDir read_back;
        const QString pdf = read_back.filePath(QStringLiteral("shared.pdf"));
        write_file(pdf, shared.first().content);
        const PdfReadBack printed = read_back_pdf(pdf, read_back.filePath(QStringLiteral("pages")));
        QVERIFY2(printed.error.isEmpty(), qPrintable(printed.error));
        // missing() returns the texts it could not find, so an empty list means that both new
        // values are printed. The next check makes sure the old value has gone.
        QCOMPARE(printed.missing({QStringLiteral("930"), QStringLiteral("931")}), QStringList());
        QVERIFY2(!printed.text.contains(QStringLiteral("580")), qPrintable(printed.text));
    }

    void an_edited_report_whose_file_left_drive_goes_up_anew()
    {
        SharingDesk desk;
        QVERIFY(desk.drive.connect().ok);
        const qint64 id = desk.stored_report(QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")});
        QCOMPARE(desk.share(id), ShareOutcome::Shared);
        const QString gone = find_stored_share(desk.conn(), id)->file_id;
        // The file is removed on Drive while the database still remembers it.
        desk.drive.drive.remove_file(gone);
        // The stale mark is what makes the next share turn to Drive. With a current row the stored
        // link would be shown at once, and the loss would go unnoticed.
        mark_share_link_stale(committed(desk.conn()), id);
        desk.conn().commit();
        QCOMPARE(desk.share(id), ShareOutcome::Shared);
        const QList<FakeDrive::File> shared = desk.drive.drive.files_in(QStringLiteral("Corvun Patient Reports"));
        QCOMPARE(shared.size(), 1);
        // Replacing a file that has gone must fall back to a new upload, which gives a new id and
        // a new link.
        QVERIFY(shared.first().id != gone);
        const std::optional<StoredShare> stored = find_stored_share(desk.conn(), id);
        QCOMPARE(stored->file_id, shared.first().id);
        QCOMPARE(stored->public_link, link_of(shared.first().id));
        QCOMPARE(stored->stale, false);
        // The existing row is brought up to date or replaced; a second row for the same report
        // would leave two links to choose from.
        QCOMPARE(desk.link_rows(), 1);
    }

    void a_patient_edit_marks_only_their_shared_reports_stale()
    {
        SharingDesk desk;
        const qint64 asha = desk.stored_report(QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")});
        const qint64 ravi = desk.stored_report(QStringLiteral("Ravi"), QStringLiteral("Das"), {QStringLiteral("LFT")});
        // The links are put in directly, without Drive, because this test is about the mark in the
        // database and not about uploads.
        add_share_link(committed(desk.conn()), asha, QStringLiteral("a"), QStringLiteral("fa"));
        add_share_link(committed(desk.conn()), ravi, QStringLiteral("r"), QStringLiteral("fr"));
        desk.conn().commit();
        PatientDraft renamed;
        // The patient's name is printed on the report and is part of the file name, so a change of
        // it puts shared PDFs out of date.
        renamed.first_name = QStringLiteral("Aasha");
        update_registered_patient(committed(desk.conn()),
                                  get_report(desk.conn(), asha)->value(QStringLiteral("patient_id")).toLongLong(),
                                  renamed);
        desk.conn().commit();
        QCOMPARE(find_stored_share(desk.conn(), asha)->stale, true);
        // The other patient's share must stay current, or one edit would cause needless uploads
        // for unrelated reports.
        QCOMPARE(find_stored_share(desk.conn(), ravi)->stale, false);
    }

    void deleted_reports_take_their_drive_files_and_rows()
    {
        SharingDesk desk;
        QVERIFY(desk.drive.connect().ok);
        const qint64 first = desk.stored_report(QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")});
        const qint64 patient = get_report(desk.conn(), first)->value(QStringLiteral("patient_id")).toLongLong();
        // This report is created for the existing patient, so that deleting the patient later
        // takes it along.
        const qint64 second = ReportsService(desk.conn())
                                  .create(report_entry_from_record(share_report_payload(
                                              patient, add_sample(desk.conn(), patient, QStringLiteral("LAB-X")),
                                              {add_test(desk.conn(), QStringLiteral("LFT"))}, QStringLiteral("LFT"), 2,
                                              QStringLiteral("4"))),
                                          QVariant());
        const qint64 other = desk.stored_report(QStringLiteral("Ravi"), QStringLiteral("Das"), {QStringLiteral("KFT")});
        for (const qint64 id : {first, second, other}) QCOMPARE(desk.share(id), ShareOutcome::Shared);
        // The id is noted before anything is deleted, to show at the end that the right file was
        // left.
        const QString kept = find_stored_share(desk.conn(), other)->file_id;

        // A report alone, then a patient with their other report.
        QVERIFY(delete_report(committed(desk.conn()), first));
        // The share row outlives its report, as it is what still tells which Drive file has to go.
        // The call returns how many were cleared: one, for the first report.
        QCOMPARE(ReportsService(desk.conn()).delete_orphaned_share_files(*desk.drive.service), 1);
        QCOMPARE(desk.drive.drive.files_in(QStringLiteral("Corvun Patient Reports")).size(), 2);
        delete_registered_patient(committed(desk.conn()), patient);
        desk.conn().commit();
        // Deleting the patient also deleted the second report, so its share is now without a
        // report and is cleared by the same call.
        QCOMPARE(ReportsService(desk.conn()).delete_orphaned_share_files(*desk.drive.service), 1);
        const QList<FakeDrive::File> left = desk.drive.drive.files_in(QStringLiteral("Corvun Patient Reports"));
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().id, kept);
        QCOMPARE(desk.link_rows(), 1);
        QVERIFY(find_stored_share(desk.conn(), other));
    }

    void a_drive_that_cannot_delete_keeps_the_row_for_a_later_try()
    {
        // Declared before the desk, so it captures from the start and is destroyed after it.
        CapturedLog log;
        SharingDesk desk;
        QVERIFY(desk.drive.connect().ok);
        const qint64 id = desk.stored_report(QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")});
        QCOMPARE(desk.share(id), ShareOutcome::Shared);
        QVERIFY(delete_report(committed(desk.conn()), id));
        desk.drive.drive.accept_access("another-token");  // Drive turns the program's token away
        // Nothing could be deleted, so the count is 0 and the row stays. Dropping the row here
        // would lose the file's id and leave the file on Drive for good.
        QCOMPARE(ReportsService(desk.conn()).delete_orphaned_share_files(*desk.drive.service), 0);
        QCOMPARE(desk.link_rows(), 1);
        QCOMPARE(desk.drive.drive.files_in(QStringLiteral("Corvun Patient Reports")).size(), 1);
        // The message names the report by its id. Only its beginning is compared, because Drive's
        // answer follows.
        QVERIFY2(
            log.text().contains(QStringLiteral("The shared file of deleted report #%1 stays on Google Drive for now: "
                                               "Delete failed: ")
                                    .arg(id)),
            qPrintable(log.text()));

        desk.drive.drive.accept_access("drive-acc-1");
        // With the token accepted again the same call succeeds. No extra bookkeeping is needed, as
        // the remaining row is itself the list of work to do.
        QCOMPARE(ReportsService(desk.conn()).delete_orphaned_share_files(*desk.drive.service), 1);
        QCOMPARE(desk.link_rows(), 0);
        QVERIFY(desk.drive.drive.files_in(QStringLiteral("Corvun Patient Reports")).isEmpty());
    }

    void the_retention_job_takes_the_files_of_the_reports_it_deletes()
    {
        SharingDesk desk;
        QVERIFY(desk.drive.connect().ok);
        const qint64 old = desk.stored_report(QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")});
        const qint64 recent =
            desk.stored_report(QStringLiteral("Ravi"), QStringLiteral("Das"), {QStringLiteral("LFT")});
        for (const qint64 id : {old, recent}) QCOMPARE(desk.share(id), ShareOutcome::Shared);
        const QString kept = find_stored_share(desk.conn(), recent)->file_id;
        // A fixed time makes the ages certain: 30 days before it is 2026-11-27. The patient
        // created on 2026-01-01 is older than that and the one created on 2026-12-20 is only 7
        // days old.
        const QDateTime now(QDate(2026, 12, 27), QTime(10, 0), QTimeZone::utc());
        desk.conn().execute(
            QStringLiteral("UPDATE system_settings SET auto_delete_enabled = 1, "
                           "delete_patients_after_days = 30"));
        // The age is counted from the patient's creation, so the rows are dated back here in place
        // of waiting.
        desk.conn().execute(
            QStringLiteral("UPDATE patients SET created_at = ? WHERE id = ?"),
            {QStringLiteral("2026-01-01 00:00:00"), get_report(desk.conn(), old)->value(QStringLiteral("patient_id"))});
        desk.conn().execute(QStringLiteral("UPDATE patients SET created_at = ? WHERE id = ?"),
                            {QStringLiteral("2026-12-20 00:00:00"),
                             get_report(desk.conn(), recent)->value(QStringLiteral("patient_id"))});
        // The job works on a connection of its own and would not see changes that are still
        // uncommitted on this one.
        desk.conn().commit();

        SharePlatform& program = share_platform();
        // The job is given just a database path and a time, so it takes its Drive access from the
        // program-wide platform. That is swapped for the desk's during the call, and this copy is
        // what restores it.
        const SharePlatform saved = program;
        program = desk.platform();
        run_cleanup_on_own_connection(desk.drive.db.path(), now);
        // Put back before the checks, because a failing one returns at once and would leave the
        // program-wide platform tied to a desk that no longer exists.
        program = saved;
        const QList<FakeDrive::File> left = desk.drive.drive.files_in(QStringLiteral("Corvun Patient Reports"));
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().id, kept);
        QCOMPARE(desk.link_rows(), 1);
    }

    void a_file_already_gone_from_drive_lets_its_row_go()
    {
        SharingDesk desk;
        QVERIFY(desk.drive.connect().ok);
        const qint64 id = desk.stored_report(QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")});
        QCOMPARE(desk.share(id), ShareOutcome::Shared);
        // The file goes first and the report second, so the clean-up asks Drive to delete
        // something it no longer has.
        desk.drive.drive.remove_file(find_stored_share(desk.conn(), id)->file_id);
        QVERIFY(delete_report(committed(desk.conn()), id));
        // A missing file counts as deleted: the wanted state is reached, so the row can go.
        // Treated as a failure, it would be tried again on each later run without end.
        QCOMPARE(ReportsService(desk.conn()).delete_orphaned_share_files(*desk.drive.service), 1);
        QCOMPARE(desk.link_rows(), 0);
    }
};

QTEST_MAIN(ReportSharingTest)
#include "test_report_sharing.moc"
