#pragma once

#include "render/page/page_descriptor.h"

#include <QList>
#include <QRectF>
#include <QVariantMap>

#include <memory>
#include <optional>

class PrintSystem;
class QPainter;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

// An A4 portrait printer whose page rectangle is the whole sheet.
std::unique_ptr<QPrinter> make_report_printer();

// Paints one page over `page_rect` as drawing at whatever resolution the painter's device has:
// the print preview's picture of the page.
void paint_preview_page(QPainter& painter, const QRectF& page_rect, const PageDescriptor& page,
                        const QVariantMap& layout_options);

// What the preview dialog asks of `printer`. Its preview gets the pages as drawing, so no
// page is held at the raster resolution. A PDF file gets the report export; a print queue gets
// the same raster pages, painted on the export's workers and handed to `print_system` as a
// job named `title` as they finish, after asking whether the queue takes jobs. Exports and
// prints run off this thread while it keeps painting. Returns why the pages could not be
// printed; nothing when they were.
std::optional<QString> handle_print_requested(QPrinter* printer, const QList<PageDescriptor>& pages,
                                              const QVariantMap& layout_options, const QString& title,
                                              PrintSystem& print_system);

// handle_print_requested on this computer's print system; a print that fails says "The report
// could not be printed: <reason>" in a box over `parent`.
void answer_paint_request(QWidget* parent, QPrinter* printer, const QList<PageDescriptor>& pages,
                          const QVariantMap& layout_options, const QString& title);

// The preview dialog ("Print Preview - Report", at least 1000 x 800) wired to
// answer_paint_request; the printer's document name is `title`.
QPrintPreviewDialog* make_print_preview(QWidget* parent_widget, QPrinter* printer, const QList<PageDescriptor>& pages,
                                        const QVariantMap& layout_options, const QString& title);

// Shows the print preview modally; printing happens from the dialog's own print action.
void print_report_dialog(QWidget* parent_widget, const QList<PageDescriptor>& pages, const QVariantMap& layout_options,
                         const QString& title);
