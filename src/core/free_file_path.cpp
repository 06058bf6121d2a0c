/*
 * Finds a name that is not yet used in a folder by trying numbers from 2 upwards. It only looks
 * and creates nothing, so the name is free just at the moment of the check.
 */
#include "core/free_file_path.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr qsizetype kMaxNameBytes = 255;

// exists() follows a link and is false for one whose target is gone; the link itself still
// occupies the name.
bool taken(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

QString numbered(QString stem, const QString& extension, int number)
{
    const QString tail = QStringLiteral(" (%1)").arg(number) + extension;
    // The limit counts UTF-8 bytes while the stem is UTF-16, so it is measured again after each
    // cut; a surrogate pair goes as a whole.
    while (!stem.isEmpty() && (stem + tail).toUtf8().size() > kMaxNameBytes)
        stem.chop(stem.size() >= 2 && stem.back().isLowSurrogate() ? 2 : 1);
    return stem + tail;
}

}  // namespace

QString free_file_path(const QString& folder, const QString& file_name)
{
    const QDir dir(folder);
    if (!taken(dir.filePath(file_name))) return dir.filePath(file_name);
    // Only the last point counts: "a.tar.gz" becomes "a.tar (2).gz". A point at the start begins
    // no extension: ".profile" becomes ".profile (2)".
    const qsizetype dot = file_name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? file_name.left(dot) : file_name;
    const QString extension = dot > 0 ? file_name.mid(dot) : QString();
    for (int number = 2;; ++number) {
        const QString path = dir.filePath(numbered(stem, extension, number));
        if (!taken(path)) return path;
    }
}
