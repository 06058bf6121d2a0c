#pragma once

#include <QPixmap>
#include <QString>

// The product logo as base64 PNG text, built into the program (generated from our own artwork
// by tools/artwork at build time).
extern const char SOFTWARE_LOGO_B64[];

// A new pixmap of the logo fitted into width x height (aspect ratio kept, smooth). For exactly
// "dark" the logo sits on a one-pixel white outline. Null when the box has a zero or negative
// side or the stored image cannot be decoded.
QPixmap get_software_logo(int width, int height, const QString& theme_name = QStringLiteral("light"));
