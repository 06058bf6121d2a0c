/*
 * Paints the settlement statement directly with a painter, without going through HTML. The entry
 * point scales the painter to points and then has one painter object draw the blocks from top to
 * bottom. A shared page flow keeps the vertical position: the letterhead and the month headings
 * are drawn by hand at that position and then advance it, while tables are handed to the flow to
 * be placed. The order of the calls is therefore the order on the page. Column widths are
 * fractions of the content width.
 */
#include "operations/doctor_commissions/statement_pages.h"

#include "core/isolated_text.h"
#include "operations/doctor_commissions/commission_book.h"
#include "operations/doctor_commissions/commission_statement.h"
#include "operations/doctor_commissions/lab_letterhead.h"
#include "render/statement/bordered_table.h"
#include "render/statement/page_flow.h"
#include "render/statement/wrapped_text.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

// The space the rich-text layout kept around every page's content.
constexpr double kPageMargin = 4;

// Sizes are in pixels because the painter is scaled to one unit a point, so 10 here comes out as
// 10 points on paper. A size given in points would be converted by the device's resolution and
// then scaled again.
QFont statement_font(int pixels, int weight = QFont::Normal, bool italic = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    return font;
}

// Works on its own copy of the font. The spacing is an absolute distance added between letters,
// not a percentage of their width.
QFont letter_spaced(QFont font, double spacing)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

// Every style the statement prints in.
struct StatementStyles {
    // Sizes, weights and colours are the ones used in commission_statement_html, for example bold
    // 18 and #1A365D for the laboratory's name. A change to one has to be repeated in the other
    // for the two to stay alike.
    TextStyle company{statement_font(18, QFont::Bold), QColor::fromRgb(0x1A365D)};
    TextStyle tagline{statement_font(10, QFont::Normal, true), QColor::fromRgb(0x4A5568)};
    TextStyle address{statement_font(9), QColor::fromRgb(0x718096)};
    TextStyle title{letter_spaced(statement_font(14, QFont::Bold), 1), QColor::fromRgb(0x2B6CB0), Qt::AlignRight,
                    false};
    TextStyle date{statement_font(10), QColor::fromRgb(0x4A5568), Qt::AlignRight, false};
    TextStyle doctor_label{statement_font(10), QColor::fromRgb(0x333333), Qt::AlignLeft, false};
    TextStyle doctor_value{statement_font(10, QFont::Bold), QColor::fromRgb(0x000000)};
    TextStyle month_heading{statement_font(12, QFont::Bold), QColor::fromRgb(0x1A365D)};
    TextStyle column_head{statement_font(9, QFont::Bold), QColor::fromRgb(0x333333), Qt::AlignHCenter};
    TextStyle patient{statement_font(10, QFont::DemiBold), QColor::fromRgb(0x2D3748)};
    TextStyle test{statement_font(10), QColor::fromRgb(0x333333)};
    TextStyle line_date{statement_font(10), QColor::fromRgb(0x333333), Qt::AlignHCenter, false};
    TextStyle price{statement_font(10), QColor::fromRgb(0x2D3748), Qt::AlignRight, false};
    TextStyle rate{statement_font(10), QColor::fromRgb(0x333333), Qt::AlignHCenter, false};
    TextStyle comm{statement_font(10, QFont::Bold), QColor::fromRgb(0x2D3748), Qt::AlignRight, false};
    TextStyle sub_total_caption{statement_font(10, QFont::Bold), QColor::fromRgb(0x000000), Qt::AlignRight};
    TextStyle sub_total{statement_font(10, QFont::Bold), QColor::fromRgb(0x000000), Qt::AlignRight, false};
    TextStyle summary_title{statement_font(11, QFont::Bold), QColor::fromRgb(0x000000)};
    TextStyle revenue_label{statement_font(10), QColor::fromRgb(0x333333)};
    TextStyle revenue{statement_font(10, QFont::Bold), QColor::fromRgb(0x000000), Qt::AlignRight};
    TextStyle net_label{statement_font(12, QFont::Bold), QColor::fromRgb(0x276749)};
    TextStyle net{statement_font(12, QFont::Bold), QColor::fromRgb(0x276749), Qt::AlignRight};
};

// The fill behind the column heads, the sub-totals and the summary title. The other rows pass an
// empty value in its place.
const QColor kBand(0xEDF2F7);

// Draws the blocks of one statement. It keeps references to the painter and the letterhead, so
// both must outlive it, and each method starts where the previous one left the flow.
class StatementPainter {
public:
    // The margin is taken off on all four sides: a page 500 wide leaves a content width of 500 - 2
    // x 4 = 492, starting at 4, and the flow runs from 4 to the page height less 4.
    StatementPainter(QPdfWriter& writer, QPainter& painter, const QSizeF& page, const LabLetterhead& letterhead)
        : painter_(painter), flow_(writer, painter, kPageMargin, page.height() - kPageMargin), left_(kPageMargin),
          width_(page.width() - 2 * kPageMargin), letterhead_(letterhead)
    {}

    void letterhead(const QString& date_text);
    void doctor_block(const CommissionStatement& statement, const QString& rate, const QString& month);
    void month_section(const StatementMonth& month, const QString& rate);
    void settlement_summary(const CommissionStatement& statement, const QString& rate);

private:
    // The currency is used as it is, with no HTML escaping, because the text is painted and not
    // parsed as markup.
    QString amount(double value) const { return letterhead_.currency + QString::number(value, 'f', 2); }

    QPainter& painter_;
    PageFlow flow_;
    double left_;
    double width_;
    const LabLetterhead& letterhead_;
    // Table cells are given the addresses of these styles, so they live in the object and not in
    // the methods that build the rows.
    const StatementStyles styles_;
};

// One row of up to three cells, each centred in the row's height: the logo, the laboratory's
// identity and, right-aligned, the title with the date.
void StatementPainter::letterhead(const QString& date_text)
{
    // The logo with its cell's padding: 8 above, below and left, 12 right.
    constexpr QSizeF kLogo(80, 55);
    // Comes to 100, so with a logo the identity starts at 4 + 100 = 104, and without one at 4.
    constexpr double kLogoCell = 8 + 80 + 12;
    // The image is also null when the file cannot be decoded, and the row is then laid out as if
    // no logo were set.
    const QImage logo = letterhead_.logo_file.isEmpty() ? QImage() : QImage(letterhead_.logo_file);
    const double identity_left = left_ + (logo.isNull() ? 0 : kLogoCell);
    const WrappedText title = wrap_text(QStringLiteral("COMMISSION REPORT"), styles_.title, width_);
    const WrappedText date = wrap_text(QStringLiteral("Date: ") + date_text, styles_.date, width_);
    // The right-hand cell is as wide as the wider of its two texts. Neither text is empty, and
    // both are measured by their first line.
    const double title_width = std::max(title.lines.first().advance, date.lines.first().advance);
    const double right = left_ + width_;
    // The identity wraps in whatever the logo and the title leave. With a content width of 492, a
    // logo and a title 130 wide, that is 496 - 130 - 104 = 262. The lower bound of zero keeps the
    // width from going negative on a narrow page.
    const double identity_width = std::max(0.0, right - title_width - identity_left);
    const WrappedText company = wrap_text(letterhead_.company_name, styles_.company, identity_width);
    const WrappedText tagline = wrap_text(letterhead_.tagline, styles_.tagline, identity_width);
    const WrappedText address = wrap_text(letterhead_.address, styles_.address, identity_width);

    const double identity_height =
        company.height(styles_.company) + tagline.height(styles_.tagline) + address.height(styles_.address);
    const double title_height = title.height(styles_.title) + date.height(styles_.date);
    const double logo_height = logo.isNull() ? 0 : kLogo.height() + 16;
    // The tallest cell sets the row's height. The logo's cell counts 55 + 16 = 71, so beside it an
    // identity 40 high starts (71 - 40) / 2 = 15.5 below the top.
    const double height = std::max({identity_height, title_height, logo_height});
    const double top = flow_.y();

    // The image is scaled to fill the 80 x 55 box whatever its own size.
    if (!logo.isNull())
        painter_.drawImage(QRectF(QPointF(left_ + 8, top + (height - kLogo.height()) / 2), kLogo), logo);
    double y = top + (height - identity_height) / 2;
    company.paint(painter_, styles_.company, identity_left, right, y);
    y += company.height(styles_.company);
    tagline.paint(painter_, styles_.tagline, identity_left, right, y);
    y += tagline.height(styles_.tagline);
    address.paint(painter_, styles_.address, identity_left, right, y);
    y = top + (height - title_height) / 2;
    title.paint(painter_, styles_.title, right - title_width, right, y);
    date.paint(painter_, styles_.date, right - title_width, right, y + title.height(styles_.title));
    // The painting above does not move the flow, so the row's height is added here together with a
    // gap of 14. Without this the doctor block would be drawn over the letterhead.
    flow_.advance(height + 14);
}

void StatementPainter::doctor_block(const CommissionStatement& statement, const QString& rate, const QString& month)
{
    // After the cells come the horizontal and the vertical padding, 10 and 6, matching "6px 10px"
    // in the HTML, and then the fill.
    QList<TableRow> rows{{{{QStringLiteral("Doctor Name:"), &styles_.doctor_label},
                           {QStringLiteral("Dr. ") + isolated(statement.doctor_name), &styles_.doctor_value},
                           {QStringLiteral("Commission Rate:"), &styles_.doctor_label},
                           {rate + QLatin1Char('%'), &styles_.doctor_value}},
                          10,
                          6,
                          {}}};
    if (!month.isEmpty()) {
        // The 3 makes the month span the remaining columns, so that 1 + 3 matches the four widths
        // given to the table.
        rows.append({{{QStringLiteral("Report Period:"), &styles_.doctor_label}, {month, &styles_.doctor_value, 3}},
                     10,
                     5,
                     {}});
    }
    // Its cell spacing, all that shows of it once the borders collapse.
    flow_.advance(1.5);
    flow_.place(BorderedTable(rows, {0.18, 0.34, 0.18, 0.30}, left_, width_));
    flow_.advance(16);
}

void StatementPainter::month_section(const StatementMonth& month, const QString& rate)
{
    QList<TableRow> rows;
    // Room for the lines plus the column heads and the sub-total.
    rows.reserve(month.lines.size() + 2);
    rows.append({{{QStringLiteral("PATIENT NAME"), &styles_.column_head},
                  {QStringLiteral("TEST DETAILS"), &styles_.column_head},
                  {QStringLiteral("DATE"), &styles_.column_head},
                  {QStringLiteral("TEST PRICE"), &styles_.column_head},
                  {QStringLiteral("COMM %"), &styles_.column_head},
                  {QStringLiteral("COMM. AMT"), &styles_.column_head}},
                 8,
                 8,
                 kBand});
    const QString rate_cell = rate + QLatin1Char('%');
    for (const StatementLine& line : month.lines) {
        rows.append({{{line.patient_name, &styles_.patient},
                      {line.test_name, &styles_.test},
                      {line.date.isEmpty() ? QStringLiteral("-") : line.date, &styles_.line_date},
                      {amount(line.price), &styles_.price},
                      {rate_cell, &styles_.rate},
                      {amount(line.comm), &styles_.comm}},
                     8,
                     7,
                     {}});
    }
    // The caption spans three columns and an empty cell fills the rate column, so the sums land
    // under TEST PRICE and COMM. AMT.
    rows.append({{{QStringLiteral("SUB-TOTAL FOR %1:").arg(month.key), &styles_.sub_total_caption, 3},
                  {amount(month.price_sum), &styles_.sub_total},
                  {QString(), &styles_.sub_total},
                  {amount(month.comm_sum), &styles_.sub_total}},
                 8,
                 8,
                 kBand});
    const BorderedTable table(rows, {0.22, 0.26, 0.13, 0.13, 0.10, 0.16}, left_, width_);

    // The heading stays with the column heads and the first line.
    constexpr double kHeadingGap = 16;
    const WrappedText heading = wrap_text(QStringLiteral("Month: ") + month.key, styles_.month_heading, width_);
    const double heading_height = heading.height(styles_.month_heading);
    // Must come before the heading is painted, because the heading is drawn at the flow's current
    // position and cannot be moved afterwards. Row 1 exists even for a month without lines, as the
    // sub-total then takes that place.
    flow_.keep(kHeadingGap + heading_height + table.row_height(0) + table.row_height(1) + BorderedTable::kLine);
    flow_.advance(kHeadingGap);
    heading.paint(painter_, styles_.month_heading, left_, left_ + width_, flow_.y());
    flow_.advance(heading_height);
    flow_.place(table);
    flow_.advance(8);
}

// Shows the statement's ready totals in three rows. The net amount has the larger type and a
// vertical padding of 10 where the other rows have 8.
void StatementPainter::settlement_summary(const CommissionStatement& statement, const QString& rate)
{
    const QList<TableRow> rows{
        {{{QStringLiteral("Final Settlement Summary"), &styles_.summary_title, 2}}, 12, 8, kBand},
        {{{QStringLiteral("Total Revenue Generated from Tests:"), &styles_.revenue_label},
          {amount(statement.total_price), &styles_.revenue}},
         12,
         8,
         {}},
        {{{QStringLiteral("Net Commission Receivable (%1%):").arg(rate), &styles_.net_label},
          {amount(statement.total_comm), &styles_.net}},
         12,
         10,
         {}},
    };
    // After a blank line, and on one page.
    constexpr double kBlankLine = 15;
    const BorderedTable table(rows, {0.60, 0.40}, left_, width_);
    // Reserves the gap and the whole table together, before the gap is spent, so the title and
    // both totals stay with each other.
    flow_.keep(kBlankLine + table.height());
    flow_.advance(kBlankLine);
    flow_.place(table);
}

}  // namespace

void paint_commission_statement(QPdfWriter& writer, const CommissionStatement& statement,
                                const LabLetterhead& letterhead, const QString& date_text, const QString& month)
{
    // Declared before the statement painter that refers to it, so it is destroyed after that
    // object. Its destruction at the end of the function also ends painting on the writer.
    QPainter painter(&writer);
    // One unit a point, as the rich-text pages printed.
    const double points = writer.resolution() / 72.0;
    // At a resolution of 1200 the factor is 1200 / 72, about 16.67 device units a point. The
    // layout numbers in this code are in points and would come out tiny without it.
    painter.scale(points, points);
    // The printable area in points, the same unit as the scaled painter, with the writer's page
    // margins already taken off.
    const QSizeF page = writer.pageLayout().paintRect(QPageLayout::Point).size();
    StatementPainter pages(writer, painter, page, letterhead);
    const QString rate = commission_rate_text(statement.rate);
    pages.letterhead(date_text);
    pages.doctor_block(statement, rate, month);
    for (const StatementMonth& group : statement.months) pages.month_section(group, rate);
    pages.settlement_summary(statement, rate);
}
