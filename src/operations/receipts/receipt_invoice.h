#pragma once

#include "operations/receipts/receipt.h"
#include "render/invoice/invoice_receipt.h"

#include <QString>
#include <QVariantMap>

class Db;

// A stored receipt printed as the invoice renderer paints it.

// The design a receipt prints with: the renderer's defaults, then the laboratory's name,
// tagline and address, then the default invoice template's styling with the template's own
// header and footer images over those it names; without any template, the older single design
// of the settings. A design that is not a JSON object changes nothing. Stored image paths come
// back as the files they name.
QVariantMap receipt_invoice_settings(Db& conn);

// "Receipt_", the number, "_", the patient name with blanks as underscores and ".pdf", without
// the characters a file name may not hold (\ / * ? : " < > |).
QString receipt_pdf_file_name(const Receipt& receipt);

// What the invoice painter reads of the receipt: its figures and lines, and the advance it
// deducted.
InvoiceReceipt receipt_invoice_data(const Receipt& receipt);

// Writes the invoice of `receipt` (read with its lines) as an A4 PDF of as many pages as its
// items need, one page image per sheet. DataError when the file cannot be written; a file that
// was there stays as it was.
void write_receipt_pdf(const QVariantMap& settings, const Receipt& receipt, const QString& path);
