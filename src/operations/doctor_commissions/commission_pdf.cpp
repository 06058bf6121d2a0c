/*
 * Names, dates and writes one doctor's settlement PDF. The lines are read before anything is
 * painted, so a doctor with none ends the job early, before the letterhead is fetched. Both the
 * file name and the page take the day from the caller and format it alike.
 */
#include "operations/doctor_commissions/commission_pdf.h"

#include "data/repositories/stats_clock.h"
#include "operations/doctor_commissions/commission_statement.h"
#include "operations/doctor_commissions/lab_letterhead.h"
#include "operations/doctor_commissions/statement_pages.h"
#include "render/output/painted_pdf.h"

namespace {

QString date_text(const QDate& today) { return today.toString(QStringLiteral("dd-MM-yyyy")); }

}  // namespace

QDate commission_statement_day() { return stats_now().toLocalTime().date(); }

QString commission_pdf_file_name(const QString& doc_name, const QDate& today, const QString& month)
{
    // For "A. Roy-Sen" on 5 March 2024 with month "2024-03", the dot and the hyphen are dropped
    // and the result is "A RoySen_Report_05-03-2024_2024-03.pdf".
    QString clean;
    for (const QChar c : doc_name) {
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('_')) clean += c;
    }
    QString name = clean.trimmed() + QStringLiteral("_Report_") + date_text(today);
    if (!month.isEmpty()) name += QLatin1Char('_') + month;
    return name + QStringLiteral(".pdf");
}

bool write_commission_pdf(Db& conn, qint64 doc_id, const QString& month, const QDate& today, const QString& path)
{
    const std::optional<CommissionStatement> statement = read_commission_statement(conn, doc_id, month);
    if (!statement) return false;
    const LabLetterhead letterhead = read_lab_letterhead(conn);
    write_a4_pdf(path, [&](QPdfWriter& writer) {
        paint_commission_statement(writer, *statement, letterhead, date_text(today), month);
    });
    return true;
}
