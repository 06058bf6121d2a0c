/*
 * Lays HTML out as a rich-text document and prints it through a PDF writer into a temporary file,
 * which takes the place of `path` only at the final commit.
 */
#include "render/output/rich_text_pdf.h"

#include "core/errors.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

void write_rich_text_pdf(const QString& html, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw DataError(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
    {
        // The inner block destroys the document and the writer before the file is measured and
        // committed.
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                         QPageLayout::Millimeter));
        QTextDocument document;
        document.setHtml(html);
        // Given a page height, print() keeps this pagination; without one it would lay out a copy
        // with margins and page numbers of its own.
        document.setPageSize(writer.pageLayout().paintRect(QPageLayout::Point).size());
        document.print(&writer);
    }
    // print() returns no status, so a write position still at 0 is the sign of failure.
    if (file.pos() == 0) {
        file.cancelWriting();
        throw DataError(QStringLiteral("Could not write %1: nothing was printed").arg(path));
    }
    if (!file.commit()) throw DataError(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
}
