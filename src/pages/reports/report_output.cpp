/*
 * Turns a report into a PDF file or a print preview. The public functions differ in where the
 * content comes from: they wrap a read by id, or content already in memory, in a ContentRead and
 * pass it to download_pdf or print_pdf. Both ask the header and footer question first, then read
 * the content and have pages_for lay it out. Exceptions thrown on the way are caught in those two
 * functions and shown as a message box.
 */
#include "pages/reports/report_output.h"

#include "core/errors.h"
#include "core/free_file_path.h"
#include "operations/reports/report_file_name.h"
#include "operations/reports/reports_service.h"
#include "pages/reports/header_footer_question.h"
#include "render/output/pdf_export.h"
#include "ui/busy_work.h"
#include "ui/message_box.h"
#include "ui/print_report_dialog.h"
#include "ui/save_error_text.h"

#include <QDir>

#include <exception>
#include <functional>
#include <optional>

namespace {

// The pages with or without the header and footer, or nothing when the report has no content
// (the warning is shown).
std::optional<ReportPages> pages_for(QWidget* parent, const ReportsService& reports,
                                     std::optional<ReportContent> content, bool with_header_footer)
{
    // Fetched ahead of run_busy, so only the layout itself runs inside it.
    Json styling = reports.active_styling();
    ReportPages built;
    // Long reports take a while to lay out: the window keeps painting meanwhile.
    if (content) run_busy([&] { built = paginate_report(std::move(*content), styling, !with_header_footer); });
    if (built.pages.isEmpty()) {
        show_warning(parent, QStringLiteral("No Data"),
                     QStringLiteral("Could not generate PDF — no report content found."));
        return std::nullopt;
    }
    return built;
}

// The report's content, read once the user has answered the header and footer question.
using ContentRead = std::function<std::optional<ReportContent>()>;

void download_pdf(QWidget* parent, const ReportsService& reports, const ReportHeader& report,
                  const ContentRead& read_content)
{
    try {
        const std::optional<bool> with_header_footer = ask_header_footer(parent, QStringLiteral("Download PDF"));
        // An empty optional means the question was not answered, and the download ends silently.
        // An answer of "no" is a filled optional holding false and goes on.
        if (!with_header_footer) return;
        const QString folder = reports.download_folder();
        // Checked before the slow layout, so an unusable folder is reported early. mkpath also
        // succeeds when the folder already exists; the exception ends in the catch below.
        if (!QDir().mkpath(folder)) throw DataError(QStringLiteral("Could not create the folder ") + folder);
        // read_content runs only here, so a cancelled question costs no read.
        const std::optional<ReportPages> built = pages_for(parent, reports, read_content(), *with_header_footer);
        if (!built) return;
        // Two reports of one patient with the same tests share a name: the second gets its own file.
        const QString target = free_file_path(folder, report_pdf_file_name(report));
        QString path;
        // The message below shows the path the export returns, not the one asked for.
        run_busy([&] { path = export_report_pdf(built->pages, built->layout_options, target); });
        show_info(parent, QStringLiteral("Done"), QStringLiteral("PDF automatically saved to:\n") + path);
    } catch (const std::exception& error) {
        show_error(parent, QStringLiteral("Error"), QStringLiteral("PDF export failed: ") + error_text(error));
    }
}

// Follows the same steps as download_pdf but creates no folder and looks for no free file name.
void print_pdf(QWidget* parent, const ReportsService& reports, const ReportHeader& report,
               const ContentRead& read_content)
{
    try {
        const std::optional<bool> with_header_footer = ask_header_footer(parent, QStringLiteral("Print PDF"));
        if (!with_header_footer) return;
        const std::optional<ReportPages> built = pages_for(parent, reports, read_content(), *with_header_footer);
        if (!built) return;
        // chopped(4) drops the last four characters, so "blood.pdf" becomes "blood".
        print_report_dialog(parent, built->pages, built->layout_options, report_pdf_file_name(report).chopped(4));
    } catch (const std::exception& error) {
        show_error(parent, QStringLiteral("Error"), QStringLiteral("Report print failed: ") + error_text(error));
    }
}

// Copies the id but refers to the service, so `reports` must outlive the returned function while
// `report` need not.
ContentRead stored_content(const ReportsService& reports, const ReportHeader& report)
{
    return [&reports, report_id = report.id] { return reports.content(report_id); };
}

// Holds only a reference, so `content` must live until the read is done. Each call returns a copy,
// because pages_for moves from what it receives and the caller's report must stay whole.
ContentRead content_read_already(const ReportContent& content)
{
    return [&content] { return std::optional<ReportContent>(content); };
}

}  // namespace

void download_report_pdf(QWidget* parent, const ReportsService& reports, const ReportHeader& report)
{
    download_pdf(parent, reports, report, stored_content(reports, report));
}

void print_report(QWidget* parent, const ReportsService& reports, const ReportHeader& report)
{
    print_pdf(parent, reports, report, stored_content(reports, report));
}

// Uses the content the caller already holds, so the service is not asked for it again.
void download_report_pdf(QWidget* parent, const ReportsService& reports, const StoredReport& report)
{
    download_pdf(parent, reports, report.header, content_read_already(report.content));
}

void print_report(QWidget* parent, const ReportsService& reports, const StoredReport& report)
{
    print_pdf(parent, reports, report.header, content_read_already(report.content));
}
