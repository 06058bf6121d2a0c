#include "services/backup/backup_locations.h"

#include "core/environment.h"

#include <QDir>

QString backup_dir() { return QDir(app_data_dir()).filePath(QStringLiteral("CorvunV1/backups")); }

QString restore_temp_dir() { return QDir(backup_dir()).filePath(QStringLiteral("restore_temp")); }


bool lies_inside(const QString& path, const QString& folder)
{
    const QString inner = QDir::cleanPath(QDir(path).absolutePath());
    const QString outer = QDir::cleanPath(QDir(folder).absolutePath());
    return inner == outer || inner.startsWith(outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/'));
}
