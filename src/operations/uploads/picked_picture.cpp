#include "operations/uploads/picked_picture.h"

#include "core/errors.h"
#include "core/uploads.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace {

constexpr qint64 kMiB = 1024 * 1024;

struct ReadPicture {
    std::optional<QString> refusal;
    QString extension;
};

ReadPicture read_picture(const QString& path, qint64 limit_bytes, const QString& too_large)
{
    const QFileInfo file(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!file.isFile()) return {QStringLiteral("The file \"%1\" cannot be found.").arg(shown), {}};
    // Measured before anything is decoded, so a huge file is never read.
    if (file.size() > limit_bytes) {
        return {too_large.isEmpty() ? QStringLiteral("The picture must be under %1MB.")
                                          .arg(QString::number(static_cast<double>(limit_bytes) / kMiB))
                                    : too_large,
                {}};
    }
    // The content decides, not the name: a text file called .png is no picture.
    const QByteArray format_name = QImageReader::imageFormat(path);
    QImageReader reader(path, format_name);
    const QImage image = format_name.isEmpty() ? QImage() : reader.read();
    if (image.isNull()) return {QStringLiteral("\"%1\" is not a picture that can be read.").arg(shown), {}};
    const QString format = QString::fromLatin1(format_name).toLower();
    return {std::nullopt, format == QLatin1String("jpeg") ? QStringLiteral("jpg") : format};
}

}  // namespace

std::optional<QString> picture_refusal(const QString& path, qint64 limit_bytes, const QString& too_large)
{
    return read_picture(path, limit_bytes, too_large).refusal;
}

QString copy_picture_into_uploads(const QString& source, const QString& kind, const QString& prefix, qint64 limit_bytes)
{
    const ReadPicture picture = read_picture(source, limit_bytes, {});
    if (picture.refusal) throw DataError(*picture.refusal);
    return copy_into_uploads(source, kind, prefix, picture.extension);
}
