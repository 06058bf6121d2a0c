#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <Qt>

class QPainter;

// The fixed page canvas every report page is laid out on (A4 at 96 units per inch).
inline constexpr int A4_WIDTH = 794;
inline constexpr int A4_HEIGHT = 1123;

// True when the value carries nothing printable: null, blank text, HTML that shows no text,
// empty lists and maps. Numbers and booleans are never empty.
bool is_empty(const QVariant& value);

QString safe_str(const QVariant& value, const QString& fallback = {});
long long safe_int(const QVariant& value, long long fallback = 0);
double safe_float(const QVariant& value, double fallback = 0.0);

// Draws an image file into `rect` less the paddings (top, bottom, left, right), shrunk about
// its centre to `image_scale` percent, from a copy scaled for the device's resolution.
// With Qt::KeepAspectRatio the image keeps its proportions and is centred in the target.
// A path relative to the data folder is read there. Returns false, drawing nothing, when the
// path names no loadable image file.
bool render_image(QPainter& painter, const QRectF& rect, const QString& image_path, double pad_t = 10,
                  double pad_b = 10, double pad_l = 10, double pad_r = 10, double image_scale = 100,
                  Qt::AspectRatioMode aspect_ratio = Qt::KeepAspectRatio);

// An image file in the pixel format a raster pixmap would give it (premultiplied alpha when it
// has an alpha channel, else RGB32), so it scales and draws the same; null when it cannot be
// read. An image, unlike a pixmap, can be painted on any thread.
QImage load_paint_image(const QString& image_path);

// Laid-out height of an HTML fragment at `width` (at least 10), plus the paddings; 0 for
// HTML that shows nothing.
double measure_html_height(const QString& html, double width, const QFont* font = nullptr, double pad_t = 0,
                           double pad_b = 0);

// Quality hints switched on before PDF and print output.
void apply_pdf_render_hints(QPainter& painter);

// The text without its direction controls (embeddings, overrides and isolates), which print as
// nothing.
QString without_direction_controls(const QString& text);

// A value as one printed field: its own direction controls (embeddings, overrides and isolates)
// taken out and the whole set apart between U+2068 and U+2069, so that nothing in one value can
// reorder the text around it and its digits print in the order they are stored. Text with no
// letters of a right-to-left script still reads as before.
QString isolated_field(const QString& text);

// "Segoe UI" at `point_size` points in the given weight: the one face of every report.
QFont report_font(double point_size, QFont::Weight weight = QFont::Normal);
