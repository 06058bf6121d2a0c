/*
 * Paints whole invoices from a set of design overrides and a receipt, then checks the outcome in
 * two ways: by the rectangle recorded for each section, and by the colour of chosen pixels. The
 * small builders at the top make receipts that differ from the sample receipt in one respect, and
 * each test hands one of them with its overrides to paint_invoice. Pictures come from a temporary
 * directory that initTestCase fills before the data slots use its paths. Many expected numbers
 * build on the default layout, so a change to a default height or gap moves several tests at once.
 */
#include "invoice_probe.h"
#include "support/shot_path.h"

#include <QTemporaryDir>
#include <QtTest>

#include <limits>

// Where the invoice's sections land, read from the rectangles a paint records and from the
// pixels it leaves on a page painted one pixel per canvas unit.
namespace {

using Rects = QVariantMap;  // section key -> QRect

const QColor kRed(0xFF, 0, 0);
// The paid stamp is found by this colour alone, so the test that looks for it depends on the stamp
// being drawn in it.
const QColor kGreen(0x10, 0x7C, 0x10);

InvoiceReceipt items(int count)
{
    InvoiceReceipt receipt;
    // A default receipt already carries sample lines; left in, they would add their rows to the
    // table and shift the alternation that the zebra test counts on.
    receipt.lines.clear();
    for (int i = 1; i <= count; ++i) receipt.lines.append({QStringLiteral("Panel %1").arg(i), 100.0, 1, 100.0});
    return receipt;
}

// The receipt of the stored tax and advance case: 1000 - 200 + 40 - 300 = 540.
InvoiceReceipt advance_receipt()
{
    InvoiceReceipt receipt;
    receipt.subtotal = 1000.0;
    receipt.discount = 200.0;
    receipt.tax = 40.0;
    receipt.advance = 300.0;
    receipt.grand_total = 540.0;
    // The amount paid equals the grand total, so nothing is due and the deducted advance is the
    // change that shows in the height of the totals box.
    receipt.amount_paid = 540.0;
    receipt.due_amount = 0.0;
    return receipt;
}

InvoiceReceipt one_item(const QString& name)
{
    InvoiceReceipt receipt;
    // Assigning replaces the sample lines, so the name under test lands in the first item row,
    // whose cell the wrapping test measures.
    receipt.lines = {{name, 350.0, 1, 350.0}};
    return receipt;
}

InvoiceReceipt no_lines()
{
    InvoiceReceipt receipt;
    receipt.lines.clear();
    return receipt;
}

// Lines that carry nothing but what every line has: "Item", once, at nothing.
InvoiceReceipt unnamed_lines(int count)
{
    InvoiceReceipt receipt;
    // The parentheses matter: they ask for count default-built lines, not for a list made from the
    // number itself.
    receipt.lines = QList<InvoiceLine>(count);
    return receipt;
}

// Figures no page can print and no lines.
InvoiceReceipt unprintable_figures()
{
    InvoiceReceipt receipt = no_lines();
    // NaN and infinity survive ordinary arithmetic and compare oddly (NaN is not even equal to
    // itself), so they reach the number formatting unless something stops them on the way.
    receipt.subtotal = std::numeric_limits<double>::quiet_NaN();
    receipt.grand_total = std::numeric_limits<double>::infinity();
    return receipt;
}

InvoiceReceipt with_status(const QString& status)
{
    InvoiceReceipt receipt;
    // Only the status changes; the sample's lines and figures stay, so the stamp rows differ in
    // nothing else.
    receipt.payment_status = status;
    return receipt;
}

// The height of the ink in `cell`: from its first to its last pixel row holding a dark pixel.
int ink_height(const QImage& image, const QRect& cell)
{
    // -1 stands for no inked row yet. Pixel rows cannot be negative here, so it never clashes with
    // a real one.
    int top = -1;
    int bottom = -1;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        bool inked = false;
        // The scan of a row stops at its first dark pixel. Grey values of 140 and above do not
        // count, which keeps pale edge smoothing and light backgrounds out of the height.
        for (int x = cell.left(); x <= cell.right() && !inked; ++x) inked = qGray(image.pixel(x, y)) < 140;
        if (!inked) continue;
        if (top < 0) top = y;
        // Moved on at every inked row, so blank rows between two lines of text count towards the
        // height: ink in rows 260 to 268 and 272 to 280 gives 21.
        bottom = y;
    }
    return top < 0 ? 0 : bottom - top + 1;
}

// The keys under which a paint records its rectangles, not the names used in section_order: the
// order says "table" where the key is "items_table", and "header" may record either "company" or
// "header_img".
QStringList all_sections()
{
    return {"header_img", "company",   "title", "patient_info", "items_table",
            "totals",     "signature", "terms", "footer_img"};
}

}  // namespace

// Slots ending in _data are not tests themselves; Qt Test calls each one before the slot of the
// same name, which then fetches its columns by name and type.
class InvoiceGeometryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sections_land_where_the_design_says_data();
    void sections_land_where_the_design_says();
    void header_image_fills_its_share_of_the_width_data();
    void header_image_fills_its_share_of_the_width();
    void footer_image_is_pinned_to_the_bottom_margin();
    void centred_logo_moves_the_divider_down();
    void company_switch_hides_the_company_lines();
    void column_widths_follow_their_percentages();
    void zebra_stripes_the_second_fourth_and_sixth_rows();
    void vertical_padding_and_narrow_columns_never_overflow_a_cell_data();
    void vertical_padding_and_narrow_columns_never_overflow_a_cell();
    void border_styles_break_the_lines_data();
    void border_styles_break_the_lines();
    void patient_border_radius_rounds_the_block();
    void paid_stamp_only_on_a_paid_receipt_data();
    void paid_stamp_only_on_a_paid_receipt();
    void watermark_rises_through_the_page_centre();
    void hostile_designs_still_paint_a_page_data();
    void hostile_designs_still_paint_a_page();
    void long_texts_stay_inside_the_page_margins_data();
    void long_texts_stay_inside_the_page_margins();
    void a_long_test_name_wraps_inside_its_cell_data();
    void a_long_test_name_wraps_inside_its_cell();

private:
    // Deletes its directory and the pictures in it when the test object goes, so paths into it are
    // good for the whole run but not after it.
    QTemporaryDir dir_;
    QString red_png_;
};

void InvoiceGeometryTest::initTestCase()
{
    // A failed check in initTestCase makes Qt Test skip the other tests, which would otherwise
    // fail for lack of their pictures.
    QVERIFY(dir_.isValid());
    red_png_ = solid_png(QDir(dir_.path()), "red", kRed);
    // This file exists but holds no image, unlike nowhere.png, which is never written; the two
    // take different ways to the same fallback. The QFile closes and flushes when this method
    // returns, before a test reads it.
    QFile not_an_image(QDir(dir_.path()).filePath("broken.png"));
    QVERIFY(not_an_image.open(QIODevice::WriteOnly));
    not_an_image.write("this is no picture");
}

// A row names just the rectangles it is about in expected, and in absent the sections that must
// record none. Sections in neither list are not checked, so an empty pair of lists would prove
// only that one page was painted.
void InvoiceGeometryTest::sections_land_where_the_design_says_data()
{
    QTest::addColumn<QVariantMap>("overrides");
    QTest::addColumn<InvoiceReceipt>("data");
    QTest::addColumn<Rects>("expected");
    QTest::addColumn<QStringList>("absent");

    // Everything stacks from the top margin at 20, inside a content width of 794 - 2 * 25 = 744.
    // The company band ends at 100 and leaves 15, the title leaves 10, and the patient block and
    // the table leave 15 each. The totals start 10 lower still: 230 + 112 + 15 + 10 = 367. They
    // leave 20, and the signature slot takes 80, which puts the terms at 529 + 80 = 609. Totals
    // and signature both end at the right edge, 769.
    const Rects defaults{{"company", QRect(25, 20, 744, 80)},       {"title", QRect(25, 115, 744, 30)},
                         {"patient_info", QRect(25, 155, 744, 60)}, {"items_table", QRect(25, 230, 744, 112)},
                         {"totals", QRect(435, 367, 334, 142)},     {"signature", QRect(619, 529, 150, 60)},
                         {"terms", QRect(25, 609, 744, 60)}};
    const QVariantMap image_header{{"header_mode", "image"},
                                   {"header_img_path", red_png_},
                                   {"header_img_height", 120},
                                   {"header_img_width", 50},
                                   {"header_img_alignment", "right"}};
    // Each variant is a copy of image_header with one key changed, so a different result can be
    // put down to that key.
    QVariantMap zero_height = image_header;
    zero_height.insert("header_img_height", 0);
    QVariantMap missing_image = image_header;
    missing_image.insert("header_img_path", QDir(dir_.path()).filePath("nowhere.png"));
    QVariantMap broken_image = image_header;
    broken_image.insert("header_img_path", QDir(dir_.path()).filePath("broken.png"));
    QVariantMap image_switched_off = image_header;
    image_switched_off.insert("show_header_img", false);

    QTest::newRow("default design, sample receipt")
        << QVariantMap{} << InvoiceReceipt{} << defaults << QStringList{"header_img", "footer_img"};
    // The recorded rectangle spans the full content width even though the picture takes half of
    // it; the picture's own place is checked in pixels further down. The gap after an image is 10,
    // not the 15 after a company band: 20 + 120 + 10 = 150.
    QTest::newRow("header image 120 high, half width, right")
        << image_header << InvoiceReceipt{}
        << Rects{{"header_img", QRect(25, 20, 744, 120)}, {"title", QRect(25, 150, 744, 30)}} << QStringList{"company"};
    QTest::newRow("header image height 0 counts as 80")
        << zero_height << InvoiceReceipt{}
        << Rects{{"header_img", QRect(25, 20, 744, 80)}, {"title", QRect(25, 110, 744, 30)}} << QStringList{"company"};
    // The title at 115 instead of 110 shows that the fallback takes over the company band's
    // spacing as well as its look.
    QTest::newRow("missing header image gives the company band")
        << missing_image << InvoiceReceipt{}
        << Rects{{"company", QRect(25, 20, 744, 80)}, {"title", QRect(25, 115, 744, 30)}} << QStringList{"header_img"};
    QTest::newRow("unreadable header image gives the company band")
        << broken_image << InvoiceReceipt{} << Rects{{"company", QRect(25, 20, 744, 80)}} << QStringList{"header_img"};
    QTest::newRow("header image switched off gives the company band")
        << image_switched_off << InvoiceReceipt{} << Rects{{"company", QRect(25, 20, 744, 80)}}
        << QStringList{"header_img"};
    // A header with nothing to show takes no height and no gap, so the title starts right at the
    // top margin.
    QTest::newRow("all three header switches off")
        << QVariantMap{{"show_header_img", false}, {"show_logo", false}, {"show_company", false}} << InvoiceReceipt{}
        << Rects{{"title", QRect(25, 20, 744, 30)}} << QStringList{"company", "header_img"};
    // show_header_img is on by default but no path is set, so the switch alone must not bring the
    // band back.
    QTest::newRow("only the image switch on, without an image")
        << QVariantMap{{"show_logo", false}, {"show_company", false}} << InvoiceReceipt{}
        << Rects{{"title", QRect(25, 20, 744, 30)}} << QStringList{"company", "header_img"};
    // The recorded band stays 80 high while the flow moves on by 225, from 20 to 245. Code that
    // places something below the header must therefore not work from the recorded height.
    QTest::newRow("centred logo: band background keeps 80, next section 225 down")
        << QVariantMap{{"logo_alignment", "center"}} << InvoiceReceipt{}
        << Rects{{"company", QRect(25, 20, 744, 80)}, {"title", QRect(25, 245, 744, 30)}} << QStringList{};
    // Half of 744 is 372, centred at 25 + 186 = 211. The bottom margin of 20 fixes the top: 1123 -
    // 20 - 60 = 1043. Unlike the header image, the recorded rectangle is that of the picture
    // itself.
    QTest::newRow("footer image half width, 60 high")
        << QVariantMap{{"footer_img_path", red_png_}, {"footer_img_width", 50}, {"footer_img_height", 60}}
        << InvoiceReceipt{} << Rects{{"footer_img", QRect(211, 1043, 372, 60)}} << QStringList{};
    QTest::newRow("footer image sizes 0 count as full width, 60 high")
        << QVariantMap{{"footer_img_path", red_png_}, {"footer_img_width", 0}, {"footer_img_height", 0}}
        << InvoiceReceipt{} << Rects{{"footer_img", QRect(25, 1043, 744, 60)}} << QStringList{};
    QTest::newRow("footer image switched off") << QVariantMap{{"footer_img_path", red_png_}, {"show_footer_img", false}}
                                               << InvoiceReceipt{} << Rects{} << QStringList{"footer_img"};
    // Order decides position and a section left out is not drawn. The table ends at 20 + 112 =
    // 132, and its gap of 15 puts the band at 147.
    QTest::newRow("table first, then the header, nothing else")
        << QVariantMap{{"section_order", QStringList{"table", "header"}}} << InvoiceReceipt{}
        << Rects{{"items_table", QRect(25, 20, 744, 112)}, {"company", QRect(25, 147, 744, 80)}}
        << QStringList{"title", "patient_info", "totals", "signature", "terms"};
    // "footer" and "watermark" are passed over without leaving a gap, which is why the default
    // rectangles still hold.
    QTest::newRow("names outside the vocabulary are skipped")
        << QVariantMap{{"section_order", QStringList{"footer", "header", "title", "watermark", "patient", "table",
                                                     "totals", "signature", "terms"}}}
        << InvoiceReceipt{} << defaults << QStringList{};
    QTest::newRow("an empty order draws no section")
        << QVariantMap{{"section_order", QStringList{}}} << InvoiceReceipt{} << Rects{} << all_sections();
    // The block doubles from 60 to 120 and pushes the table down by the same 60, from 230 to 290.
    QTest::newRow("vertical patient block")
        << QVariantMap{{"patient_layout", "vertical"}} << InvoiceReceipt{}
        << Rects{{"patient_info", QRect(25, 155, 744, 120)}, {"items_table", QRect(25, 290, 744, 112)}}
        << QStringList{};
    QTest::newRow("horizontal patient block")
        << QVariantMap{{"patient_layout", "horizontal"}} << InvoiceReceipt{}
        << Rects{{"patient_info", QRect(25, 155, 744, 50)}, {"items_table", QRect(25, 220, 744, 112)}} << QStringList{};
    QTest::newRow("unknown patient layout is the table layout")
        << QVariantMap{{"patient_layout", "grid"}} << InvoiceReceipt{}
        << Rects{{"patient_info", QRect(25, 155, 744, 60)}, {"items_table", QRect(25, 230, 744, 112)}} << QStringList{};
    QTest::newRow("patient block off") << QVariantMap{{"show_patient_info", false}} << InvoiceReceipt{}
                                       << Rects{{"items_table", QRect(25, 155, 744, 112)}}
                                       << QStringList{"patient_info"};
    // The table's height and its gap both go, but the 10 above the totals belongs to the totals
    // and stays: 155 + 60 + 15 + 10 = 240.
    QTest::newRow("items table off: the totals follow the patient block")
        << QVariantMap{{"show_items_table", false}} << InvoiceReceipt{} << Rects{{"totals", QRect(435, 240, 334, 142)}}
        << QStringList{"items_table"};
    // The side margins narrow the table to 744 - 10 - 20 = 714. The totals box keeps its width of
    // 334 and only follows the right margin, from 435 to 415. Vertically, 235 + 112 + 7 + 15 + 10
    // = 379.
    QTest::newRow("table margins move the table and the totals' right edge")
        << QVariantMap{{"table_margin_right", 20},
                       {"table_margin_left", 10},
                       {"table_margin_top", 5},
                       {"table_margin_bottom", 7}}
        << InvoiceReceipt{} << Rects{{"items_table", QRect(35, 235, 714, 112)}, {"totals", QRect(415, 379, 334, 142)}}
        << QStringList{};
    // Spacing is counted after every row, the last one included: 40 + 6 + 3 * (30 + 4) = 148.
    QTest::newRow("row height, spacing and header gap")
        << QVariantMap{{"table_row_height", 30},
                       {"table_row_spacing", 4},
                       {"table_header_margin_bottom", 6},
                       {"table_header_height", 40}}
        << InvoiceReceipt{} << Rects{{"items_table", QRect(25, 230, 744, 148)}, {"totals", QRect(435, 403, 334, 142)}}
        << QStringList{};
    QTest::newRow("an empty item list keeps the header row")
        << QVariantMap{} << no_lines()
        << Rects{{"items_table", QRect(25, 230, 744, 28)}, {"totals", QRect(435, 283, 334, 142)}} << QStringList{};
    // The extra line is worth 164 - 142 = 22 units, and the signature moves down by exactly that
    // much, from 529 to 551.
    QTest::newRow("a deducted advance adds a line to the totals box")
        << QVariantMap{} << advance_receipt()
        << Rects{{"totals", QRect(435, 367, 334, 164)}, {"signature", QRect(619, 551, 150, 60)}} << QStringList{};
    // The slot is the signature's height plus 20, but at least 80: 529 + 120 + 20 = 669 here,
    // while a height of 20 in the next row would give 40 and so still gets 80.
    QTest::newRow("a tall signature keeps clear of the terms")
        << QVariantMap{{"sig_height", 120}} << InvoiceReceipt{}
        << Rects{{"signature", QRect(619, 529, 150, 120)}, {"terms", QRect(25, 669, 744, 60)}} << QStringList{};
    QTest::newRow("a short signature still takes 80")
        << QVariantMap{{"sig_height", 20}} << InvoiceReceipt{}
        << Rects{{"signature", QRect(619, 529, 150, 20)}, {"terms", QRect(25, 609, 744, 60)}} << QStringList{};
    // The right edge stays at 769 and the box grows to the left: 769 - 400 = 369.
    QTest::newRow("a wide signature starts from the right edge")
        << QVariantMap{{"sig_width", 400}} << InvoiceReceipt{} << Rects{{"signature", QRect(369, 529, 400, 60)}}
        << QStringList{};
    QTest::newRow("signature and terms off")
        << QVariantMap{{"show_signature", false}, {"show_terms", false}, {"show_totals", false}} << InvoiceReceipt{}
        << Rects{} << QStringList{"signature", "terms", "totals"};
    // The content is 794 - 80 = 714 wide. The totals box shrinks with it to 321 and ends at the
    // new right edge, 433 + 321 = 754.
    QTest::newRow("wider margins") << QVariantMap{{"margin_left", 40}, {"margin_right", 40}, {"margin_top", 30}}
                                   << InvoiceReceipt{}
                                   << Rects{{"company", QRect(40, 30, 714, 80)}, {"totals", QRect(433, 377, 321, 142)}}
                                   << QStringList{};
    // Rectangles are stored by key, so the second title overwrites the first and only the lower
    // one can be read: 20 + 30 + 10 = 60.
    QTest::newRow("a section named twice is drawn twice, the second below")
        << QVariantMap{{"section_order", QStringList{"title", "title"}}} << InvoiceReceipt{}
        << Rects{{"title", QRect(25, 60, 744, 30)}} << QStringList{"company"};
}

void InvoiceGeometryTest::sections_land_where_the_design_says()
{
    QFETCH(QVariantMap, overrides);
    QFETCH(InvoiceReceipt, data);
    QFETCH(Rects, expected);
    QFETCH(QStringList, absent);
    const PaintedInvoice painted = paint_invoice(overrides, data);
    // A layout that spilled onto a second page would make the rectangles hard to compare, so the
    // page count is settled first.
    QCOMPARE(painted.pages, 1);
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        // Checked before the value is read, because value() on a missing key returns an empty
        // QVariant and the comparison would report a null rectangle instead of the missing
        // section.
        QVERIFY2(painted.rects.contains(it.key()), qPrintable(it.key()));
        QCOMPARE(painted.rects.value(it.key()), it.value().toRect());
    }
    for (const QString& key : absent) QVERIFY2(!painted.rects.contains(key), qPrintable(key));
}

// Half width is 372, so the left edge is 769 - 372 = 397 for "right", 25 for "left" and 25 + 186 =
// 211 for the centre. "middle" is no known name and shows that unknown values centre.
void InvoiceGeometryTest::header_image_fills_its_share_of_the_width_data()
{
    QTest::addColumn<QVariantMap>("overrides");
    QTest::addColumn<QRect>("drawn");
    const QVariantMap image{
        {"header_mode", "image"}, {"header_img_path", red_png_}, {"header_img_height", 120}, {"header_img_width", 50}};
    QVariantMap right = image;
    right.insert("header_img_alignment", "right");
    QVariantMap left = image;
    left.insert("header_img_alignment", "left");
    QVariantMap centred = image;
    centred.insert("header_img_alignment", "middle");
    QVariantMap full = image;
    full.insert("header_img_width", 0);
    full.insert("header_img_height", 0);
    QTest::newRow("right") << right << QRect(397, 20, 372, 120);
    QTest::newRow("left") << left << QRect(25, 20, 372, 120);
    QTest::newRow("other values centre") << centred << QRect(211, 20, 372, 120);
    QTest::newRow("sizes 0 are full width, 80 high") << full << QRect(25, 20, 744, 80);
}

void InvoiceGeometryTest::header_image_fills_its_share_of_the_width()
{
    QFETCH(QVariantMap, overrides);
    QFETCH(QRect, drawn);
    const PaintedInvoice painted = paint_invoice(overrides);
    // The same picture has to fill 372 x 120 in one row and 744 x 80 in another, so it is
    // stretched to its box and does not keep its proportions.
    QCOMPARE(color_bounds(painted.image, kRed), drawn);
    // Nothing of the company band is drawn beside it.
    QCOMPARE(count_color(painted.image, QRect(25, 20, 744, 120), QColor("#F0F7FF"), 2), 0);
}

void InvoiceGeometryTest::footer_image_is_pinned_to_the_bottom_margin()
{
    // The margin is set here although 20 is what the expected 1043 elsewhere already implies; the
    // result then no longer hangs on the default.
    const PaintedInvoice painted = paint_invoice(
        {{"footer_img_path", red_png_}, {"footer_img_width", 50}, {"footer_img_height", 60}, {"margin_bottom", 20}});
    QCOMPARE(color_bounds(painted.image, kRed), QRect(211, 1043, 372, 60));
}

void InvoiceGeometryTest::centred_logo_moves_the_divider_down()
{
    const QColor primary("#0067C0");
    // One pixel wide and clear of both logo positions, columns 35 to 134 and 347 to 446, so the
    // line is met at x 200 in either case.
    const QRect divider_column(200, 21, 1, 400);
    for (const QString& align : {QStringLiteral("center"), QStringLiteral("left")}) {
        const PaintedInvoice painted = paint_invoice({{"logo_alignment", align}, {"logo_path", red_png_}});
        const QRect divider = color_bounds(painted.image, primary, divider_column);
        // With the logo at the left the divider sits on the band's bottom edge, 20 + 80 = 100.
        // With it centred the line lies 15 above the next section, 245 - 15 = 230, well below the
        // recorded band.
        const int line = align == QLatin1String("center") ? 230 : 100;
        QVERIFY2(divider.top() >= line - 1 && divider.bottom() <= line + 1, qPrintable(align));
        const QRect logo = color_bounds(painted.image, kRed);
        // Only the x changes with the alignment: 397 - 50 = 347 when centred, 25 + 10 = 35 at the
        // left. The size and the 8 units above stay the same.
        QCOMPARE(logo, align == QLatin1String("center") ? QRect(347, 28, 100, 64) : QRect(35, 28, 100, 64));
    }
}

void InvoiceGeometryTest::company_switch_hides_the_company_lines()
{
    const QColor primary("#0067C0");
    const QRect name_row(25, 28, 744, 30);
    const QVariantMap lines{{"company_name", "Asha Diagnostics"}, {"company_tagline", "Care"}};
    // A control: the name must be found in this row while it is switched on, otherwise the count
    // of 0 further down would prove nothing.
    QVERIFY(count_color(paint_invoice(lines).image, name_row, primary, 40) > 50);

    QVariantMap hidden = lines;
    hidden.insert("show_company", false);
    const PaintedInvoice painted = paint_invoice(hidden);
    QCOMPARE(count_color(painted.image, name_row, primary, 40), 0);
    // The band itself, with its divider, stays for the logo.
    QCOMPARE(painted.rects.value("company"), QRect(25, 20, 744, 80));
    // The strip covers rows 99 to 101 around the divider at 100. More than 700 hits across 744
    // columns mean that the line runs nearly the whole width.
    QVERIFY(count_color(painted.image, QRect(25, 99, 744, 3), primary, 40) > 700);
}

void InvoiceGeometryTest::column_widths_follow_their_percentages()
{
    const PaintedInvoice painted = paint_invoice(
        {{"table_col_separator_width", 3}, {"table_col_separator_color", "#FF0000"}, {"table_row_border_width", 0}});
    // Columns of 334, 148, 74 and 186 from x 25: separators on the column boundaries 359, 507
    // and 581 (3 wide, so the two pixels either side are covered), in the header row and in
    // every item row.
    for (const int y : {244, 272, 300, 328}) {
        // The four rows are the middles of the header and of the three sample items: 230 + 14 =
        // 244, then 28 more each time.
        const QRect row(25, y, 744, 1);
        QList<int> columns;
        for (int x = row.left(); x <= row.right(); ++x) {
            if (same_color(painted.image.pixelColor(x, y), kRed, 30)) columns << x;
        }
        // A 3 wide line on 359 covers 357.5 to 360.5. Pixels 358 and 359 are fully red; 357 and
        // 360 are half covered, blend with the background and miss the tolerance of 30. The
        // columns add up to 742, so 2 of the 744 units are left over at the right.
        QCOMPARE(columns, (QList<int>{358, 359, 506, 507, 580, 581}));
    }
}

void InvoiceGeometryTest::zebra_stripes_the_second_fourth_and_sixth_rows()
{
    const QVariantMap zebra{{"table_zebra", true}, {"table_alt_row_bg", "#FF0000"}, {"table_row_border_width", 0}};
    const PaintedInvoice striped = paint_invoice(zebra, items(6));
    for (int i = 0; i < 6; ++i) {
        // Skips the header and i rows, then goes half a row down: row 0 gives 272, row 1 gives
        // 300.
        const int mid = 230 + 28 + 28 * i + 14;
        // x 28 lies inside the 8 units of cell padding, which run from 25 to 33, so the name's
        // letters cannot hide the row colour.
        const bool red = same_color(striped.image.pixelColor(28, mid), kRed);
        QVERIFY2(red == (i % 2 == 1), qPrintable(QString::number(i)));
    }
    QVariantMap plain = zebra;
    plain.insert("table_zebra", false);
    // The area is exactly the six item rows, 6 * 28 = 168 high from 258. The alternate colour is
    // still set, so only the switch can keep it away.
    QCOMPARE(count_color(paint_invoice(plain, items(6)).image, QRect(25, 258, 744, 168), kRed), 0);
}

void InvoiceGeometryTest::vertical_padding_and_narrow_columns_never_overflow_a_cell_data()
{
    QTest::addColumn<QVariantMap>("overrides");
    QTest::addColumn<QRect>("cell");
    QTest::addColumn<bool>("inked");
    const QRect first_name(25, 258, 334, 28);
    const QRect header_title(25, 230, 334, 28);
    QTest::newRow("default rows show their text") << QVariantMap{} << first_name << true;
    // 14 above and 14 below use up the whole 28, so the text is left out rather than drawn over
    // its neighbours.
    QTest::newRow("row padding of half the height leaves no room")
        << QVariantMap{{"table_row_pad_v", 14}} << first_name << false;
    QTest::newRow("header padding of half the height leaves no room")
        << QVariantMap{{"table_header_pad_v", 14}} << header_title << false;
    // 1 % of 744 is about 7 units, less than the two paddings of 8. The area is 50 wide and runs
    // over the header and all three rows, so text spilling out of the thin column would be caught.
    QTest::newRow("a column narrower than twice its padding")
        << QVariantMap{{"table_col1_width_pct", 1}} << QRect(25, 230, 50, 112) << false;
}

void InvoiceGeometryTest::vertical_padding_and_narrow_columns_never_overflow_a_cell()
{
    QFETCH(QVariantMap, overrides);
    QFETCH(QRect, cell);
    QFETCH(bool, inked);
    QVariantMap design = overrides;
    design.insert("table_row_border_width", 0);
    design.insert("table_header_border_width", 0);
    // With both frames off and the header white, text is the only ink left in the cell; a coloured
    // header would count as ink by itself.
    design.insert("table_header_bg", "#FFFFFF");
    const PaintedInvoice painted = paint_invoice(design);
    QCOMPARE(count_ink(painted.image, cell.adjusted(1, 1, -1, -1)) > 0, inked);
}

void InvoiceGeometryTest::border_styles_break_the_lines_data()
{
    QTest::addColumn<QString>("style_key");
    QTest::addColumn<QVariantMap>("overrides");
    QTest::addColumn<QRect>("line");
    const QVariantMap row{{"table_row_border_color", "#FF0000"}, {"table_row_border_width", 1}};
    const QVariantMap header{{"table_header_border_color", "#FF0000"},
                             {"table_header_border_width", 1},
                             {"table_header_bg", "#FFFFFF"},
                             {"table_row_border_width", 0}};
    const QVariantMap separator{{"table_col_separator_color", "#FF0000"},
                                {"table_col_separator_width", 1},
                                {"table_row_border_width", 0},
                                {"table_header_border_width", 0}};
    // Rows 285 to 287 hold the bottom edge of the first item row, at 258 + 28 = 286. A value in
    // the wrong cell would not reach this strip.
    QTest::newRow("row frame") << "table_row_border_style" << row << QRect(25, 285, 744, 3);
    // The table's top edge is at 230. The header is painted white and the row frames are off, so
    // the strip holds nothing but the header frame.
    QTest::newRow("header frame") << "table_header_border_style" << header << QRect(25, 228, 744, 4);
    // Columns 357 to 360 surround the first boundary at 359, and 84 is the height of three item
    // rows, leaving out the header.
    QTest::newRow("column separators") << "table_col_separator_style" << separator << QRect(357, 258, 4, 84);
}

void InvoiceGeometryTest::border_styles_break_the_lines()
{
    QFETCH(QString, style_key);
    QFETCH(QVariantMap, overrides);
    QFETCH(QRect, line);
    QVariantMap solid = overrides;
    solid.insert(style_key, "solid");
    QVariantMap dashed = overrides;
    dashed.insert(style_key, "dashed");
    QVariantMap dotted = overrides;
    dotted.insert(style_key, "dotted");
    // Only the line runs through `line`; a broken one leaves gaps of white.
    const auto ink_along = [&](const QVariantMap& design) { return count_ink(paint_invoice(design).image, line); };
    const int solid_ink = ink_along(solid);
    // Without a solid line to measure against, the two comparisons below would have no meaning.
    QVERIFY(solid_ink > 0);
    // At least a tenth of the solid ink has to go: a solid line of 744 pixels would leave a broken
    // one at most 669. The count is passed as the message so that a failure shows how close it
    // was.
    QVERIFY2(ink_along(dashed) < solid_ink * 0.9, qPrintable(QString::number(ink_along(dashed))));
    QVERIFY2(ink_along(dotted) < solid_ink * 0.9, qPrintable(QString::number(ink_along(dotted))));
}

void InvoiceGeometryTest::patient_border_radius_rounds_the_block()
{
    const QVariantMap filled{{"patient_bg", "#FF0000"}, {"patient_border_width", 0}};
    QVariantMap square = filled;
    square.insert("patient_border_radius", 0);
    QVariantMap round = filled;
    round.insert("patient_border_radius", 20);
    const QImage square_page = paint_invoice(square).image;
    const QImage round_page = paint_invoice(round).image;
    // Pixel (25, 155) is the very corner of the block. It has to be red when square, or its
    // absence below could not be credited to the radius.
    QVERIFY(same_color(square_page.pixelColor(25, 155), kRed));
    // Negated, the wide tolerance makes the check stricter: a corner that is merely a slightly
    // softened red still fails.
    QVERIFY(!same_color(round_page.pixelColor(25, 155), kRed, 60));
    QVERIFY(!same_color(round_page.pixelColor(768, 214), kRed, 60));
    // The middle of the edges is filled all the same.
    QVERIFY(same_color(round_page.pixelColor(400, 155), kRed));
    // Half of the block's 60 units down, 155 + 30 = 185, well past the 20 that the rounding takes
    // at either end.
    QVERIFY(same_color(round_page.pixelColor(25, 185), kRed));
    // White is never painted, so a white block stays see-through.
    QCOMPARE(paint_invoice({{"patient_bg", "#ffffff"}, {"bg_color", "#00FF00"}}).image.pixelColor(27, 157),
             QColor(0, 255, 0));
}

void InvoiceGeometryTest::paid_stamp_only_on_a_paid_receipt_data()
{
    QTest::addColumn<QVariantMap>("overrides");
    QTest::addColumn<InvoiceReceipt>("data");
    QTest::addColumn<bool>("stamped");
    const QVariantMap stamp{{"auto_stamp", true}};
    QTest::newRow("paid receipt") << stamp << with_status("Paid") << true;
    // The sample receipt sets no status of its own here, yet is expected to be stamped, so its
    // built-in status counts as paid.
    QTest::newRow("sample receipt") << stamp << InvoiceReceipt{} << true;
    QTest::newRow("unpaid receipt") << stamp << with_status("Unpaid") << false;
    QTest::newRow("partly paid receipt") << stamp << with_status("Partial") << false;
    // The status is compared as written, so a lower case "paid" gets no stamp.
    QTest::newRow("status written otherwise") << stamp << with_status("paid") << false;
    QTest::newRow("stamp off") << QVariantMap{{"auto_stamp", false}} << with_status("Paid")
                               << false;
    // The stamp is drawn with the signature block and goes when that block is switched off, even
    // though auto_stamp is on.
    QTest::newRow("signature off") << QVariantMap{{"auto_stamp", true}, {"show_signature", false}}
                                   << with_status("Paid") << false;
}

void InvoiceGeometryTest::paid_stamp_only_on_a_paid_receipt()
{
    QFETCH(QVariantMap, overrides);
    QFETCH(InvoiceReceipt, data);
    QFETCH(bool, stamped);
    // The default layout puts the stamp's centre at about 769 - 70 = 699 across and 529 + 10 = 539
    // down; the area searched below is 100 x 80 around that point.
    const PaintedInvoice painted = paint_invoice(overrides, data);
    // Centred 70 left of the content's right edge and 10 below the block's top (529).
    QCOMPARE(count_color(painted.image, QRect(650, 500, 100, 80), kGreen, 40) > 40, stamped);
}

void InvoiceGeometryTest::watermark_rises_through_the_page_centre()
{
    // Red text at 20 % over white is (255, 204, 204).
    const QColor faint(255, 204, 204);
    // No sections, which would cover parts of it.
    const QVariantMap design{{"watermark_text", "COPY"},
                             {"text_color", "#FF0000"},
                             {"watermark_opacity", 20},
                             {"section_order", QStringList{}}};
    const QRect ink = color_bounds(paint_invoice(design).image, faint, {}, 6);
    QVERIFY(!ink.isEmpty());
    // The page centre is 794 / 2 = 397 across and about 1123 / 2 = 561 down. The 12 units of play
    // allow for letters whose ink is not even within the text's box.
    QVERIFY(std::abs(ink.center().x() - 397) <= 12);
    QVERIFY(std::abs(ink.center().y() - 561) <= 12);
    // Rising at 45 degrees: about as tall as it is wide.
    QVERIFY(ink.width() > 150 && std::abs(ink.width() - ink.height()) <= 30);
    // The text is nowhere darker than its opacity allows, and an empty text draws nothing.
    QCOMPARE(count_color(paint_invoice(design).image, ink, kRed, 60), 0);
    QVariantMap empty = design;
    empty.insert("watermark_text", "");
    QVERIFY(color_bounds(paint_invoice(empty).image, faint, {}, 6).isEmpty());
}

void InvoiceGeometryTest::hostile_designs_still_paint_a_page_data()
{
    QTest::addColumn<QVariantMap>("overrides");
    QTest::addColumn<InvoiceReceipt>("data");
    // Zero and negative sizes come together in one design, so lengths computed from several of
    // them are tried as well.
    QTest::newRow("negative lengths and sizes") << QVariantMap{{"table_row_height", -30},
                                                               {"table_header_height", -5},
                                                               {"sig_width", -100},
                                                               {"sig_height", -40},
                                                               {"font_size", -3},
                                                               {"title_size", 0},
                                                               {"patient_border_width", -2},
                                                               {"table_col1_width_pct", -50},
                                                               {"header_img_height", -9},
                                                               {"patient_border_radius", -4}}
                                                << InvoiceReceipt{};
    // The texts reach the code that reads numbers and colours, while the receipt brings NaN and
    // infinity, so design and figures are both unusable in one paint.
    QTest::newRow("texts where numbers belong")
        << QVariantMap{{"margin_left", "wide"},         {"font_size", "big"},
                       {"table_row_height", "tall"},    {"primary_color", "no colour"},
                       {"watermark_opacity", "strong"}, {"watermark_text", "COPY"}}
        << unprintable_figures();
    // 1e300 is far outside the range of int, and converting such a double straight to int is
    // undefined in C++; values have to be limited before that.
    QTest::newRow("huge numbers") << QVariantMap{{"margin_top", 1e12},
                                                 {"table_row_spacing", 1e300},
                                                 {"letter_spacing", 1e9}}
                                  << items(5);
    // A plain text stands where a list is expected. The row asks only for a page, not for a
    // particular reading of the order.
    QTest::newRow("an order that is one text") << QVariantMap{{"section_order", "table"}} << InvoiceReceipt{};
    QTest::newRow("rows that are no maps")
        << QVariantMap{} << unnamed_lines(3);
    // Rows without height never use up a page, so any paging that divides by the row height or
    // waits for a page to fill has to cope with zero.
    QTest::newRow("a row height of zero for many items") << QVariantMap{{"table_row_height", 0}} << items(500);
}

void InvoiceGeometryTest::hostile_designs_still_paint_a_page()
{
    QFETCH(QVariantMap, overrides);
    QFETCH(InvoiceReceipt, data);
    const PaintedInvoice painted = paint_invoice(overrides, data);
    // No position is checked, because none is defined for such input; it is enough that painting
    // comes back with a page and a picture.
    QVERIFY(painted.pages >= 1);
    QVERIFY(!painted.image.isNull());
}


void InvoiceGeometryTest::long_texts_stay_inside_the_page_margins_data()
{
    QTest::addColumn<QVariantMap>("overrides");
    QTest::addColumn<InvoiceReceipt>("data");
    // One repeat is 52 characters, so six make 312 and the cut at 300 falls inside the last of
    // them.
    const QString lab = QStringLiteral("Sri Venkateswara Diagnostic and Research Laboratory ").repeated(6).left(300);
    for (const char* align : {"left", "center", "right"}) {
        // addRow builds the row name from a format, giving each alignment a name of its own; that
        // name also ends up in the saved picture's file name.
        QTest::addRow("a 300-character lab name, logo %s", align)
            << QVariantMap{{"company_name", lab}, {"company_tagline", lab}, {"company_address", lab},
                           {"logo_alignment", QString::fromLatin1(align)}}
            << InvoiceReceipt{};
    }
    // A box of 60 at the right edge is the tight case: a caption centred under it has little room
    // before it would cross the margin.
    QTest::newRow("the signature caption under a narrow box") << QVariantMap{{"sig_width", 60}} << InvoiceReceipt{};
    QTest::newRow("the signature caption under the default box") << QVariantMap{} << InvoiceReceipt{};
    QTest::newRow("a long test name")
        << QVariantMap{}
        << one_item(QStringLiteral("Erythrocyte Sedimentation Rate \u2013 Male (ESR) by the Westergren Method, "
                                   "with a repeat at one hour and at two hours"));
}

void InvoiceGeometryTest::long_texts_stay_inside_the_page_margins()
{
    QFETCH(QVariantMap, overrides);
    QFETCH(InvoiceReceipt, data);
    const PaintedInvoice painted = paint_invoice(overrides, data);
    const QVariantMap design = invoice_design(overrides);
    // The margins are read from the same overrides that were painted, so the test follows the
    // design and does not repeat 25 and 744.
    const InvoiceValues v = invoice_values(design, data);
    // Between the page's own border line and the margins.
    constexpr int kPageBorder = 3;
    int outside = 0;
    // Every row is scanned, but only the strips left and right of the content count. With the
    // default margins these are columns 3 to 23 and 771 to 790.
    for (int y = kPageBorder; y < painted.image.height() - kPageBorder; ++y) {
        for (int x = kPageBorder; x < painted.image.width() - kPageBorder; ++x) {
            // A 2 px line drawn along the content width's edges spills one pixel past each.
            if (x >= v.ml - 1 && x <= v.ml + v.content_w + 1) continue;
            // The bool adds 0 or 1, so outside ends up as the number of pixels that are not close
            // to white.
            outside += !same_color(painted.image.pixelColor(x, y), Qt::white, 12);
        }
    }
    // Saved before the comparison, because a failing QCOMPARE leaves the method and the picture is
    // most useful then.
    painted.image.save(shot_path(QStringLiteral("invoice_margins_") + QString::fromLatin1(QTest::currentDataTag())));
    QCOMPARE(outside, 0);
}

void InvoiceGeometryTest::a_long_test_name_wraps_inside_its_cell_data()
{
    QTest::addColumn<QString>("name");
    // Too wide for the 318 units between the cell's paddings, so it needs a second line.
    QTest::newRow("wider than its cell") << QStringLiteral("Erythrocyte Sedimentation Rate \u2013 Male (ESR) Westergren");
    QTest::newRow("more than two lines of it")
        << QStringLiteral("Erythrocyte Sedimentation Rate \u2013 Male (ESR) by the Westergren Method, with a repeat "
                          "at one hour and at two hours");
}

void InvoiceGeometryTest::a_long_test_name_wraps_inside_its_cell()
{
    QFETCH(QString, name);
    // With the row frames off, the frame lines at the cell's top and bottom cannot be mistaken for
    // text.
    const QImage painted = paint_invoice({{"table_row_border_width", 0}}, one_item(name)).image;
    // The description cell of the first row, less its paddings. A name cut at the cell's side
    // inks its last columns; one laid out inside it ends short of them.
    const QRect cell(33, 258, 318, 28);
    // Guards the next check: an empty cell would also end short of its last columns.
    QVERIFY(ink_height(painted, cell) > 0);
    // The cell's last column is 33 + 318 - 1 = 350, so the strip is columns 348 to 350.
    QCOMPARE(ink_height(painted, QRect(cell.right() - 2, cell.top(), 3, cell.height())), 0);
}

QTEST_MAIN(InvoiceGeometryTest)
#include "test_invoice_geometry.moc"
