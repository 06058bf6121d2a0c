#pragma once

#include "data/record.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class Db;
class Transaction;

// The laboratory's single settings row (id 1) and the data-retention job's deletion log.

// Every column of the row, which the database's opening makes; should the file lack it, what a row
// made with the table's defaults reads as, without writing one.
Record get_system_settings(Db& db_conn);

using SettingValues = QList<QPair<QString, QVariant>>;

// Sets the named columns and updated_at (local time, "yyyy-MM-dd HH:mm:ss"), creating the row
// first when missing. No pairs: nothing is written. A name that is not a column of the table is
// refused with DataError before anything is written.
void update_system_settings(const Transaction& write, const SettingValues& values);

// Adds one entry.
void log_deletion(const Transaction& write, const QString& module_name, qint64 count);
// The newest `limit` entries, newest first.
Records get_deletion_logs(Db& db_conn, int limit = 50);
