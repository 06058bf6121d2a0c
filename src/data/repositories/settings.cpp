/*
 * Reads and writes text settings by key in app_settings. Writing goes through the connection of a
 * Transaction the caller holds, while read_saved_setting opens its own read-only connection and
 * reuses get_setting on it.
 */
#include "data/repositories/settings.h"
#include "data/transaction.h"

#include "core/errors.h"
#include "data/connection.h"

std::optional<QString> get_setting(Db& conn, const QString& key)
{
    const QVariant value = conn.scalar(QStringLiteral("SELECT value FROM app_settings WHERE key = ?"), {key});
    if (!value.isValid()) return std::nullopt;
    return value.toString();
}

void set_setting(const Transaction& write, const QString& key, const QString& value)
{
    Db& conn = write.connection();
    conn.execute(QStringLiteral("INSERT INTO app_settings (key, value) VALUES (?, ?) "
                                "ON CONFLICT(key) DO UPDATE SET value = excluded.value, updated_at = datetime('now')"),
                 {key, value});
}

QVariantMap list_settings(Db& conn)
{
    QVariantMap settings;
    for (const Row& row : conn.rows(QStringLiteral("SELECT key, value FROM app_settings"))) {
        // QVariantMap keeps its keys sorted, so the query needs no ORDER BY.
        settings.insert(row.value(0).toString(), row.value(1));
    }
    return settings;
}

std::optional<QString> read_saved_setting(const QString& db_path, const QString& key)
{
    try {
        // Opening and reading both sit inside the try, so a DatabaseError from either gives
        // nothing; the connection closes on return.
        const std::unique_ptr<Db> conn = Db::open(db_path, Db::Threading::OwnerThreadOnly, Db::Access::ReadOnly);
        return get_setting(*conn, key);
    } catch (const DatabaseError&) {
        return std::nullopt;
    }
}
