/*
 * Keeps the Drive tokens in the row with id 1 of gdrive_tokens, which the load, save and delete
 * all name, storing the encrypted text as it is handed over.
 */
#include "data/repositories/gdrive_tokens.h"

#include "data/connection.h"
#include "data/schema.h"
#include "data/transaction.h"

void ensure_gdrive_tokens_table(const Transaction& write)
{
    write.connection().execute(create_table_sql(QStringLiteral("gdrive_tokens")));
}

std::optional<StoredDriveTokens> load_gdrive_tokens(Db& conn)
{
    const QList<Row> rows =
        conn.rows(QStringLiteral("SELECT encrypted_tokens, account_email FROM gdrive_tokens WHERE id = 1"));
    if (rows.isEmpty()) return std::nullopt;
    return StoredDriveTokens{rows.first().value(0).toString(), rows.first().value(1).toString()};
}

void save_gdrive_tokens(const Transaction& write, const QString& encrypted_tokens, const QString& account_email)
{
    // The fixed id makes a second save collide with the first row and replace it, instead of
    // adding another; connected becomes 1 on each save.
    write.connection().execute(
        QStringLiteral("INSERT OR REPLACE INTO gdrive_tokens (id, encrypted_tokens, account_email, connected, "
                       "updated_at) VALUES (1, ?, ?, 1, datetime('now'))"),
        {encrypted_tokens, account_email});
}

void delete_gdrive_tokens(const Transaction& write)
{
    write.connection().execute(QStringLiteral("DELETE FROM gdrive_tokens WHERE id = 1"));
}
