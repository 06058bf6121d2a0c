#pragma once

class Db;

// Runs the schema script, the migrations, makes the settings row, then the catalogue seed and the
// corrections of shipped references on a freshly opened connection, committing after the settings
// row and at the end. A database of a newer version is refused before anything is written
// (refuse_newer_schema).
void bring_database_up_to_date(Db& conn);
