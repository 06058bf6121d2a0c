/*
 * Joins the assets folder and the icon's relative path without checking that the file exists.
 */
#include "ui/app_icon.h"

#include "core/environment.h"

#include <QDir>

QString application_icon_path() { return QDir(assets_dir()).filePath(QStringLiteral("img/icon.png")); }
