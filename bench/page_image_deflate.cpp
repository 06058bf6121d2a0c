// Compresses page images of four kinds (a page of text, a page under an enlarged photographic
// letterhead band, a photo band alone, a band of noise) with the page compressor, one thread, and in turn
// with libdeflate's level 1 on the same samples; prints the median time of the rounds and the
// sizes, beside the size libdeflate's level 1 makes of the rows after PNG's row filters (each row
// its own filter, chosen as libpng does by the smallest sum of bytes taken as signed).
// Every stream of ours is inflated back and compared with its samples.
// Target: no kind slower than level 1. A kind's name as the argument measures that kind alone.
#include "bench_platform.h"
#include "render/output/rgb_deflater.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <libdeflate.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "round_times.h"

namespace {

constexpr int kRounds = 9;
constexpr int kWidth = 3176;  // a page buffer's width, 4 dots a pixel of A4 at 96 dpi
constexpr int kPageRows = 4492;
constexpr int kBandRows = 700;

struct Rows {
    QByteArray samples;
    int width = 0;
    int height = 0;
};

Rows rows_of(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    Rows rows{QByteArray(), rgb.width(), rgb.height()};
    rows.samples.reserve(qsizetype(3) * rgb.width() * rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        rows.samples.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(3) * rgb.width());
    return rows;
}

// A photograph as a letterhead carries one: light and shade over the whole band, fine texture,
// and sensor noise of a few levels in each channel.
void paint_photo(QImage& image, int top, int rows)
{
    std::uint32_t seed = 2026;
    for (int y = top; y < top + rows; ++y) {
        auto* line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const double shade =
                0.5 + 0.35 * std::sin(x / 410.0 + y / 260.0) + 0.12 * std::sin(x / 37.0) * std::cos(y / 53.0);
            int channel[3];
            for (int c = 0; c < 3; ++c) {
                seed = seed * 1664525u + 1013904223u;
                const int grain = int(seed >> 29) - 4;
                channel[c] = std::clamp(int(255 * shade * (0.8 + 0.1 * c)) + grain, 0, 255);
            }
            reinterpret_cast<QRgb*>(line)[x] = qRgb(channel[0], channel[1], channel[2]);
        }
    }
}

void paint_text(QImage& image, int top)
{
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(44);
    painter.setFont(font);
    for (int line = 0; top + line * 64 + 64 <= image.height(); ++line) {
        painter.setPen(line % 4 ? QColor(Qt::black) : QColor(13, 148, 136));
        painter.drawText(120, top + line * 64 + 50,
                         QStringLiteral("Parameter %1        %2        10 - 15        mg/dL        Haemoglobin A1c")
                             .arg(line)
                             .arg(8 + line % 9));
        if (line % 6 == 5) painter.fillRect(120, top + line * 64 + 60, kWidth - 240, 3, QColor(224, 224, 224));
    }
}

Rows text_page()
{
    QImage image(kWidth, kPageRows, QImage::Format_RGB32);
    image.fill(Qt::white);
    paint_text(image, 200);
    return rows_of(image);
}

// A receipt's or report's letterhead: a photograph of half the page's resolution drawn
// enlarged across the top, as the page painter draws a header image, and text below.
Rows letterhead_page()
{
    QImage photo(kWidth / 2, kBandRows / 2, QImage::Format_RGB32);
    paint_photo(photo, 0, photo.height());
    QImage image(kWidth, kPageRows, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, kWidth, kBandRows), photo);
    }
    paint_text(image, kBandRows + 100);
    return rows_of(image);
}

Rows photo_band()
{
    QImage image(kWidth, kBandRows, QImage::Format_RGB32);
    paint_photo(image, 0, kBandRows);
    return rows_of(image);
}

Rows noise_band()
{
    Rows rows{QByteArray(qsizetype(3) * kWidth * kBandRows, Qt::Uninitialized), kWidth, kBandRows};
    std::uint32_t seed = 99;
    for (char& byte : rows.samples) {
        seed = seed * 1664525u + 1013904223u;
        byte = char(seed >> 24);
    }
    return rows;
}

QByteArray level_one(libdeflate_compressor* compressor, const QByteArray& bytes)
{
    QByteArray out(qsizetype(libdeflate_zlib_compress_bound(compressor, size_t(bytes.size()))), Qt::Uninitialized);
    out.resize(qsizetype(
        libdeflate_zlib_compress(compressor, bytes.constData(), size_t(bytes.size()), out.data(), size_t(out.size()))));
    return out;
}

int paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

QByteArray png_filtered(const Rows& rows)
{
    const qsizetype row_bytes = qsizetype(3) * rows.width;
    QByteArray out;
    out.reserve((row_bytes + 1) * rows.height);
    QByteArray candidate(row_bytes, Qt::Uninitialized);
    QByteArray best;
    const auto* data = reinterpret_cast<const std::uint8_t*>(rows.samples.constData());
    for (int y = 0; y < rows.height; ++y) {
        const std::uint8_t* row = data + row_bytes * y;
        const std::uint8_t* up = y > 0 ? row - row_bytes : nullptr;
        long best_sum = -1;
        int best_filter = 0;
        for (int filter = 0; filter < 5; ++filter) {
            long sum = 0;
            for (qsizetype i = 0; i < row_bytes; ++i) {
                const int a = i >= 3 ? row[i - 3] : 0;
                const int b = up ? up[i] : 0;
                const int c = up && i >= 3 ? up[i - 3] : 0;
                const int predicted = filter == 0   ? 0
                                      : filter == 1 ? a
                                      : filter == 2 ? b
                                      : filter == 3 ? (a + b) / 2
                                                    : paeth(a, b, c);
                const auto value = std::uint8_t(row[i] - predicted);
                candidate[i] = char(value);
                sum += std::abs(int(std::int8_t(value)));
            }
            if (best_sum < 0 || sum < best_sum) {
                best_sum = sum;
                best_filter = filter;
                best = candidate;
            }
        }
        out.append(char(best_filter));
        out.append(best);
    }
    return out;
}

bool inflates_to(const QByteArray& stream, const QByteArray& samples)
{
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    QByteArray back(samples.size(), Qt::Uninitialized);
    size_t got = 0;
    const bool ok = libdeflate_zlib_decompress(decompressor, stream.constData(), size_t(stream.size()), back.data(),
                                               size_t(back.size()), &got)
                    == LIBDEFLATE_SUCCESS;
    libdeflate_free_decompressor(decompressor);
    return ok && got == size_t(samples.size()) && back == samples;
}

}  // namespace

int main(int argc, char** argv)
{
    choose_bench_platform();
    QGuiApplication app(argc, argv);
    struct Kind {
        const char* name;
        std::function<Rows()> make;
    };
    const Kind kinds[] = {{"text page", text_page},
                          {"letterhead page", letterhead_page},
                          {"photo band", photo_band},
                          {"noise band", noise_band}};
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
    RgbDeflater deflater;
    std::printf("%-16s %9s %9s %7s %10s %10s %10s %7s %7s\n", "content", "ours ms", "lvl1 ms", "ratio", "ours KiB",
                "lvl1 KiB", "png+1 KiB", "/lvl1", "/png+1");
    bool all_met = true;
    // A kind's name as the only argument measures that kind alone.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    for (const Kind& kind : kinds) {
        if (!only.isEmpty() && only != QLatin1String(kind.name)) continue;
        const Rows rows = kind.make();
        const qsizetype row_bytes = qsizetype(3) * rows.width;
        QByteArray ours;
        QByteArray theirs;
        // In turn, round by round, so that both meet the same machine.
        QList<double> ours_ms, theirs_ms;
        for (int round = 0; round < kRounds; ++round) {
            ours_ms << time_rounds(
                           1, [&] { return join_into_zlib_stream({deflater.deflate_part(rows.samples, row_bytes)}); },
                           ours)
                           .median_ms;
            theirs_ms << time_rounds(
                             1, [&] { return level_one(compressor, rows.samples); }, theirs)
                             .median_ms;
        }
        std::sort(ours_ms.begin(), ours_ms.end());
        std::sort(theirs_ms.begin(), theirs_ms.end());
        const double ours_median = ours_ms.at(kRounds / 2);
        const double theirs_median = theirs_ms.at(kRounds / 2);
        const double png_size = level_one(compressor, png_filtered(rows)).size();
        if (!inflates_to(ours, rows.samples)) {
            std::printf("%-16s does not inflate to its samples\n", kind.name);
            return 1;
        }
        all_met = all_met && ours_median <= theirs_median;
        std::printf("%-16s %9.1f %9.1f %7.2f %10.1f %10.1f %10.1f %7.2f %7.2f\n", kind.name, ours_median, theirs_median,
                    ours_median / theirs_median, ours.size() / 1024.0, theirs.size() / 1024.0, png_size / 1024.0,
                    double(ours.size()) / theirs.size(), ours.size() / png_size);
    }
    libdeflate_free_compressor(compressor);
    std::printf("target: ours no slower than level 1 on every kind (ratio <= 1.00): %s\n", all_met ? "met" : "NOT met");
    return 0;
}
