/*
 * Copies a picked image into the invoice uploads; a DataError becomes a message box and an empty
 * result, so the caller can keep its old value.
 */
#include "ui/page_design/invoice_editor/invoice_image_store.h"

#include "core/errors.h"
#include "core/uploads.h"
#include "ui/message_box.h"

std::optional<QString> keep_invoice_image(QWidget* parent, const QString& key, const QString& picked)
{
    QString prefix = key;
    // The key `logo_path` gives the prefix `logo`.
    prefix.remove(QStringLiteral("_path"));
    try {
        return copy_into_uploads(picked, QStringLiteral("invoices"), prefix);
    } catch (const DataError& error) {
        show_error(parent, QStringLiteral("Error"), error.message());
        return std::nullopt;
    }
}
