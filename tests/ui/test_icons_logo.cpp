/*
 * Checks the embedded logo, its scaling and its dark-theme outline, and the generated icon and
 * loading animation. The logo tests decode the base64 constant or call get_software_logo() and
 * look at sizes and pixels. The others read built images from the directory named in
 * CORVUN_ASSETS_DIR, so that variable has to be set. The last test runs the artwork tool again and
 * compares its output with both the built files and the constant.
 */
#include "support/temp_app_data.h"
#include "ui/software_logo.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString built_image(const QString& file)
{
    return QDir(qEnvironmentVariable("CORVUN_ASSETS_DIR")).filePath(QStringLiteral("img/") + file);
}

// A pixel that is fully transparent in `plain` beside one that is mostly opaque.
QPoint edge_pixel(const QImage& plain)
{
    // The margins keep x + 1 inside the image. Rows are scanned from the top and the first match
    // wins; (-1, -1) means there is none, which the caller has to check.
    for (int y = 1; y < plain.height() - 1; ++y) {
        for (int x = 1; x < plain.width() - 1; ++x) {
            if (qAlpha(plain.pixel(x, y)) == 0 && qAlpha(plain.pixel(x + 1, y)) >= 200) return {x, y};
        }
    }
    return {-1, -1};
}

}  // namespace

class LogoTest : public QObject {
    Q_OBJECT

private slots:
    void the_built_in_logo_is_our_transparent_artwork()
    {
        QImage logo;
        QVERIFY(logo.loadFromData(QByteArray::fromBase64(QByteArray(SOFTWARE_LOGO_B64)), "PNG"));
        QCOMPARE(logo.size(), QSize(974, 205));
        QVERIFY(logo.hasAlphaChannel());
        int transparent = 0;
        for (int y = 0; y < logo.height(); ++y) {
            for (int x = 0; x < logo.width(); ++x) transparent += qAlpha(logo.pixel(x, y)) == 0;
        }
        const double share = double(transparent) / (logo.width() * logo.height());
        // Of 974 * 205 = 199670 pixels, more than 99835 and fewer than 179703 have to be fully
        // transparent; a failure prints the share.
        QVERIFY2(share > 0.5 && share < 0.9, qPrintable(QString::number(share)));
    }

    void logo_fits_the_box_data()
    {
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QSize>("expected");
        // The 974 x 205 artwork keeps its proportions and fractions are dropped: 100 * 205 / 974 =
        // 21.05 gives 21, and 160 * 205 / 974 = 33.68 gives 33.
        QTest::newRow("square box") << QSize(100, 100) << QStringLiteral("light") << QSize(100, 21);
        QTest::newRow("square box, dark") << QSize(100, 100) << QStringLiteral("dark") << QSize(100, 21);
        QTest::newRow("sign-in header") << QSize(160, 45) << QStringLiteral("light") << QSize(160, 33);
        QTest::newRow("height bound") << QSize(974, 41) << QStringLiteral("dark") << QSize(194, 41);
        // A box without area has to give a null pixmap. The invalid QSize() stands for that, since
        // its isEmpty() is true.
        QTest::newRow("zero width") << QSize(0, 45) << QStringLiteral("light") << QSize();
        QTest::newRow("zero width, dark") << QSize(0, 45) << QStringLiteral("dark") << QSize();
        QTest::newRow("negative height") << QSize(160, -1) << QStringLiteral("dark") << QSize();
    }

    void logo_fits_the_box()
    {
        QFETCH(QSize, box);
        QFETCH(QString, theme);
        QFETCH(QSize, expected);
        const QPixmap logo = get_software_logo(box.width(), box.height(), theme);
        QCOMPARE(logo.isNull(), expected.isEmpty());
        if (!logo.isNull()) QCOMPARE(logo.size(), expected);
    }

    void only_exactly_dark_draws_the_outline_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("outlined");
        QTest::newRow("dark") << QStringLiteral("dark") << true;
        QTest::newRow("Dark") << QStringLiteral("Dark") << false;
        QTest::newRow("DARK") << QStringLiteral("DARK") << false;
        QTest::newRow("light") << QStringLiteral("light") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void only_exactly_dark_draws_the_outline()
    {
        QFETCH(QString, theme);
        QFETCH(bool, outlined);
        const QImage plain = get_software_logo(300, 100).toImage();
        const QImage asked = get_software_logo(300, 100, theme).toImage();
        QCOMPARE(asked.size(), plain.size());
        const QPoint edge = edge_pixel(plain);
        QVERIFY(edge.x() >= 0);
        const QColor at_edge = asked.pixelColor(edge);
        if (outlined) {
            // This pixel is clear in the plain logo, so solid white here comes from the outline.
            // The clear corner shows that the outline does not fill the whole box.
            QCOMPARE(at_edge, QColor(255, 255, 255, 255));
            QCOMPARE(asked.pixelColor(0, 0).alpha(), 0);
        } else {
            QCOMPARE(asked, plain);
        }
    }

    void every_call_makes_a_new_pixmap()
    {
        // Copies of one QPixmap share a cache key, so differing keys rule out a shared cached
        // pixmap.
        QVERIFY(get_software_logo(160, 34).cacheKey() != get_software_logo(160, 34).cacheKey());
    }

    void window_icon_and_loading_animation_are_built()
    {
        const QImage icon(built_image(QStringLiteral("icon.png")));
        QCOMPARE(icon.size(), QSize(256, 256));
        QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);
        QImageReader reader(built_image(QStringLiteral("Loading.gif")));
        QCOMPARE(reader.format(), QByteArray("gif"));
        QVERIFY(reader.supportsAnimation());
        QList<QImage> frames;
        // read() moves on one frame per call and returns a null image after the last, which ends
        // the loop.
        for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) frames << frame;
        QCOMPARE(frames.size(), 12);
        for (const QImage& frame : frames) {
            QCOMPARE(frame.size(), QSize(200, 200));
            QCOMPARE(frame.pixelColor(100, 100).alpha(), 0);
        }
        // The leading dot travels: the dot at twelve o'clock is solid only in the first frame.
        const QColor blue(0x0B, 0x5E, 0xD7);
        // Both points lie 72 px from the centre (100, 100). With 12 frames a step is 30 degrees,
        // so after 6 steps the dot has turned 180 degrees, from y = 28 to y = 172.
        QCOMPARE(frames[0].pixelColor(100, 28), blue);
        QVERIFY(frames[6].pixelColor(100, 28) != blue);
        QCOMPARE(frames[6].pixelColor(100, 172), blue);
    }

    void artwork_is_drawn_the_same_every_time()
    {
        const QString tool =
            QDir(qEnvironmentVariable("CORVUN_ASSETS_DIR")).filePath(QStringLiteral("../corvun_make_artwork"));
        QTemporaryDir out;
        QProcess run;
        run.start(tool, {out.filePath(QStringLiteral("src")), out.filePath(QStringLiteral("img"))});
        // False on a failed start as well as after 60 seconds, so the exit code is read only from
        // a finished run.
        QVERIFY(run.waitForFinished(60000));
        QCOMPARE(run.exitCode(), 0);
        for (const QString& file : {QStringLiteral("icon.png"), QStringLiteral("Loading.gif")}) {
            QCOMPARE(read_file(out.filePath(QStringLiteral("img/") + file)), read_file(built_image(file)));
        }
        const QByteArray source = read_file(out.filePath(QStringLiteral("src/software_logo_data.cpp")));
        QByteArray base64;
        for (const QByteArray& line : source.split('\n')) {
            // Keeps only lines made of four spaces, a quote, data and a closing quote. For a
            // 10-character line holding QUJD, mid(5, 4) drops the five leading characters and the
            // last one. The closing quote has to end the line for this to work.
            if (line.startsWith("    \"")) base64 += line.mid(5, line.size() - 6);
        }
        QCOMPARE(base64, QByteArray(SOFTWARE_LOGO_B64));
    }
};

QTEST_MAIN(LogoTest)
#include "test_icons_logo.moc"
