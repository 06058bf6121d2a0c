#pragma once

#include "core/environment.h"

#include <QDir>
#include <QString>

// Files of the sign-in windows under the folder that holds assets/.
inline QString auth_icon_path(const QString& name)
{
    return QDir(assets_dir()).filePath(QStringLiteral("icons/used_icons/%1.svg").arg(name));
}

inline QString auth_image_path(const QString& file_name)
{
    return QDir(assets_dir()).filePath(QStringLiteral("img/") + file_name);
}
