#pragma once

#include <QString>

// The path of a file holding the icon `name` recoloured in `color`, for a style sheet's url().
// Style sheets load images from files and resources only (a data: URL draws nothing), so each
// (name, colour) is written once into a folder that lasts as long as the process. Empty when
// the icon does not exist or the file cannot be written.
QString style_sheet_icon_file(const QString& name, const QString& color);
