/*
 * Inserts one user row with the precomputed hash, putting the same salt in both salt columns, and
 * commits it.
 */
#include "support/known_account.h"

#include "data/connection.h"

void add_known_account(Db& conn, const QString& username, const QString& role, const QString& permissions_json)
{
    conn.execute(
        QStringLiteral("INSERT INTO users (username, password_hash, salt, password_salt, role, permissions_json) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {username, kKnownHash, kKnownSalt, kKnownSalt, role, permissions_json});
    conn.commit();
}
