#pragma once

#include <QString>

class Db;

// The schema script: "PRAGMA foreign_keys = ON;" followed by one CREATE TABLE IF NOT EXISTS per
// table, so it creates what is missing and never changes a table that exists.
extern const QString SCHEMA_SQL;

// The CREATE TABLE IF NOT EXISTS statement of one table: the tables of the script and those only
// the migrations create (test_parameters, report_parameters, gdrive_tokens). Throws
// std::out_of_range for a name the schema does not know.
const QString& create_table_sql(const QString& table);

// Runs SCHEMA_SQL statement by statement as one unit: a failure undoes the tables made before it,
// so no half-made schema is left. A statement whose object is already there is passed over; any
// other failure throws DatabaseError saying which table could not be created. When every table
// is there it takes no write lock; another writer's lock held past the wait skips the script
// (logged), as the steps after it cope with missing tables.
void apply_schema(Db& conn);
