#pragma once

#include <QString>
#include <QVariant>

class Db;

// Writes one "auth" activity record (sign-in, sign-out, password reset). A record that cannot be
// written must never undo what it records, so its failure is swallowed; a failed insert is
// rolled back, so the connection keeps no write lock.
void record_auth_event(Db& conn, const QVariant& user_id, const QString& username, const QString& action,
                       const QString& details);
