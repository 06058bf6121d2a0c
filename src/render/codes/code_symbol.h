#pragma once

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

// One encoded QR Code, Code 128, Code 39 or PDF417 symbol and the box it is printed in.
// Modules are painted at a whole number of device pixels each, so the symbol stays sharp and
// scannable at the printed size on screen, in raster output and in PDF alike.
class CodeSymbol {
public:
    enum class Layout { Matrix, Linear, Stacked, Text };

    QSizeF size() const { return box_; }
    // Canvas units per module when the symbol and its quiet zone fill its box (grid symbols).
    double module_size() const { return module_extent(box_); }
    void paint(QPainter& painter, const QPointF& top_left) const;
    // The symbol painted at one pixel per canvas unit.
    QImage to_image() const;

    // Encodes `data`; nothing when the symbology cannot carry it.
    static std::optional<CodeSymbol> qr_code(const QString& data, int size);
    // Linear codes print every module as whole device pixels of at least 0.2 mm with ten
    // modules of quiet zone each side; a box too narrow for that grows to the width needed.
    // Code 39 carries no check character, prints its wide elements three modules wide and its
    // modules at least one and a half canvas units.
    static std::optional<CodeSymbol> code128(const QString& data, int width, int height);
    static std::optional<CodeSymbol> code39(const QString& data, int width, int height);
    // The text alone, printed where a linear symbol would not fit at a readable module.
    static std::optional<CodeSymbol> text_line(const QString& text, int height);
    // Tries 6, 4 and 2 data columns and keeps the one that prints largest; the box is the
    // symbol's proportions fitted into width x height.
    static std::optional<CodeSymbol> pdf417(const QString& data, int width, int height);

private:
    static std::optional<CodeSymbol> linear(int symbology, const QString& data, int option_2, int width, int height,
                                            double module_units);
    // Size of one module when the symbol and its quiet zone fill `box` (grid symbols).
    double module_extent(const QSizeF& box) const;
    // Width in device pixels of one module of a linear symbol painted into `device_box`.
    int linear_module_px(const QRectF& device_box) const;
    static QFont caption_font(double pixel_height);  // the line under the bars
    static QFont text_font(double pixel_height);     // the text printed in place of a symbol
    bool dark(int row, int col) const { return modules_[static_cast<size_t>(row * cols_ + col)]; }
    void paint_linear(QPainter& painter, const QRectF& device_box, int module) const;
    void paint_grid(QPainter& painter, const QRectF& device_box) const;
    // The first `rows` rows of modules as one image of whole device pixels, `module_w` wide and
    // `row_h` high each, at `top_left`: one drawing rather than a rectangle per run of dark
    // modules, which a recorded drawing such as the print preview would keep one by one.
    void paint_modules(QPainter& painter, const QPoint& top_left, int rows, int module_w, int row_h) const;

    Layout layout_ = Layout::Matrix;
    int rows_ = 0;
    int cols_ = 0;
    std::vector<bool> modules_;
    int row_modules_ = 1;    // height of one row in module widths (grid symbols)
    int quiet_modules_ = 1;  // light margin on each side, in module widths
    QString text_;           // human-readable line under a linear symbol
    QSizeF box_;
};
