#include "operations/invoice_templates/invoice_template_library.h"

#include "data/repositories/report_templates.h"
#include "data/savepoint.h"
#include "data/transaction.h"
#include "data/truthiness.h"
#include "operations/report_templates/template_styling.h"
#include "operations/uploads/pending_copies.h"
#include "operations/uploads/picked_picture.h"

namespace {

std::string utf8(const QString& text) { return text.toStdString(); }

QString stored_text(const Json& styling, const char* key)
{
    const auto found = styling.find(key);
    if (found == styling.end() || !found->is_string()) return {};
    return QString::fromStdString(found->get<std::string>());
}

// A new pick becomes a copy in the uploads folder; a path the template already names stays.
QString stored_picture(PendingCopies& copies, const QString& picked, const QStringList& known, const QString& prefix)
{
    if (picked.isEmpty() || known.contains(picked)) return picked;
    return copies.copy_picture(picked, QStringLiteral("templates"), prefix, kPictureLimitBytes);
}

}  // namespace

std::optional<qint64> save_invoice_design(Db& conn, std::optional<qint64> template_id, const DesignedInvoice& design)
{
    Json row{
        {"name", utf8(design.name.trimmed())},
        {"header_img_path", utf8(design.header_img_path)},
        {"footer_img_path", utf8(design.footer_img_path)},
        {"feature_img_path", utf8(design.card_logo_path)},
        {"styling", design.styling.is_object() ? design.styling : Json::object()},
        {"is_default", false},
    };
    Transaction save(conn);
    qint64 id = 0;
    if (template_id) {
        // Read in the same write as the update: the mark stored is the one kept.
        const std::optional<Record> stored = get_invoice_template(conn, *template_id);
        if (!stored) return std::nullopt;
        row["is_default"] = is_truthy(stored->value(QStringLiteral("is_default")));
        if (!update_invoice_template(conn, *template_id, row)) return std::nullopt;
        id = *template_id;
    } else {
        id = create_invoice_template(conn, row);
    }
    save.complete();
    return id;
}

bool delete_invoice_layout(Db& conn, qint64 template_id)
{
    Transaction deletion(conn);
    if (!delete_invoice_template(conn, template_id)) return false;
    deletion.complete();
    return true;
}

bool make_default_invoice_layout(Db& conn, qint64 template_id)
{
    Transaction marking(conn);
    if (!get_invoice_template(conn, template_id)) return false;
    set_default_invoice_template(conn, template_id);
    marking.complete();
    return true;
}

// A savepoint rather than a transaction: a download can end in the nested event loop of another
// action's box, while that action's write is open.
bool record_invoice_thumbnail(Db& conn, qint64 template_id, const QString& path)
{
    Savepoint keep(conn, QStringLiteral("invoice_thumbnail"));
    if (!set_invoice_template_feature_image(conn, template_id, path)) return false;
    keep.release();
    return true;
}

bool apply_invoice_image_settings(Db& conn, qint64 template_id, const InvoiceImageSettings& settings)
{
    Transaction save(conn);
    const std::optional<Record> stored = get_invoice_template(conn, template_id);
    if (!stored) return false;
    Json styling = stored_styling(stored->value(QStringLiteral("styling")));
    const QString header_column = stored->value(QStringLiteral("header_img_path")).toString();
    const QString footer_column = stored->value(QStringLiteral("footer_img_path")).toString();

    PendingCopies copies;
    const QString header =
        stored_picture(copies, settings.header_img_path, {header_column, stored_text(styling, "header_img_path")},
                       QStringLiteral("invoice_header"));
    const QString footer =
        stored_picture(copies, settings.footer_img_path, {footer_column, stored_text(styling, "footer_img_path")},
                       QStringLiteral("invoice_footer"));
    const QString signature =
        stored_picture(copies, settings.sig_path, {stored_text(styling, "sig_path")}, QStringLiteral("invoice_sig"));

    styling["header_img_path"] = utf8(header);
    styling["header_img_height"] = settings.header_height;
    styling["header_img_width"] = settings.header_width;
    styling["footer_img_path"] = utf8(footer);
    styling["footer_img_height"] = settings.footer_height;
    styling["footer_img_width"] = settings.footer_width;
    styling["sig_path"] = utf8(signature);
    styling["sig_height"] = settings.sig_height;
    styling["sig_width"] = settings.sig_width;
    if (!header.isEmpty()) {
        styling["header_mode"] = "image";
        styling["show_header_img"] = true;
    }
    if (!footer.isEmpty()) styling["show_footer_img"] = true;
    if (!signature.isEmpty()) styling["show_signature"] = true;

    const Json row{
        {"name", utf8(stored->value(QStringLiteral("name")).toString())},
        {"header_img_path", utf8(header)},
        {"footer_img_path", utf8(footer)},
        {"feature_img_path", utf8(stored->value(QStringLiteral("feature_img_path")).toString())},
        {"styling", std::move(styling)},
        {"is_default", is_truthy(stored->value(QStringLiteral("is_default")))},
    };
    if (!update_invoice_template(conn, template_id, row)) return false;
    save.complete();
    copies.keep();
    return true;
}
