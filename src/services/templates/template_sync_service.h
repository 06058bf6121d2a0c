#pragma once

#include "services/template_sync.h"
#include "services/template_thumbnails.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class APIClient;

struct TemplateSyncResult {
    int new_count = 0;
    int updated = 0;
    int removed = 0;
    QStringList errors;
};

// Merges the account's cloud report and invoice templates into the two local template tables:
// a template without a local copy is inserted, a copy is rewritten when the backend's version is
// higher or its thumbnail file is missing (keeping the laboratory's branding values), and a copy
// the backend no longer lists is made inactive. The backend's default mark is taken only while
// the table has no default. Each run works on a connection of its own to the database file, in
// one write scope that is rolled back whole on any error, and one run at a time in the process.
class TemplateSyncService final : public TemplateSync {
public:
    using Finished = std::function<void(const TemplateSyncResult& result)>;

    TemplateSyncService(QString db_path, std::function<APIClient&()> api, std::shared_ptr<ThumbnailSource> thumbnails,
                        Finished on_background_finished = {});

    // The run goes on after this object is gone; `on_background_finished` hears its result on
    // the run's thread.
    void sync_in_background() override;
    // "report", "invoice", or empty for both. Blocks.
    TemplateSyncResult sync_all(const QString& template_type = {});

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

// The cloud template sync of the running program on the database at `db_path`.
std::unique_ptr<TemplateSync> program_template_sync(const QString& db_path);
