/*
 * Checks how icon names become SVG text, recoloured data URIs, icons and pixmaps, and what the
 * caches keep. The program has its own main, which fills a temporary assets folder before the
 * tests run, so fixtures can be written next to copies of the built icons. The icon caches outlive
 * a single test, so a fixture's name matters: once read, its text may be served again without a
 * look at the file. For the pixel ratio tests the program starts itself again as a child that
 * prints sizes and exits.
 */
#include "support/temp_app_data.h"
#include "ui/icon_cache.h"
#include "ui/icons.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <stdexcept>

namespace {

// Child mode: prints the pixmap sizes made under the scale factor the parent set.
constexpr const char* kReportSizes = "--report-icon-sizes";

// Fills its whole view box, so any border or gradient in the result comes from the code under test
// and not from the drawing.
const QString kFullSquare = QStringLiteral(
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
    "<rect x=\"0\" y=\"0\" width=\"24\" height=\"24\" fill=\"currentColor\"/></svg>");
// Drawn in explicit colours only: a ribbon icon fills it all the same.
const QString kExplicitSquare = QStringLiteral(
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\">"
    "<rect x=\"0\" y=\"0\" width=\"24\" height=\"24\" fill=\"#00FF00\"/></svg>");

// Asks for the folder at each call, so it follows the assets variable that main sets.
QString fixture_path(const QString& file) { return QDir(icon_folder()).filePath(file); }

void write_icon(const QString& file, const QByteArray& bytes) { write_file(fixture_path(file), bytes); }

// Asks for the first size the icon holds, so the stored picture comes back without scaling.
QImage icon_image(const QIcon& icon) { return icon.pixmap(icon.availableSizes().value(0)).toImage(); }

// Compares each channel on its own, alpha included, so a transparent pixel does not pass for an
// opaque one of the same colour.
bool near(const QColor& a, const QColor& b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

}  // namespace

class IconsTest : public QObject {
    Q_OBJECT

private slots:
    void reads_the_file_the_name_maps_to_once_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        // Read with the next row, this shows that a name is mapped once: reports gives
        // file-report, and that result is not looked up again, or the file would be file-text.svg.
        QTest::newRow("page id") << QStringLiteral("reports") << QStringLiteral("file-report.svg");
        QTest::newRow("redirected file name") << QStringLiteral("file-report") << QStringLiteral("file-text.svg");
        QTest::newRow("mapped to another key") << QStringLiteral("diagnostic_tests") << QStringLiteral("test-pipe.svg");
        QTest::newRow("patients") << QStringLiteral("patients") << QStringLiteral("users.svg");
        // A name without a mapping is used as the file name.
        QTest::newRow("not a key") << QStringLiteral("plus") << QStringLiteral("plus.svg");
        // The capital letter misses the key reports, so the name is used as it stands. main writes
        // Reports.svg for this row.
        QTest::newRow("key case matters") << QStringLiteral("Reports") << QStringLiteral("Reports.svg");
    }

    void reads_the_file_the_name_maps_to_once()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        const QString text = get_raw_svg(name);
        QVERIFY(!text.isEmpty());
        // Compared with the text on disk, so the raw text must come back without recolouring or a
        // wider view box.
        QCOMPARE(text, QString::fromUtf8(read_file(fixture_path(file))));
    }

    void svg_is_always_appended()
    {
        // Shows that the file exists, so the empty results below come from looking for
        // users.svg.svg.
        QVERIFY(QFile::exists(fixture_path(QStringLiteral("users.svg"))));
        QCOMPARE(get_raw_svg(QStringLiteral("users.svg")), QString());
        QVERIFY(load_svg_icon(QStringLiteral("users.svg")).isNull());
        QCOMPARE(get_svg_data_uri(QStringLiteral("users.svg")), QString());
    }

    void line_ends_become_newlines()
    {
        // Holds all three kinds of line end: a carriage return with a newline, one alone, and a
        // newline. Each must become a single newline.
        write_icon(QStringLiteral("line-ends.svg"), "<svg>\r\n<g/>\r<g/>\n</svg>");
        QCOMPARE(get_raw_svg(QStringLiteral("line-ends")), QStringLiteral("<svg>\n<g/>\n<g/>\n</svg>"));
    }

    void a_missing_icon_is_remembered_as_missing()
    {
        QCOMPARE(get_raw_svg(QStringLiteral("appears-later")), QString());
        // A missing icon is not an error: the text is empty, and the icon and pixmap are null.
        QVERIFY(get_icon(QStringLiteral("appears-later")).isNull());
        QVERIFY(get_icon_pixmap(QStringLiteral("appears-later")).isNull());
        QVERIFY(get_ribbon_icon(QStringLiteral("appears-later")).isNull());
        write_icon(QStringLiteral("appears-later.svg"), kFullSquare.toUtf8());
        // The file exists now, but the first miss was cached. The name appears in no other test,
        // so the remembered miss does no harm elsewhere.
        QCOMPARE(get_raw_svg(QStringLiteral("appears-later")), QString());
    }

    void a_read_error_reaches_the_caller_and_is_not_cached()
    {
        // The bytes ff and fe never occur in valid UTF-8, so reading the file as text fails.
        write_icon(QStringLiteral("bad-bytes.svg"), "<svg>\xff\xfe</svg>");
        QVERIFY_THROWS_EXCEPTION(IconError, get_raw_svg(QStringLiteral("bad-bytes")));
        QVERIFY_THROWS_EXCEPTION(IconError, load_svg_icon(QStringLiteral("bad-bytes")));
        write_icon(QStringLiteral("bad-bytes.svg"), kFullSquare.toUtf8());
        // A failure leaves nothing behind in the cache, so the corrected file is read under the
        // same name, both as text and as an icon.
        QCOMPARE(get_raw_svg(QStringLiteral("bad-bytes")), kFullSquare);
        QVERIFY(!load_svg_icon(QStringLiteral("bad-bytes")).isNull());
    }

    void data_uri_holds_the_recoloured_text_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("colour");
        QTest::newRow("chevron white") << QStringLiteral("chevron-down") << QStringLiteral("#FFFFFF");
        QTest::newRow("page id") << QStringLiteral("reports") << QStringLiteral("#0B5ED7");
        QTest::newRow("explicit colours") << QStringLiteral("explicit-square") << QStringLiteral("#123456");
    }

    void data_uri_holds_the_recoloured_text()
    {
        QFETCH(QString, name);
        QFETCH(QString, colour);
        // Written for every row, though only the last one reads it.
        write_icon(QStringLiteral("explicit-square.svg"), kExplicitSquare.toUtf8());
        const QString uri = get_svg_data_uri(name, colour);
        const QString prefix = QStringLiteral("data:image/svg+xml;base64,");
        QVERIFY(uri.startsWith(prefix));
        const QString decoded = QString::fromUtf8(QByteArray::fromBase64(uri.mid(prefix.size()).toLatin1()));
        // The expected text is built from the raw one by plain replacement. For the icon with
        // explicit colours nothing is replaced, so its green stays.
        QString expected = get_raw_svg(name);
        expected.replace(QStringLiteral("currentColor"), colour);
        QCOMPARE(decoded, expected);
        QVERIFY(!decoded.contains(QStringLiteral("currentColor")));
        // The view box is widened for drawn icons only; a data URI keeps the box from the file.
        QVERIFY(!decoded.contains(QStringLiteral("-1.0 -1.0")));
    }

    void recolouring_is_exact_text_substitution()
    {
        const QString svg = QStringLiteral("<path stroke=\"currentColor\" fill=\"none\"/><g fill=\"currentcolor\"/>");
        // The match is case-sensitive, so currentcolor in lower case is left alone, as is every
        // other fill.
        QCOMPARE(recolor_svg(svg, QStringLiteral("#FF0000")),
                 QStringLiteral("<path stroke=\"#FF0000\" fill=\"none\"/><g fill=\"currentcolor\"/>"));
    }

    void view_box_is_widened_once_data()
    {
        QTest::addColumn<QString>("svg");
        QTest::addColumn<QString>("expected");
        // The origin moves out by 1 and the size grows by 2, which adds one unit on each side: 0 0
        // 24 24 becomes -1 -1 26 26. Whole numbers are written with a decimal too.
        QTest::newRow("whole numbers") << QStringLiteral("<svg viewBox=\"0 0 24 24\">")
                                       << QStringLiteral("<svg viewBox=\"-1.0 -1.0 26.0 26.0\">");
        QTest::newRow("fractions") << QStringLiteral("<svg viewBox=\"0 0 16.5 16\">")
                                   << QStringLiteral("<svg viewBox=\"-1.0 -1.0 18.5 18.0\">");
        // The origin still moves down by 1, from -2.5 to -3.5, while the size grows from 20 to 22.
        QTest::newRow("negative origin") << QStringLiteral("<svg viewBox=\"-2 -2.5 20 20\">")
                                         << QStringLiteral("<svg viewBox=\"-3.0 -3.5 22.0 22.0\">");
        // A newline, a tab or a double space separates the numbers as well as one space does.
        QTest::newRow("other white space") << QStringLiteral("<svg viewBox=\"0\n0\t24  24\">")
                                           << QStringLiteral("<svg viewBox=\"-1.0 -1.0 26.0 26.0\">");
        QTest::newRow("only the first") << QStringLiteral("<svg viewBox=\"0 0 24 24\"><svg viewBox=\"0 0 8 8\">")
                                        << QStringLiteral(
                                               "<svg viewBox=\"-1.0 -1.0 26.0 26.0\"><svg viewBox=\"0 0 8 8\">");
        // Forms that are not recognised, here single quotes and below commas, come back unchanged
        // and raise no error.
        QTest::newRow("single quotes") << QStringLiteral("<svg viewBox='0 0 24 24'>")
                                       << QStringLiteral("<svg viewBox='0 0 24 24'>");
        QTest::newRow("commas") << QStringLiteral("<svg viewBox=\"0,0,24,24\">")
                                << QStringLiteral("<svg viewBox=\"0,0,24,24\">");
        QTest::newRow("none") << QStringLiteral("<svg width=\"24\">") << QStringLiteral("<svg width=\"24\">");
    }

    void view_box_is_widened_once()
    {
        QFETCH(QString, svg);
        QFETCH(QString, expected);
        QCOMPARE(_expand_viewbox(svg), expected);
    }

    void a_view_box_that_is_not_numbers_fails_data()
    {
        QTest::addColumn<QString>("svg");
        // These consist of digits, points and minus signs, so they are taken for a view box and
        // then fail as numbers, unlike the comma form, which is passed over.
        QTest::newRow("two points") << QStringLiteral("<svg viewBox=\"1.2.3 0 24 24\">");
        QTest::newRow("lone minus") << QStringLiteral("<svg viewBox=\"- 0 24 24\">");
        QTest::newRow("inner minus") << QStringLiteral("<svg viewBox=\"0 0 2-4 24\">");
    }

    void a_view_box_that_is_not_numbers_fails()
    {
        QFETCH(QString, svg);
        QVERIFY_THROWS_EXCEPTION(IconError, _expand_viewbox(svg));
        write_icon(QStringLiteral("bad-viewbox.svg"), svg.toUtf8());
        // The error from the view box also reaches callers that load an icon.
        QVERIFY_THROWS_EXCEPTION(IconError, load_svg_icon(QStringLiteral("bad-viewbox")));
        // The data URI does not touch the view box, so the same text still works there.
        QVERIFY(!get_svg_data_uri(QStringLiteral("bad-viewbox")).isEmpty());
    }

    void pixmap_size_follows_the_pixel_ratio_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("pixels");
        QTest::newRow("16 at 2") << 16 << 2.0 << 32;
        QTest::newRow("16 at 1.5") << 16 << 1.5 << 24;
        // 18 times 1.25 is 22.5, and the fraction is cut off to give 22.
        QTest::newRow("18 at 1.25") << 18 << 1.25 << 22;
        QTest::newRow("24 at 1") << 24 << 1.0 << 24;
        // A ratio below 1 does not shrink the picture: it keeps 16 pixels instead of 8, although
        // the pixmap still reports a ratio of 0.5.
        QTest::newRow("16 at 0.5") << 16 << 0.5 << 16;
    }

    void pixmap_size_follows_the_pixel_ratio()
    {
        QFETCH(int, size);
        QFETCH(qreal, ratio);
        QFETCH(int, pixels);
        const QPixmap pixmap = render_icon_pixmap(kFullSquare, size, ratio);
        QCOMPARE(pixmap.size(), QSize(pixels, pixels));
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
    }

    void the_display_ratio_decides_the_pixmap_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("expected");
        // Three parts, as the child prints them: the 16 icon as pixels and ratio, the sizes held
        // by the 18 icon, and those of a 16 ribbon icon. At 2 these are 32, 36 and still 16,
        // because ribbon icons do not follow the ratio.
        QTest::newRow("2") << QStringLiteral("2") << QStringLiteral("32x32@2 36x36 16x16");
        QTest::newRow("1.5") << QStringLiteral("1.5") << QStringLiteral("24x24@1.5 27x27 16x16");
        QTest::newRow("1.25") << QStringLiteral("1.25") << QStringLiteral("20x20@1.25 22x22 16x16");
    }

    void the_display_ratio_decides_the_pixmap()
    {
        QFETCH(QString, scale);
        QFETCH(QString, expected);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Qt reads the scale factor when the application starts, so each ratio needs a process of
        // its own.
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        // The variable points to the test's temporary folder by now, so the child is given the
        // built assets that main remembered.
        env.insert(QStringLiteral("CORVUN_ASSETS_DIR"), qEnvironmentVariable("CORVUN_BUILT_ASSETS"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kReportSizes)});
        QVERIFY(child.waitForFinished(30000));
        // The child ends its line with a newline, which is trimmed before comparing.
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), expected);
    }

    void the_drawing_keeps_a_one_unit_border()
    {
        write_icon(QStringLiteral("full-square.svg"), kFullSquare.toUtf8());
        // At 26 pixels the widened box of 26 units maps one unit to one pixel. The square then
        // covers pixels 1 to 24, and 0 and 25 stay transparent.
        const QImage image = icon_image(load_svg_icon(QStringLiteral("full-square"), QStringLiteral("#FF0000"), 26));
        QCOMPARE(image.size(), QSize(26, 26));
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(image.pixelColor(25, 13).alpha(), 0);
        QCOMPARE(image.pixelColor(13, 13), QColor(QStringLiteral("#FF0000")));
        QCOMPARE(image.pixelColor(1, 1), QColor(QStringLiteral("#FF0000")));
    }

    void unparsable_svg_gives_a_transparent_icon()
    {
        write_icon(QStringLiteral("not-svg.svg"), "this is not an svg");
        const QIcon icon = load_svg_icon(QStringLiteral("not-svg"), QStringLiteral("#FF0000"), 16);
        // Text that is not an SVG still gives an icon of the requested size with nothing drawn in
        // it; a missing file gives a null icon.
        QVERIFY(!icon.isNull());
        const QImage image = icon_image(icon);
        QCOMPARE(image.size(), QSize(16, 16));
        QCOMPARE(image.pixelColor(8, 8).alpha(), 0);
    }

    void caches_hand_out_the_same_icon_per_key()
    {
        const QString name = QStringLiteral("chevron-down");
        // Equal cache keys mean that both calls returned the same icon and nothing was drawn
        // again.
        QCOMPARE(load_svg_icon(name, QStringLiteral("#FFFFFF"), 16).cacheKey(),
                 load_svg_icon(name, QStringLiteral("#FFFFFF"), 16).cacheKey());
        // The colour is part of the key as text, so the same white in lower case makes a separate
        // entry.
        QVERIFY(load_svg_icon(name, QStringLiteral("#FFFFFF"), 16).cacheKey()
                != load_svg_icon(name, QStringLiteral("#ffffff"), 16).cacheKey());
        QCOMPARE(get_icon(name).cacheKey(), get_icon(name).cacheKey());
        QCOMPARE(get_ribbon_icon(name).cacheKey(), get_ribbon_icon(name).cacheKey());
    }

    void shortcuts_have_their_own_default_sizes()
    {
        const QIcon icon = get_icon(QStringLiteral("patients"));
        // The sizes are in device pixels, so these numbers hold at a pixel ratio of 1.
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(20, 20)}));
        // Comparing images shows the default colour as well: black at size 20.
        QCOMPARE(icon_image(icon),
                 icon_image(load_svg_icon(QStringLiteral("patients"), QStringLiteral("#000000"), 20)));
        QCOMPARE(get_icon_pixmap(QStringLiteral("patients")).size(), QSize(24, 24));
        QCOMPARE(load_svg_icon(QStringLiteral("patients")).availableSizes(), (QList<QSize>{QSize(24, 24)}));
    }

    void ribbon_icons_fill_the_silhouette_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("end_colour");
        QTest::addColumn<QString>("top_left");
        QTest::addColumn<QString>("bottom_right");
        QTest::addColumn<QString>("anti_diagonal");
        QTest::newRow("solid") << "full-square"
                               << "#0B5ED7" << QString() << "#0B5ED7"
                               << "#0B5ED7"
                               << "#0B5ED7";
        // An end colour equal to the first, or an empty one as in the next row, gives a solid
        // fill, the same as leaving it out.
        QTest::newRow("end equals colour") << "full-square"
                                           << "#0B5ED7"
                                           << "#0B5ED7"
                                           << "#0B5ED7"
                                           << "#0B5ED7"
                                           << "#0B5ED7";
        QTest::newRow("empty end colour") << "full-square"
                                          << "#FF0000"
                                          << ""
                                          << "#FF0000"
                                          << "#FF0000"
                                          << "#FF0000";
        // The colour runs from the top left to the bottom right. The other two corners lie
        // halfway, where red and blue mix to #800080.
        QTest::newRow("gradient") << "full-square"
                                  << "#FF0000"
                                  << "#0000FF"
                                  << "#FF0000"
                                  << "#0000FF"
                                  << "#800080";
        QTest::newRow("explicit colours are filled too") << "explicit-square"
                                                         << "#FF0000" << QString() << "#FF0000"
                                                         << "#FF0000"
                                                         << "#FF0000";
    }

    void ribbon_icons_fill_the_silhouette()
    {
        QFETCH(QString, icon);
        QFETCH(QString, colour);
        QFETCH(QString, end_colour);
        QFETCH(QString, top_left);
        QFETCH(QString, bottom_right);
        QFETCH(QString, anti_diagonal);
        // Both fixtures are written for every row; the row's icon name picks one.
        write_icon(QStringLiteral("full-square.svg"), kFullSquare.toUtf8());
        write_icon(QStringLiteral("explicit-square.svg"), kExplicitSquare.toUtf8());
        const QImage image = icon_image(get_ribbon_icon(icon, colour, 32, end_colour));
        QCOMPARE(image.size(), QSize(32, 32));
        // The corner pixel itself is filled, so ribbon icons have no transparent border, unlike
        // those from load_svg_icon. The tolerance is needed because the centre of a corner pixel
        // already lies slightly along the gradient.
        QVERIFY2(near(image.pixelColor(0, 0), QColor(top_left)), qPrintable(image.pixelColor(0, 0).name()));
        QVERIFY2(near(image.pixelColor(31, 31), QColor(bottom_right)), qPrintable(image.pixelColor(31, 31).name()));
        QVERIFY2(near(image.pixelColor(31, 0), QColor(anti_diagonal)), qPrintable(image.pixelColor(31, 0).name()));
        QVERIFY2(near(image.pixelColor(0, 31), QColor(anti_diagonal)), qPrintable(image.pixelColor(0, 31).name()));
    }

    void ribbon_colours_are_compared_as_text()
    {
        const QIcon solid =
            get_ribbon_icon(QStringLiteral("reports"), QStringLiteral("#0B5ED7"), 16, QStringLiteral("#0B5ED7"));
        const QIcon gradient =
            get_ribbon_icon(QStringLiteral("reports"), QStringLiteral("#0B5ED7"), 16, QStringLiteral("#0b5ed7"));
        // The two spellings differ as text, so the second call takes the gradient path and has its
        // own cache entry. Both ends are the same colour, so the pixels match.
        QVERIFY(solid.cacheKey() != gradient.cacheKey());
        QCOMPARE(icon_image(solid), icon_image(gradient));
    }

    void ribbon_icon_keeps_the_shape_coverage()
    {
        const QImage mask = icon_image(get_ribbon_icon(QStringLiteral("reports"), QStringLiteral("#FF0000"), 24));
        const QImage plain = icon_image(load_svg_icon(QStringLiteral("reports"), QStringLiteral("#FF0000"), 24));
        int opaque = 0;
        for (int y = 0; y < mask.height(); ++y) {
            for (int x = 0; x < mask.width(); ++x) {
                const QColor c = mask.pixelColor(x, y);
                // A fully transparent pixel has no meaningful colour, so only covered ones are
                // checked.
                if (c.alpha() == 0) continue;
                ++opaque;
                // Partly covered edge pixels must be pure red too: the coverage belongs in alpha
                // and must not darken the colour.
                QCOMPARE(c.red(), 255);
                QCOMPARE(c.green(), 0);
            }
        }
        // Guards against an empty picture, for which the loop above would check nothing.
        QVERIFY(opaque > 20);
        QVERIFY(mask != plain);
    }

    void lru_cache_drops_the_least_recently_used()
    {
        LruCache<QString, int> cache(2);
        cache.insert(QStringLiteral("a"), 1);
        cache.insert(QStringLiteral("b"), 2);
        // The lookup also counts as a use, so b is now the oldest entry and the one that c pushes
        // out of a cache of two.
        QVERIFY(cache.find(QStringLiteral("a")));
        cache.insert(QStringLiteral("c"), 3);
        QCOMPARE(cache.size(), std::size_t(2));
        QVERIFY(!cache.find(QStringLiteral("b")));
        QCOMPARE(*cache.find(QStringLiteral("a")), 1);
        QCOMPARE(*cache.find(QStringLiteral("c")), 3);
        // When the maker throws, the exception passes through and no entry is stored.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, cache.get_or_make(QStringLiteral("d"), []() -> int {
            throw std::runtime_error("no");
        }));
        QVERIFY(!cache.find(QStringLiteral("d")));
        // The key is present, so the stored 1 comes back and the maker's 9 is not used. It also
        // shows that the failed insert of d did not push a out.
        QCOMPARE(cache.get_or_make(QStringLiteral("a"), [] { return 9; }), 1);
    }
};

namespace {

// Width and height are in device pixels: a 16 icon at ratio 2 reads 32x32@2.
QString describe(const QPixmap& pixmap)
{
    return QStringLiteral("%1x%2@%3").arg(pixmap.width()).arg(pixmap.height()).arg(pixmap.devicePixelRatio());
}

// The pixel sizes of the pictures an icon holds.
QString sizes(const QIcon& icon)
{
    QStringList found;
    for (const QSize& size : icon.availableSizes())
        found << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    return found.join(QLatin1Char(','));
}

}  // namespace

// Runs either as the child that reports sizes or as the test program. The child branch comes first
// and returns before the assets folder is changed, so it uses the folder its parent passed in.
int main(int argc, char** argv)
{
    if (argc == 2 && qstrcmp(argv[1], kReportSizes) == 0) {
        QApplication app(argc, argv);
        const QIcon chevron = load_svg_icon(QStringLiteral("chevron-down"), QStringLiteral("#FFFFFF"), 16);
        const QIcon at_18 = load_svg_icon(QStringLiteral("chevron-down"), QStringLiteral("#FFFFFF"), 18);
        const QIcon ribbon = get_ribbon_icon(QStringLiteral("chevron-down"), QStringLiteral("#FFFFFF"), 16);
        // The three parts and the single spaces between them must match the expected strings in
        // the_display_ratio_decides_the_pixmap_data.
        std::printf("%s %s %s\n", qPrintable(describe(chevron.pixmap(QSize(16, 16), app.devicePixelRatio()))),
                    qPrintable(sizes(at_18)), qPrintable(sizes(ribbon)));
        return 0;
    }
    QApplication app(argc, argv);
    // Icons are read from a folder of the test's own, filled with the built icons and fixtures.
    QTemporaryDir assets;
    // Must be read before the variable is overwritten below; afterwards the path to the built
    // icons survives only in this string and in CORVUN_BUILT_ASSETS, which the child tests need.
    const QString built = qEnvironmentVariable("CORVUN_ASSETS_DIR");
    qputenv("CORVUN_BUILT_ASSETS", built.toUtf8());
    qputenv("CORVUN_ASSETS_DIR", assets.path().toUtf8());
    // Comes after the assets variable is set, so the folder is made inside the temporary one, and
    // before the copying, which needs it to exist.
    QDir().mkpath(icon_folder());
    for (const QString& file : QDir(built + QStringLiteral("/icons/used_icons")).entryList({QStringLiteral("*.svg")})) {
        // Copies let tests add and overwrite files without changing the built icons.
        QFile::copy(built + QStringLiteral("/icons/used_icons/") + file, fixture_path(file));
    }
    write_icon(QStringLiteral("Reports.svg"), kFullSquare.toUtf8());
    IconsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_icons.moc"
