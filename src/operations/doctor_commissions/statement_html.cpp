/*
 * Assembles the settlement statement as a single HTML string by filling numbered placeholders in
 * fixed templates. The rate is formatted once and handed to each part, and each month becomes its
 * own table before the parts are joined in page order. Text from outside is escaped at the point
 * where it enters a template, so a finished block must not be escaped again. Money is rounded only
 * when it is turned into text.
 */
#include "operations/doctor_commissions/statement_html.h"

#include "operations/doctor_commissions/commission_book.h"
#include "operations/doctor_commissions/commission_statement.h"
#include "operations/doctor_commissions/lab_letterhead.h"

#include <QUrl>

namespace {

// Quotes are escaped along with angle brackets and ampersands, which matters because the logo's
// URL is placed inside a quoted attribute.
QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// The escaped text with its line breaks kept.
QString escaped_lines(const QString& text)
{
    // Escaping comes first, since the break tags added below would otherwise be escaped too and
    // print as text. Windows line ends are folded before the replacement, so that "a", CR, LF, "b"
    // yields one break and no stray carriage return.
    QString lines = escaped(text);
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return lines;
}

// Ends in a semicolon so that further declarations can be appended directly. It is the first
// argument of most cell styles here.
const QString kCell = QStringLiteral("border: 1px solid #000000;");

QString letterhead_block(const LabLetterhead& letterhead, const QString& date_text)
{
    QString logo;
    // Without a logo the string stays empty, so the row simply begins with the identity cell and
    // no gap is left for a picture.
    if (!letterhead.logo_file.isEmpty()) {
        logo = QStringLiteral(
                   "<td width=\"90\" valign=\"middle\" style=\"padding: 8px 12px 8px 8px;\">"
                   "<img src=\"%1\" width=\"80\" height=\"55\" style=\"max-width: 80px; max-height: 55px;\">"
                   "</td>")
                   .arg(escaped(QUrl::fromLocalFile(letterhead.logo_file).toString()));
    }
    // All arguments go into one call, which fills the placeholders in a single pass. Chained calls
    // would scan text already inserted, and a laboratory name containing "%3" would then be
    // altered by the next argument.
    return QStringLiteral(
               "<table width=\"100%\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-bottom: 2px solid #2B6CB0; "
               "padding-bottom: 10px; margin-bottom: 14px;\"><tr>%1"
               "<td valign=\"middle\"><span style=\"font-size: 18px; font-weight: bold; color: #1A365D;\">%2</span><br>"
               "<span style=\"font-size: 10px; font-style: italic; color: #4A5568;\">%3</span><br>"
               "<span style=\"font-size: 9px; color: #718096;\">%4</span></td>"
               "<td align=\"right\" valign=\"middle\"><span style=\"font-size: 14px; font-weight: bold; color: "
               "#2B6CB0; "
               "letter-spacing: 1px;\">COMMISSION REPORT</span><br>"
               "<span style=\"font-size: 10px; color: #4A5568;\">Date: %5</span></td></tr></table>")
        .arg(logo, escaped(letterhead.company_name), escaped(letterhead.tagline), escaped_lines(letterhead.address),
             escaped(date_text));
}

// Two label and value pairs share the first row, and a one-month statement gets a second row
// naming the period, whose value spans the three remaining columns.
QString doctor_block(const CommissionStatement& statement, const QString& rate, const QString& month)
{
    const QString label =
        QStringLiteral("%1 font-size: 10px; color: #333333; padding: 6px 10px; white-space: nowrap;").arg(kCell);
    const QString value =
        QStringLiteral("%1 font-size: 10px; color: #000000; font-weight: bold; padding: 6px 10px;").arg(kCell);
    // In "%4%" the first part is the placeholder and the last sign is literal, so a rate of
    // "12.25" prints as "12.25%". The rate goes in unescaped because it is a formatted number.
    QString rows = QStringLiteral(
                       "<tr><td width=\"18%\" style=\"%1\">Doctor Name:</td>"
                       "<td width=\"34%\" style=\"%2\">Dr. %3</td>"
                       "<td width=\"18%\" style=\"%1\">Commission Rate:</td>"
                       "<td width=\"30%\" style=\"%2\">%4%</td></tr>")
                       .arg(label, value, escaped(statement.doctor_name), rate);
    if (!month.isEmpty()) {
        QString period_label = label;
        QString period_value = value;
        // The period row is slightly tighter than the first. The replacement looks for the exact
        // padding text in the two styles above, so changing the padding there without changing it
        // here would leave this row with the first row's padding.
        period_label.replace(QStringLiteral("6px 10px"), QStringLiteral("5px 10px"));
        period_value.replace(QStringLiteral("6px 10px"), QStringLiteral("5px 10px"));
        rows += QStringLiteral("<tr><td style=\"%1\">Report Period:</td><td colspan=\"3\" style=\"%2\">%3</td></tr>")
                    .arg(period_label, period_value, escaped(month));
    }
    return QStringLiteral(
               "<table width=\"100%\" cellpadding=\"0\" cellspacing=\"2\" bgcolor=\"#FFFFFF\" "
               "style=\"border-collapse: collapse; margin-bottom: 16px;\">%1</table>")
        .arg(rows);
}

// Builds a heading and a six-column table: column heads, one row per line, then the sub-total. The
// column widths add up to 22 + 26 + 13 + 13 + 10 + 16 = 100 percent.
QString month_section(const StatementMonth& month, const QString& rate, const QString& currency)
{
    // Two decimals without digit grouping, so 1234.5 prints as "1234.50" after the currency. Since
    // the sums are unrounded, a sub-total can differ from the sum of the printed rows: three
    // commissions of 0.333 print as 0.33 each, but their sum of 0.999 prints as 1.00.
    const auto amount = [&](double value) { return escaped(currency) + QString::number(value, 'f', 2); };
    const QString head = QStringLiteral(
                             "%1 padding: 8px 8px; background-color: #EDF2F7; font-weight: bold; font-size: 9px; "
                             "color: #333333;")
                             .arg(kCell);
    const QString body = QStringLiteral("%1 padding: 7px 8px; font-size: 10px; background-color: #FFFFFF;").arg(kCell);
    QString rows = QStringLiteral(
                       "<tr><th width=\"22%\" align=\"center\" style=\"%1\">PATIENT NAME</th>"
                       "<th width=\"26%\" align=\"center\" style=\"%1\">TEST DETAILS</th>"
                       "<th width=\"13%\" align=\"center\" style=\"%1\">DATE</th>"
                       "<th width=\"13%\" align=\"center\" style=\"%1\">TEST PRICE</th>"
                       "<th width=\"10%\" align=\"center\" style=\"%1\">COMM %</th>"
                       "<th width=\"16%\" align=\"center\" style=\"%1\">COMM. AMT</th></tr>")
                       .arg(head);
    for (const StatementLine& line : month.lines) {
        // The shared body style is placeholder 1 in each cell and is followed by what that cell
        // adds. A line without a date shows a hyphen.
        rows += QStringLiteral(
                    "<tr><td style=\"%1 font-weight: 600; color: #2D3748;\">%2</td>"
                    "<td style=\"%1 color: #333333;\">%3</td>"
                    "<td align=\"center\" style=\"%1 color: #333333; white-space: nowrap;\">%4</td>"
                    "<td align=\"right\" style=\"%1 color: #2D3748; white-space: nowrap;\">%5</td>"
                    "<td align=\"center\" style=\"%1 color: #333333; white-space: nowrap;\">%6%</td>"
                    "<td align=\"right\" style=\"%1 font-weight: bold; color: #2D3748; white-space: nowrap;\">"
                    "%7</td></tr>")
                    .arg(body, escaped(line.patient_name), escaped(line.test_name),
                         line.date.isEmpty() ? QStringLiteral("-") : escaped(line.date), amount(line.price), rate,
                         amount(line.comm));
    }
    const QString total = QStringLiteral(
                              "%1 padding: 8px 8px; background-color: #EDF2F7; font-size: 10px; font-weight: bold; "
                              "color: #000000;")
                              .arg(kCell);
    // The caption covers the patient, test and date columns, and the empty cell stands under the
    // rate column. That makes 3 + 1 + 1 + 1 = 6 columns, in step with the head, so both sums fall
    // under their own columns.
    rows += QStringLiteral(
                "<tr><td colspan=\"3\" align=\"right\" style=\"%1\">SUB-TOTAL FOR %2:</td>"
                "<td align=\"right\" style=\"%1 white-space: nowrap;\">%3</td><td style=\"%1\"></td>"
                "<td align=\"right\" style=\"%1 white-space: nowrap;\">%4</td></tr>")
                .arg(total, escaped(month.key), amount(month.price_sum), amount(month.comm_sum));
    return QStringLiteral(
               "<p style=\"font-size: 12px; font-weight: bold; color: #1A365D; border-bottom: 2px solid "
               "#CBD5E0; padding-bottom: 4px; margin-top: 16px; margin-bottom: 6px;\">Month: %1</p>"
               "<table width=\"100%\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse: "
               "collapse; margin-bottom: 8px;\">%2</table>")
        .arg(escaped(month.key), rows);
}

// Prints the totals the statement already carries and does not add up the months again. The title
// row spans both columns, and the rate is repeated in the caption of the net amount.
QString settlement_summary(const CommissionStatement& statement, const QString& rate, const QString& currency)
{
    const auto amount = [&](double value) { return escaped(currency) + QString::number(value, 'f', 2); };
    const QString white = QStringLiteral("background-color: #FFFFFF;");
    return QStringLiteral(
               "<br><table width=\"100%\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse: collapse;\">"
               "<tr><td colspan=\"2\" style=\"%1 padding: 8px 12px; font-weight: bold; font-size: 11px; color: "
               "#000000; background-color: #EDF2F7;\">Final Settlement Summary</td></tr>"
               "<tr><td width=\"60%\" style=\"%1 %2 padding: 8px 12px; font-size: 10px; color: #333333;\">"
               "Total Revenue Generated from Tests:</td>"
               "<td width=\"40%\" align=\"right\" style=\"%1 %2 padding: 8px 12px; font-size: 10px; font-weight: bold; "
               "color: #000000;\">%3</td></tr>"
               "<tr><td style=\"%1 %2 padding: 10px 12px; font-size: 12px; font-weight: bold; color: #276749;\">"
               "Net Commission Receivable (%4%):</td>"
               "<td align=\"right\" style=\"%1 %2 padding: 10px 12px; font-size: 12px; font-weight: bold; color: "
               "#276749;\">%5</td></tr></table>")
        .arg(kCell, white, amount(statement.total_price), rate, amount(statement.total_comm));
}

}  // namespace

QString commission_statement_html(const CommissionStatement& statement, const LabLetterhead& letterhead,
                                  const QString& date_text, const QString& month)
{
    const QString rate = commission_rate_text(statement.rate);
    QString sections;
    // Months are appended in the order the statement holds them, so any change to their order
    // belongs where the statement is read.
    for (const StatementMonth& group : statement.months) sections += month_section(group, rate, letterhead.currency);
    return QStringLiteral(
               "<html><body style=\"font-family: 'Segoe UI', Arial, sans-serif; font-size: 10px; color: "
               "#2D3748; margin: 0; padding: 12px;\">%1%2%3%4</body></html>")
        .arg(letterhead_block(letterhead, date_text), doctor_block(statement, rate, month), sections,
             settlement_summary(statement, rate, letterhead.currency));
}
