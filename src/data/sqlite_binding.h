#pragma once

#include <QVariantList>

struct sqlite3_stmt;

// Binds `params` to the statement's "?" in order: null, integers, reals, text, blobs, dates.
// Throws DatabaseError when the count differs or a value has no SQLite form.
void bind_parameters(sqlite3_stmt* stmt, const QVariantList& params);
