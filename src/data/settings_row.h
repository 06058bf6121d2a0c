#pragma once

class Db;

// Makes the laboratory's single settings row (id 1) with the table's defaults when the file has
// none, so every later read of it only reads. Reads first: a file that has the row opens without a
// write lock. Leaves the commit to the caller.
void ensure_settings_row(Db& conn);
