#include "pages/reports/report_output.h"

#include "core/config.h"
#include "render/output/pdf_export.h"
#include "render/page/report_pages.h"
#include "ui/message_box.h"
#include "ui/print_report_dialog.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <exception>

namespace {

// The pages with or without the header and footer, or nothing after a cancel or when the
// report has no content (the warning is shown).
std::optional<ReportPages> pages_for(QWidget* parent, Db& db_conn, const Record& report, const QString& title)
{
    const std::optional<bool> with_header_footer = ask_header_footer(parent, title);
    if (!with_header_footer) return std::nullopt;
    Json styling = get_active_styling(db_conn);
    ReportPages built = build_pages_for_report(db_conn, report.value(QStringLiteral("id")).toLongLong(), styling,
                                               !*with_header_footer);
    if (built.pages.isEmpty()) {
        show_warning(parent, QStringLiteral("No Data"), QStringLiteral("Could not generate PDF — no report content found."));
        return std::nullopt;
    }
    return built;
}

}  // namespace

std::optional<bool> ask_header_footer(QWidget* parent, const QString& title)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(QStringLiteral("Include the header and footer?"));
    QPushButton* yes = box.addButton(QStringLiteral("Yes (With Header/Footer)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("No (Blank Space)"), QMessageBox::NoRole);
    box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.exec();
    if (box.clickedButton() == yes) return true;
    if (box.clickedButton() == no) return false;
    return std::nullopt;
}

QString report_pdf_file_name(const Record& report)
{
    const QString tests = report.value(QStringLiteral("test_name")).toString();
    QString name = report.value(QStringLiteral("first_name")).toString() + QLatin1Char(' ')
                   + report.value(QStringLiteral("last_name")).toString() + QStringLiteral(" - ")
                   + (tests.isEmpty() ? QStringLiteral("Report") : tests) + QStringLiteral(".pdf");
    static const QRegularExpression forbidden(QStringLiteral(R"([\\/*?:"<>|])"));
    return name.remove(forbidden);
}

void download_report_pdf(QWidget* parent, Db& db_conn, const Record& report)
{
    try {
        const std::optional<ReportPages> built = pages_for(parent, db_conn, report, QStringLiteral("Download PDF"));
        if (!built) return;
        QDir().mkpath(REPORTS_DIR());
        const QString path = export_report_pdf(built->pages, built->layout_options,
                                               QDir(REPORTS_DIR()).filePath(report_pdf_file_name(report)));
        show_info(parent, QStringLiteral("Done"), QStringLiteral("PDF automatically saved to:\n") + path);
    } catch (const std::exception& error) {
        show_error(parent, QStringLiteral("Error"), QStringLiteral("PDF export failed: ") + QString::fromUtf8(error.what()));
    }
}

void print_report(QWidget* parent, Db& db_conn, const Record& report)
{
    try {
        const std::optional<ReportPages> built = pages_for(parent, db_conn, report, QStringLiteral("Print PDF"));
        if (!built) return;
        print_report_dialog(parent, built->pages, built->layout_options);
    } catch (const std::exception& error) {
        show_error(parent, QStringLiteral("Error"), QStringLiteral("Report print failed: ") + QString::fromUtf8(error.what()));
    }
}
