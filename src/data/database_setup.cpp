/*
 * Takes a database through its start sequence in a fixed order, each stage relying on the tables
 * and columns that earlier ones left.
 */
#include "data/database_setup.h"

#include "data/catalogue_corrections.h"
#include "data/connection.h"
#include "data/migrations.h"
#include "data/retired_dashboard_counts.h"
#include "data/schema.h"
#include "data/settings_row.h"
#include "data/seed_tests.h"
#include "data/widened_indexes.h"

void bring_database_up_to_date(Db& conn)
{
    refuse_newer_schema(conn);
    apply_schema(conn);
    _run_migrations(conn);
    ensure_settings_row(conn);
    // Ends the pending transaction, so a failure in later stages cannot undo the schema.
    conn.commit();
    drop_retired_dashboard_counts(conn);
    widen_indexes(conn);
    conn.commit();
    seed_diagnostic_tests(conn);
    correct_shipped_references(conn);
    conn.commit();
}
