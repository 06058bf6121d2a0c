#pragma once

#include "operations/receipts/receipt.h"
#include "operations/receipts/receipts_service.h"
#include "pages/page_design/design_settings.h"
#include "render/invoice/invoice_receipt.h"

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

// A stored receipt handed over as the invoice renderer paints it: saved as a PDF where the user
// chooses, shown in a print preview, or sent to the patient through WhatsApp Web.

// Asks where to save (the proposed name is the receipt's file name), writes the PDF and opens it
// in the desktop's viewer. A receipt that is gone, or a file that cannot be written, ends with
// an error box; a cancelled dialog does nothing.
void download_receipt_pdf(QWidget* parent, ReceiptsService& receipts, qint64 receipt_id);

// The preview ("Print Preview - Invoice", at least 1000 x 800) of the receipt's pages, printed
// from its own print action.
void preview_and_print(QWidget* parent, ReceiptsService& receipts, qint64 receipt_id);
QPrintPreviewDialog* make_invoice_print_preview(QWidget* parent, QPrinter* printer, const DesignSettings& settings,
                                                const InvoiceReceipt& receipt);
// Paints every page of the invoice onto the printer, one per sheet, each stretched over the whole
// sheet; nothing when the printer cannot be opened.
void print_invoice_pages(QPrinter* printer, const DesignSettings& settings, const InvoiceReceipt& receipt);

// Opens WhatsApp Web with the bill's summary to the patient's phone; without a phone on file,
// WhatsApp Web's home and a note saying so.
void send_receipt_whatsapp(QWidget* parent, ReceiptsService& receipts, const Receipt& receipt);
