/*
 * Turns a stored receipt and the laboratory's settings into what the invoice renderer takes, and
 * writes the painted pages to a PDF. The settings are built in layers in one map, where a later
 * layer replaces the keys it shares with an earlier one. The receipt's figures are passed on as
 * stored, except for the advance, which is derived from them. The database is read only while the
 * settings are built, so the writing step needs just that map, a receipt read with its lines, and
 * a path.
 */
#include "operations/receipts/receipt_invoice.h"

#include "core/errors.h"
#include "core/uploads.h"
#include "data/repositories/report_templates.h"
#include "data/repositories/system_settings.h"
#include "operations/receipts/stored_invoice_design.h"
#include "render/invoice/invoice_document.h"
#include "render/invoice/invoice_settings.h"
#include "render/output/image_pages_pdf.h"
#include "render/output/page_image_deflate.h"

#include <QRegularExpression>
#include <QSaveFile>

#include <exception>
#include <optional>

namespace {

// The settings that hold stored image paths; they are resolved once, after the layers are merged.
const QStringList kImageKeys = {QStringLiteral("logo_path"), QStringLiteral("header_img_path"),
                                QStringLiteral("footer_img_path"), QStringLiteral("sig_path")};

QString text_or(const Record& row, const QString& key, const QString& fallback)
{
    const QString text = row.value(key).toString();
    return text.isEmpty() ? fallback : text;
}

void merge(QVariantMap& settings, const QVariantMap& layer)
{
    // A key the layer lacks keeps its earlier value, but a key present with an empty value still
    // overwrites.
    for (auto key = layer.constBegin(); key != layer.constEnd(); ++key) settings.insert(key.key(), key.value());
}

void use_template_image(QVariantMap& design, const Record& template_row, const QString& key)
{
    const QString path = template_row.value(key).toString();
    // An empty path on the template's row leaves the image its styling names.
    if (!path.isEmpty()) design.insert(key, path);
}

QVariantMap design_layer(Db& conn, const Record& system_settings)
{
    const std::optional<Record> invoice_template = get_default_invoice_template(conn);
    if (!invoice_template) {
        // The older single design is read only when there is no default template at all.
        return stored_invoice_design(system_settings.value(QStringLiteral("invoice_template_json")).toString())
            .value_or(QVariantMap());
    }
    std::optional<QVariantMap> design =
        stored_invoice_design(invoice_template->value(QStringLiteral("styling")).toString());
    // A template whose styling cannot be read adds nothing, not even its own header and footer
    // images, and the older design is not tried in its place.
    if (!design) return {};
    use_template_image(*design, *invoice_template, QStringLiteral("header_img_path"));
    use_template_image(*design, *invoice_template, QStringLiteral("footer_img_path"));
    return *design;
}

}  // namespace

QVariantMap receipt_invoice_settings(Db& conn)
{
    QVariantMap settings = default_invoice_settings();
    const Record system_settings = get_system_settings(conn);
    merge(settings,
          {{QStringLiteral("company_name"),
            text_or(system_settings, QStringLiteral("billing_company_name"), QStringLiteral("Laboratory Name"))},
           {QStringLiteral("company_tagline"), text_or(system_settings, QStringLiteral("billing_tagline"), {})},
           {QStringLiteral("company_address"), text_or(system_settings, QStringLiteral("billing_address"), {})}});
    // Merged after the laboratory's texts, so a design that holds "company_name" replaces the one
    // from the settings.
    merge(settings, design_layer(conn, system_settings));
    // Has to follow the last merge, since a design can name images too. All four keys exist
    // afterwards, even those no layer set.
    for (const QString& key : kImageKeys) settings.insert(key, resolve_stored_path(settings.value(key).toString()));
    return settings;
}

QString receipt_pdf_file_name(const Receipt& receipt)
{
    // The name is copied first because replace() edits in place. Number "R/12" and patient "Jane
    // Doe" end as "Receipt_R12_Jane_Doe.pdf", the slash being removed rather than replaced.
    QString name = QStringLiteral("Receipt_") + receipt.receipt_number + QLatin1Char('_')
                   + QString(receipt.patient_name).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".pdf");
    static const QRegularExpression forbidden(QStringLiteral(R"([\\/*?:"<>|])"));
    return name.remove(forbidden);
}

InvoiceReceipt receipt_invoice_data(const Receipt& receipt)
{
    InvoiceReceipt invoice;
    invoice.receipt_number = receipt.receipt_number;
    invoice.created_at = receipt.created_at;
    invoice.patient_name = receipt.patient_name;
    invoice.payment_status = receipt.payment_status;
    invoice.subtotal = receipt.subtotal;
    invoice.discount = receipt.discount;
    invoice.tax = receipt.tax;
    // With subtotal 2000, discount 100, tax 0 and grand total 1700, the advance is 200.
    invoice.advance = receipt.advance_deducted();
    invoice.grand_total = receipt.grand_total;
    invoice.amount_paid = receipt.amount_paid;
    invoice.due_amount = receipt.due_amount;
    invoice.lines.clear();
    for (const ReceiptItem& item : receipt.items) {
        invoice.lines.append({item.test_name, item.unit_price, item.quantity, item.subtotal});
    }
    return invoice;
}

void write_receipt_pdf(const QVariantMap& settings, const Receipt& receipt, const QString& path)
{
    const DataError cannot_write(QStringLiteral("Cannot write the PDF file \"%1\".").arg(path));
    // QSaveFile writes to a temporary file and puts it in place of the target at commit(), so an
    // exception before that leaves an existing file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw cannot_write;
    ImagePagesPdfWriter writer(file);
    try {
        for (const QImage& page : invoice_page_images(settings, receipt_invoice_data(receipt))) {
            writer.add_page({page.width(), page.height(), deflate_page_image(page)});
        }
        writer.finish();
    } catch (const std::runtime_error&) {
        // An error set on the file means the writing failed, which becomes the message with the
        // path; anything else, such as a failure while painting, goes on unchanged.
        if (file.error() != QFileDevice::NoError) throw cannot_write;
        throw;
    }
    if (!file.commit()) throw cannot_write;
}
