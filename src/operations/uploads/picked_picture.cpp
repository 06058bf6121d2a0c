/*
 * Judges a picked file by its content and copies an accepted one into the uploads folder. Both
 * entry points go through read_picture: picture_refusal passes on its message alone, while the
 * copy runs the whole check again, so a file changed since it was picked is judged afresh.
 */
#include "operations/uploads/picked_picture.h"

#include "core/errors.h"
#include "core/uploads.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// Holds either a refusal and an empty extension, or no refusal and the extension to store under.
struct ReadPicture {
    std::optional<QString> refusal;
    QString extension;
};

bool starts_as_pdf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened or has fewer than five bytes is no PDF here and goes on to the
    // picture test.
    return file.open(QIODevice::ReadOnly) && file.read(5) == QByteArrayLiteral("%PDF-");
}

ReadPicture read_picture(const QString& path, qint64 limit_bytes, const QString& too_large, PickedKind kind)
{
    const QFileInfo file(path);
    const QString shown = QDir::toNativeSeparators(path);
    // A folder is refused here too, with the same message as a missing file.
    if (!file.isFile()) return {QStringLiteral("The file \"%1\" cannot be found.").arg(shown), {}};
    // Measured before anything is decoded, so a huge file is never read.
    if (file.size() > limit_bytes) {
        // The division is done in double to keep fractions: 5242880 bytes read as "5MB", 1572864
        // as "1.5MB".
        return {too_large.isEmpty() ? QStringLiteral("The picture must be under %1MB.")
                                          .arg(QString::number(static_cast<double>(limit_bytes) / kMiB))
                                    : too_large,
                {}};
    }
    const bool pdf_too = kind == PickedKind::PictureOrPdf;
    if (pdf_too && starts_as_pdf(path)) return {std::nullopt, QStringLiteral("pdf")};
    // The content decides, not the name: a text file called .png is no picture.
    const QByteArray format_name = QImageReader::imageFormat(path);
    QImageReader reader(path, format_name);
    // A recognised format is not enough: the full decode also refuses a file that merely begins
    // like an image.
    const QImage image = format_name.isEmpty() ? QImage() : reader.read();
    if (image.isNull()) {
        return {(pdf_too ? QStringLiteral("\"%1\" is not a picture or PDF that can be read.")
                         : QStringLiteral("\"%1\" is not a picture that can be read."))
                    .arg(shown),
                {}};
    }
    const QString format = QString::fromLatin1(format_name).toLower();
    // Qt names the format "jpeg", which is stored as "jpg"; other names, such as "png", stay as
    // they are.
    return {std::nullopt, format == QLatin1String("jpeg") ? QStringLiteral("jpg") : format};
}

}  // namespace

std::optional<QString> picture_refusal(const QString& path, qint64 limit_bytes, const QString& too_large,
                                       PickedKind kind)
{
    return read_picture(path, limit_bytes, too_large, kind).refusal;
}

QString copy_picture_into_uploads(const QString& source, const QString& kind, const QString& prefix, qint64 limit_bytes,
                                  PickedKind picked)
{
    const ReadPicture picture = read_picture(source, limit_bytes, {}, picked);
    if (picture.refusal) throw DataError(*picture.refusal);
    return copy_into_uploads(source, kind, prefix, picture.extension);
}
