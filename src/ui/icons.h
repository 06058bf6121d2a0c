#pragma once

// The icon services in one include: the SVG loader and the cached shortcuts in front of it.
#include "ui/icon_loader.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

// load_svg_icon(name, color, size), cached per (name, colour, size), 512 entries.
QIcon get_icon(const QString& name, const QString& color = ICON_DEFAULT_INK, int size = 20);

// The size x size pixmap of load_svg_icon(name, color, size); null for a missing icon. Cached
// per (name, colour, size), 512 entries.
QPixmap get_icon_pixmap(const QString& name, const QString& color = ICON_DEFAULT_INK, int size = 24);

// The icon as a silhouette filled with `color`, or with a top-left to bottom-right gradient to
// `end_color` when that is given and differs from `color` as text. Always size x size device
// pixels. Cached per all four arguments, 256 entries.
QIcon get_ribbon_icon(const QString& name, const QString& color = ICON_DEFAULT_INK, int size = 24,
                      const QString& end_color = QString());
