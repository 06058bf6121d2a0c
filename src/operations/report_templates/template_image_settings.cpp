#include "operations/report_templates/template_image_settings.h"

#include "data/json_text.h"
#include "data/repositories/report_templates.h"
#include "data/transaction.h"
#include "data/truthiness.h"
#include "operations/report_templates/template_styling.h"
#include "operations/uploads/pending_copies.h"
#include "operations/uploads/picked_picture.h"

namespace {

// The picture as it is to be stored: a new pick becomes a copy in the uploads folder, a path the
// template already names (in its column or its styling) stays as it is.
QString stored_picture(PendingCopies& copies, const QString& picked, const QString& column, const QString& styled,
                       const QString& prefix)
{
    if (picked.isEmpty() || picked == column || picked == styled) return picked;
    return copies.copy_picture(picked, QStringLiteral("templates"), prefix, kPictureLimitBytes);
}

void merge_flags(Json& styling, const char* group, const QList<QPair<QString, bool>>& flags)
{
    if (flags.isEmpty()) return;
    Json& section = styling[group];
    if (!section.is_object()) section = Json::object();
    for (const auto& [key, shown] : flags) section[key.toStdString()] = shown;
}

}  // namespace

bool apply_image_settings(Db& conn, qint64 template_id, const ImageSettingsResult& settings)
{
    const std::optional<Record> stored = get_report_template(conn, template_id);
    if (!stored) return false;
    Json styling = stored_styling(stored->value(QStringLiteral("styling")));

    PendingCopies copies;
    const QString header =
        stored_picture(copies, settings.header_img_path, stored->value(QStringLiteral("header_img_path")).toString(),
                       styling_image_path(styling, "header"), QStringLiteral("header"));
    const QString footer =
        stored_picture(copies, settings.footer_img_path, stored->value(QStringLiteral("footer_img_path")).toString(),
                       styling_image_path(styling, "footer"), QStringLiteral("footer"));
    set_styling_image_value(styling, "header", "path", header.toStdString());
    set_styling_image_value(styling, "header", "height", settings.header_height);
    set_styling_image_value(styling, "header", "width", settings.header_width);
    set_styling_image_value(styling, "footer", "path", footer.toStdString());
    set_styling_image_value(styling, "footer", "height", settings.footer_height);
    set_styling_image_value(styling, "footer", "width", settings.footer_width);
    merge_flags(styling, "patient", settings.patient_fields);
    merge_flags(styling, "pathologist", settings.pathologist_fields);

    const Json row{
        {"name", stored->value(QStringLiteral("name")).toString().toStdString()},
        {"header_img_path", header.toStdString()},
        {"footer_img_path", footer.toStdString()},
        {"feature_img_path", stored->value(QStringLiteral("feature_img_path")).toString().toStdString()},
        {"styling", std::move(styling)},
        {"is_default", is_truthy(stored->value(QStringLiteral("is_default")))},
    };
    Transaction save(conn);
    if (!update_report_template(conn, template_id, row)) return false;
    save.complete();
    copies.keep();
    return true;
}
