#include "operations/report_templates/template_library.h"

#include "data/repositories/report_templates.h"
#include "data/savepoint.h"
#include "data/transaction.h"
#include "data/truthiness.h"
#include "operations/report_templates/template_styling.h"

std::optional<qint64> save_designed_layout(Db& conn, std::optional<qint64> template_id, const DesignedLayout& layout)
{
    Json styling = layout.styling.is_object() ? layout.styling : Json::object();
    set_styling_image_value(styling, "header", "path", layout.header_img_path.toStdString());
    set_styling_image_value(styling, "footer", "path", layout.footer_img_path.toStdString());
    set_styling_image_value(styling, "card_logo", "path", layout.card_logo_path.toStdString());
    Json row{
        {"name", layout.name.trimmed().toStdString()},
        {"header_img_path", layout.header_img_path.toStdString()},
        {"footer_img_path", layout.footer_img_path.toStdString()},
        {"feature_img_path", layout.card_logo_path.toStdString()},
        {"styling", std::move(styling)},
        {"is_default", false},
    };
    Transaction save(conn);
    qint64 id = 0;
    if (template_id) {
        // Read in the same write as the update: the mark stored is the one kept.
        const std::optional<Record> stored = get_report_template(conn, *template_id);
        if (!stored) return std::nullopt;
        row["is_default"] = is_truthy(stored->value(QStringLiteral("is_default")));
        if (!update_report_template(conn, *template_id, row)) return std::nullopt;
        id = *template_id;
    } else {
        id = create_report_template(conn, row);
    }
    save.complete();
    return id;
}

bool delete_library_template(Db& conn, qint64 template_id)
{
    Transaction deletion(conn);
    if (!delete_report_template(conn, template_id)) return false;
    deletion.complete();
    return true;
}

bool make_default_template(Db& conn, qint64 template_id)
{
    Transaction marking(conn);
    if (!get_report_template(conn, template_id)) return false;
    set_default_report_template(conn, template_id);
    marking.complete();
    return true;
}

// A savepoint rather than a transaction: a download can end in the nested event loop of another
// action's box, while that action's write is open.
bool record_cloud_thumbnail(Db& conn, qint64 template_id, const QString& path)
{
    Savepoint keep(conn, QStringLiteral("cloud_thumbnail"));
    if (!set_report_template_feature_image(conn, template_id, path)) return false;
    keep.release();
    return true;
}
