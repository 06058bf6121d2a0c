#pragma once

#include "operations/uploads/picked_picture.h"

#include <QString>
#include <QStringList>

// The files a save copies into the uploads folder before it writes the rows that name them:
// unless the save keeps them, they are removed again when the object goes, so a failed save
// leaves no copy behind.
class PendingCopies {
public:
    PendingCopies() = default;
    ~PendingCopies();
    PendingCopies(const PendingCopies&) = delete;
    PendingCopies& operator=(const PendingCopies&) = delete;

    // copy_picture_into_uploads, remembered; throws as it does.
    QString copy_picture(const QString& source, const QString& kind, const QString& prefix, qint64 limit_bytes,
                         PickedKind picked = PickedKind::Picture);
    // The write that names the copies went through.
    void keep() { kept_ = true; }

private:
    QStringList stored_;
    bool kept_ = false;
};
