#include "operations/report_templates/templates_service.h"

#include "data/connection.h"
#include "data/repositories/report_templates.h"
#include "data/transaction.h"
#include "operations/report_templates/designed_template_store.h"

TemplatesService::TemplatesService(Db& db) : ServiceBase(db) {}

Records TemplatesService::templates(TemplateKind kind) const
{
    return kind == TemplateKind::report ? list_report_templates(db()) : list_invoice_templates(db());
}

QList<LibraryTemplate> TemplatesService::library(TemplateKind kind) const
{
    QList<LibraryTemplate> listed;
    for (const Record& row : templates(kind)) listed.append(library_template_from_record(kind, row));
    return listed;
}

std::optional<Record> TemplatesService::template_row(TemplateKind kind, qint64 template_id) const
{
    return kind == TemplateKind::report ? get_report_template(db(), template_id)
                                        : get_invoice_template(db(), template_id);
}

std::optional<Record> TemplatesService::active_report_template() const
{
    const std::optional<Row> active = get_active_template(&db());
    if (!active) return std::nullopt;
    return active->to_record();
}

bool TemplatesService::delete_template(TemplateKind kind, qint64 template_id)
{
    return kind == TemplateKind::report ? delete_library_template(db(), template_id)
                                        : delete_invoice_layout(db(), template_id);
}

bool TemplatesService::make_default(TemplateKind kind, qint64 template_id)
{
    return kind == TemplateKind::report ? make_default_template(db(), template_id)
                                        : make_default_invoice_layout(db(), template_id);
}

bool TemplatesService::keep_thumbnail(TemplateKind kind, qint64 template_id, const QString& path)
{
    return kind == TemplateKind::report ? record_cloud_thumbnail(db(), template_id, path)
                                        : record_invoice_thumbnail(db(), template_id, path);
}

std::optional<qint64> TemplatesService::save_report_layout(std::optional<qint64> template_id,
                                                           const DesignedLayout& layout)
{
    return save_designed_layout(db(), template_id, layout);
}

std::optional<qint64> TemplatesService::save_invoice_layout(std::optional<qint64> template_id,
                                                            const DesignedInvoice& design)
{
    return save_invoice_design(db(), template_id, design);
}

qint64 TemplatesService::store_report_design(std::optional<qint64> template_id, const QVariant& header_img_path,
                                             const QVariant& footer_img_path, const Json& styling)
{
    Transaction write(db());
    const qint64 id = store_designed_template(write, template_id, header_img_path, footer_img_path, styling);
    write.complete();
    return id;
}

bool TemplatesService::apply_report_images(qint64 template_id, const ImageSettingsResult& settings)
{
    return apply_image_settings(db(), template_id, settings);
}

bool TemplatesService::apply_invoice_images(qint64 template_id, const InvoiceImageSettings& settings)
{
    return apply_invoice_image_settings(db(), template_id, settings);
}
