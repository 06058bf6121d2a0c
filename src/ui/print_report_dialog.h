#pragma once

#include "render/page/page_descriptor.h"

#include <QList>
#include <QVariantMap>

#include <memory>

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

// An A4 portrait printer whose page rectangle is the whole sheet.
std::unique_ptr<QPrinter> make_report_printer();

// Paints every page onto the printer through the raster buffers; returns without painting
// when the printer cannot be opened.
void handle_print_requested(QPrinter* p, const QList<PageDescriptor>& pages, const QVariantMap& layout_options);

// The preview dialog ("Print Preview - Report", at least 1000 x 800) wired to paint the pages.
QPrintPreviewDialog* make_print_preview(QWidget* parent_widget, QPrinter* printer, const QList<PageDescriptor>& pages,
                                        const QVariantMap& layout_options);

// Shows the print preview modally; printing happens from the dialog's own print action.
void print_report_dialog(QWidget* parent_widget, const QList<PageDescriptor>& pages, const QVariantMap& layout_options);
