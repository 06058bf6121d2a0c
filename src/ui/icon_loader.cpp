/*
 * Turns a named SVG file into a QIcon or a data URI in a chosen colour. Both ways start from
 * get_raw_svg, whose cached text does not depend on the colour, and put the colour in as plain
 * text through recolor_svg. The icon way then widens the view box and draws at the display's pixel
 * ratio, while the data URI way encodes the recoloured text as it stands. A missing file travels
 * as empty text and ends in a null icon or an empty string.
 */
#include "ui/icon_loader.h"

#include "core/environment.h"
#include "core/number_text.h"
#include "ui/icon_cache.h"
#include "ui/icon_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QSvgRenderer>

#include <algorithm>
#include <tuple>

namespace {

constexpr std::size_t kLoaderCacheCapacity = 256;

QString read_svg_file(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw IconError(QStringLiteral("Cannot read icon %1: %2").arg(path, file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    // The decoder object remembers malformed bytes, so a badly encoded file is refused below
    // instead of being drawn from replacement characters.
    QStringDecoder decode(QStringDecoder::Utf8);
    QString text = decode(bytes);
    if (decode.hasError()) throw IconError(QStringLiteral("Icon %1 is not valid UTF-8 text").arg(path));
    // The pairs go first: replacing lone "\r" first would turn each "\r\n" into two line ends.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A number as the view box's values are written: digits with at most one point, an optional
// leading minus.
double parse_viewbox_number(const QString& text)
{
    // The pattern in _expand_viewbox takes any run of digits, points and minus signs, so "1.2.3"
    // or "1-2" can get here and is refused; "-.5" and "24." pass.
    static const QRegularExpression number(QStringLiteral(R"(^-?(\d+\.?\d*|\.\d+)$)"));
    if (!number.match(text).hasMatch()) {
        throw IconError(QStringLiteral("could not convert string to float: '%1'").arg(text));
    }
    return text.toDouble();
}

}  // namespace

QString icon_folder()
{
    static const QString folder = QDir(assets_dir()).filePath(QStringLiteral("icons/used_icons"));
    return folder;
}

QString get_raw_svg(const QString& name)
{
    static LruCache<QString, QString> cache(kLoaderCacheCapacity);
    return cache.get_or_make(name, [&] {
        const QString path = QDir(icon_folder()).filePath(icon_file_name(name) + QStringLiteral(".svg"));
        if (!QFileInfo::exists(path)) return QString();
        return read_svg_file(path);
    });
}

QString recolor_svg(const QString& svg, const QString& color)
{
    QString text = svg;
    return text.replace(QLatin1String("currentColor"), color);
}

QString _expand_viewbox(const QString& svg)
{
    static const QRegularExpression viewbox(
        QStringLiteral(R"re(viewBox="([\d\.-]+)\s+([\d\.-]+)\s+([\d\.-]+)\s+([\d\.-]+)")re"));
    const QRegularExpressionMatch match = viewbox.match(svg);
    if (!match.hasMatch()) return svg;
    const double x = parse_viewbox_number(match.captured(1));
    const double y = parse_viewbox_number(match.captured(2));
    const double w = parse_viewbox_number(match.captured(3));
    const double h = parse_viewbox_number(match.captured(4));
    // The origin moves back by 1 and the extent grows by 2, so 0 0 24 24 becomes -1 -1 26 26 and a
    // stroke that overlaps the old edge is not cut off.
    const QString widened = QStringLiteral("viewBox=\"%1 %2 %3 %4\"")
                                .arg(float_repr(x - 1), float_repr(y - 1), float_repr(w + 2), float_repr(h + 2));
    QString text = svg;
    return text.replace(match.capturedStart(), match.capturedLength(), widened);
}

qreal icon_device_pixel_ratio()
{
    // The cast gives null for a plain QCoreApplication as well as for no application at all; both
    // count as ratio 1.0.
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app ? app->devicePixelRatio() : 1.0;
}

QPixmap render_icon_pixmap(const QString& svg, int size, qreal ratio)
{
    // The product is cut to whole pixels and held at `size` or more: 24 at 1.25 gives 30, 15 at
    // 1.25 gives 18, and 24 at 0.5 stays 24.
    const int side = std::max(static_cast<int>(size * ratio), size);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    // Set before the painter opens, so that painting is in logical units: at ratio 1.5 the 24-unit
    // square drawn below covers all 36 device pixels.
    pixmap.setDevicePixelRatio(ratio);
    QSvgRenderer renderer(svg.toUtf8());
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    return pixmap;
}

QIcon load_svg_icon(const QString& name, const QString& color, int size)
{
    static LruCache<std::tuple<QString, QString, int>, QIcon> cache(kLoaderCacheCapacity);
    return cache.get_or_make({name, color, size}, [&] {
        const QString svg = get_raw_svg(name);
        if (svg.isEmpty()) return QIcon();
        return QIcon(render_icon_pixmap(_expand_viewbox(recolor_svg(svg, color)), size, icon_device_pixel_ratio()));
    });
}

QString get_svg_data_uri(const QString& name, const QString& color)
{
    static LruCache<std::pair<QString, QString>, QString> cache(kLoaderCacheCapacity);
    return cache.get_or_make({name, color}, [&] {
        const QString svg = get_raw_svg(name);
        if (svg.isEmpty()) return QString();
        // Base64 is pure ASCII, so reading it as Latin-1 loses nothing.
        return QStringLiteral("data:image/svg+xml;base64,")
               + QString::fromLatin1(recolor_svg(svg, color).toUtf8().toBase64());
    });
}
