/*
 * Runs the caller's painting on a PDF writer over a save file and commits only once the writer is
 * gone and bytes were written; a throw before that leaves the earlier file in place.
 */
#include "render/output/painted_pdf.h"

#include "core/errors.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

void write_a4_pdf(const QString& path, const std::function<void(QPdfWriter&)>& paint)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw DataError(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
    {
        // The writer's own scope destroys it before the position is read and the file committed.
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                         QPageLayout::Millimeter));
        paint(writer);
    }
    if (file.pos() == 0) {
        file.cancelWriting();
        throw DataError(QStringLiteral("Could not write %1: nothing was printed").arg(path));
    }
    if (!file.commit()) throw DataError(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
}
