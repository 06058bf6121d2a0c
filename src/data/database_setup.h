#pragma once

class Db;

// Runs the schema script, the migrations, the catalogue seed and the corrections of shipped
// references on a freshly opened connection, committing after the migrations and at the end.
void bring_database_up_to_date(Db& conn);
