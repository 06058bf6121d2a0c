#include "render/output/rgb_deflater.h"

#include <QImage>
#include <QtEndian>
#include <QtTest>

namespace {

// Inflates a zlib stream of known length with Qt's zlib.
QByteArray inflate(const QByteArray& zlib_stream, quint32 size)
{
    QByteArray framed(4, '\0');
    qToBigEndian(size, framed.data());
    return qUncompress(framed + zlib_stream);
}

}  // namespace

class RgbDeflaterTest : public QObject {
    Q_OBJECT

private slots:
    void deflated_pages_inflate_to_their_rgb_samples_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("one pixel") << QSize(1, 1);
        QTest::newRow("rows padded to whole words") << QSize(5, 3);
        QTest::newRow("one long row") << QSize(3176, 1);
        QTest::newRow("a tall strip") << QSize(7, 301);
    }

    void deflated_pages_inflate_to_their_rgb_samples()
    {
        QFETCH(QSize, size);
        QImage buffer(size, QImage::Format_RGB888);
        QByteArray expected;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QColor color((x * 37 + y) % 256, (y * 11 + 3 * x) % 256, (x ^ y) % 256);
                buffer.setPixelColor(x, y, color);
                expected.append(char(color.red())).append(char(color.green())).append(char(color.blue()));
            }
        }
        RgbDeflater deflater;
        const QByteArray stream = deflater.deflate(buffer);
        QCOMPARE(inflate(stream, quint32(expected.size())), expected);
    }

    void a_deflater_serves_page_after_page()
    {
        RgbDeflater deflater;
        for (const QRgb fill : {qRgb(255, 255, 255), qRgb(13, 148, 136), qRgb(0, 0, 0)}) {
            QImage buffer(64, 48, QImage::Format_RGB888);
            buffer.fill(fill);
            const QByteArray samples = inflate(deflater.deflate(buffer), 64 * 48 * 3);
            const QByteArray pixel = QByteArray(1, char(qRed(fill))) + char(qGreen(fill)) + char(qBlue(fill));
            QCOMPARE(samples, pixel.repeated(64 * 48));
        }
    }

    void only_rgb888_buffers_are_taken()
    {
        QImage buffer(4, 4, QImage::Format_RGB32);
        buffer.fill(Qt::red);
        RgbDeflater deflater;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, deflater.deflate(buffer));
    }
};

QTEST_GUILESS_MAIN(RgbDeflaterTest)
#include "test_rgb_deflater.moc"
