/*
 * Paints signature blocks with PageRenderer::render_pathologist onto in-memory pages and judges
 * them by the height returned and the pixels left behind. Before the tests run, solid-colour
 * images are written to a temporary directory; their paths then serve as signatures, so a block
 * can be located by searching the page for its colour. The layout tests switch the text lines off,
 * which leaves the image as the only thing that decides where a block starts. Expected positions
 * are in page pixels at 96 dpi.
 */
#include "canvas_probe.h"

#include "core/uploads.h"
#include "render/page/pathologist_block.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// PNG is lossless and the fill is one flat colour, so the colour probes can look for exactly the
// colour given here. QImage::save picks the format from the suffix of `name`.
QString write_signature(const QTemporaryDir& dir, const QString& name, const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

// Leftmost column of `color` inside the band of rows.
int leftmost(const QImage& image, const QColor& color, int top, int bottom)
{
    // Each probe is one pixel wide and covers rows top to bottom - 1. The first column with a
    // pixel within 20 of the colour wins.
    for (int x = 0; x < image.width(); ++x) {
        if (count_color(image, QRect(x, top, 1, bottom - top), color, 20) > 0) {
            return x;
        }
    }
    // No expected column is negative, so an image that was not drawn fails the comparison.
    return -1;
}

}  // namespace

// Q_OBJECT sits in a .cpp file, so the generated .moc must be included at the end of the file,
// after the class.
class PathologistBlockTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void no_pathologist_outside_designer_takes_no_room();
    void designer_shows_placeholder();
    void default_block_height();
    void justify_places_blocks_data();
    void justify_places_blocks();
    void single_block_aligned_right_ends_inside_edge();
    void heights_without_lines_or_image_data();
    void heights_without_lines_or_image();
    void signature_needs_show_signature();
    void half_opacity_signature_restores_painter();
    void a_signature_stored_in_the_uploads_is_read_from_the_data_folder();

private:
    QVariantMap images_only(const QString& justify) const;

    // Removes its directory when destroyed, so it has to live as long as the paths below are used.
    QTemporaryDir dir_;
    QString red_200_;
    QString blue_150_;
    // Named for its drawn size: the file is 120 x 60, and scaling to a height of 30 makes it 60 x
    // 30.
    QString sig_60x30_;
};

void PathologistBlockTest::initTestCase()
{
    red_200_ = write_signature(dir_, "red.png", QSize(200, 20), Qt::red);
    blue_150_ = write_signature(dir_, "blue.png", QSize(150, 20), Qt::blue);
    sig_60x30_ = write_signature(dir_, "sig.png", QSize(120, 60), Qt::darkGreen);
}

void PathologistBlockTest::no_pathologist_outside_designer_takes_no_room()
{
    // Starts at -1 so that the expected 0 can only come from the call.
    double used = -1;
    const QImage page = paint_canvas(QSizeF(794, 300), 96, [&](QPainter& painter) {
        // The red background would show up as ink if the empty block painted anything at all.
        used = PageRenderer::render_pathologist(painter, QRectF(10, 100, 774, 80), {{"bg_color", "#FF0000"}}, {});
    });
    QCOMPARE(used, 0.0);
    QCOMPARE(count_ink(page, page.rect()), 0);
}

void PathologistBlockTest::designer_shows_placeholder()
{
    double used = 0;
    const QImage page = paint_canvas(QSizeF(794, 300), 96, [&](QPainter& painter) {
        used = PageRenderer::render_pathologist(painter, QRectF(10, 100, 774, 80), {{"_design_mode", true}}, {});
    });
    QCOMPARE(used, 80.0);
    // Counts grey along the rectangle's top edge, 774 pixels long. Between 100 and 700 means a
    // broken line: a missing one gives about 0, a solid one about 774.
    const int grey = count_color(page, QRect(10, 100, 774, 1), QColor("#BDBDBD"), 12);
    QVERIFY(grey > 100 && grey < 700);
    QVERIFY(count_ink(page, QRect(200, 110, 400, 60)) > 0);
}

void PathologistBlockTest::default_block_height()
{
    // Three lines at 9 points (pitch 19) and a signature scaled to 30 high, after the text.
    const SigningPathologists pathologists{
        {.name = "Dr. A. Rao", .designation = "Consultant", .education = "MD Pathology", .signature = sig_60x30_}};
    double used = 0;
    const QImage page = paint_canvas(QSizeF(794, 300), 96, [&](QPainter& painter) {
        used =
            PageRenderer::render_pathologist(painter, QRectF(0, 0, 794, 80), {{"show_signature", true}}, pathologists);
    });
    // Three lines of 19 and the image of 30 make 87; the other 23 is spacing. The result exceeds
    // the rectangle's 80, so the content decides the height here.
    QCOMPARE(used, 110.0);
    // The signature is 60 x 30 after scaling, below the three lines.
    QCOMPARE(count_color(page, QRect(0, 65, 794, 30), Qt::darkGreen, 20), 60 * 30);
}

QVariantMap PathologistBlockTest::images_only(const QString& justify) const
{
    // With sig_height 0 the images keep their own widths, 200 and 150, on which the expected
    // positions rest.
    return {{"show_name", false}, {"show_designation", false}, {"show_education", false},   {"show_signature", true},
            {"sig_height", 0},    {"align", "Left"},           {"justify_content", justify}};
}

void PathologistBlockTest::justify_places_blocks_data()
{
    QTest::addColumn<QString>("justify");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // The row of blocks keeps 10 from each edge and 20 between blocks: 10, then 10 + 200 + 20 =
    // 230.
    QTest::newRow("start") << "Start" << 10 << 230;
    // Counted from the right: 774 - 10 - 150 = 614, then 614 - 20 - 200 = 394.
    QTest::newRow("end") << "End" << 394 << 614;
    // Both blocks with their gap are 370 wide, so the first starts at (774 - 370) / 2 = 202.
    QTest::newRow("center") << "Center" << 202 << 422;
    QTest::newRow("space between") << "Space Between" << 10 << 614;
    QTest::newRow("unknown mode spaces between") << "spread" << 10 << 614;
    // The free width is 754 - 350 = 404, a quarter of it 101 on each outer side and twice that
    // between: 10 + 101 = 111, then 111 + 200 + 202 = 513.
    QTest::newRow("space around") << "Space Around" << 111 << 513;
}

// Blocks 200 and 150 wide in a rectangle 774 wide at x 0; with "Left" each image starts 5
// inside its block.
void PathologistBlockTest::justify_places_blocks()
{
    QFETCH(QString, justify);
    QFETCH(int, first);
    QFETCH(int, second);
    const SigningPathologists pathologists{{.name = "A", .signature = red_200_}, {.name = "B", .signature = blue_150_}};
    const QImage page = paint_canvas(QSizeF(794, 100), 96, [&](QPainter& painter) {
        PageRenderer::render_pathologist(painter, QRectF(0, 0, 774, 80), images_only(justify), pathologists);
    });
    QCOMPARE(leftmost(page, Qt::red, 0, 60), first + 5);
    QCOMPARE(leftmost(page, Qt::blue, 0, 60), second + 5);
}

void PathologistBlockTest::single_block_aligned_right_ends_inside_edge()
{
    QVariantMap settings = images_only(QStringLiteral("Start"));
    // Replaces the "Left" that images_only put in.
    settings.insert("align", "Right");
    const QImage page = paint_canvas(QSizeF(794, 100), 96, [&](QPainter& painter) {
        PageRenderer::render_pathologist(painter, QRectF(0, 0, 774, 80), settings,
                                         SigningPathologists{{.signature = blue_150_}});
    });
    // Ends at x0 + avail_w - 5 = 759, 15 inside the right edge.
    QCOMPARE(leftmost(page, Qt::blue, 0, 60), 759 - 150);
}

void PathologistBlockTest::heights_without_lines_or_image_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<double>("height");
    QTest::newRow("side by side") << "Horizontal" << 18.0;
    // Stacked blocks add 5 each to a base of 8, giving 23 for three; side by side the number of
    // blocks does not add up.
    QTest::newRow("stacked") << "Vertical" << 8.0 + 5 * 3;
}

void PathologistBlockTest::heights_without_lines_or_image()
{
    QFETCH(QString, layout);
    QFETCH(double, height);
    QVariantMap settings = images_only(QStringLiteral("Start"));
    settings.insert("show_signature", false);
    settings.insert("layout", layout);
    double used = 0;
    paint_canvas(QSizeF(794, 100), 96, [&](QPainter& painter) {
        used = PageRenderer::render_pathologist(painter, QRectF(0, 0, 774, 80), settings,
                                                SigningPathologists{{.name = "A"}, {.name = "B"}, {.name = "C"}});
    });
    QCOMPARE(used, height);
}

void PathologistBlockTest::signature_needs_show_signature()
{
    const QImage page = paint_canvas(QSizeF(794, 200), 96, [&](QPainter& painter) {
        PageRenderer::render_pathologist(painter, QRectF(0, 0, 774, 80), {},
                                         SigningPathologists{{.name = "A", .signature = sig_60x30_}});
    });
    QCOMPARE(count_color(page, page.rect(), Qt::darkGreen, 20), 0);
}

void PathologistBlockTest::half_opacity_signature_restores_painter()
{
    QImage page(794, 200, QImage::Format_RGB32);
    page.fill(Qt::white);
    // Uses its own painter instead of paint_canvas, because the opacity has to be read after the
    // call while the painter is still active.
    QPainter painter(&page);
    PageRenderer::render_pathologist(painter, QRectF(0, 0, 774, 80),
                                     {{"show_signature", true},
                                      {"sig_opacity", 50},
                                      {"show_name", false},
                                      {"show_designation", false},
                                      {"show_education", false}},
                                     SigningPathologists{{.signature = red_200_}});
    QCOMPARE(painter.opacity(), 1.0);
    painter.end();
    // Half-strength red over white.
    QVERIFY(count_color(page, page.rect(), QColor(255, 128, 128), 6) > 0);
    QCOMPARE(count_color(page, page.rect(), Qt::red, 20), 0);
}

void PathologistBlockTest::a_signature_stored_in_the_uploads_is_read_from_the_data_folder()
{
    // Created before the copy and alive until the end, so the copy and the later read both happen
    // under the same data folder.
    TempAppData app_data;
    const QString stored = copy_into_uploads(sig_60x30_, QStringLiteral("signatures"), QStringLiteral("signature"));
    // A relative path forces the renderer to find the folder itself; an absolute one would load
    // without that step.
    QVERIFY(!QDir::isAbsolutePath(stored));
    const QImage page = paint_canvas(QSizeF(794, 200), 96, [&](QPainter& painter) {
        PageRenderer::render_pathologist(painter, QRectF(0, 0, 774, 80), {{"show_signature", true}},
                                         SigningPathologists{{.name = "A", .signature = stored}});
    });
    QCOMPARE(count_color(page, page.rect(), Qt::darkGreen, 20), 60 * 30);
}

QTEST_MAIN(PathologistBlockTest)
#include "test_pathologist_block.moc"
