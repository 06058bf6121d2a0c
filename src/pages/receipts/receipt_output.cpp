/*
 * Takes a stored receipt out of the program as a PDF file, a print preview or a WhatsApp message.
 * The PDF and preview paths start alike: the receipt is fetched by id, a missing one ends the
 * call, and the invoice design settings are read before anything is drawn. The preview holds its
 * own copies of settings and receipt and paints through print_invoice_pages whenever Qt asks for
 * pages. Exceptions thrown while the output is prepared are caught in each entry point and shown
 * as an error box over the parent.
 */
#include "pages/receipts/receipt_output.h"

#include "operations/receipts/receipt_invoice.h"
#include "operations/receipts/receipts_service.h"
#include "render/invoice/invoice_document.h"
#include "ui/file_chooser.h"
#include "ui/message_box.h"
#include "ui/print_preview_look.h"
#include "ui/print_report_dialog.h"
#include "ui/save_error_text.h"
#include "ui/screen_fit.h"
#include "ui/url_opener.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QUrl>

#include <exception>
#include <memory>
#include <optional>

namespace {

// The receipt with its items; a receipt deleted meanwhile (by the other receipts page, say) is
// said so.
std::optional<Receipt> stored_receipt(QWidget* parent, ReceiptsService& receipts, qint64 receipt_id)
{
    // The empty result is passed on after the box is shown, so callers just return and add no
    // message of their own.
    std::optional<Receipt> receipt = receipts.receipt(receipt_id);
    if (!receipt) show_error(parent, QStringLiteral("Error"), QStringLiteral("Receipt not found."));
    return receipt;
}

}  // namespace

void download_receipt_pdf(QWidget* parent, ReceiptsService& receipts, qint64 receipt_id)
{
    try {
        const std::optional<Receipt> receipt = stored_receipt(parent, receipts, receipt_id);
        if (!receipt) return;
        const DesignSettings settings(receipts.invoice_settings());
        // The dialog opens in the folder reports are saved to, when it is there.
        const QString folder = receipts.download_folder();
        // With an existing folder /data/reports and a file name of a.pdf the dialog is offered
        // /data/reports/a.pdf; without the folder it gets the bare a.pdf.
        const QString proposed = QFileInfo(folder).isDir() ? QDir(folder).filePath(receipt_pdf_file_name(*receipt))
                                                           : receipt_pdf_file_name(*receipt);
        QString path = file_chooser().save_file(parent, QStringLiteral("Save Receipt PDF"), proposed,
                                                QStringLiteral("PDF Files (*.pdf)"));
        if (path.isEmpty()) return;
        // The test ignores case: "bill" becomes "bill.pdf", "Bill.PDF" stays as typed, and
        // "bill.txt" becomes "bill.txt.pdf".
        if (!path.toLower().endsWith(QLatin1String(".pdf"))) path += QStringLiteral(".pdf");
        write_receipt_pdf(settings.values(), *receipt, path);
        show_info(parent, QStringLiteral("Done"), QStringLiteral("PDF saved to:\n") + path);
        if (QFileInfo(path).isFile()) url_opener()(QUrl::fromLocalFile(path));
    } catch (const std::exception& error) {
        show_error(parent, QStringLiteral("Error"), QStringLiteral("PDF export failed: ") + error_text(error));
    }
}

void print_invoice_pages(QPrinter* printer, const DesignSettings& settings, const InvoiceReceipt& receipt)
{
    QPainter painter;
    if (!painter.begin(printer)) return;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Only the size of this rectangle is used below; drawing starts at the painter's own origin.
    const QRectF sheet = printer->pageRect(QPrinter::DevicePixel);
    const QList<QImage> pages = invoice_page_images(settings.values(), receipt);
    for (qsizetype index = 0; index < pages.size(); ++index) {
        // begin() has already started the first sheet, so a new one is asked for from the second
        // image on: three images make two newPage() calls. When a new page is refused, the
        // remaining images are not drawn.
        if (index > 0 && !printer->newPage()) break;
        const QImage& page = pages.at(index);
        // Width and height are scaled separately, so an image whose proportions differ from the
        // sheet's is distorted rather than given margins.
        painter.drawImage(QRectF(0, 0, sheet.width(), sheet.height()), page, QRectF(page.rect()));
    }
    painter.end();
}

QPrintPreviewDialog* make_invoice_print_preview(QWidget* parent, QPrinter* printer, const DesignSettings& settings,
                                                const InvoiceReceipt& receipt)
{
    // The dialog uses the printer without owning it, so the caller must keep the printer alive for
    // as long as the dialog.
    auto* dialog = new QPrintPreviewDialog(printer, parent);
    dialog->setWindowTitle(QStringLiteral("Print Preview - Invoice"));
    dialog->setMinimumSize(size_on_screen(dialog, {1000, 800}));
    fit_print_preview_look(*dialog);
    // The lambda captures by value because paintRequested fires after this function has returned,
    // and again whenever the preview has to be laid out anew. References would then point at
    // objects the caller may have dropped.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [settings, receipt](QPrinter* target) { print_invoice_pages(target, settings, receipt); });
    return dialog;
}

void preview_and_print(QWidget* parent, ReceiptsService& receipts, qint64 receipt_id)
{
    // Declared before the dialog so that it is destroyed after it; locals go in reverse order, and
    // the dialog still refers to the printer.
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPrintPreviewDialog> dialog;
    try {
        const std::optional<Receipt> receipt = stored_receipt(parent, receipts, receipt_id);
        if (!receipt) return;
        const DesignSettings settings(receipts.invoice_settings());
        printer = make_report_printer();
        dialog.reset(make_invoice_print_preview(parent, printer.get(), settings, receipt_invoice_data(*receipt)));
    } catch (const std::exception& error) {
        show_error(parent, QStringLiteral("Error"), QStringLiteral("Preview failed: ") + error_text(error));
        return;
    }
    // The receipt and settings of the try block are gone by now; the preview paints from the
    // copies captured by its paint handler.
    dialog->exec();
}

void send_receipt_whatsapp(QWidget* parent, ReceiptsService& receipts, const Receipt& receipt)
{
    // Declared outside the try block because the address and the to_patient flag are both needed
    // after it.
    ReceiptWhatsApp target;
    try {
        target = receipts.whatsapp(receipt);
    } catch (const std::exception& error) {
        show_error(parent, QStringLiteral("Error"),
                   QStringLiteral("Could not prepare the WhatsApp message: ") + error_text(error));
        return;
    }
    if (!url_opener()(target.url)) {
        show_error(parent, QStringLiteral("WhatsApp"), QStringLiteral("WhatsApp Web could not be opened."));
        return;
    }
    // Reached only once the address was opened, so the note about the missing number can say that
    // WhatsApp Web is open.
    if (!target.to_patient) {
        show_info(parent, QStringLiteral("WhatsApp"), QStringLiteral("No phone number on file.\nWhatsApp Web opened."));
    }
}
