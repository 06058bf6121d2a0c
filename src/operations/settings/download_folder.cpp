#include "operations/settings/download_folder.h"

#include "operations/settings/app_settings.h"

#include <QDir>
#include <QStandardPaths>

QString report_download_folder(Db& conn)
{
    const std::optional<QString> stored = read_app_setting(conn, QStringLiteral("report_download_path"));
    if (stored && !stored->isEmpty()) return *stored;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)).filePath(QStringLiteral("Corvun"));
}
