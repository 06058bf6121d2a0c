/*
 * Paints page bands onto small canvases through PageRenderer and judges them by counting and
 * sampling pixels. The single-band tests get their picture from paint_band, while the last test
 * paints a header and a footer on one page and compares the two. initTestCase has to run first,
 * because it writes the red picture whose path the later tests put in their settings. Slots ending
 * in _data fill the rows over which the slot of the same name then runs, once per row.
 */
#include "canvas_probe.h"

#include "render/page/header_footer_bands.h"

#include <QTemporaryDir>
#include <QtTest>

class HeaderFooterBandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void band_without_image_in_print_is_plain_data();
    void band_without_image_in_print_is_plain();
    void page_view_shows_upload_hint_centred();
    void border_follows_width_and_style_data();
    void border_follows_width_and_style();
    void image_is_fitted_and_scaled_about_centre_data();
    void image_is_fitted_and_scaled_about_centre();
    void header_and_footer_paint_alike();

private:
    QImage paint_band(const QVariantMap& settings, const UploadHint* hint = nullptr);

    QTemporaryDir dir_;
    QString wide_png_;
};

void HeaderFooterBandsTest::initTestCase()
{
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    wide_png_ = dir_.filePath(QStringLiteral("letterhead.png"));
    QVERIFY(wide.save(wide_png_));
}

QImage HeaderFooterBandsTest::paint_band(const QVariantMap& settings, const UploadHint* hint)
{
    // The band fills rows 10 to 109 of a canvas 120 high, so a border that spills over an edge
    // still lands on the canvas and can be counted.
    return paint_canvas(
        QSizeF(794, 120), 96,
        [&](QPainter& painter) { PageRenderer::render_header(painter, QRectF(0, 10, 794, 100), settings, hint); },
        Qt::black);
}

void HeaderFooterBandsTest::band_without_image_in_print_is_plain_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::newRow("no image path") << QVariantMap{};
    QTest::newRow("missing file") << QVariantMap{{"image_path", dir_.filePath(QStringLiteral("gone.png"))}};
}

// Without an upload hint (PDF and print) the band is its background alone.
void HeaderFooterBandsTest::band_without_image_in_print_is_plain()
{
    QFETCH(QVariantMap, settings);
    const QImage band = paint_band(settings);
    // Tolerance 0 over all 79400 pixels also rules out a default border or a hint inside the band.
    QCOMPARE(count_color(band, QRect(0, 10, 794, 100), Qt::white, 0), 794 * 100);
}

void HeaderFooterBandsTest::page_view_shows_upload_hint_centred()
{
    QPixmap icon(14, 14);
    icon.fill(QColor("#BDBDBD"));
    const UploadHint hint{icon};
    const QImage band = paint_band({}, &hint);
    const QRect area(0, 10, 794, 100);
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!same_color(band.pixelColor(x, y), Qt::white, 10)) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    QVERIFY(!ink.isEmpty());
    // Centred horizontally; its top (the icon's) 4 units below the top of a title line centred
    // on the band's middle.
    QVERIFY(std::abs((ink.left() + ink.right()) / 2.0 - 397) <= 2);
    const QFontMetricsF title(QFont(QStringLiteral("Segoe UI"), 9, QFont::Bold));
    const int expected_top = static_cast<int>(60 - (title.ascent() + title.descent()) / 2 + 4);
    QVERIFY2(std::abs(ink.top() - expected_top) <= 1, qPrintable(QString::number(ink.top())));
    // Seven pixels in from the corner is the middle of the 14 x 14 icon, provided the icon is the
    // leftmost and topmost ink.
    QCOMPARE(band.pixelColor(ink.left() + 7, ink.top() + 7), QColor("#BDBDBD"));
}

void HeaderFooterBandsTest::border_follows_width_and_style_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<bool>("outlined");
    QTest::addColumn<bool>("dashed");
    const QVariantMap red{{"border_color", "#FF0000"}};
    QVariantMap dashed = red;
    dashed.insert({{"border_width", 2}, {"border_style", "dashed"}});
    QVariantMap solid = red;
    // The capital D matters: style names are matched by case, so this one falls back to a solid
    // line.
    solid.insert({{"border_width", 2}, {"border_style", "Dashed"}});
    QVariantMap none = red;
    none.insert("border_width", 0);
    QVariantMap negative = red;
    negative.insert("border_width", -3);
    QTest::newRow("dashed") << dashed << true << true;
    QTest::newRow("unknown style is solid") << solid << true << false;
    QTest::newRow("zero width") << none << false << false;
    QTest::newRow("negative width") << negative << false << false;
}

void HeaderFooterBandsTest::border_follows_width_and_style()
{
    QFETCH(QVariantMap, settings);
    QFETCH(bool, outlined);
    QFETCH(bool, dashed);
    const QImage band = paint_band(settings);
    const int red_on_top_edge = count_color(band, QRect(0, 10, 794, 1), Qt::red, 30);
    QCOMPARE(red_on_top_edge > 0, outlined);
    // The pen is centred on the edge: half of it lies outside the band.
    QCOMPARE(count_color(band, QRect(0, 9, 794, 1), Qt::red, 30) > 0, outlined);
    if (outlined) {
        // A solid line reddens nearly all 794 columns, a dashed one leaves gaps. Rows without an
        // outline must skip this, since 0 < 700 is true while dashed is false.
        QCOMPARE(red_on_top_edge < 700, dashed);
    }
}

void HeaderFooterBandsTest::image_is_fitted_and_scaled_about_centre_data()
{
    // The 2:1 letterhead in the padded band (10, 20) - (784, 100), 774 x 80 units.
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRect>("image");
    // The height limits the fit: 80 units high makes the 2:1 picture 160 wide, and (794 - 160) / 2
    // = 317 centres it.
    QTest::newRow("full scale") << 100.0 << QRect(317, 20, 160, 80);
    QTest::newRow("half scale") << 50.0 << QRect(357, 40, 80, 40);
    QTest::newRow("over 100 acts as 100") << 150.0 << QRect(317, 20, 160, 80);
}

void HeaderFooterBandsTest::image_is_fitted_and_scaled_about_centre()
{
    QFETCH(double, scale);
    QFETCH(QRect, image);
    const QImage band = paint_band({{"image_path", wide_png_}, {"image_scale", scale}});
    // One pixel is left off each side to allow for soft edges; at full scale 158 x 78 = 12324
    // pixels must be red.
    QCOMPARE(count_color(band, image.adjusted(1, 1, -1, -1), Qt::red, 30), (image.width() - 2) * (image.height() - 2));
    QCOMPARE(count_color(band, QRect(0, 10, 794, 100), Qt::red, 30) <= image.width() * image.height(), true);
    QCOMPARE(band.pixelColor(image.left() - 3, image.center().y()), QColor(Qt::white));
}

void HeaderFooterBandsTest::header_and_footer_paint_alike()
{
    const QVariantMap settings{{"image_path", wide_png_}, {"bg_color", "#EEF2FF"}, {"border_width", 1}};
    const QImage page = paint_canvas(QSizeF(794, 1123), 96, [&](QPainter& painter) {
        PageRenderer::render_header(painter, QRectF(0, 0, 794, 80), settings);
        PageRenderer::render_footer(painter, QRectF(0, 1123 - 80, 794, 80), settings);
    });
    // Both bands start on whole pixels, at 0 and 1043, so their pixels can match exactly.
    QCOMPARE(page.copy(0, 0, 794, 80), page.copy(0, 1123 - 80, 794, 80));
}

QTEST_MAIN(HeaderFooterBandsTest)
#include "test_header_footer_bands.moc"
