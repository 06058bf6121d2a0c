#pragma once

#include "render/page/page_descriptor.h"

#include <QList>
#include <QVariantMap>

#include <memory>

class QPrinter;
class QPrintPreviewWidget;

// Qt's print preview keeps the recorded drawing of every page it was given, so a long report
// held all of its pages at once. Here the preview is given blank pages (paint_blank_pages) and
// each of its page items, whenever the preview is laid out anew, gets a child that records its
// page on `printer` when first painted and plays it back just where the item would have; only
// the pages painted last keep their recording. Pages beyond what one turn of the event loop may
// spend on them are painted in the turns after.
// Returns whether the preview is to be painted blank pages: false once its page items are not
// the ones expected, and then it is asked for the whole drawing again.
std::shared_ptr<const bool> show_pages_on_demand(QPrintPreviewWidget& preview, QPrinter& printer,
                                                 const QList<PageDescriptor>& pages, const QVariantMap& layout_options);

// `count` empty pages painted on the preview's printer.
void paint_blank_pages(QPrinter& printer, qsizetype count);
