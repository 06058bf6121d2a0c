#include "render/codes/code_symbol.h"

#include "render/render_helpers.h"

#include <QFontMetricsF>
#include <QPainter>

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using ZintSymbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

struct Encoded {
    int rows = 0;
    int cols = 0;
    std::vector<bool> modules;
};

// Runs the encoder; a warning still gives a symbol, an error gives none.
std::optional<Encoded> run_encoder(int symbology, const QByteArray& bytes, int input_mode, int option_1, int option_2)
{
    if (bytes.isEmpty()) {
        return std::nullopt;
    }
    ZintSymbol symbol(ZBarcode_Create());
    if (!symbol) {
        return std::nullopt;
    }
    symbol->symbology = symbology;
    symbol->input_mode = input_mode;
    symbol->option_1 = option_1;
    symbol->option_2 = option_2;
    const int status = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                       static_cast<int>(bytes.size()));
    if (status >= ZINT_ERROR || symbol->rows <= 0 || symbol->width <= 0) {
        return std::nullopt;
    }
    Encoded out;
    out.rows = symbol->rows;
    out.cols = symbol->width;
    out.modules.resize(static_cast<size_t>(out.rows * out.cols));
    for (int r = 0; r < out.rows; ++r) {
        for (int c = 0; c < out.cols; ++c) {
            out.modules[static_cast<size_t>(r * out.cols + c)] = (symbol->encoded_data[r][c >> 3] >> (c & 7)) & 1;
        }
    }
    return out;
}

struct EncoderInput {
    int symbology;
    QByteArray bytes;
    int input_mode;
    int option_1;
    int option_2;

    bool operator==(const EncoderInput&) const = default;
};

// Each band of each page paints the same few codes again: every thread keeps its latest
// encodings.
std::optional<Encoded> encode(int symbology, const QByteArray& bytes, int input_mode, int option_1 = -1,
                              int option_2 = 0)
{
    constexpr std::size_t kKept = 16;
    thread_local std::deque<std::pair<EncoderInput, std::optional<Encoded>>> recent;
    const EncoderInput input{symbology, bytes, input_mode, option_1, option_2};
    for (const auto& [kept_input, encoded] : recent) {
        if (kept_input == input) return encoded;
    }
    std::optional<Encoded> encoded = run_encoder(symbology, bytes, input_mode, option_1, option_2);
    recent.emplace_back(input, encoded);
    if (recent.size() > kKept) recent.pop_front();
    return encoded;
}

// Code 39 comes from the encoder with its wide elements twice as wide as the narrow ones, the
// least the symbology allows; at a small module the two are then hard to tell apart, so wide
// elements are printed `wide` modules wide.
std::vector<bool> with_wide_elements(const std::vector<bool>& modules, size_t wide)
{
    std::vector<bool> widened;
    for (size_t i = 0; i < modules.size();) {
        size_t run = 1;
        while (i + run < modules.size() && modules[i + run] == modules[i]) {
            ++run;
        }
        widened.insert(widened.end(), run == 2 ? wide : run, modules[i]);
        i += run;
    }
    return widened;
}

bool fits_latin1(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

int whole(double value) { return static_cast<int>(std::floor(value)); }

// Bars of a printed linear code are at least 0.2 mm wide and a whole number of device pixels.
// The layout reserves one canvas unit (0.26 mm) per module: a whole number of pixels at every
// raster scale up to the PDF's 4, and never under 0.2 mm. Code 39 tells its elements apart by
// width alone, and a character whose bars are all narrow ("%", "$") is lost once a 300 dpi
// reprint blurs them by a pixel, so it reserves one and a half units (six pixels at the PDF's
// scale).
constexpr double kMinModuleMm = 0.2;
constexpr double kCanvasUnitMm = 210.0 / 794;
constexpr double kLayoutModuleUnits = 1.0;
constexpr double kCode39ModuleUnits = 1.5;
// Code 128 and Code 39 want ten modules of light space on either side.
constexpr int kLinearQuietModules = 10;

}  // namespace

std::optional<CodeSymbol> CodeSymbol::qr_code(const QString& data, int size)
{
    // Byte mode in ISO 8859-1 where every character fits, otherwise UTF-8; no ECI header.
    const QByteArray bytes = fits_latin1(data) ? data.toLatin1() : data.toUtf8();
    const auto encoded = encode(BARCODE_QRCODE, bytes, DATA_MODE, 2);
    if (!encoded || size <= 0) {
        return std::nullopt;
    }
    CodeSymbol symbol;
    symbol.layout_ = Layout::Matrix;
    symbol.rows_ = encoded->rows;
    symbol.cols_ = encoded->cols;
    symbol.modules_ = encoded->modules;
    symbol.row_modules_ = 1;
    symbol.quiet_modules_ = 1;
    symbol.box_ = QSizeF(size, size);
    return symbol;
}

std::optional<CodeSymbol> CodeSymbol::linear(int symbology, const QString& data, int option_2, int width, int height,
                                             double module_units)
{
    const auto encoded = encode(symbology, data.toUtf8(), UNICODE_MODE, -1, option_2);
    if (!encoded || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    CodeSymbol symbol;
    symbol.layout_ = Layout::Linear;
    symbol.rows_ = 1;
    symbol.cols_ = encoded->cols;
    symbol.modules_.assign(encoded->modules.begin(), encoded->modules.begin() + encoded->cols);
    if (symbology == BARCODE_CODE39) {
        symbol.modules_ = with_wide_elements(symbol.modules_, 3);
        symbol.cols_ = static_cast<int>(symbol.modules_.size());
    }
    symbol.quiet_modules_ = kLinearQuietModules;
    symbol.text_ = isolated_field(data);
    // A box too narrow for the symbol at its smallest printable module grows to fit it.
    const double needed = (symbol.cols_ + 2 * kLinearQuietModules) * module_units;
    symbol.box_ = QSizeF(std::max<double>(width, std::ceil(needed)), height);
    return symbol;
}

std::optional<CodeSymbol> CodeSymbol::code128(const QString& data, int width, int height)
{
    return linear(BARCODE_CODE128, data, 0, width, height, kLayoutModuleUnits);
}

std::optional<CodeSymbol> CodeSymbol::code39(const QString& data, int width, int height)
{
    // Letters are upper-cased; no check character is added, so the code reads as the label.
    return linear(BARCODE_CODE39, data.toUpper(), 0, width, height, kCode39ModuleUnits);
}

std::optional<CodeSymbol> CodeSymbol::pdf417(const QString& data, int width, int height)
{
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    // Of the column counts the encoder accepts, the one whose modules come out largest in the
    // box: a wide, flat symbol squeezed into a small box would not scan.
    std::optional<CodeSymbol> best;
    double best_module = 0;
    for (const int columns : {6, 4, 2}) {
        const auto encoded = encode(BARCODE_PDF417, data.toUtf8(), UNICODE_MODE, 2, columns);
        if (!encoded) {
            continue;
        }
        CodeSymbol symbol;
        symbol.layout_ = Layout::Stacked;
        symbol.rows_ = encoded->rows;
        symbol.cols_ = encoded->cols;
        symbol.modules_ = encoded->modules;
        symbol.row_modules_ = 3;
        symbol.quiet_modules_ = 2;
        // The box keeps the proportions of a raster of 3-pixel modules, 9-pixel rows and a
        // 20-pixel margin, fitted into width x height.
        const QSizeF raster(symbol.cols_ * 3 + 40, symbol.rows_ * 9 + 40);
        const QSizeF fitted = raster.scaled(QSizeF(width, height), Qt::KeepAspectRatio);
        symbol.box_ = QSizeF(std::max(1, whole(fitted.width())), std::max(1, whole(fitted.height())));
        const double module = symbol.module_extent(symbol.box_);
        if (!best || module > best_module) {
            best = symbol;
            best_module = module;
        }
    }
    return best;
}

double CodeSymbol::module_extent(const QSizeF& box) const
{
    return std::min(box.width() / (cols_ + 2 * quiet_modules_),
                    box.height() / (rows_ * row_modules_ + 2 * quiet_modules_));
}

std::optional<CodeSymbol> CodeSymbol::text_line(const QString& text, int height)
{
    if (text.isEmpty() || height <= 0) {
        return std::nullopt;
    }
    CodeSymbol symbol;
    symbol.layout_ = Layout::Text;
    symbol.text_ = isolated_field(text);
    // Measured in large type and scaled, so hinting at the printed size cannot make it overflow.
    const QFont large = text_font(1000);
    const double advance_per_px = QFontMetricsF(large).horizontalAdvance(text) / large.pixelSize();
    symbol.box_ = QSizeF(std::ceil(advance_per_px * text_font(height).pixelSize() * 1.1) + 8, height);
    return symbol;
}

QFont CodeSymbol::caption_font(double pixel_height)
{
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(std::max(1, whole(pixel_height * 0.2)));
    return font;
}

QFont CodeSymbol::text_font(double pixel_height)
{
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(std::max(1, whole(pixel_height * 0.3)));
    return font;
}

int CodeSymbol::linear_module_px(const QRectF& device_box) const
{
    const double px_per_unit = device_box.width() / box_.width();
    const int smallest = static_cast<int>(std::ceil(kMinModuleMm / kCanvasUnitMm * px_per_unit - 1e-9));
    const int fitted = whole(device_box.width() / (cols_ + 2 * quiet_modules_));
    return std::max({1, smallest, fitted});
}

void CodeSymbol::paint(QPainter& painter, const QPointF& top_left) const
{
    const QRectF device_box = painter.worldTransform().mapRect(QRectF(top_left, box_));
    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QRect light(whole(device_box.left()), whole(device_box.top()), whole(device_box.width()),
                whole(device_box.height()));
    const int linear_module = layout_ == Layout::Linear ? linear_module_px(device_box) : 0;
    if (layout_ == Layout::Linear) {
        // At an odd screen zoom the whole-pixel bars may need a little more than the box.
        const int span_px = linear_module * (cols_ + 2 * quiet_modules_);
        if (span_px > light.width()) {
            light.adjust(-(span_px - light.width()) / 2, 0, (span_px - light.width() + 1) / 2, 0);
        }
    }
    painter.fillRect(light, Qt::white);
    switch (layout_) {
    case Layout::Linear: paint_linear(painter, QRectF(light), linear_module); break;
    case Layout::Text: {
        // Shrunk to the box on a device whose type runs wider than it was measured.
        QFont font = text_font(light.height());
        const double advance = QFontMetricsF(font, painter.device()).horizontalAdvance(text_);
        const double room = light.width() * 0.95;
        if (advance > room) font.setPixelSize(std::max(1, whole(font.pixelSize() * room / advance)));
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(light, Qt::AlignCenter, text_);
        break;
    }
    default: paint_grid(painter, QRectF(light));
    }
    painter.restore();
}

void CodeSymbol::paint_grid(QPainter& painter, const QRectF& device_box) const
{
    const int module = std::max(1, whole(module_extent(device_box.size())));
    const int left = whole(device_box.center().x() - cols_ * module / 2.0);
    const int top = whole(device_box.center().y() - rows_ * row_modules_ * module / 2.0);
    paint_modules(painter, QPoint(left, top), rows_, module, row_modules_ * module);
}

void CodeSymbol::paint_modules(QPainter& painter, const QPoint& top_left, int rows, int module_w, int row_h) const
{
    QImage image(cols_ * module_w, rows * row_h, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int r = 0; r < rows; ++r) {
        for (int y = r * row_h; y < (r + 1) * row_h; ++y) {
            uchar* line = image.scanLine(y);
            for (int c = 0; c < cols_; ++c) {
                if (dark(r, c)) std::fill_n(line + c * module_w, module_w, uchar(0));
            }
        }
    }
    // Scaled in a recorded drawing (the print preview's zoom), the modules keep their edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(top_left, image);
}

void CodeSymbol::paint_linear(QPainter& painter, const QRectF& device_box, int module) const
{
    const int left = whole(device_box.center().x() - cols_ * module / 2.0);
    // Bars take the top, the human-readable line the bottom fifth, with a small gap.
    const int text_px = std::max(1, whole(device_box.height() * 0.2));
    const int gap_px = whole(device_box.height() * 0.05);
    const int bar_top = whole(device_box.top());
    const int bar_h = std::max(1, whole(device_box.height()) - text_px - gap_px);
    paint_modules(painter, QPoint(left, bar_top), 1, module, bar_h);
    painter.setFont(caption_font(device_box.height()));
    painter.setPen(Qt::black);
    painter.drawText(QRect(whole(device_box.left()), bar_top + bar_h + gap_px, whole(device_box.width()), text_px),
                     Qt::AlignHCenter | Qt::AlignVCenter, text_);
}

QImage CodeSymbol::to_image() const
{
    QImage image(box_.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, QPointF(0, 0));
    painter.end();
    return image;
}
