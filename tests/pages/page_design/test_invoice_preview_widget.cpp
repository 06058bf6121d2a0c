// The invoice page widget as the designer shows it and as the billing page paints it off
// screen: the live design, the hand-over of data and settings, zoom, the hover outline, the
// note on a receipt of several pages, and the four-times image of the PDF path.
#include "pages/page_design/invoice_preview_widget.h"
#include "render/invoice/invoice_settings.h"
#include "render/invoice_pdf_text.h"
#include "support/shot_window.h"
#include "ui/theme.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

InvoiceReceipt receipt_of(int count)
{
    InvoiceReceipt receipt;
    receipt.receipt_number = QStringLiteral("RCPT-1042");
    receipt.patient_name = QStringLiteral("Meera Iyer");
    receipt.lines.clear();
    for (int i = 1; i <= count; ++i) receipt.lines.append({QStringLiteral("Assay %1").arg(i), 25.0, 2, 50.0});
    return receipt;
}

// A design that puts colour where the page is flat, so the two paints can be compared there.
QVariantMap coloured_design()
{
    return {{"bg_color", "#FFF8E1"},   {"header_bg", "#C8E6C9"},        {"table_header_bg", "#BBDEFB"},
            {"table_zebra", true},     {"table_alt_row_bg", "#F8BBD0"}, {"totals_highlight_bg", "#D1C4E9"},
            {"patient_bg", "#FFE0B2"}, {"watermark_text", "COPY"},      {"auto_stamp", true}};
}

QImage zoom_one_paint(InvoicePreviewWidget& widget)
{
    QImage image(A4_WIDTH, A4_HEIGHT, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    widget.draw_invoice(painter);
    return image;
}

// The billing page's PDF path: a white image four times the canvas, painted at a scale of 4.
QImage billing_image(InvoicePreviewWidget& widget, bool* ended)
{
    QImage image(A4_WIDTH * 4, A4_HEIGHT * 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(4, 4);
    widget.draw_invoice(painter);
    *ended = !painter.isActive();
    painter.end();
    return image;
}

// A canvas point whose 5 x 5 neighbourhood on the zoom-1 page is one colour.
bool flat_at(const QImage& page, int x, int y)
{
    const QColor centre = page.pixelColor(x, y);
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            if (page.pixelColor(x + dx, y + dy) != centre) return false;
        }
    }
    return true;
}

int primary_pixels(const QImage& image, const QRect& area)
{
    return count_color(image, area, QColor(current_theme.primary), 40);
}

}  // namespace

class InvoicePreviewWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void starts_with_the_default_design_and_the_sample();
    void update_settings_merges_and_reports_the_design();
    void billing_image_matches_the_zoom_one_paint();
    void zoom_scales_the_page_not_the_rectangles();
    void hovered_section_is_outlined();
    void several_pages_are_announced_on_screen_only();
    void paged_device_gets_every_page();
    void screenshots();
};

void InvoicePreviewWidgetTest::starts_with_the_default_design_and_the_sample()
{
    InvoicePreviewWidget widget;
    QCOMPARE(widget.size(), QSize(A4_WIDTH, A4_HEIGHT));
    QCOMPARE(widget.minimumSize(), widget.maximumSize());
    QVERIFY(widget.hasMouseTracking());
    QCOMPARE(widget._zoom, 1.0);
    QCOMPARE(widget._settings.values(), default_invoice_settings());
    QVERIFY(widget._receipt == InvoiceReceipt{});
    QVERIFY(widget._hovered_section.isEmpty());
    QCOMPARE(widget.page_count(), 1);

    zoom_one_paint(widget);
    QCOMPARE(widget._section_rects.value("company"), QRect(25, 20, 744, 80));
    QCOMPARE(widget._section_rects.value("terms"), QRect(25, 609, 744, 60));

    // A later paint that leaves a section out forgets its rectangle.
    widget._settings.insert("show_terms", false);
    zoom_one_paint(widget);
    QVERIFY(!widget._section_rects.contains("terms"));
}

void InvoicePreviewWidgetTest::update_settings_merges_and_reports_the_design()
{
    InvoicePreviewWidget widget;
    QSignalSpy changed(&widget, &InvoicePreviewWidget::settingsChanged);
    widget.update_settings({});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.takeFirst().at(0).value<DesignSettings>().values(), default_invoice_settings());

    widget.update_settings({{"company_name", "Asha Diagnostics"}, {"card_logo_path", "/tmp/card.png"}});
    QCOMPARE(changed.count(), 1);
    const QVariantMap reported = changed.takeFirst().at(0).value<DesignSettings>().values();
    QCOMPARE(reported.value("company_name"), QVariant("Asha Diagnostics"));
    QCOMPARE(reported.value("card_logo_path"), QVariant("/tmp/card.png"));
    QCOMPARE(reported.size(), default_invoice_settings().size() + 1);
    QCOMPARE(reported, widget._settings.values());

    // A key outside the defaults draws nothing different.
    InvoicePreviewWidget plain;
    plain.update_settings({{"company_name", "Asha Diagnostics"}});
    QCOMPARE(zoom_one_paint(widget), zoom_one_paint(plain));
}

void InvoicePreviewWidgetTest::billing_image_matches_the_zoom_one_paint()
{
    // As the billing page does it: a widget never shown, the stored design merged in and one
    // receipt handed over.
    InvoicePreviewWidget widget;
    widget.update_settings(DesignSettings(coloured_design()));
    widget.set_invoice_data(receipt_of(6));
    bool ended = false;
    const QImage fine = billing_image(widget, &ended);
    QVERIFY(ended);
    QCOMPARE(fine.size(), QSize(3176, 4492));
    const QImage page = zoom_one_paint(widget);

    int compared = 0;
    QStringList differing;
    for (int y = 3; y < A4_HEIGHT - 3; y += 5) {
        for (int x = 3; x < A4_WIDTH - 3; x += 5) {
            if (!flat_at(page, x, y)) continue;
            ++compared;
            const QColor coarse = page.pixelColor(x, y);
            const QColor detailed = fine.pixelColor(4 * x + 2, 4 * y + 2);
            if (!same_color(coarse, detailed, 6)) {
                differing << QStringLiteral("(%1,%2) %3 vs %4").arg(x).arg(y).arg(coarse.name(), detailed.name());
            }
        }
    }
    QVERIFY(compared > 20000);
    QVERIFY2(differing.size() <= compared / 500, qPrintable(differing.mid(0, 20).join("; ")));
    // Known points of the design: the band, the header row, a striped row, the grand total band.
    for (const auto& [point, colour] : QList<QPair<QPoint, QString>>{{{30, 90}, "#c8e6c9"},
                                                                     {{27, 244}, "#bbdefb"},
                                                                     {{27, 300}, "#f8bbd0"},
                                                                     {{437, 533}, "#d1c4e9"},
                                                                     {{780, 1110}, "#fff8e1"}}) {
        QVERIFY2(same_color(page.pixelColor(point), QColor(colour)), qPrintable(page.pixelColor(point).name()));
        QVERIFY(same_color(fine.pixelColor(point * 4 + QPoint(2, 2)), QColor(colour)));
    }
}

void InvoicePreviewWidgetTest::zoom_scales_the_page_not_the_rectangles()
{
    InvoicePreviewWidget widget;
    widget.update_settings({{"header_bg", "#FF0000"}});
    widget._zoom = 1.5;
    QImage image(1191, 1685, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    widget.draw_invoice(painter);
    QCOMPARE(widget._section_rects.value("company"), QRect(25, 20, 744, 80));
    // The band (25, 20, 744, 80) at 1.5 covers x 37.5 to 1153.5 and y 30 to 150; the half-covered
    // pixels at its sides are blended, and the divider (2 wide at 100) covers its last rows.
    QCOMPARE(color_bounds(image, QColor(Qt::red), QRect(0, 0, 1191, 200), 4), QRect(38, 30, 1115, 118));
    QVERIFY(same_color(image.pixelColor(600, 150), QColor("#0067C0"), 30));
}

void InvoicePreviewWidgetTest::hovered_section_is_outlined()
{
    InvoicePreviewWidget widget;
    const QImage plain = zoom_one_paint(widget);
    // The table's rectangle (25, 230, 744, 112) grown by 2: its top edge runs along y 228.
    const QRect top_edge(23, 227, 748, 3);
    QCOMPARE(primary_pixels(plain, top_edge), 0);

    widget._hovered_section = "items_table";
    const QImage hovered = zoom_one_paint(widget);
    QVERIFY(primary_pixels(hovered, top_edge) > 200);
    // Dashed: the edge has gaps.
    QVERIFY(primary_pixels(hovered, top_edge) < 748 * 3);
    // A faint tint over the section, not a cover.
    const QColor inside = hovered.pixelColor(30, 300);
    QVERIFY(inside != plain.pixelColor(30, 300));
    QVERIFY(same_color(inside, plain.pixelColor(30, 300), 30));

    widget._hovered_section = "footer_img";  // not drawn: nothing to outline
    QCOMPARE(zoom_one_paint(widget), plain);
}

void InvoicePreviewWidgetTest::several_pages_are_announced_on_screen_only()
{
    const QRect note_area(560, 1105, 234, 18);
    InvoicePreviewWidget widget;
    QCOMPARE(primary_pixels(widget.grab().toImage(), note_area), 0);

    widget.set_invoice_data(receipt_of(60));
    QCOMPARE(widget.page_count(), 3);
    const QImage shown = widget.grab().toImage();
    QVERIFY(primary_pixels(shown, note_area) > 30);
    // The printed page carries no such note.
    QCOMPARE(primary_pixels(zoom_one_paint(widget), note_area), 0);
    // Page 1 shows the first rows and no totals.
    QVERIFY(!widget._section_rects.contains("totals"));
    QCOMPARE(widget._section_rects.value("items_table").height(), 28 + 30 * 28);
}

void InvoicePreviewWidgetTest::paged_device_gets_every_page()
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("receipt.pdf");
    InvoicePreviewWidget widget;
    widget.set_invoice_data(receipt_of(60));
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(96);
        QPainter painter(&writer);
        widget.draw_invoice(painter);
        QVERIFY(!painter.isActive());
    }
    QCOMPARE(pdf_page_count(path), 3);
    const QStringList pages = pdf_page_texts(path);
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages.at(0).contains("Assay 1 "));
    QVERIFY(pages.at(1).contains("Assay 60"));
    QVERIFY(pages.at(2).contains("Grand Total:"));
}

void InvoicePreviewWidgetTest::screenshots()
{
    InvoicePreviewWidget widget;
    QVERIFY(widget.grab().save(shot_path("invoice_preview_sample")));
    widget.update_settings(DesignSettings(coloured_design()));
    widget.set_invoice_data(receipt_of(60));
    widget._hovered_section = "patient_info";
    QVERIFY(widget.grab().save(shot_path("invoice_preview_long_receipt")));
}

QTEST_MAIN(InvoicePreviewWidgetTest)
#include "test_invoice_preview_widget.moc"
