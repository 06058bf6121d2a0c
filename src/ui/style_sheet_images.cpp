/*
 * Turns a named icon and a colour into an SVG file on disk and remembers its path, so that a
 * repeated request returns without touching the disk.
 */
#include "ui/style_sheet_images.h"

#include "ui/icon_loader.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <utility>

namespace {

// Only letters and digits of the colour go into the file name.
QString colour_key(const QString& color)
{
    // For example, "#0B5ED7" becomes "0b5ed7", which leaves no "#" to upset a url().
    QString key;
    for (const QChar c : color) {
        if (c.isLetterOrNumber()) key += c.toLower();
    }
    return key;
}

}  // namespace

QString style_sheet_icon_file(const QString& name, const QString& color)
{
    static QTemporaryDir folder;
    static QHash<std::pair<QString, QString>, QString> written;
    const auto key = std::make_pair(name, color);
    if (const auto found = written.constFind(key); found != written.constEnd()) return *found;

    const QString svg = get_raw_svg(name);
    // Failures are not remembered, so the next request for the same pair tries again.
    if (svg.isEmpty() || !folder.isValid()) return {};
    const QString path =
        QDir(folder.path()).filePath(name + QLatin1Char('-') + colour_key(color) + QStringLiteral(".svg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(recolor_svg(svg, color).toUtf8()) < 0)
        return {};
    // Closing flushes the text to disk before the path is handed out.
    file.close();
    written.insert(key, path);
    return path;
}
