#pragma once

#include "render/page/page_descriptor.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class QIODevice;

// Writes the pages to `device` as an A4 portrait PDF, one full-page lossless image per page.
// Pages are painted and compressed band by band on worker threads whose buffers stay within a
// fixed memory budget whatever the page count, and each page is written in page order as soon as it and
// those before it are done. An error raised while painting or writing a page reaches the caller.
void write_report_pdf(const QList<PageDescriptor>& pages, const QVariantMap& layout_options, QIODevice& device);

// write_report_pdf into a file; returns the path. Throws DataError when the file cannot be
// written; on any error an existing file of that name stays as it was.
QString export_report_pdf(const QList<PageDescriptor>& pages, const QVariantMap& layout_options,
                          const QString& output_path);
