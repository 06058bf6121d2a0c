/*
 * Checks a picked picture, then copies it into the "invoices" uploads; a refusal ends in a warning
 * and a failed copy in an error, both with no path returned.
 */
#include "pages/page_design/invoice_editor/invoice_image_store.h"

#include "core/errors.h"
#include "operations/uploads/picked_picture.h"
#include "ui/message_box.h"

std::optional<QString> keep_invoice_image(QWidget* parent, const QString& key, const QString& picked)
{
    if (const std::optional<QString> refusal = picture_refusal(picked, kPictureLimitBytes)) {
        show_warning(parent, QStringLiteral("Invalid Image"), *refusal);
        return std::nullopt;
    }
    QString prefix = key;
    // "header_img_path" gives the prefix "header_img".
    prefix.remove(QStringLiteral("_path"));
    try {
        return copy_picture_into_uploads(picked, QStringLiteral("invoices"), prefix, kPictureLimitBytes);
    } catch (const DataError& error) {
        show_error(parent, QStringLiteral("Error"), error.message());
        return std::nullopt;
    }
}
