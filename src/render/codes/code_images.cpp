#include "render/codes/code_images.h"

#include "render/codes/barcode_content.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

QImage image_of(const std::optional<CodeSymbol>& symbol) { return symbol ? symbol->to_image() : QImage(); }

std::optional<CodeSymbol> linear_symbol(const QString& data, int width, int height, const QString& barcode_class)
{
    if (barcode_class == QLatin1String("Code39")) {
        return CodeSymbol::code39(data, width, height);
    }
    return CodeSymbol::code128(data, width, height);
}

// PDF417 wants at least four characters; a missing text reads "N/A". When every column
// count is refused the same data goes out as Code 128 in the whole box.
std::optional<CodeSymbol> pdf417_symbol(const QString& data, int width, int height)
{
    QString text = data.isEmpty() ? QStringLiteral("N/A") : data;
    if (text.size() < 4) {
        text = text.leftJustified(4, QLatin1Char(' '));
    }
    if (auto symbol = CodeSymbol::pdf417(text, width, height)) {
        return symbol;
    }
    return CodeSymbol::code128(data, width, height);
}

// The whole text when its modules print large enough, else as many of the tests as leave them
// so, followed by an ellipsis; when even no test is too many, the code grows instead. Fewer
// tests never make a larger code, so the most that fit are searched by halves.
std::optional<CodeSymbol> patient_qr_symbol(const ReportCodeContent& content, const QString& whole_text, int size)
{
    // One canvas unit (0.26 mm) per module prints as three dots and more at 300 dpi.
    constexpr double kSmallestModule = 1.0;
    std::optional<CodeSymbol> whole = CodeSymbol::qr_code(whole_text, size);
    if (!whole || whole->module_size() >= kSmallestModule) return whole;
    const QStringList tests = content.tests.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    const auto with_tests = [&](qsizetype kept) {
        ReportCodeContent shortened = content;
        shortened.tests = (tests.mid(0, kept) << QStringLiteral("\u2026")).join(QStringLiteral(", "));
        return shortened.patient_summary();
    };
    qsizetype fitting = -1;
    std::optional<CodeSymbol> symbol;
    for (qsizetype low = 0, high = tests.size() - 1; low <= high;) {
        const qsizetype middle = low + (high - low) / 2;
        std::optional<CodeSymbol> tried = CodeSymbol::qr_code(with_tests(middle), size);
        if (tried && tried->module_size() >= kSmallestModule) {
            fitting = middle;
            symbol = std::move(tried);
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    if (fitting >= 0) return symbol;
    const QString least = tests.isEmpty() ? whole_text : with_tests(0);
    const std::optional<CodeSymbol> smallest = CodeSymbol::qr_code(least, size);
    if (!smallest) return smallest;
    const double grown = std::ceil(size * kSmallestModule / smallest->module_size());
    return CodeSymbol::qr_code(least, static_cast<int>(grown));
}

}  // namespace

std::optional<CodeSymbol> make_code_symbol(const QString& data, const QString& barcode_type, int width, int height)
{
    if (barcode_type == QLatin1String("Code128") || barcode_type == QLatin1String("Code39")) {
        return linear_symbol(data, width, height, barcode_type);
    }
    if (barcode_type == QLatin1String("PDF417")) {
        return pdf417_symbol(data, width, height);
    }
    return CodeSymbol::qr_code(data, std::min(width, height));
}

std::optional<CodeSymbol> make_patient_qr_symbol(const ReportHeading& report, int size)
{
    // The block is measured to paginate and painted on every page, band by band: the code of
    // late is kept, per thread.
    struct Kept {
        QString text;
        int size;
        std::optional<CodeSymbol> symbol;
    };
    thread_local std::optional<Kept> kept;
    const ReportCodeContent content = ReportCodeContent::of_report(report);
    const QString text = content.patient_summary();
    if (!kept || kept->size != size || kept->text != text)
        kept = Kept{text, size, patient_qr_symbol(content, text, size)};
    return kept->symbol;
}

QImage generate_barcode(const QString& data, const QString& barcode_type, int width, int height)
{
    return image_of(make_code_symbol(data, barcode_type, width, height));
}

QImage generate_qr_image(const QString& data, int size) { return image_of(CodeSymbol::qr_code(data, size)); }

QImage generate_1d_barcode(const QString& data, int width, int height, const QString& barcode_class)
{
    return image_of(linear_symbol(data, width, height, barcode_class));
}

QImage generate_pdf417_image(const QString& data, int width, int height)
{
    return image_of(pdf417_symbol(data, width, height));
}

QImage generate_rmqr_image(const QString& data, int width, int height)
{
    return generate_pdf417_image(data, width, height);
}
