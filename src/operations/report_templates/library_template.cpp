/*
 * Turns a template row into the data of its library card. The kind only chooses how the card
 * picture is found, and it must match the table the row came from, because nothing here checks
 * that.
 */
#include "operations/report_templates/library_template.h"

#include "data/truthiness.h"
#include "operations/invoice_templates/invoice_design_keys.h"
#include "operations/report_templates/template_styling.h"

LibraryTemplate library_template_from_record(TemplateKind kind, const Record& row)
{
    // Null columns become 0 or an empty string through the QVariant conversions.
    return {
        .id = row.value(QStringLiteral("id")).toLongLong(),
        .name = row.value(QStringLiteral("name")).toString(),
        .is_default = is_truthy(row.value(QStringLiteral("is_default"))),
        .card_picture = kind == TemplateKind::report ? card_picture_path(row) : invoice_card_picture_path(row),
        .feature_img_path = row.value(QStringLiteral("feature_img_path")).toString(),
        .cloud_id = row.value(QStringLiteral("cloud_id")).toString(),
        .cloud_thumbnail_url = row.value(QStringLiteral("cloud_thumbnail_url")).toString(),
    };
}
