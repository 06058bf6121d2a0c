#pragma once

#include <QString>

#include <optional>

// A picture the user picks for a record (a signature, a collector's photo or ID card, the
// laboratory's logo, a band of a report design) is taken only when Qt reads the file's content
// as an image and the file is no larger than its picker states; its copy in the uploads folder
// carries the extension of the image's own format, whatever the picked file was called. Where a
// scan is as good as a picture (a collector's ID card), a PDF is taken too: a file whose content
// starts as a PDF does ("%PDF-"), within the same limit, stored under "pdf".

// The limit of every picker that states no other.
inline constexpr qint64 kPictureLimitBytes = 5 * 1024 * 1024;

enum class PickedKind { Picture, PictureOrPdf };

// Nothing when the file may be taken; else the message for the person at the desk. A file of
// exactly `limit_bytes` passes; above it the message is `too_large`, or a text naming the limit
// when that is empty.
std::optional<QString> picture_refusal(const QString& path, qint64 limit_bytes, const QString& too_large = {},
                                       PickedKind kind = PickedKind::Picture);

// Copies a picture picture_refusal takes into uploads/<kind> as copy_into_uploads does, under its
// format's extension ("png", "jpg", ...), and returns the stored path. Throws DataError with the
// refusal, copying nothing, for a file it does not take, and as copy_into_uploads throws.
QString copy_picture_into_uploads(const QString& source, const QString& kind, const QString& prefix, qint64 limit_bytes,
                                  PickedKind picked = PickedKind::Picture);
