#pragma once

#include <QString>
#include <QStringList>

class Db;

// Everything a test may want to compare before and after an operation: the schema version, every
// object of sqlite_master with its SQL, and every row of every table, as lines of text.
QStringList database_snapshot(Db& conn);

// The names of the columns of `table`, in stored order.
QStringList table_columns(Db& conn, const QString& table);
