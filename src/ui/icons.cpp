/*
 * Puts further caches in front of load_svg_icon and adds icons drawn as filled silhouettes.
 * get_icon and get_icon_pixmap keep separate caches over the same loader, while get_ribbon_icon
 * paints its own pixmap from the raw SVG text, with neither the widened view box nor the display's
 * pixel ratio.
 */
#include "ui/icons.h"

#include "ui/icon_cache.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QSvgRenderer>

#include <tuple>

namespace {

constexpr std::size_t kShortcutCacheCapacity = 512;
constexpr std::size_t kRibbonCacheCapacity = 256;

using IconKey = std::tuple<QString, QString, int>;

QIcon make_ribbon_icon(const QString& name, const QString& color, int size, const QString& end_color)
{
    const QString svg = get_raw_svg(name);
    // With empty text load_svg_icon returns a null icon, so callers can tell a missing icon from a
    // blank one.
    if (svg.isEmpty()) return load_svg_icon(name, color, size);
    // Drawn in black only to serve as the mask of the fill.
    QSvgRenderer renderer(recolor_svg(svg, ICON_DEFAULT_INK).toUtf8());
    QPixmap pixmap(size, size);
    pixmap.fill(QColor(QStringLiteral("transparent")));
    QPainter painter(&pixmap);
    renderer.render(&painter);
    // From here a fill takes on the alpha already drawn and replaces just the colour: an edge
    // pixel at half cover stays half transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // The colours are compared as text, so "#fff" and "#FFFFFF" count as different and give a
    // gradient that looks plain.
    if (!end_color.isEmpty() && end_color != color) {
        QLinearGradient gradient(0, 0, size, size);
        gradient.setColorAt(0, QColor(color));
        gradient.setColorAt(1, QColor(end_color));
        painter.fillRect(pixmap.rect(), gradient);
    } else {
        painter.fillRect(pixmap.rect(), QColor(color));
    }
    painter.end();
    return QIcon(pixmap);
}

}  // namespace

QIcon get_icon(const QString& name, const QString& color, int size)
{
    static LruCache<IconKey, QIcon> cache(kShortcutCacheCapacity);
    return cache.get_or_make({name, color, size}, [&] { return load_svg_icon(name, color, size); });
}

QPixmap get_icon_pixmap(const QString& name, const QString& color, int size)
{
    static LruCache<IconKey, QPixmap> cache(kShortcutCacheCapacity);
    return cache.get_or_make({name, color, size}, [&] {
        const QIcon icon = load_svg_icon(name, color, size);
        return icon.isNull() ? QPixmap() : icon.pixmap(QSize(size, size));
    });
}

QIcon get_ribbon_icon(const QString& name, const QString& color, int size, const QString& end_color)
{
    static LruCache<std::tuple<QString, QString, int, QString>, QIcon> cache(kRibbonCacheCapacity);
    return cache.get_or_make({name, color, size, end_color},
                             [&] { return make_ribbon_icon(name, color, size, end_color); });
}
