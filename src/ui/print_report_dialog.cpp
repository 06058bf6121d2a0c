/*
 * Shows report pages in a print preview and sends them to a PDF file or a print queue. The
 * dialog's paintRequested signal serves preview and printing alike: while page contents are drawn
 * on demand, a preview request gets blank pages, and any other request goes through
 * answer_paint_request to handle_print_requested, which picks the route. A failure travels back as
 * text and is shown in one box. The printer has to outlive the dialog, which keeps using it.
 */
#include "ui/print_report_dialog.h"

#include "render/output/pdf_export.h"
#include "render/page/page_painter.h"
#include "render/render_helpers.h"
#include "services/printing/print_system.h"
#include "ui/busy_work.h"
#include "ui/message_box.h"
#include "ui/preview_pages_on_demand.h"
#include "ui/print_preview_look.h"
#include "ui/screen_fit.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <algorithm>

namespace {

// The preview records what is painted on it; a page image would stay in it at full size.
bool is_preview(QPrinter& printer)
{
    // A printer without an engine counts as no preview.
    return printer.paintEngine() && printer.paintEngine()->type() == QPaintEngine::Picture;
}

// The pages the print dialog chose: all of them, or its page range.
QList<PageDescriptor> chosen_pages(const QPrinter& printer, const QList<PageDescriptor>& pages)
{
    // fromPage() counts from 1, and 0 means that no range was set.
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() < 1) return pages;
    const qsizetype first = std::min<qsizetype>(printer.fromPage() - 1, pages.size());
    // With 10 pages, a range of 3 to 5 gives first 2 and last 5, so pages 3, 4 and 5; 8 to 20 is
    // cut to the last three. A range starting at 12 gives first 10 and last 10, an empty list. The
    // lower bound `first` keeps the length from going negative.
    const qsizetype last = std::clamp<qsizetype>(printer.toPage(), first, pages.size());
    return pages.mid(first, last - first);
}

void paint_preview(QPrinter* printer, const QList<PageDescriptor>& pages, const QVariantMap& layout_options)
{
    QPainter painter;
    if (!painter.begin(printer)) return;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // begin() has already opened the first page, so only later ones need a new one.
        if (i > 0) printer->newPage();
        paint_preview_page(painter, printer->pageRect(QPrinter::DevicePixel), pages.at(i), layout_options);
    }
    painter.end();
}

std::optional<QString> print_on_queue(const QString& queue, const QList<PageDescriptor>& pages,
                                      const QVariantMap& layout_options, const PrintJobRequest& request,
                                      PrintSystem& print_system)
{
    // Asked before any page is drawn, so a refused queue costs no rendering.
    if (const std::optional<QString> refused = print_system.refusal(queue)) return refused;
    std::optional<QString> failure;
    // The work writes to `failure` by reference, and it is read as soon as run_busy returns.
    run_busy([&] {
        try {
            const std::unique_ptr<PrintJob> job = print_system.start_job(request);
            write_report_pdf(pages, layout_options, *job);
            // Reached only when every page was written; an exception before it destroys the job
            // unfinished.
            job->finish();
        } catch (const std::runtime_error& error) {
            failure = QString::fromUtf8(error.what());
        }
    });
    return failure;
}

}  // namespace

std::unique_ptr<QPrinter> make_report_printer()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    // Makes pageRect the whole sheet. paint_preview_page fits a full A4 page into that rectangle,
    // so with margins taken off the page would come out shrunk.
    printer->setFullPage(true);
    return printer;
}

void paint_preview_page(QPainter& painter, const QRectF& page_rect, const PageDescriptor& page,
                        const QVariantMap& layout_options)
{
    painter.save();
    apply_pdf_render_hints(painter);
    // The move comes before the scaling because the offset is in device pixels and would otherwise
    // be scaled too. With a rectangle twice A4_WIDTH wide, x = 100 on the page lands 200 pixels
    // right of its left edge.
    painter.translate(page_rect.topLeft());
    painter.scale(page_rect.width() / A4_WIDTH, page_rect.height() / A4_HEIGHT);
    painter.fillRect(QRectF(0, 0, A4_WIDTH, A4_HEIGHT), Qt::white);
    _render_page_content(painter, page, layout_options);
    painter.restore();
}

std::optional<QString> handle_print_requested(QPrinter* printer, const QList<PageDescriptor>& pages,
                                              const QVariantMap& layout_options, const QString& title,
                                              PrintSystem& print_system)
{
    // Decided before the output format is looked at, so that laying out a preview never starts an
    // export.
    if (is_preview(*printer)) {
        paint_preview(printer, pages, layout_options);
        return std::nullopt;
    }
    const QList<PageDescriptor> chosen = chosen_pages(*printer, pages);
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        try {
            run_busy([&] { export_report_pdf(chosen, layout_options, printer->outputFileName()); });
        } catch (const std::exception& error) {
            return QString::fromUtf8(error.what());
        }
        return std::nullopt;
    }
    // The pages are written once; the number of copies goes along in the request.
    return print_on_queue(printer->printerName(), chosen, layout_options,
                          {printer->printerName(), title, printer->copyCount()}, print_system);
}

void answer_paint_request(QWidget* parent, QPrinter* printer, const QList<PageDescriptor>& pages,
                          const QVariantMap& layout_options, const QString& title)
{
    const std::optional<QString> failure =
        handle_print_requested(printer, pages, layout_options, title, platform_print_system());
    if (failure) {
        show_error(parent, QStringLiteral("Print"), QStringLiteral("The report could not be printed: ") + *failure);
    }
}

QPrintPreviewDialog* make_print_preview(QWidget* parent_widget, QPrinter* printer, const QList<PageDescriptor>& pages,
                                        const QVariantMap& layout_options, const QString& title)
{
    auto* dialog = new QPrintPreviewDialog(printer, parent_widget);
    dialog->setWindowTitle(QStringLiteral("Print Preview - Report"));
    dialog->setMinimumSize(size_on_screen(dialog, {1000, 800}));
    fit_print_preview_look(*dialog);
    printer->setDocName(title);
    auto* preview = dialog->findChild<QPrintPreviewWidget*>();
    // Without a preview widget to attach to, the flag is false and the preview is painted in full.
    const std::shared_ptr<const bool> blank =
        preview ? show_pages_on_demand(*preview, *printer, pages, layout_options) : std::make_shared<const bool>(false);
    // The handler runs long after this function has returned, so it holds its own copies of the
    // pages, options and title, and shares the flag.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [dialog, pages, layout_options, title, blank](QPrinter* p) {
                         // The flag is read at each request because it can turn false while the
                         // dialog is open. is_preview keeps a real print from coming out blank.
                         if (*blank && is_preview(*p)) {
                             paint_blank_pages(*p, pages.size());
                             return;
                         }
                         answer_paint_request(dialog, p, pages, layout_options, title);
                     });
    return dialog;
}

void print_report_dialog(QWidget* parent_widget, const QList<PageDescriptor>& pages, const QVariantMap& layout_options,
                         const QString& title)
{
    // Declared before the dialog, so it is destroyed after it.
    const auto printer = make_report_printer();
    std::unique_ptr<QPrintPreviewDialog> dialog(
        make_print_preview(parent_widget, printer.get(), pages, layout_options, title));
    dialog->exec();
}
