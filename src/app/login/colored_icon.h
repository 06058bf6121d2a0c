#pragma once

#include <QIcon>
#include <QString>

// The picture at `path` fitted into size x size and filled with one colour (its alpha kept): a
// silhouette. An empty icon when no file exists at path.
QIcon create_colored_icon(const QString& path, const QString& color_hex, int size = 18);
