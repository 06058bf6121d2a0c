#pragma once

#include "data/connection.h"
#include "data/record.h"

#include <QString>
#include <QVariant>

class Transaction;

// The staff activity log: who did what, where and when. Time stamps are local time,
// "YYYY-MM-DDTHH:MM:SS", so their text order is their time order and their first ten
// characters are the local date.

// Inserts one entry stamped with the current local time. `user_id` and `module` may be null.
// Database errors reach the caller.
void log_activity(const Transaction& write, const QVariant& user_id, const QString& username, const QString& action,
                  const QVariant& module, const QString& details = QString(""));

// Newest first, at most `limit` entries (a negative limit means no limit).
Records get_recent_activities(Db& conn, int limit = 50);
Records get_staff_activities(Db& conn, qint64 user_id, int limit = 30);

// Entries whose time stamp falls on today's local date.
int get_today_activity_count(Db& conn);
