#include "operations/report_templates/designed_template_store.h"

#include "data/repositories/report_templates.h"
#include "data/transaction.h"

qint64 store_designed_template(Db& conn, std::optional<qint64> template_id, const QVariant& header_img_path,
                               const QVariant& footer_img_path, const Json& styling)
{
    Transaction write(conn);
    qint64 id = 0;
    if (template_id) {
        id = *template_id;
        update_template_pending(conn, id, {}, {}, {}, styling);
    } else {
        id =
            create_template_pending(conn, QStringLiteral("Report Template"), header_img_path, footer_img_path, styling);
        set_active_template_pending(conn, id);
    }
    write.complete();
    return id;
}
