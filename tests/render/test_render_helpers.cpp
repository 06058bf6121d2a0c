/*
 * Checks the helpers that decide whether a value is empty, turn loose values into text and
 * numbers, paint an image file into a rectangle and measure the height of HTML. Most checks are
 * tables: a slot ending in _data fills the rows, and Qt Test runs the slot of the same name
 * without that ending once per row. initTestCase runs before them and writes two files into a
 * temporary folder, which the image tests then share. The painting tests judge the result by
 * reading pixels back from a white canvas.
 */
#include "core/uploads.h"
#include "render/render_helpers.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <cmath>

class RenderHelpersTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void is_empty_data();
    void is_empty();
    void safe_str_data();
    void safe_str();
    void safe_int_data();
    void safe_int();
    void safe_float_data();
    void safe_float();
    void render_image_refuses_what_is_no_image_data();
    void render_image_refuses_what_is_no_image();
    void render_image_keeps_proportions_data();
    void render_image_keeps_proportions();
    void render_image_reads_a_relative_path_in_the_data_folder();
    void measure_html_height();

private:
    // Not a slot, so Qt Test does not run it as a test. The canvas is the return value, which is
    // why the result of render_image comes back through drawn.
    QImage paint_wide_image(double scale, Qt::AspectRatioMode mode, bool* drawn);

    // Owns the folder and removes it, with the files inside, when the test object is destroyed.
    QTemporaryDir dir_;
    QString wide_png_;
};

void RenderHelpersTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    // Solid red at 2:1, so a pixel's colour tells whether the image reached that spot, and a
    // changed proportion shows up in the covered area.
    QImage wide(100, 50, QImage::Format_RGB32);
    wide.fill(Qt::red);
    wide_png_ = dir_.filePath(QStringLiteral("wide.png"));
    QVERIFY(wide.save(wide_png_));
    // The name promises a picture but the content is text, so only reading the file can reveal it.
    // The file is closed, and the text written out, when this local goes out of scope.
    QFile text(dir_.filePath(QStringLiteral("notes.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not an image");
}

void RenderHelpersTest::is_empty_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("empty");
    QTest::newRow("null") << QVariant() << true;
    QTest::newRow("empty text") << QVariant("") << true;
    QTest::newRow("blanks") << QVariant("  \t\n ") << true;
    // Qt does not count the zero-width space U+200B as white space, so trimming alone would leave
    // it behind and the value would look filled.
    QTest::newRow("no-break and zero-width spaces") << QVariant(QString::fromUtf8("\u00A0\u200B\u00A0")) << true;
    QTest::newRow("paragraph of nbsp") << QVariant("<p>&nbsp;</p>") << true;
    QTest::newRow("paragraph of break") << QVariant("<p><br/></p>") << true;
    QTest::newRow("paragraph of blank") << QVariant("<p> </p>") << true;
    QTest::newRow("div of break") << QVariant("<div><br></div>") << true;
    QTest::newRow("decimal nbsp entity") << QVariant("<p>&#160;</p>") << true;
    QTest::newRow("hex nbsp entity") << QVariant("<p>&#xa0;</p>") << true;
    // Entities count as blank only in text that also has a tag. Without one, the string is plain
    // text and its characters are content.
    QTest::newRow("nbsp entity without tag") << QVariant("&nbsp;") << false;
    QTest::newRow("upper-case entity") << QVariant("<p>&NBSP;</p>") << false;
    QTest::newRow("amp entity") << QVariant("<p>&amp;</p>") << false;
    QTest::newRow("lone angle") << QVariant("<") << false;
    QTest::newRow("empty angles") << QVariant("<>") << false;
    QTest::newRow("comparison") << QVariant("a < b") << false;
    QTest::newRow("text in tags") << QVariant("<p>Seen</p>") << false;
    // An empty document still produces a long HTML string with a head and a style sheet, so
    // neither the length nor the presence of markup decides.
    QTest::newRow("the notes editor's empty document") << QVariant(QTextDocument().toHtml()) << true;
    QTextDocument written;
    written.setPlainText(QStringLiteral("Repeat in two weeks"));
    QTest::newRow("the notes editor's written document") << QVariant(written.toHtml()) << false;
    // The rules inside a style element are text between tags. They must go together with the
    // element, whatever the letter case of its tags, or "p { margin: 0; }" would count as content.
    QTest::newRow("style sheet only") << QVariant("<STYLE type=\"text/css\">p { margin: 0; }</Style><p></p>") << true;
    QTest::newRow("title and comment only") << QVariant("<head><title>Notes</title></head><!-- draft -->") << true;
    QTest::newRow("text after a comment") << QVariant("<!-- draft --><p>Seen</p>") << false;
    // Only a closed style element is dropped with its content. Dropping everything after an
    // unclosed one would report visible text as empty.
    QTest::newRow("unclosed style keeps its text") << QVariant("<style>Seen") << false;
    QTest::newRow("empty list") << QVariant(QVariantList()) << true;
    QTest::newRow("empty map") << QVariant(QVariantMap()) << true;
    // A list is judged by its number of entries, not by what they hold, so one empty string makes
    // it non-empty.
    QTest::newRow("list of empty text") << QVariant(QVariantList{QString()}) << false;
    // Zero and false are real values, so a check based on truthiness would break this row and the
    // next two.
    QTest::newRow("zero") << QVariant(0) << false;
    QTest::newRow("zero float") << QVariant(0.0) << false;
    QTest::newRow("false") << QVariant(false) << false;
}

void RenderHelpersTest::is_empty()
{
    QFETCH(QVariant, value);
    QFETCH(bool, empty);
    // The slot has the same name as the helper and hides it inside the class. The leading ::
    // reaches the free function, here and in the tests below.
    QCOMPARE(::is_empty(value), empty);
}

void RenderHelpersTest::safe_str_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("null") << QVariant() << "fallback";
    QTest::newRow("blanks") << QVariant("   ") << "fallback";
    QTest::newRow("trimmed") << QVariant("  x  ") << "x";
    QTest::newRow("zero") << QVariant(0) << "0";
    // QString::number(3.0) would give "3", and QVariant turns true into "true", so this row and
    // the next pin a format that Qt's own conversions do not produce.
    QTest::newRow("float keeps point") << QVariant(3.0) << "3.0";
    QTest::newRow("boolean") << QVariant(true) << "True";
}

void RenderHelpersTest::safe_str()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(::safe_str(value, QStringLiteral("fallback")), expected);
}

void RenderHelpersTest::safe_int_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<long long>("expected");
    // Text must be a whole number to be accepted, while a real double such as 7.9 is cut to 7.
    QTest::newRow("decimal text") << QVariant("12.0") << -1LL;
    QTest::newRow("word") << QVariant("abc") << -1LL;
    QTest::newRow("empty text") << QVariant("") << -1LL;
    QTest::newRow("padded digits") << QVariant("  42 ") << 42LL;
    QTest::newRow("signed text") << QVariant("+7") << 7LL;
    QTest::newRow("float truncates") << QVariant(7.9) << 7LL;
    // Cuts toward zero. Rounding down would give -8.
    QTest::newRow("negative float truncates") << QVariant(-7.9) << -7LL;
    // Converting NaN to an integer is undefined in C++, so it has to end in the fallback before
    // any cast.
    QTest::newRow("nan") << QVariant(std::nan("")) << -1LL;
    QTest::newRow("boolean") << QVariant(true) << 1LL;
    QTest::newRow("null") << QVariant() << -1LL;
}

void RenderHelpersTest::safe_int()
{
    QFETCH(QVariant, value);
    QFETCH(long long, expected);
    // No row expects -1 as a converted value, so a -1 here can only be the fallback.
    QCOMPARE(::safe_int(value, -1), expected);
}

void RenderHelpersTest::safe_float_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("null") << QVariant() << -1.0;
    QTest::newRow("word") << QVariant("abc") << -1.0;
    QTest::newRow("padded decimal") << QVariant(" 2.5 ") << 2.5;
    QTest::newRow("exponent") << QVariant("1e3") << 1000.0;
    QTest::newRow("integer") << QVariant(4) << 4.0;
    // The word is accepted as a number instead of giving the fallback, so a caller cannot count on
    // a finite result.
    QTest::newRow("infinity word") << QVariant("-Infinity") << -double(INFINITY);
}

void RenderHelpersTest::safe_float()
{
    QFETCH(QVariant, value);
    QFETCH(double, expected);
    QCOMPARE(::safe_float(value, -1.0), expected);
}

void RenderHelpersTest::render_image_refuses_what_is_no_image_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("empty path") << QString();
    QTest::newRow("folder") << dir_.path();
    QTest::newRow("missing file") << dir_.filePath(QStringLiteral("missing.png"));
    QTest::newRow("not an image") << dir_.filePath(QStringLiteral("notes.png"));
}

void RenderHelpersTest::render_image_refuses_what_is_no_image()
{
    QFETCH(QString, path);
    QImage canvas(200, 200, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // A refusal has two parts: the return value is false, and the canvas compared below has not
    // been touched.
    QVERIFY(!render_image(painter, QRectF(0, 0, 200, 200), path));
    painter.end();
    QImage blank(200, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QCOMPARE(canvas, blank);
}

// Padding of 10 on each side leaves a 200 x 200 square inside the 220 x 220 canvas.
QImage RenderHelpersTest::paint_wide_image(double scale, Qt::AspectRatioMode mode, bool* drawn)
{
    QImage canvas(220, 220, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    *drawn = render_image(painter, QRectF(0, 0, 220, 220), wide_png_, 10, 10, 10, 10, scale, mode);
    // The painter must let go of the canvas before the image is handed to the caller.
    painter.end();
    return canvas;
}

void RenderHelpersTest::render_image_keeps_proportions_data()
{
    // The 2:1 image goes into a 200 x 200 padded square starting at (10, 10).
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRect>("red");
    // Fitting 2:1 into 200 x 200 gives 200 x 100, and centring puts the top at 10 + (200 - 100) /
    // 2 = 60.
    QTest::newRow("fitted and centred") << 100.0 << int(Qt::KeepAspectRatio) << QRect(10, 60, 200, 100);
    QTest::newRow("scale above 100 acts as 100") << 300.0 << int(Qt::KeepAspectRatio) << QRect(10, 60, 200, 100);
    // Half of 200 x 100 is 100 x 50, so the left edge is 10 + 50 = 60 and the top is 10 + 75 = 85.
    QTest::newRow("half scale about the centre") << 50.0 << int(Qt::KeepAspectRatio) << QRect(60, 85, 100, 50);
    QTest::newRow("stretch only on request") << 100.0 << int(Qt::IgnoreAspectRatio) << QRect(10, 10, 200, 200);
}

void RenderHelpersTest::render_image_keeps_proportions()
{
    QFETCH(double, scale);
    QFETCH(int, mode);
    QFETCH(QRect, red);
    bool drawn = false;
    const QImage canvas = paint_wide_image(scale, Qt::AspectRatioMode(mode), &drawn);
    QVERIFY(drawn);
    const auto is_red = [&](int x, int y) {
        // White has full red too, so the low green value is what tells the image from the
        // background.
        return canvas.pixelColor(x, y).red() > 200 && canvas.pixelColor(x, y).green() < 60;
    };
    QVERIFY(is_red(red.center().x(), red.center().y()));
    // Probing two pixels inside the corners leaves room for edges softened by scaling.
    QVERIFY(is_red(red.left() + 2, red.top() + 2));
    QVERIFY(is_red(red.right() - 2, red.bottom() - 2));
    // Rows that start at the padding, at 10, leave no blank strip within the square, so the
    // outside is probed only where the image is inset.
    if (red.top() > 12) {
        QVERIFY(!is_red(red.center().x(), red.top() - 3));
        QVERIFY(!is_red(red.center().x(), red.bottom() + 3));
    }
    if (red.left() > 12) {
        QVERIFY(!is_red(red.left() - 3, red.center().y()));
    }
}

void RenderHelpersTest::render_image_reads_a_relative_path_in_the_data_folder()
{
    TempAppData app_data;
    // The returned path is given to render_image as it is, with no folder put in front.
    const QString stored = copy_into_uploads(wide_png_, QStringLiteral("headers"), QStringLiteral("header"));
    QImage canvas(220, 220, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    QVERIFY(render_image(painter, QRectF(0, 0, 220, 220), stored));
    // A relative path is looked for in the data folder, not in the working folder.
    const QString working = QDir::currentPath();
    // The folder made current here does contain wide.png, so a lookup in the working folder would
    // succeed and expose itself.
    QVERIFY(QDir::setCurrent(dir_.path()));
    const bool from_working_folder = render_image(painter, QRectF(0, 0, 220, 220), QStringLiteral("wide.png"));
    // The old folder is restored before the result is checked, because a failing QVERIFY leaves
    // the function at once and later tests would run in the wrong folder.
    QVERIFY(QDir::setCurrent(working));
    QVERIFY(!from_working_folder);
    painter.end();
    QCOMPARE(canvas.pixelColor(110, 110), QColor(Qt::red));
}

void RenderHelpersTest::measure_html_height()
{
    // Empty content takes no room at all: the result is 0, not the 5 + 5 of padding. Markup that
    // is_empty regards as blank is treated the same way in the next check.
    QCOMPARE(::measure_html_height(QString(), 200, nullptr, 5, 5), 0.0);
    QCOMPARE(::measure_html_height(QStringLiteral("<p>&nbsp;</p>"), 200, nullptr, 5, 5), 0.0);
    const double plain = ::measure_html_height(QStringLiteral("<p>Haemoglobin</p>"), 200);
    QVERIFY(plain > 0);
    // Padding is added on top of the text height, here 3 + 4 = 7.
    QCOMPARE(::measure_html_height(QStringLiteral("<p>Haemoglobin</p>"), 200, nullptr, 3, 4), plain + 7);
    const QString words = QStringLiteral("<p>one two three four five six</p>");
    // Width 0 must still wrap the words. If it meant "no limit", they would stand on one line and
    // be no taller than at 400.
    QVERIFY(::measure_html_height(words, 0) > ::measure_html_height(words, 400));
}

// Laying out text needs fonts and so a GUI application, which the guiless variant of this macro
// would not create.
QTEST_MAIN(RenderHelpersTest)
#include "test_render_helpers.moc"
