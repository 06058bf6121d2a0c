/*
 * Saves a design into an existing template or as a new active one. The image paths count only for
 * a new one, whose creation and activation share the caller's transaction.
 */
#include "operations/report_templates/designed_template_store.h"

#include "data/repositories/report_templates.h"
#include "data/transaction.h"

qint64 store_designed_template(const Transaction& write, std::optional<qint64> template_id,
                               const QVariant& header_img_path, const QVariant& footer_img_path, const Json& styling)
{
    if (template_id) {
        update_template(write, *template_id, {}, {}, {}, styling);
        return *template_id;
    }
    const qint64 id =
        create_template(write, QStringLiteral("Report Template"), header_img_path, footer_img_path, styling);
    set_active_template(write, id);
    return id;
}
