#pragma once

#include "ui/style/toolkit_colours.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <stdexcept>

// An icon file that exists but cannot be read, or a view box whose numbers do not parse.
class IconError : public std::runtime_error {
public:
    explicit IconError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// assets/icons/used_icons under the folder that holds assets/; fixed at the first call.
QString icon_folder();

// The icon's SVG text (line ends made "\n"), the name mapped once through ICON_FALLBACK_MAP;
// the empty text when the file does not exist. Throws IconError for an unreadable file.
// Cached per name, 256 entries.
QString get_raw_svg(const QString& name);

// Every exact "currentColor" replaced by `color`; nothing is parsed.
QString recolor_svg(const QString& svg, const QString& color);

// The first double-quoted, blank-separated four-number viewBox widened by one unit on every
// side. Throws IconError when the matched values are not numbers.
QString _expand_viewbox(const QString& svg);

// `svg` drawn into a transparent square of `size` logical pixels at `ratio` (never fewer than
// `size` device pixels).
QPixmap render_icon_pixmap(const QString& svg, int size, qreal ratio);

// The application's device pixel ratio, 1.0 before the application object exists.
qreal icon_device_pixel_ratio();

// The icon recoloured, view box widened, at the display's pixel ratio; a null icon when the file
// is missing or empty. Cached per (name, colour, size), 256 entries.
QIcon load_svg_icon(const QString& name, const QString& color = ICON_DEFAULT_INK, int size = 24);

// "data:image/svg+xml;base64," + the recoloured text (view box unchanged); empty when the file
// is missing or empty. Cached per (name, colour), 256 entries.
QString get_svg_data_uri(const QString& name, const QString& color = ICON_DEFAULT_INK);
