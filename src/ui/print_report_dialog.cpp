#include "ui/print_report_dialog.h"

#include "render/output/pdf_export.h"
#include "render/render_helpers.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

std::unique_ptr<QPrinter> make_report_printer()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setFullPage(true);
    return printer;
}

void handle_print_requested(QPrinter* p, const QList<PageDescriptor>& pages, const QVariantMap& layout_options)
{
    QPainter painter;
    if (!painter.begin(p)) return;
    apply_pdf_render_hints(painter);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0) p->newPage();
        transfer_page(painter, p->pageRect(QPrinter::DevicePixel), pages.at(i), layout_options);
    }
    painter.end();
}

QPrintPreviewDialog* make_print_preview(QWidget* parent_widget, QPrinter* printer, const QList<PageDescriptor>& pages,
                                        const QVariantMap& layout_options)
{
    auto* dialog = new QPrintPreviewDialog(printer, parent_widget);
    dialog->setWindowTitle(QStringLiteral("Print Preview - Report"));
    dialog->setMinimumSize(1000, 800);
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [pages, layout_options](QPrinter* p) { handle_print_requested(p, pages, layout_options); });
    return dialog;
}

void print_report_dialog(QWidget* parent_widget, const QList<PageDescriptor>& pages, const QVariantMap& layout_options)
{
    const auto printer = make_report_printer();
    std::unique_ptr<QPrintPreviewDialog> dialog(
        make_print_preview(parent_widget, printer.get(), pages, layout_options));
    dialog->exec();
}
