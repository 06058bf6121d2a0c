/*
 * Reads loosely typed setting values as text and numbers, and does the image drawing, HTML
 * measuring and direction marking that report pages need. The number readers branch on the
 * variant's stored type, so a type they do not know gives the caller's fallback. is_empty looks
 * through markup to the text that would show, and measure_html_height relies on it to give blank
 * HTML no height. render_image takes a stored path through load_paint_image to a copy resampled
 * for the device. Between calls only the compiled patterns are kept, each built on first use.
 */
#include "render/render_helpers.h"

#include "core/uploads.h"
#include "render/settings_values.h"

#include <QFileInfo>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

const QRegularExpression& html_tag_pattern()
{
    // A tag may run over several lines, and "<>" with nothing inside stays as visible text.
    static const QRegularExpression pattern(QStringLiteral("<[^>]+>"));
    return pattern;
}

// What a browser never shows: the document head (with its style sheet), scripts and comments.
const QRegularExpression& html_unseen_block_pattern()
{
    // The \\b keeps <header> from being taken for <head>. The back-reference ends a block at the
    // closing tag of its own name, and the lazy match at the first such tag, so text between two
    // scripts survives.
    static const QRegularExpression pattern(
        QStringLiteral("<(head|style|script|title)\\b[^>]*>.*?</\\1\\s*>|<!--.*?-->"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

const QRegularExpression& html_no_break_space_pattern()
{
    static const QRegularExpression pattern(QStringLiteral("&(?:nbsp|#(?:160|xa0));"));
    return pattern;
}

QString without_invisible_spaces(QString text)
{
    text.replace(QChar(0x00A0), QLatin1Char(' '));
    // U+200B is no space to Qt, so trimmed() would keep it and a text of nothing else would count
    // as filled.
    text.remove(QChar(0x200B));
    return text;
}

bool text_is_empty(const QString& text)
{
    const QString stripped = without_invisible_spaces(text).trimmed();
    if (stripped.isEmpty()) {
        return true;
    }
    if (!stripped.contains(QLatin1Char('<'))) {
        return false;
    }
    QString visible = stripped;
    // Whole blocks go before single tags; the other way round, the style rules would be left
    // behind as text. "<style>p{}</style><p>&nbsp;</p>" becomes "<p>&nbsp;</p>", then "&nbsp;",
    // then a space, and is empty. A fragment with just an image is empty too.
    visible.remove(html_unseen_block_pattern());
    visible.remove(html_tag_pattern());
    visible.replace(html_no_break_space_pattern(), QStringLiteral(" "));
    return without_invisible_spaces(visible).trimmed().isEmpty();
}

// Bool counts as a number, so false is never empty and safe_float reads true as 1. Types not
// listed, such as Short, give the fallback in both number readers.
bool is_number_type(int type_id)
{
    switch (type_id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool: return true;
    default: return false;
    }
}

bool is_whole_number_type(int type_id)
{
    return is_number_type(type_id) && type_id != QMetaType::Double && type_id != QMetaType::Float
           && type_id != QMetaType::Bool;
}

// Largest of the target's device size, its size at the device ratio and twice its size.
int oversampled_extent(double device_extent, double extent, double dpr)
{
    const auto whole = [](double v) { return static_cast<int>(std::trunc(v)); };
    // An extent of 100 that covers 300 device pixels at ratio 1.5 gives the largest of 300, 150
    // and 200. The floor of 1 keeps a tiny target from asking for an image without pixels.
    return std::max(1, std::max({whole(device_extent), whole(extent * dpr), whole(extent * 2)}));
}

// A 200 by 100 image in a 100 by 100 target at the origin is drawn 100 by 50, starting at y 25. An
// empty image or target has no proportions to keep, so the target comes back as it is.
QRectF fitted_rect(const QSizeF& image_size, const QRectF& target)
{
    if (image_size.isEmpty() || target.width() <= 0 || target.height() <= 0) {
        return target;
    }
    const QSizeF fitted = image_size.scaled(target.size(), Qt::KeepAspectRatio);
    return QRectF(target.x() + (target.width() - fitted.width()) / 2,
                  target.y() + (target.height() - fitted.height()) / 2, fitted.width(), fitted.height());
}

}  // namespace

bool is_empty(const QVariant& value)
{
    if (is_absent(value)) {
        return true;
    }
    const int type_id = value.typeId();
    if (type_id == QMetaType::QString) {
        return text_is_empty(value.toString());
    }
    if (is_number_type(type_id)) {
        return false;
    }
    switch (type_id) {
    case QMetaType::QVariantList:
    case QMetaType::QStringList: return value.toList().isEmpty();
    case QMetaType::QVariantMap: return value.toMap().isEmpty();
    case QMetaType::QVariantHash: return value.toHash().isEmpty();
    case QMetaType::QByteArray: return value.toByteArray().isEmpty();
    // A type not named above, such as a date, counts as filled once it has passed is_absent.
    default: return false;
    }
}

QString safe_str(const QVariant& value, const QString& fallback)
{
    if (is_absent(value)) {
        return fallback;
    }
    const QString text = value_text(value).trimmed();
    // Blank text falls back like an absent value, and the fallback is returned untrimmed. Markup
    // is not looked through here, unlike in is_empty.
    return text.isEmpty() ? fallback : text;
}

long long safe_int(const QVariant& value, long long fallback)
{
    if (is_absent(value)) {
        return fallback;
    }
    const int type_id = value.typeId();
    if (type_id == QMetaType::Bool) {
        return value.toBool() ? 1 : 0;
    }
    if (is_whole_number_type(type_id)) {
        return value.toLongLong();
    }
    if (type_id == QMetaType::Double || type_id == QMetaType::Float) {
        const double number = value.toDouble();
        // The limit lies just under 2^63: casting a double beyond the range of long long is
        // undefined, as it is for NaN and infinity.
        if (!std::isfinite(number) || std::fabs(number) >= 9.2e18) {
            return fallback;
        }
        return static_cast<long long>(std::trunc(number));
    }
    if (type_id == QMetaType::QString) {
        // Text must be a whole number: "+7" gives 7 but "3.5" the fallback, although a stored
        // double 3.5 is cut to 3.
        static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
        const QString text = value.toString().trimmed();
        if (!integer.match(text).hasMatch()) {
            return fallback;
        }
        bool ok = false;
        const long long number = text.toLongLong(&ok);
        // Digits too many for 64 bits still match the pattern, so ok has to decide.
        return ok ? number : fallback;
    }
    return fallback;
}

double safe_float(const QVariant& value, double fallback)
{
    if (is_absent(value)) {
        return fallback;
    }
    if (is_number_type(value.typeId())) {
        return value.toDouble();
    }
    if (value.typeId() != QMetaType::QString) {
        return fallback;
    }
    // "5.", ".5" and "1e3" are read; "1,234" and "12 mg" give the fallback.
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    // These words give values that are not finite, so a caller that needs a finite number must
    // check for it.
    static const QRegularExpression special(QStringLiteral("^([+-]?)(inf|infinity|nan)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString text = value.toString().trimmed();
    if (decimal.match(text).hasMatch()) {
        return text.toDouble();
    }
    const QRegularExpressionMatch word = special.match(text);
    if (!word.hasMatch()) {
        return fallback;
    }
    const bool negative = word.captured(1) == QLatin1String("-");
    if (word.captured(2).compare(QLatin1String("nan"), Qt::CaseInsensitive) == 0) {
        return std::nan("");
    }
    return negative ? -INFINITY : INFINITY;
}

QImage load_paint_image(const QString& image_path)
{
    const QImage image(image_path);
    // A failed read passes through as a null image, for the caller to test.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

bool render_image(QPainter& painter, const QRectF& rect, const QString& image_path, double pad_t, double pad_b,
                  double pad_l, double pad_r, double image_scale, Qt::AspectRatioMode aspect_ratio)
{
    const QString file = resolve_stored_path(image_path);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        return false;
    }
    const QImage picture = load_paint_image(file);
    if (picture.isNull()) {
        return false;
    }
    QRectF target(rect.x() + pad_l, rect.y() + pad_t, rect.width() - pad_l - pad_r, rect.height() - pad_t - pad_b);
    // The percentage is held between 0.01 and 100, so zero or less cannot turn the rectangle
    // inside out and more than 100 cannot outgrow the paddings. At 50, a 200 by 100 target becomes
    // 100 by 50, moved in by 50 and 25.
    const double scale_factor = std::max(0.01, std::min(image_scale, 100.0)) / 100.0;
    if (scale_factor < 1.0) {
        const double scaled_w = target.width() * scale_factor;
        const double scaled_h = target.height() * scale_factor;
        target = QRectF(target.x() + (target.width() - scaled_w) / 2, target.y() + (target.height() - scaled_h) / 2,
                        scaled_w, scaled_h);
    }
    const bool keep_aspect = aspect_ratio != Qt::IgnoreAspectRatio;
    const QRectF drawn = keep_aspect ? fitted_rect(picture.size(), target) : target;

    const QRectF device_rect = painter.worldTransform().mapRect(drawn);
    const QPaintDevice* device = painter.device();
    const double dpr = device ? device->devicePixelRatioF() : 1.0;
    // The painter's transform counts: 300 units drawn at a scale of 4 get 1200 pixels.
    const int device_w = oversampled_extent(device_rect.width(), drawn.width(), dpr);
    const int device_h = oversampled_extent(device_rect.height(), drawn.height(), dpr);
    const QImage scaled = picture.scaled(device_w, device_h, aspect_ratio, Qt::SmoothTransformation);
    // The whole copy is mapped onto the drawn rectangle, so its pixel count sets the sharpness and
    // not the printed size.
    painter.drawImage(drawn, scaled, QRectF(scaled.rect()));
    return true;
}

double measure_html_height(const QString& html, double width, const QFont* font, double pad_t, double pad_b)
{
    // Blank HTML takes no paddings either.
    if (is_empty(html)) {
        return 0.0;
    }
    QTextDocument document;
    if (font) {
        document.setDefaultFont(*font);
    }
    // The floor also keeps out -1, which tells QTextDocument not to wrap at all.
    document.setTextWidth(std::max(10.0, width));
    document.setHtml(html);
    return document.size().height() + pad_t + pad_b;
}

// The painter must already be active, since Qt drops hints set on an inactive one.
void apply_pdf_render_hints(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Heeded by the PDF engine, which then stores images without lossy compression.
    painter.setRenderHint(QPainter::LosslessImageRendering);
}

QString without_direction_controls(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // Marks such as U+200E and U+200F lie outside both ranges and are kept.
        const bool embedding_or_override = code >= 0x202A && code <= 0x202E;
        const bool isolate = code >= 0x2066 && code <= 0x2069;
        if (!embedding_or_override && !isolate) kept += c;
    }
    return kept;
}

// The controls are taken out first because a U+2069 inside the text would close the isolate early.
// Empty text still gives the two marks, so test for emptiness before the call.
QString isolated_field(const QString& text) { return QChar(0x2068) + without_direction_controls(text) + QChar(0x2069); }

QFont report_font(double point_size, QFont::Weight weight)
{
    QFont font(QStringLiteral("Segoe UI"));
    // The size must be above zero; Qt refuses any other and the font keeps its default size.
    font.setPointSizeF(point_size);
    font.setWeight(weight);
    return font;
}
