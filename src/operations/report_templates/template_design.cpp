/*
 * Copies a template row into a TemplateDesign. The styling is passed on unparsed, so a design that
 * cannot be read is noticed by whoever parses it, not here.
 */
#include "operations/report_templates/template_design.h"

#include "data/truthiness.h"

TemplateDesign template_design_from_record(const Record& row)
{
    const QString name = QStringLiteral("name");
    // contains() separates a row without a name column, which gives nullopt, from one whose name
    // is null or empty, which gives an empty string.
    return {
        .id = row.value(QStringLiteral("id")).toLongLong(),
        .name = row.contains(name) ? std::optional<QString>(row.value(name).toString()) : std::nullopt,
        .is_default = is_truthy(row.value(QStringLiteral("is_default"))),
        .styling = row.value(QStringLiteral("styling")),
        .header_img_path = row.value(QStringLiteral("header_img_path")).toString(),
        .footer_img_path = row.value(QStringLiteral("footer_img_path")).toString(),
        .sig_path = row.value(QStringLiteral("sig_path")).toString(),
        .feature_img_path = row.value(QStringLiteral("feature_img_path")).toString(),
        .cloud_id = row.value(QStringLiteral("cloud_id")).toString(),
    };
}
