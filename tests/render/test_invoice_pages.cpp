/*
 * Divides receipts of 3 to 100 items over A4 pages and checks where everything lands. receipt_of
 * builds the receipt and page_rects paints it page by page, handing back the section rectangles of
 * each page, which the tests compare with positions worked out from the row height and margins.
 * One test writes a real PDF instead and reads its text back, and another looks at the colours of
 * painted rows. Page indexes count from zero throughout.
 */
#include "invoice_pdf_text.h"

#include <QTemporaryDir>
#include <QtTest>

// A receipt longer than a page: the items go on over further A4 pages under a repeated header
// row, the totals, signature and terms come once at the end, and nothing is cut at a page's
// foot or hidden under the footer image.
namespace {

// The number is padded to at least two digits: 1 gives "Assay-01 Panel", 60 gives "Assay-60 Panel"
// and 100 gives "Assay-100 Panel". No name is contained in another, so counting one in the joined
// text finds that item alone.
QString item_name(int i) { return QStringLiteral("Assay-%1 Panel").arg(i, 2, 10, QLatin1Char('0')); }

InvoiceReceipt receipt_of(int count)
{
    InvoiceReceipt receipt;
    receipt.receipt_number = QStringLiteral("RCPT-1060");
    // A default receipt already carries the sample's items, which would add to the count. Its
    // totals stay as they are, since the tests here look at labels and places, not at amounts.
    receipt.lines.clear();
    for (int i = 1; i <= count; ++i) receipt.lines.append({item_name(i), 10.0 * i, 1, 10.0 * i});
    return receipt;
}

QList<InvoiceSectionRects> page_rects(const QVariantMap& overrides, const InvoiceReceipt& data)
{
    const QVariantMap design = invoice_design(overrides);
    const InvoiceDocument document(design, data);
    QList<InvoiceSectionRects> pages;
    for (int page = 0; page < document.page_count(); ++page) {
        // Each page gets a fresh set, so a section that is not painted on the page is missing from
        // it. The contains() checks depend on that.
        InvoiceSectionRects rects;
        paint_canvas(QSizeF(A4_WIDTH, A4_HEIGHT), 24,
                     [&](QPainter& painter) { document.paint_page(painter, page, &rects); });
        pages.append(rects);
    }
    return pages;
}

// QRect::bottom() is top + height - 1, the last row inside. This is the edge just below it: top 20
// and height 28 give 48, not 47, so the result can equal a limit such as 1103 and still be within
// it.
int bottom_of(const QRect& rect) { return rect.top() + rect.height(); }

}  // namespace

class InvoicePagesTest : public QObject {
    Q_OBJECT

private slots:
    void long_receipt_reads_back_page_by_page();
    void pages_hold_what_fits_data();
    void pages_hold_what_fits();
    void rows_stop_above_the_footer_image();
    void striping_runs_on_across_pages();
};

void InvoicePagesTest::long_receipt_reads_back_page_by_page()
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("long.pdf"));
    const QVariantMap design = invoice_design();
    const InvoiceReceipt receipt = receipt_of(60);
    write_invoice_pdf(path, design, receipt);

    const int pages = pdf_page_count(path);
    QVERIFY(pages >= 2);
    // The written file and the layout must agree on the number of pages, as the other tests count
    // pages from the layout alone.
    QCOMPARE(pages, InvoiceDocument(design, receipt).page_count());
    const QStringList texts = pdf_page_texts(path);
    QCOMPARE(texts.size(), pages);
    const QString all = texts.join(QLatin1Char('\n'));
    // Exactly one each: 0 would mean an item lost at a page break, 2 an item repeated on the next
    // page.
    for (int i = 1; i <= 60; ++i) QCOMPARE(all.count(item_name(i)), 1);
    for (int page = 0; page < pages; ++page) {
        const QString& text = texts.at(page);
        const bool last = page == pages - 1;
        // The last page is let off, because it may hold the totals with no items above them, as
        // sixty items do.
        QVERIFY2(line_with(text, "Description").contains("Unit Price Qty Amount") || last,
                 qPrintable(QString::number(page)));
        QCOMPARE(text.contains("OFFICIAL RECEIPT"), page == 0);
        QCOMPARE(text.contains("Sub Total:"), last);
        QCOMPARE(text.contains("Grand Total:"), last);
        QCOMPARE(text.contains("Authorized Signature"), last);
        QCOMPARE(text.contains("Terms & Conditions:"), last);
    }
    // Every page that carries items carries its header row.
    for (const QString& text : texts) {
        if (text.contains("Assay-")) QVERIFY(line_with(text, "Description").contains("Unit Price Qty Amount"));
    }
}

void InvoicePagesTest::pages_hold_what_fits_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<QList<int>>("rows_per_page");
    QTest::addColumn<int>("totals_page");
    // The table starts at 230 on the first page, at the top margin (20) on the others; rows
    // are 28 under a 28 header and the body ends 20 above the page's foot (1103).
    QTest::newRow("sample receipt") << 3 << QList<int>{3} << 0;
    // The table ends at 230 + 28 + 18 * 28 = 762, which leaves 341 for the totals, signature and
    // terms. A 19th row leaves 313, and they no longer fit.
    QTest::newRow("rows and totals just fit one page") << 18 << QList<int>{18} << 0;
    QTest::newRow("one row more moves the totals to a new page") << 19 << QList<int>{19, 0} << 1;
    QTest::newRow("the totals move whole to a page of their own") << 25 << QList<int>{25, 0} << 1;
    // The first page takes 30 rows: 230 + 28 + 30 * 28 = 1098, while a 31st would end at 1126,
    // past 1103.
    QTest::newRow("a full first page, the rest with the totals") << 40 << QList<int>{30, 10} << 1;
    QTest::newRow("sixty items") << 60 << QList<int>{30, 30, 0} << 2;
    // A page without the receipt's head takes 37 rows: 20 + 28 + 37 * 28 = 1084, and a 38th would
    // end at 1112. The 33 left over end at 972, too low for the totals, so a fourth page follows
    // with no rows.
    QTest::newRow("a hundred items") << 100 << QList<int>{30, 37, 33, 0} << 3;
}

void InvoicePagesTest::pages_hold_what_fits()
{
    QFETCH(int, items);
    QFETCH(QList<int>, rows_per_page);
    QFETCH(int, totals_page);
    const QList<InvoiceSectionRects> pages = page_rects({}, receipt_of(items));
    QCOMPARE(pages.size(), rows_per_page.size());
    for (int page = 0; page < pages.size(); ++page) {
        const InvoiceSectionRects& rects = pages.at(page);
        const int rows = rows_per_page.at(page);
        // A page with no rows left must not show a bare header row, so the table is missing there
        // altogether.
        QCOMPARE(rects.contains("items_table"), rows > 0);
        if (rows > 0) {
            const QRect table = rects.value("items_table");
            QCOMPARE(table.top(), page == 0 ? 230 : 20);
            QCOMPARE(table.height(), 28 + rows * 28);
        }
        QCOMPARE(rects.contains("company"), page == 0);
        QCOMPARE(rects.contains("totals"), page == totals_page);
        QCOMPARE(rects.contains("signature"), page == totals_page);
        QCOMPARE(rects.contains("terms"), page == totals_page);
        for (const QString& key : rects.keys())
            QVERIFY2(bottom_of(rects.value(key)) <= 1103, qPrintable(QString::number(page)));
    }
}

void InvoicePagesTest::rows_stop_above_the_footer_image()
{
    QTemporaryDir dir;
    const QString footer = solid_png(QDir(dir.path()), "footer", Qt::red);
    const QList<InvoiceSectionRects> pages =
        page_rects({{"footer_img_path", footer}, {"footer_img_height", 100}}, receipt_of(60));
    QVERIFY(pages.size() >= 2);
    for (const InvoiceSectionRects& rects : pages) {
        // The footer stands on every page, and the body ends above it.
        QCOMPARE(rects.value("footer_img"), QRect(25, 1003, 744, 100));
        for (const QString& key : rects.keys()) {
            // The image itself ends at 1003 + 100 = 1103, so it is left out of the check; the
            // other sections lose those 100 and must end by 1003.
            if (key != QLatin1String("footer_img")) QVERIFY2(bottom_of(rects.value(key)) <= 1003, qPrintable(key));
        }
    }
}

void InvoicePagesTest::striping_runs_on_across_pages()
{
    const QVariantMap zebra{{"table_zebra", true}, {"table_alt_row_bg", "#FF0000"}, {"table_row_border_width", 0}};
    const InvoiceReceipt receipt = receipt_of(40);
    // Page 1 holds items 0 to 29, so page 2 begins with item 30, an even row, then 31, odd.
    const PaintedInvoice second = paint_invoice(zebra, receipt, 1);
    QCOMPARE(second.rects.value("items_table").top(), 20);
    // Both points lie at mid-height of a row: 20 + 28 + 14 = 62 is in the first row under the
    // header, and 28 more, 90, is in the second.
    QVERIFY(!same_color(second.image.pixelColor(28, 20 + 28 + 14), QColor(Qt::red)));
    QVERIFY(same_color(second.image.pixelColor(28, 20 + 28 + 28 + 14), QColor(Qt::red)));
}

QTEST_MAIN(InvoicePagesTest)
#include "test_invoice_pages.moc"
