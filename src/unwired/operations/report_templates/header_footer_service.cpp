/*
 * Reads one section through the repository and saves a list of sections inside one shared write.
 */
#include "unwired/operations/report_templates/header_footer_service.h"

#include "unwired/data/repositories/header_footer_repo.h"

HeaderFooterService::HeaderFooterService(Db& db) : ServiceBase(db) {}

std::optional<Json> HeaderFooterService::section_row(const QString& section) const
{
    return get_settings(db(), section);
}

void HeaderFooterService::store(const QList<HeaderFooterSection>& sections)
{
    in_one_write([&](const Transaction& write) {
        // Saved in list order, so for a section listed twice the later entry stays.
        for (const HeaderFooterSection& stored : sections)
            save_settings(write, stored.section, stored.type, stored.config);
        return true;
    });
}
