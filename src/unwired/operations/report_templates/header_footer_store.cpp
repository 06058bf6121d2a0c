/*
 * Hands section reads to the repository and groups a list of section writes in one transaction.
 */
#include "unwired/operations/report_templates/header_footer_store.h"

#include "data/transaction.h"
#include "unwired/data/repositories/header_footer_repo.h"

std::optional<Json> header_footer_settings(Db& conn, const QString& section) { return get_settings(conn, section); }

void store_header_footer_settings(Db& conn, const QList<HeaderFooterSection>& sections)
{
    Transaction scope(conn);
    for (const HeaderFooterSection& stored : sections) write_settings(conn, stored.section, stored.type, stored.config);
    // Reached only when no write threw; an exception leaves the scope uncompleted.
    scope.complete();
}
