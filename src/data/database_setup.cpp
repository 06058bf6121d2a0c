#include "data/database_setup.h"

#include "data/catalogue_corrections.h"
#include "data/migrations.h"
#include "data/schema.h"
#include "data/seed_tests.h"
#include "data/standing_figures.h"
#include "data/sqlite_db.h"

void bring_database_up_to_date(Db& conn)
{
    apply_schema(conn);
    _run_migrations(conn);
    conn.commit();
    install_standing_figures(conn);
    conn.commit();
    seed_diagnostic_tests(conn);
    correct_shipped_references(conn);
    conn.commit();
}
