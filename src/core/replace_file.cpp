/*
 * Renames a file over another with the system's own replacing move, so no separate delete comes
 * first. There is no fallback to copying: a move between volumes fails and throws.
 */
#include "core/replace_file.h"

#include "core/errors.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#endif

void replace_file(const QString& from, const QString& to)
{
#ifdef Q_OS_WIN
    // Write-through makes the call return only once the move has reached the disk.
    const bool moved =
        MoveFileExW(reinterpret_cast<const wchar_t*>(from.utf16()), reinterpret_cast<const wchar_t*>(to.utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
        != 0;
    const QString reason = moved ? QString() : QStringLiteral("system error %1").arg(GetLastError());
#else
    const bool moved = std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    // errno is read right after the failed rename, before another call can overwrite it.
    const QString reason = moved ? QString() : QString::fromLocal8Bit(std::strerror(errno));
#endif
    if (!moved) throw DataError(QStringLiteral("Cannot move \"%1\" to \"%2\": %3").arg(from, to, reason));
}
