#pragma once

#include "data/json_text.h"
#include "data/record.h"
#include "operations/common/service_base.h"
#include "operations/report_templates/library_template.h"
#include "operations/report_templates/template_design.h"
#include "operations/report_templates/template_image_settings.h"
#include "operations/report_templates/template_kind.h"
#include "operations/report_templates/template_library.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// The report and invoice templates and their designs. Each write commits, or throws with the
// database as it was; a write that finds its template gone gives false (or none) and writes nothing.
class TemplatesService : public ServiceBase {
public:
    explicit TemplatesService(Db& db);

    Records templates(TemplateKind kind) const;
    // The kind's templates as its library's cards show them, in the library's order.
    QList<LibraryTemplate> library(TemplateKind kind) const;
    // None when no template has the id.
    std::optional<TemplateDesign> design(TemplateKind kind, qint64 template_id) const;
    // The report template in force, as the designer opens it.
    std::optional<TemplateDesign> active_report_design() const;

    bool delete_template(TemplateKind kind, qint64 template_id);
    bool make_default(TemplateKind kind, qint64 template_id);
    // Keeps a downloaded cloud thumbnail as the card's picture.
    bool keep_thumbnail(TemplateKind kind, qint64 template_id, const QString& path);

    // The library's designers (save_designed_layout).
    std::optional<qint64> save_layout(TemplateKind kind, std::optional<qint64> template_id,
                                      const DesignedLayout& layout);
    // The settings page's designer (store_designed_template).
    qint64 store_report_design(std::optional<qint64> template_id, const QVariant& header_img_path,
                               const QVariant& footer_img_path, const Json& styling);

    // The image settings dialog's result (apply_image_settings); a copied picture stays only
    // when the write commits.
    bool apply_images(TemplateKind kind, qint64 template_id, const ImageSettingsResult& settings);

    // A template settings page's change (its hooks' writes, on this service's connection), run in
    // one write that commits when `change` returns; when it throws the database is as it was.
    void change_library(const std::function<void()>& change);
};
