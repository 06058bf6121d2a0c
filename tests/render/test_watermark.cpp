/*
 * Renders watermarks onto a blank page image and judges them by the pixels they leave. paint_page
 * produces the image, and the helpers below reduce it to the bounds of the ink or to its strongest
 * mark, which the tests compare with expected positions and strengths. The last test uses a
 * painter of its own, because it looks at the painter's state after the call.
 */
#include "canvas_probe.h"

#include "render/page/watermark.h"

#include <QtTest>

namespace {

QImage paint_page(const QVariantMap& settings)
{
    return paint_canvas(QSizeF(794, 1123), 96, [&](QPainter& painter) {
        PageRenderer::render_watermark(painter, QRectF(0, 0, 794, 1123), settings);
    });
}

// Gives the smallest rectangle around all pixels that aren't pure white, or a null one for a blank
// page. The mask drops the alpha byte, so only colour decides.
QRect ink_bounds(const QImage& page)
{
    QRect bounds;
    for (int y = 0; y < page.height(); y += 1) {
        // Reading the line as QRgb requires an image with 32 bits per pixel.
        const QRgb* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF) {
                // Uniting with a null QRect returns the other rectangle, so the first ink pixel
                // needs no special case.
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// The darkest red-channel drop on the page: 255 for black at full strength.
int strongest_ink(const QImage& page)
{
    int strongest = 0;
    for (int y = 0; y < page.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            // Black at opacity 0.1 over white lowers a channel by about 0.1 * 255 = 25.5, so the
            // result follows the opacity directly.
            strongest = std::max(strongest, 255 - qGreen(line[x]));
        }
    }
    return strongest;
}

}  // namespace

class WatermarkTest : public QObject {
    Q_OBJECT

private slots:
    void leaves_page_untouched_data();
    void leaves_page_untouched();
    void text_rises_diagonally_through_centre();
    void opacity_reads_as_fraction_or_percentage_data();
    void opacity_reads_as_fraction_or_percentage();
    void long_key_opacity_wins_even_at_zero();
    void painter_state_is_restored();
};

void WatermarkTest::leaves_page_untouched_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::newRow("disabled") << QVariantMap{{"enabled", false}, {"text", "DRAFT"}};
    // Text alone isn't enough: a missing enable key counts as off.
    QTest::newRow("no enable key") << QVariantMap{{"text", "DRAFT"}};
    QTest::newRow("enabled without text") << QVariantMap{{"enabled", true}, {"text", ""}};
}

void WatermarkTest::leaves_page_untouched()
{
    QFETCH(QVariantMap, settings);
    QVERIFY(ink_bounds(paint_page(settings)).isEmpty());
}

void WatermarkTest::text_rises_diagonally_through_centre()
{
    // The long keys hold false and empty text, yet ink is expected, so for these two settings the
    // short keys must still take effect.
    const QImage page = paint_page({{"watermark_enabled", false},
                                    {"enabled", true},
                                    {"watermark_text", ""},
                                    {"text", "CONFIDENTIAL"},
                                    {"opacity", 1}});
    const QRect ink = ink_bounds(page);
    QVERIFY(!ink.isEmpty());
    // The page centre is 794 / 2 = 397 across and 1123 / 2 = 561.5 down. The 8 pixels of slack
    // allow for glyph shapes that don't fill their box evenly.
    QVERIFY(std::abs(ink.center().x() - 397) <= 8);
    QVERIFY(std::abs(ink.center().y() - 561) <= 8);
    // Rising from lower left to upper right: ink near those corners of its bounds, none near
    // the other two.
    const int corner = ink.width() / 6;
    // Looks for ink in a square centred on the point. Ink 600 wide makes the square 100 wide,
    // reaching 50 to either side.
    const auto ink_in = [&](int x, int y) {
        return count_ink(page, QRect(x - corner / 2, y - corner / 2, corner, corner)) > 0;
    };
    // Image y grows downwards, so the lower left end of the text lies near ink.bottom().
    QVERIFY(ink_in(ink.left() + corner, ink.bottom() - corner));
    QVERIFY(ink_in(ink.right() - corner, ink.top() + corner));
    QVERIFY(!ink_in(ink.left() + corner / 2, ink.top() + corner / 2));
    QVERIFY(!ink_in(ink.right() - corner / 2, ink.bottom() - corner / 2));
}

void WatermarkTest::opacity_reads_as_fraction_or_percentage_data()
{
    QTest::addColumn<QVariant>("opacity");
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    // An invalid variant means the opacity key is left out, so this row tests the default. A tenth
    // gives about 25, inside 20 to 32.
    QTest::newRow("default tenth") << QVariant() << "#000000" << 20 << 32;
    QTest::newRow("ten percent") << QVariant(10) << "#000000" << 20 << 32;
    // Exactly 1 is read as a fraction, full strength, and not as one percent.
    QTest::newRow("one is opaque") << QVariant(1) << "#000000" << 255 << 255;
    QTest::newRow("over a hundred is opaque") << QVariant(150) << "#000000" << 255 << 255;
    // Zero still leaves a faint mark: one percent of 255 is about 2.5, hence the range 1 to 4.
    QTest::newRow("zero is one percent") << QVariant(0) << "#000000" << 1 << 4;
    QTest::newRow("negative is one percent") << QVariant(-5) << "#000000" << 1 << 4;
    // The first two hex digits are the alpha in Qt's eight-digit form. Honouring them would give a
    // faint mark instead of 255.
    QTest::newRow("colour's own alpha is dropped") << QVariant(1) << "#10000000" << 255 << 255;
}

void WatermarkTest::opacity_reads_as_fraction_or_percentage()
{
    QFETCH(QVariant, opacity);
    QFETCH(QString, color);
    QFETCH(int, low);
    QFETCH(int, high);
    QVariantMap settings{{"enabled", true}, {"text", "VOID"}, {"color", color}};
    if (opacity.isValid()) {
        settings.insert("opacity", opacity);
    }
    const int ink = strongest_ink(paint_page(settings));
    QVERIFY2(ink >= low && ink <= high, qPrintable(QString::number(ink)));
}

void WatermarkTest::long_key_opacity_wins_even_at_zero()
{
    // Zero under the long key counts as a set value. Falling through to 0.5 would give about 128,
    // far above the limit of 4.
    const int ink =
        strongest_ink(paint_page({{"enabled", true}, {"text", "VOID"}, {"watermark_opacity", 0}, {"opacity", 0.5}}));
    QVERIFY(ink >= 1 && ink <= 4);
}

void WatermarkTest::painter_state_is_restored()
{
    // The pixels are never initialised, which doesn't matter because only the painter's state is
    // examined.
    QImage page(794, 1123, QImage::Format_RGB32);
    QPainter painter(&page);
    const QTransform before = painter.worldTransform();
    PageRenderer::render_watermark(painter, QRectF(0, 0, 794, 1123), {{"enabled", true}, {"text", "VOID"}});
    QCOMPARE(painter.worldTransform(), before);
    // This only notices a font left at 48 points, not other font changes.
    QVERIFY(painter.font().pointSize() != 48);
}

// Drawing text needs the application object that QTEST_MAIN creates.
QTEST_MAIN(WatermarkTest)
#include "test_watermark.moc"
