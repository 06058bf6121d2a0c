#pragma once

// Test helpers for painters: a canvas region painted at a chosen resolution, pixel probes,
// and code images decoded back from outside with ZXingReader.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPageSize>
#include <QPainter>
#include <QPair>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

// A white image of `canvas_size` canvas units at `dpi` (96 is one pixel per unit), with the
// painter scaled so that `paint` works in canvas units.
inline QImage paint_canvas(const QSizeF& canvas_size, double dpi, const std::function<void(QPainter&)>& paint,
                           const QColor& background = Qt::white)
{
    const double scale = dpi / 96.0;
    QImage image(static_cast<int>(std::ceil(canvas_size.width() * scale)),
                 static_cast<int>(std::ceil(canvas_size.height() * scale)), QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paint(painter);
    painter.end();
    return image;
}

inline bool same_color(const QColor& a, const QColor& b, int tolerance = 8)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Number of pixels of `color` inside `area`.
inline int count_color(const QImage& image, const QRect& area, const QColor& color, int tolerance = 8)
{
    int count = 0;
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            if (same_color(image.pixelColor(x, y), color, tolerance)) {
                ++count;
            }
        }
    }
    return count;
}

// The runs of image rows inside `area` where some pixel satisfies `ink`: text lines, or bands
// of a fill colour.
inline QList<QPair<int, int>> bands(const QImage& image, const QRect& area, const std::function<bool(QColor)>& ink)
{
    QList<QPair<int, int>> found;
    const QRect clipped = area & image.rect();
    int start = -1;
    for (int y = clipped.top(); y <= clipped.bottom() + 1; ++y) {
        bool inked = false;
        for (int x = clipped.left(); y <= clipped.bottom() && x <= clipped.right() && !inked; ++x) {
            inked = ink(image.pixelColor(x, y));
        }
        if (inked && start < 0) start = y;
        if (!inked && start >= 0) {
            found.append({start, y - 1});
            start = -1;
        }
    }
    return found;
}

// Pixels inside `area` that differ from `background`.
inline int count_ink(const QImage& image, const QRect& area, const QColor& background = Qt::white)
{
    const QRect clipped = area & image.rect();
    return clipped.width() * clipped.height() - count_color(image, clipped, background, 24);
}

// What one ZXingReader run gives: the raw bytes of the first symbol of `format` (empty when
// none), and whether the reader itself failed.
struct ZxingRun {
    QByteArray bytes;
    bool reader_failed = false;
};

inline ZxingRun zxing_run(const QImage& image, const QString& format)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("symbol.png"));
    if (!image.save(path)) {
        return {{}, true};
    }
    QProcess reader;
    reader.start(QStringLiteral("ZXingReader"), {QStringLiteral("-format"), format, path});
    if (!reader.waitForFinished(30000) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        return {{}, true};
    }
    for (const QByteArray& line : reader.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Bytes:")) {
            return {QByteArray::fromHex(line.mid(6).simplified().replace(' ', "")), false};
        }
    }
    return {};
}

// The raw bytes of the first symbol of `format` that ZXingReader finds; empty when none.
// (The reader may report one PDF417 symbol twice; the first report counts.) This reader aborts
// on some tall images where it meets one linear symbol on scan lines that are not neighbours;
// the image is then read again in overlapping bands, as a scanner is aimed at one strip.
inline QByteArray zxing_decode(const QImage& image, const QString& format)
{
    const ZxingRun whole = zxing_run(image, format);
    if (!whole.reader_failed) {
        return whole.bytes;
    }
    constexpr int kBand = 400;
    for (int top = 0; top < image.height(); top += kBand / 2) {
        const ZxingRun band = zxing_run(image.copy(0, top, image.width(), kBand), format);
        if (!band.bytes.isEmpty()) {
            return band.bytes;
        }
    }
    return {};
}

// Writes a one-page A4 PDF painted in canvas units (the writer at 96 dots per inch).
inline void write_pdf(const QString& path, const std::function<void(QPainter&)>& paint)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(96);
    QPainter painter(&writer);
    paint(painter);
}

// The page of such a PDF rasterised by pdftoppm at `dpi`.
inline QImage pdf_raster(const std::function<void(QPainter&)>& paint, int dpi)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    write_pdf(path, paint);
    QProcess rasteriser;
    rasteriser.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                      path, dir.filePath(QStringLiteral("page"))});
    if (!rasteriser.waitForFinished(60000) || rasteriser.exitCode() != 0) {
        return {};
    }
    return QImage(dir.filePath(QStringLiteral("page.png")));
}

// The text of such a PDF, read back with pdftotext.
inline QString pdf_text(const std::function<void(QPainter&)>& paint)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    write_pdf(path, paint);
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(reader.readAllStandardOutput());
}
