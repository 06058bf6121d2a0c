/*
 * Packs RGB samples into zlib streams with RgbDeflater and deflate_page_image, unpacks them with
 * Qt's zlib and requires the same bytes back, so a separate decoder judges the output. Helpers
 * build rows that are flat, repetitive, photographic or random, and the cases feed them whole, cut
 * into parts or page after page. Parts go through deflate_part in page order, and
 * join_into_zlib_stream makes one stream of them. The last test compares the size of that stream
 * with what libdeflate makes of the same samples. Noise and photo rows come from fixed seeds, so a
 * failing case can be repeated.
 */
#include "render/output/page_image_deflate.h"
#include "render/output/rgb_deflater.h"

#include <QImage>
#include <QPainter>
#include <QtEndian>
#include <QtTest>

#include <libdeflate.h>

#include <algorithm>
#include <cmath>

namespace {

// Inflates a zlib stream of known length with Qt's zlib.
QByteArray inflate(const QByteArray& zlib_stream, quint32 size)
{
    // qUncompress wants the unpacked length as four big-endian bytes before the stream: 9216 bytes
    // are announced as 00 00 24 00.
    QByteArray framed(4, '\0');
    qToBigEndian(size, framed.data());
    return qUncompress(framed + zlib_stream);
}

// A few rows of RGB samples as a report page has them: a blank margin, a striped band crossed
// by thin rules, rows of noise like text, the same rows again, and short runs of repeats.
QByteArray page_like_rows(int width, int rows)
{
    QByteArray samples;
    const auto pixel = [&](int r, int g, int b) { samples.append(char(r)).append(char(g)).append(char(b)); };
    quint32 noise = 12345;
    for (int y = 0; y < rows; ++y) {
        // Ten rows of one kind follow another, and the cycle starts again after fifty. Rows 0 to 9
        // are white, 10 to 19 striped, 20 to 29 mixed with noise and 30 to 49 a colour ramp.
        const int kind = (y / 10) % 5;
        for (int x = 0; x < width; ++x) {
            if (kind == 0) {
                pixel(255, 255, 255);
            } else if (kind == 1) {
                // The rule is two pixels wide and comes back every 97 pixels: x 0 and 1, then 97
                // and 98.
                if (x % 97 < 2)
                    pixel(224, 224, 224);
                else
                    pixel(248, 250, 252);
            } else if (kind == 2 && y % 3 != 0) {
                // The generator's state runs on from row to row, so one noise row does not repeat
                // the last. Rows 21, 24 and 27 miss this branch and get the ramp, which sets
                // repeats between the noise.
                noise = noise * 1103515245u + 12345u;
                pixel(int(noise >> 24), int(noise >> 16) & 0xFF, 13);
            } else {
                // Nothing here depends on y, so ramp rows are equal and match at a distance of
                // whole rows. Within a row green holds for three pixels while red steps by seven.
                pixel((x * 7) % 256, (x / 3) % 256, 136);
            }
        }
    }
    return samples;
}

// Lines of text painted as a page has them: the same glyphs again along each line.
QByteArray painted_text_rows(int width, int rows)
{
    QImage image(width, rows, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(22);
    painter.setFont(font);
    // A line is painted only if its 30 rows fit: 90 rows take three lines, 300 take ten.
    for (int line = 0; line * 30 + 30 <= rows; ++line) {
        painter.setPen(line % 3 ? QColor(Qt::black) : QColor(13, 148, 136));
        painter.drawText(
            10, line * 30 + 24,
            QStringLiteral("Parameter %1   %2   10 - 15   mg/dL   Haemoglobin").arg(line).arg(8 + line % 9));
    }
    painter.end();
    QByteArray samples;
    // QImage pads scan lines to a multiple of four bytes, so rows are copied one by one without
    // the padding. At width 317 a row has 951 bytes of samples in a line of 952.
    for (int y = 0; y < rows; ++y)
        samples.append(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(3) * width);
    return samples;
}

// Rows of a photograph as a letterhead carries one: light and shade, fine texture and a grain
// of a few levels in each channel, where a search for matches finds next to nothing.
QByteArray photo_rows(int width, int rows, quint32 seed = 2026)
{
    QByteArray samples;
    samples.reserve(qsizetype(3) * width * rows);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) {
            // The two waves move the shade by at most 0.47 around 0.5, so it stays between 0.03
            // and 0.97.
            const double shade =
                0.5 + 0.35 * std::sin(x / 41.0 + y / 26.0) + 0.12 * std::sin(x / 7.0) * std::cos(y / 5.0);
            for (int c = 0; c < 3; ++c) {
                seed = seed * 1664525u + 1013904223u;
                // The top three bits of the seed give a grain of -4 to 3, drawn anew for each
                // channel. With channel factors of 0.8, 0.9 and 1.0 the samples lie between 2 and
                // 250, so the clamp acts only if these constants change.
                samples.append(char(std::clamp(int(255 * shade * (0.8 + 0.1 * c)) + int(seed >> 29) - 4, 0, 255)));
            }
        }
    }
    return samples;
}

// Photo rows drawn at twice their size with smoothing, as a letterhead picture is drawn on a
// page: neighbours alike, so that a search finds short matches all along.
QByteArray enlarged_photo_rows(int width, int rows)
{
    const QByteArray photo = photo_rows(width / 2, rows / 2);
    // The image borrows the bytes of `photo`, which must outlive it. The stride is passed because
    // the rows are packed: at width 318 the small row has 477 bytes, where QImage would assume
    // 480.
    const QImage small(reinterpret_cast<const uchar*>(photo.constData()), width / 2, rows / 2, 3 * (width / 2),
                       QImage::Format_RGB888);
    // Smooth scaling may return another pixel format, so the result is brought back to three bytes
    // a pixel before the rows are copied.
    const QImage enlarged = small.scaled(width, rows, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB888);
    QByteArray samples;
    for (int y = 0; y < rows; ++y)
        samples.append(reinterpret_cast<const char*>(enlarged.constScanLine(y)), qsizetype(3) * width);
    return samples;
}

// Each row of `rows` twice, one under the other.
QByteArray doubled_rows(const QByteArray& rows, qsizetype row_bytes)
{
    QByteArray doubled;
    // The copy lies exactly one row back, 633 bytes for a width of 211.
    for (qsizetype at = 0; at < rows.size(); at += row_bytes) doubled.append(rows.mid(at, row_bytes).repeated(2));
    return doubled;
}

// Size of the zlib stream libdeflate makes of the samples, the yardstick for the row deflater. The
// buffer takes libdeflate's own upper bound, because the compress call returns 0 when its output
// does not fit.
qsizetype libdeflate_size(const QByteArray& samples, int level)
{
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
    QByteArray out(qsizetype(libdeflate_zlib_compress_bound(compressor, size_t(samples.size()))), Qt::Uninitialized);
    const size_t written = libdeflate_zlib_compress(compressor, samples.constData(), size_t(samples.size()), out.data(),
                                                    size_t(out.size()));
    libdeflate_free_compressor(compressor);
    return qsizetype(written);
}

// Bytes with next to no repeats, the same for the same seed. Each is the top eight bits of the
// state, since the low bits of such a generator repeat after short periods.
QByteArray random_bytes(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes) {
        seed = seed * 1664525u + 1013904223u;
        byte = char(seed >> 24);
    }
    return bytes;
}

}  // namespace

// Qt Test calls the slot ending in _data first and then runs its test once per row, so the column
// names and types must agree with the QFETCH lines.
class RgbDeflaterTest : public QObject {
    Q_OBJECT

private slots:
    void deflated_pages_inflate_to_their_rgb_samples_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("one pixel") << QSize(1, 1) << QImage::Format_RGB888;
        // Five pixels are 15 bytes in a scan line of 16, so each row ends in a padding byte that
        // must not reach the stream.
        QTest::newRow("rows padded to whole words") << QSize(5, 3) << QImage::Format_RGB888;
        QTest::newRow("one long row") << QSize(3176, 1) << QImage::Format_RGB888;
        QTest::newRow("a tall strip") << QSize(7, 301) << QImage::Format_RGB888;
        QTest::newRow("bands of uneven rows, painted in RGB32") << QSize(301, 1001) << QImage::Format_RGB32;
        QTest::newRow("padded rows in bands") << QSize(5, 700) << QImage::Format_RGB888;
        QTest::newRow("coloured indices") << QSize(9, 130) << QImage::Format_Indexed8;
    }

    void deflated_pages_inflate_to_their_rgb_samples()
    {
        QFETCH(QSize, size);
        QFETCH(QImage::Format, format);
        QImage buffer(size, format);
        if (format == QImage::Format_Indexed8) {
            QList<QRgb> table;
            // Entry 75 is red 75, green 180 and blue 13, as 75 * 7 = 525 leaves 13 after two turns
            // of 256.
            for (int i = 0; i < 256; ++i) table << qRgb(i, 255 - i, (i * 7) % 256);
            buffer.setColorTable(table);
        }
        QByteArray expected;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                if (format == QImage::Format_Indexed8) {
                    const int index = (x * 37 + y) % 256;
                    // In an indexed image setPixel takes the table index, while the stream must
                    // carry the three colour bytes behind it. The pixel at x 2, y 1 has index 75.
                    buffer.setPixel(x, y, uint(index));
                    expected.append(char(index)).append(char(255 - index)).append(char((index * 7) % 256));
                    continue;
                }
                const QColor color((x * 37 + y) % 256, (y * 11 + 3 * x) % 256, (x ^ y) % 256);
                buffer.setPixelColor(x, y, color);
                expected.append(char(color.red())).append(char(color.green())).append(char(color.blue()));
            }
        }
        const QByteArray stream = deflate_page_image(buffer);
        QCOMPARE(inflate(stream, quint32(expected.size())), expected);
    }

    void a_deflater_serves_page_after_page()
    {
        // One deflater serves all three pages, so anything it carried over from the page before
        // would show in the next comparison.
        RgbDeflater deflater;
        for (const QRgb fill : {qRgb(255, 255, 255), qRgb(13, 148, 136), qRgb(0, 0, 0)}) {
            QImage buffer(64, 48, QImage::Format_RGB888);
            buffer.fill(fill);
            // A row of 64 pixels is 192 bytes, already a multiple of four, so the image has no
            // padding and its 9216 bytes can be passed as they lie.
            const QByteArrayView rows(reinterpret_cast<const char*>(buffer.constBits()), buffer.sizeInBytes());
            const QByteArray samples =
                inflate(join_into_zlib_stream({deflater.deflate_part(rows, 64 * 3)}), 64 * 48 * 3);
            const QByteArray pixel = QByteArray(1, char(qRed(fill))) + char(qGreen(fill)) + char(qBlue(fill));
            QCOMPARE(samples, pixel.repeated(64 * 48));
        }
    }

    void parts_joined_inflate_to_their_samples_in_order_data()
    {
        QTest::addColumn<QList<QByteArray>>("parts");
        QTest::addColumn<qsizetype>("row_bytes");
        const QByteArray page = page_like_rows(317, 120);
        QTest::newRow("one part of page rows") << QList<QByteArray>{page} << qsizetype(317 * 3);
        // Each part has 20 rows of 951 bytes. The cut after row 39 falls between two equal ramp
        // rows, so a repeat spans two parts.
        QTest::newRow("page rows cut into six parts") << QList<QByteArray>{page.mid(0, 317 * 3 * 20),
                                                                           page.mid(317 * 3 * 20, 317 * 3 * 20),
                                                                           page.mid(317 * 3 * 40, 317 * 3 * 20),
                                                                           page.mid(317 * 3 * 60, 317 * 3 * 20),
                                                                           page.mid(317 * 3 * 80, 317 * 3 * 20),
                                                                           page.mid(317 * 3 * 100)}
                                                      << qsizetype(317 * 3);
        // A stored block holds at most 65535 bytes, so 120000 bytes of noise need at least two of
        // them.
        QTest::newRow("rows of noise, kept as stored blocks")
            << QList<QByteArray>{random_bytes(3 * 40000, 7), random_bytes(999, 8)} << qsizetype(3);
        QTest::newRow("one pixel rows") << QList<QByteArray>{QByteArray(3 * 5000, char(255)), QByteArray("\1\2\3", 3)}
                                        << qsizetype(3);
        // A DEFLATE match reaches back 32768 bytes at most, so the row above is just within reach.
        QTest::newRow("repeating rows as wide as the window")
            << QList<QByteArray>{random_bytes(32768, 3).repeated(12)} << qsizetype(32768);
        // At 33000 bytes a row, the row above is out of reach although it is the same.
        QTest::newRow("repeating rows wider than the window")
            << QList<QByteArray>{random_bytes(3 * 11000, 4).repeated(12)} << qsizetype(3 * 11000);
        // The length is given because the sample has a zero byte in the middle, where a plain C
        // string would end.
        QTest::newRow("a single short row") << QList<QByteArray>{QByteArray("\xff\x00\x7f", 3)} << qsizetype(3);
        const QByteArray text = painted_text_rows(900, 300);
        // The cut at row 130 goes through the fifth line of text, which takes rows 120 to 149.
        QTest::newRow("lines of painted text in two parts")
            << QList<QByteArray>{text.left(900 * 3 * 130), text.mid(900 * 3 * 130)} << qsizetype(900 * 3);
        QTest::newRow("no rows") << QList<QByteArray>{QByteArray()} << qsizetype(3);
        QTest::newRow("a photo band") << QList<QByteArray>{photo_rows(317, 120)} << qsizetype(317 * 3);
        const QByteArray white = QByteArray(317 * 3 * 30, char(255));
        // The content changes twice inside one part, from flat to photo and back, and again at the
        // next part.
        QTest::newRow("a photo band between white margins and text")
            << QList<QByteArray>{white + photo_rows(317, 150) + white, painted_text_rows(317, 90)}
            << qsizetype(317 * 3);
        QTest::newRow("photo rows each twice, repeats across row ends")
            << QList<QByteArray>{doubled_rows(photo_rows(211, 90), 211 * 3)} << qsizetype(211 * 3);
        QTest::newRow("photo rows wider than the window")
            << QList<QByteArray>{photo_rows(11000, 9), photo_rows(11000, 4, 5)} << qsizetype(3 * 11000);
        QTest::newRow("an enlarged photo band")
            << QList<QByteArray>{enlarged_photo_rows(318, 140)} << qsizetype(318 * 3);
        QTest::newRow("rows of noise a page wide")
            << QList<QByteArray>{random_bytes(qsizetype(3) * 3176 * 40, 9)} << qsizetype(3 * 3176);
    }

    void parts_joined_inflate_to_their_samples_in_order()
    {
        QFETCH(QList<QByteArray>, parts);
        QFETCH(qsizetype, row_bytes);
        RgbDeflater deflater;
        QList<DeflatedPart> deflated;
        // The list keeps the order of the parts, and the join depends on it.
        for (const QByteArray& part : parts) deflated.append(deflater.deflate_part(part, row_bytes));
        const QByteArray whole = parts.join();
        // qUncompress checks the stream's Adler-32 as well.
        QCOMPARE(inflate(join_into_zlib_stream(deflated), quint32(whole.size())), whole);
    }

    // Beside libdeflate's search at a level that takes about as long: level 7 where the rows
    // are searched, within a tenth; level 1 where they take the cheap way, which gives up the
    // short matches of an enlarged photograph for time, within a fifth.
    void rows_cost_about_what_a_search_gives_data()
    {
        QTest::addColumn<QByteArray>("samples");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("percent_beyond");
        QTest::newRow("margins, rules and stripes") << page_like_rows(3176, 400) << 3176 << 7 << 10;
        QTest::newRow("lines of text") << painted_text_rows(3176, 600) << 3176 << 7 << 10;
        QTest::newRow("a photo band") << photo_rows(3176, 200) << 3176 << 1 << 10;
        QTest::newRow("an enlarged photo band") << enlarged_photo_rows(3176, 200) << 3176 << 1 << 20;
        QTest::newRow("noise") << random_bytes(qsizetype(3) * 3176 * 100, 11) << 3176 << 1 << 10;
    }

    void rows_cost_about_what_a_search_gives()
    {
        QFETCH(QByteArray, samples);
        QFETCH(int, width);
        QFETCH(int, level);
        QFETCH(int, percent_beyond);
        RgbDeflater deflater;
        // Both sizes include the zlib header and checksum, so they compare like with like.
        const qsizetype by_rows = join_into_zlib_stream({deflater.deflate_part(samples, qsizetype(3) * width)}).size();
        const qsizetype searched = libdeflate_size(samples, level);
        // The limit is worked out in whole bytes: ten percent beyond 1001 allows 1101. A smaller
        // stream passes whatever its size.
        QVERIFY2(by_rows <= searched * (100 + percent_beyond) / 100,
                 qPrintable(QStringLiteral("%1 vs %2").arg(by_rows).arg(searched)));
    }
};

// Painting text needs a GUI application object, which this macro creates in a build with Qt Gui.
QTEST_MAIN(RgbDeflaterTest)
#include "test_rgb_deflater.moc"
