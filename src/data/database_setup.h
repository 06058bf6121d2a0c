#pragma once

class Db;

// Runs the schema script, the migrations and the catalogue seed on a freshly opened connection,
// committing after the migrations and after the seed.
void bring_database_up_to_date(Db& conn);
