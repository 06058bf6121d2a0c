#include "data/database_setup.h"

#include "data/sqlite_db.h"

void bring_database_up_to_date(Db& conn)
{
    conn.commit();
}
