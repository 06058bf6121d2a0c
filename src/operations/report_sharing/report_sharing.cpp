/*
 * Shares a report as a public Google Drive link and removes the Drive files of deleted reports. A
 * Share serves one request: run() looks up the stored link and either shows it or calls upload(),
 * which renders the PDF, sends it and lets published() settle the link. Failures are told on the
 * ShareScreen where they arise, so an empty result from upload() means the user already has the
 * message. The link is stored after the upload and before its dialog opens, and a failure to store
 * it is only logged.
 */
#include "operations/report_sharing/report_sharing.h"

#include "core/errors.h"
#include "core/logging.h"
#include "data/repositories/report_share_links.h"
#include "operations/report_sharing/upload_progress.h"
#include "operations/reports/report_file_name.h"
#include "operations/reports/reports_service.h"
#include "operations/reports/stored_report_pages.h"
#include "render/output/pdf_export.h"
#include "services/backend/wall_clock.h"
#include "services/drive/report_drive.h"

#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <optional>

namespace {

Logger sharing_log() { return get_logger(QStringLiteral("src.operations.report_sharing")); }

QString text_of(const std::exception& error) { return QString::fromUtf8(error.what()); }

QString patient_name_of(const ReportHeader& report)
{
    // Trimming drops the space left over when one name is empty: "" and "Rao" give "Rao", not "
    // Rao".
    return (report.first_name + QLatin1Char(' ') + report.last_name).trimmed();
}

// The stored row, or nothing when there is none or it cannot be read; a failed read is no
// reason to refuse the share, so it goes on as a fresh upload.
std::optional<StoredShare> stored_share(Db& conn, qint64 report_id)
{
    try {
        return find_stored_share(conn, report_id);
    } catch (const std::exception& error) {
        std::printf("Cache check failed: %s\n", error.what());
        std::fflush(stdout);
        return std::nullopt;
    }
}

// A dialog that cannot be built is told, never answered with another upload.
void show_link_or_say_why(ShareScreen& screen, const QString& patient_name, const QString& link)
{
    try {
        screen.show_link(patient_name, link);
    } catch (const std::exception& error) {
        screen.fail(QStringLiteral("Error"), QStringLiteral("Could not show the share link: ") + text_of(error));
    }
}

// What the upload left: the link to show and the Drive file behind it.
struct Uploaded {
    QString link;
    QString file_id;
};

// One share request. It keeps references to the report, the connection and the screen, so it must
// not outlive the call that supplied them; share_by_link runs it as a temporary.
class Share {
public:
    Share(ReportsService& reports, Db& conn, const ReportHeader& report, const SharePlatform& platform,
          ShareScreen& screen)
        : reports_(reports), conn_(conn), report_(report), platform_(platform), screen_(screen), report_id_(report.id),
          patient_name_(patient_name_of(report))
    {}

    ShareOutcome run()
    {
        const std::optional<StoredShare> stored = stored_share(conn_, report_id_);
        // A stale row, or one without a link, falls through to the upload but is still handed on,
        // so that its Drive file can be reused.
        if (stored && !stored->stale && !stored->public_link.isEmpty()) {
            show_link_or_say_why(screen_, patient_name_, stored->public_link);
            return ShareOutcome::StoredLinkShown;
        }
        // Drive is fetched only after the stored link has been ruled out, so a current link can be
        // shown while Drive is disconnected.
        ReportDrive& drive = platform_.drive();
        if (!drive.is_connected()) {
            screen_.fail(
                QStringLiteral("Not Connected"),
                QStringLiteral("Google Drive is not connected. Please connect it in Settings > Backup & Sync."));
            return ShareOutcome::Failed;
        }
        std::optional<Uploaded> uploaded;
        try {
            screen_.show_progress(QStringLiteral("Generating PDF..."), 0);
            uploaded = upload(drive, stored);
        } catch (const std::exception& error) {
            // A throw can come from any step of upload(), with the progress dialog still open, so
            // it is closed before the error is shown.
            screen_.close_progress();
            screen_.fail(QStringLiteral("Error"), QStringLiteral("Report share failed: ") + text_of(error));
            return ShareOutcome::Failed;
        }
        if (!uploaded) return ShareOutcome::Failed;
        // Done before the dialog, because show_link returns only once the user has closed it. The
        // flag is true for a stale row as well as for one without a link.
        remember(*uploaded, stored.has_value());
        show_link_or_say_why(screen_, patient_name_, uploaded->link);
        return ShareOutcome::Shared;
    }

private:
    // Makes the PDF in a folder of its own, which goes with it whatever happens, and puts it on
    // Drive.
    std::optional<Uploaded> upload(ReportDrive& drive, const std::optional<StoredShare>& stored)
    {
        Json styling = get_active_styling(conn_);
        const ReportPages built = build_pages_for_report(conn_, report_id_, styling, false);
        if (built.pages.isEmpty()) {
            screen_.close_progress();
            screen_.warn(QStringLiteral("No Data"), QStringLiteral("Could not generate PDF."));
            return std::nullopt;
        }
        // The folder and the PDF in it are deleted when this function returns or throws, so the
        // file must not be needed by anything that runs later.
        const QTemporaryDir folder;
        if (!folder.isValid()) {
            throw DataError(QStringLiteral("Could not make a temporary folder: ") + folder.errorString());
        }
        const QString path =
            export_report_pdf(built.pages, built.layout_options, folder.filePath(report_pdf_file_name(report_)));
        // Replacing a file's content reports no progress, so on that path this label and the 0
        // stay until the call returns; upload_new() goes on to update them.
        screen_.show_progress(QStringLiteral("Uploading report to Google Drive..."), 0);

        if (stored && !stored->file_id.isEmpty()) {
            // The result's text is the file id on success and the reason on failure, which is why
            // it goes to published() in one case and to refused() in the other.
            const ContentUpdate update = drive.update_file_content(stored->file_id, path);
            if (update.ok) {
                screen_.close_progress();
                return published(drive, update.text, stored->public_link);
            }
            // A file removed on Drive since is made anew; anything else is the upload's failure.
            if (!update.file_gone) return refused(update.text);
        }
        const ServiceResult created = upload_new(drive, path);
        if (!created.ok) return refused(created.text);
        // The empty link makes published() ask Drive for a new one; a link kept from an earlier
        // share would belong to another file.
        return published(drive, created.text, {});
    }

    ServiceResult upload_new(ReportDrive& drive, const QString& path)
    {
        // Speed is the mean since this moment, not that of the last chunk, so the clock is read
        // once before the upload begins.
        const double started = platform_.clock();
        const ServiceResult created =
            drive.upload_file(path, SHARED_REPORTS_FOLDER, [this, started](qint64 sent, qint64 total) {
                if (const std::optional<UploadProgressView> view =
                        upload_progress_view(sent, total, platform_.clock() - started)) {
                    screen_.show_progress(view->label, view->percent);
                } else {
                    // Without a usable total there is nothing to display, but events are still
                    // processed so that the window does not freeze.
                    screen_.process_events();
                }
            });
        // Closed on success and on refusal alike. refused() closes it again, which does nothing
        // when no dialog is open.
        screen_.close_progress();
        return created;
    }

    // Tells the user and returns the empty result, so that upload() can end with it directly.
    std::optional<Uploaded> refused(const QString& why)
    {
        screen_.close_progress();
        screen_.fail(QStringLiteral("Upload Failed"), why);
        return std::nullopt;
    }

    // The link anyone may read; a replaced content keeps the link it had.
    std::optional<Uploaded> published(ReportDrive& drive, const QString& file_id, const QString& known_link)
    {
        // Both callers have closed the progress dialog by now, so the failure message below does
        // not appear behind it.
        const QString link = known_link.isEmpty() ? drive.make_file_public(file_id) : known_link;
        if (link.isEmpty()) {
            screen_.fail(QStringLiteral("Sharing Failed"), QStringLiteral("Could not generate public link."));
            return std::nullopt;
        }
        return Uploaded{link, file_id};
    }

    // The link is shown whether or not it could be stored; unstored, the next share uploads the
    // report again.
    void remember(const Uploaded& uploaded, bool had_row)
    {
        try {
            reports_.keep_share_link(report_id_, uploaded.link, uploaded.file_id, had_row);
        } catch (const std::exception& error) {
            // The error text is filled in last: put in first, a %1 or %2 inside it would be taken
            // for a placeholder by the next arg().
            sharing_log().error(
                QStringLiteral("The share link of report #%1 was not stored: %2").arg(report_id_).arg(text_of(error)));
        }
    }

    ReportsService& reports_;
    Db& conn_;
    const ReportHeader& report_;
    const SharePlatform& platform_;
    ShareScreen& screen_;
    const qint64 report_id_;
    const QString patient_name_;
};

}  // namespace

SharePlatform& share_platform()
{
    // Built on the first call and kept until the program ends; callers get the object itself, so a
    // replaced function applies to later shares too.
    static SharePlatform platform{program_report_drive, wall_clock_seconds};
    return platform;
}

// Beside the share it runs, which stays private to this file.
ShareOutcome ReportsService::share_by_link(const ReportHeader& report, const SharePlatform& platform,
                                           ShareScreen& screen)
{
    return Share(*this, db(), report, platform, screen).run();
}

// Deletes files only and leaves the link rows to the caller, which must remove no rows but those
// of the returned ids.
QList<qint64> delete_orphaned_drive_files(Db& conn, ReportDrive& drive)
{
    QList<qint64> gone;
    for (const OrphanShare& orphan : orphaned_share_links(conn)) {
        // A row without a file id has nothing to delete on Drive, so its report is given back at
        // once.
        if (!orphan.file_id.isEmpty()) {
            const FileDeletion deleted = drive.delete_file(orphan.file_id);
            if (!deleted.ok && !deleted.file_gone) {
                sharing_log().warning(
                    QStringLiteral("The shared file of deleted report #%1 stays on Google Drive for now: %2")
                        .arg(orphan.report_id)
                        .arg(deleted.text));
                // Leaving the id out keeps the row, and with it the file id that the next attempt
                // needs.
                continue;
            }
        }
        gone << orphan.report_id;
    }
    return gone;
}
