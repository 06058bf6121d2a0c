/*
 * Puts a write around each template change and turns stored rows into the values that cards and
 * designers use. Reads pick the kind's functions from template_table and convert what comes back.
 * The writes opened here take effect only once complete() or release() is reached, so an early
 * return or a throw leaves the guard object to undo them.
 */
#include "operations/report_templates/templates_service.h"

#include "data/connection.h"
#include "data/repositories/report_templates.h"
#include "data/savepoint.h"
#include "data/transaction.h"
#include "operations/report_templates/designed_template_store.h"
#include "operations/report_templates/template_table.h"
#include "operations/uploads/pending_copies.h"

TemplatesService::TemplatesService(Db& db) : ServiceBase(db) {}

Records TemplatesService::templates(TemplateKind kind) const { return template_table(kind).list(db()); }

QList<LibraryTemplate> TemplatesService::library(TemplateKind kind) const
{
    QList<LibraryTemplate> listed;
    for (const Record& row : templates(kind)) listed.append(library_template_from_record(kind, row));
    return listed;
}

std::optional<TemplateDesign> TemplatesService::design(TemplateKind kind, qint64 template_id) const
{
    const std::optional<Record> row = template_table(kind).get(db(), template_id);
    if (!row) return std::nullopt;
    return template_design_from_record(*row);
}

std::optional<TemplateDesign> TemplatesService::active_report_design() const
{
    // This call gives a Row, so it is turned into a Record to share the conversion that design()
    // uses.
    const std::optional<Row> active = get_active_template(&db());
    if (!active) return std::nullopt;
    return template_design_from_record(active->to_record());
}

bool TemplatesService::delete_template(TemplateKind kind, qint64 template_id)
{
    return in_one_write([&](const Transaction& write) { return delete_library_template(kind, write, template_id); });
}

bool TemplatesService::make_default(TemplateKind kind, qint64 template_id)
{
    return in_one_write([&](const Transaction& write) { return make_default_template(kind, write, template_id); });
}

// A savepoint rather than a transaction: a download can end in the nested event loop of another
// action's box, while that action's write is open.
bool TemplatesService::keep_thumbnail(TemplateKind kind, qint64 template_id, const QString& path)
{
    Savepoint keep(db(), QStringLiteral("cloud_thumbnail"));
    // Returning before release() undoes just what was done since the savepoint; a write already
    // open around it goes on.
    if (!template_table(kind).set_feature_image(db(), template_id, path)) return false;
    keep.release();
    return true;
}

std::optional<qint64> TemplatesService::save_layout(TemplateKind kind, std::optional<qint64> template_id,
                                                    const DesignedLayout& layout)
{
    Transaction save(db());
    const std::optional<qint64> id = save_designed_layout(kind, save, template_id, layout);
    // The template to update is gone: save ends without complete(), so nothing is committed.
    if (!id) return std::nullopt;
    save.complete();
    return id;
}

qint64 TemplatesService::store_report_design(std::optional<qint64> template_id, const QVariant& header_img_path,
                                             const QVariant& footer_img_path, const Json& styling)
{
    Transaction write(db());
    // The result is a plain id, so there is no "not found" case to test; a throw skips complete().
    const qint64 id = store_designed_template(write, template_id, header_img_path, footer_img_path, styling);
    write.complete();
    return id;
}

bool TemplatesService::apply_images(TemplateKind kind, qint64 template_id, const ImageSettingsResult& settings)
{
    Transaction save(db());
    // Declared after the transaction and therefore destroyed before it. On the early return
    // neither complete() nor keep() has run, so neither the row change nor the copied pictures
    // stay.
    PendingCopies copies;
    if (!apply_image_settings(kind, save, template_id, settings, copies)) return false;
    save.complete();
    // Must follow complete(): if the commit throws, the copies are not kept. In the other order a
    // failed commit would leave picture files that no row names.
    copies.keep();
    return true;
}

void TemplatesService::change_library(const std::function<void()>& change)
{
    // The change is not handed the Transaction; its writes are covered because they run on this
    // same connection. It reports no outcome, so true stands for success and a throw is its way to
    // fail.
    in_one_write([&](const Transaction&) {
        change();
        return true;
    });
}
