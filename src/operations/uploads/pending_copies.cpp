/*
 * Lists each copy as it succeeds, and deletes the listed files on destruction unless they were
 * kept.
 */
#include "operations/uploads/pending_copies.h"

#include "core/uploads.h"

#include <QFile>

PendingCopies::~PendingCopies()
{
    if (kept_) return;
    for (const QString& stored : std::as_const(stored_)) QFile::remove(resolve_stored_path(stored));
}

QString PendingCopies::copy_picture(const QString& source, const QString& kind, const QString& prefix,
                                    qint64 limit_bytes, PickedKind picked)
{
    // If this throws, nothing is appended, so the destructor only meets paths of finished copies.
    const QString stored = copy_picture_into_uploads(source, kind, prefix, limit_bytes, picked);
    stored_.append(stored);
    return stored;
}
