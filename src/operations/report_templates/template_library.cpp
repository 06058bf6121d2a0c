/*
 * Saves and deletes templates of either kind and moves the default mark, taking the repository
 * calls from template_table so that one body serves both kinds. Nothing here commits: each
 * function works on the connection of the Transaction it is handed, and a false or empty result
 * tells the caller not to complete it.
 */
#include "operations/report_templates/template_library.h"

#include "data/transaction.h"
#include "data/truthiness.h"
#include "operations/report_templates/template_styling.h"
#include "operations/report_templates/template_table.h"

namespace {

// A report's pictures are held twice, in the row's columns and in its styling, and writing both
// from one layout keeps them in step. Empty paths are written too, so a cleared header replaces
// the older path with "" instead of leaving it behind.
Json stored_styling_of(TemplateKind kind, const DesignedLayout& layout)
{
    Json styling = layout.styling.is_object() ? layout.styling : Json::object();
    if (kind == TemplateKind::report) {
        set_styling_image_value(styling, "header", "path", layout.header_img_path.toStdString());
        set_styling_image_value(styling, "footer", "path", layout.footer_img_path.toStdString());
        set_styling_image_value(styling, "card_logo", "path", layout.card_logo_path.toStdString());
    }
    return styling;
}

}  // namespace

std::optional<qint64> save_designed_layout(TemplateKind kind, const Transaction& write,
                                           std::optional<qint64> template_id, const DesignedLayout& layout)
{
    const TemplateTable& table = template_table(kind);
    Db& conn = write.connection();
    Json row{
        {"name", layout.name.trimmed().toStdString()},
        {"header_img_path", layout.header_img_path.toStdString()},
        {"footer_img_path", layout.footer_img_path.toStdString()},
        {"feature_img_path", layout.card_logo_path.toStdString()},
        {"styling", stored_styling_of(kind, layout)},
        {"is_default", false},
    };
    if (!template_id) return table.create(conn, row);
    // Read in the same write as the update: the mark stored is the one kept.
    const std::optional<Record> stored = table.get(conn, *template_id);
    if (!stored) return std::nullopt;
    // The update takes the whole row, so the false set above would strip the mark from a template
    // that is the default.
    row["is_default"] = is_truthy(stored->value(QStringLiteral("is_default")));
    if (!table.update(conn, *template_id, row)) return std::nullopt;
    return template_id;
}

bool delete_library_template(TemplateKind kind, const Transaction& write, qint64 template_id)
{
    return template_table(kind).remove(write.connection(), template_id);
}

bool make_default_template(TemplateKind kind, const Transaction& write, qint64 template_id)
{
    const TemplateTable& table = template_table(kind);
    // set_default returns nothing, so this lookup is what tells an unknown id apart.
    if (!table.get(write.connection(), template_id)) return false;
    table.set_default(write.connection(), template_id);
    return true;
}
