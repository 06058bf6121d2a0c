/*
 * Reads and writes the design settings held in header_footer_settings, one row per section. Reads
 * take a Db and turn a row into a JSON object column by column; writes take a Transaction, so a
 * caller must already hold one, and nothing here commits. get_all_settings goes through
 * get_settings, so both give a section the same shape.
 */
#include "unwired/data/repositories/header_footer_repo.h"

#include "data/connection.h"
#include "data/transaction.h"

namespace {

Json column_json(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong: return value.toLongLong();
    case QMetaType::Double: return value.toDouble();
    case QMetaType::QString: return value.toString().toStdString();
    default: return nullptr;
    }
}

}  // namespace

std::optional<Json> get_settings(Db& conn, const QString& section)
{
    const QList<Row> rows =
        conn.rows(QStringLiteral("SELECT * FROM header_footer_settings WHERE section = ?"), {section});
    if (rows.isEmpty()) return std::nullopt;
    const Row& row = rows.first();
    Json setting = Json::object();
    for (int i = 0; i < row.size(); ++i) {
        const QString column = row.columns().at(i);
        // When two columns share a name, the first one wins.
        if (setting.contains(column.toStdString())) continue;
        if (column == QLatin1String("config")) {
            // A null or empty config is parsed as {} and gives an empty object, not an error.
            const QString text = row.value(i).isNull() ? QString() : row.value(i).toString();
            setting["config"] = json_loads(text.isEmpty() ? QStringLiteral("{}") : text);
        } else {
            setting[column.toStdString()] = column_json(row.value(i));
        }
    }
    return setting;
}

qint64 save_settings(const Transaction& write, const QString& section, const QString& type_, const Json& config)
{
    const QString text = json_dumps(config, true);
    // The upsert relies on a unique constraint on section. RETURNING yields the id for an insert
    // as well as an update, so rows.first() has a row to read.
    const QList<Row> rows = write.connection().rows(
        QStringLiteral("INSERT INTO header_footer_settings (section, type, config) VALUES (?, ?, ?) "
                       "ON CONFLICT(section) DO UPDATE SET type = excluded.type, "
                       "config = excluded.config, updated_at = datetime('now') "
                       "RETURNING id"),
        {section, type_, text});
    return rows.first().value(0).toLongLong();
}

bool delete_settings(const Transaction& write, const QString& section)
{
    return write.connection().execute(QStringLiteral("DELETE FROM header_footer_settings WHERE section = ?"), {section})
           > 0;
}

Json get_all_settings(Db& conn)
{
    Json all = Json::object();
    // One lookup per section; an error from one of them ends the whole call.
    for (const char* section : {"header", "footer", "content"}) {
        const std::optional<Json> setting = get_settings(conn, QString::fromLatin1(section));
        all[section] = setting ? *setting : Json(nullptr);
    }
    return all;
}
