/*
 * Reads and writes the rows of collectors, with the name of their centre joined in on reading.
 * Both reads extend one shared SELECT, so a listed collector and a single one carry the same
 * columns. The writes take their connection from the transaction they are handed and leave the
 * commit to its owner. The two updates differ in how a field is left alone: one goes by unset
 * optionals, the other by keys absent from a record.
 */
#include "data/repositories/sample_collectors.h"

#include "data/connection.h"
#include "data/input_map.h"
#include "data/partial_update.h"
#include "data/transaction.h"

namespace {

// The LEFT JOIN keeps collectors without a centre; their center_name is NULL. Callers append their
// own WHERE, so no clause may follow the join here.
const QString kSelect = QStringLiteral(
    "SELECT sc.*, cc.name AS center_name FROM sample_collectors sc LEFT JOIN collection_centers cc ON sc.center_id = "
    "cc.id");

}  // namespace

Records list_sample_collectors(Db& conn, std::optional<qint64> center_id, const QString& search, int limit)
{
    // The always-true condition lets each filter below be appended with AND, whether or not
    // another one came before it.
    QString sql = kSelect + QStringLiteral(" WHERE 1=1");
    QVariantList params;
    // 0 means "any centre", just as an unset id does.
    if (center_id && *center_id != 0) {
        sql += QStringLiteral(" AND sc.center_id = ?");
        params.append(*center_id);
    }
    if (!search.isEmpty()) {
        // The parentheses are needed because AND binds tighter than OR: without them a last-name
        // match would bypass the centre filter. For a collector without a centre the third test is
        // NULL, which leaves the other two to decide.
        sql += QStringLiteral(" AND (sc.first_name LIKE ? OR sc.last_name LIKE ? OR cc.name LIKE ?)");
        const QString pattern = like_pattern(search);
        // Values are bound by position, so they must be appended in the order of their
        // placeholders: with centre 3 and a search text the list is 3, pattern, pattern, pattern.
        params << pattern << pattern << pattern;
    }
    sql += QStringLiteral(" ORDER BY sc.first_name, sc.last_name") + limit_clause(limit);
    return conn.query(sql, params);
}

std::optional<Record> get_sample_collector(Db& conn, qint64 collector_id)
{
    return conn.query_one(kSelect + QStringLiteral(" WHERE sc.id = ?"), {collector_id});
}

qint64 create_sample_collector(const Transaction& write, const std::optional<QString>& first_name,
                               const std::optional<QString>& last_name, std::optional<qint64> age,
                               const std::optional<QString>& gender, const std::optional<QString>& address,
                               const std::optional<QString>& photo_path, const std::optional<QString>& id_card_path,
                               std::optional<qint64> center_id)
{
    Db& conn = write.connection();
    // The column list, the placeholders and the values are matched by position only; a new column
    // has to be added at the same place in all three.
    conn.execute(
        QStringLiteral("INSERT INTO sample_collectors (first_name, last_name, age, gender, address, photo_path, "
                       "id_card_path, center_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {optional_param(first_name), optional_param(last_name), optional_param(age), optional_param(gender),
         optional_param(address), optional_param(photo_path), optional_param(id_card_path), optional_param(center_id)});
    // Has to be read before any other insert on this connection, which would replace the id.
    return conn.last_insert_id();
}

bool update_sample_collector(const Transaction& write, qint64 collector_id, const std::optional<QString>& first_name,
                             const std::optional<QString>& last_name, std::optional<qint64> age,
                             const std::optional<QString>& gender, const std::optional<QString>& address,
                             const std::optional<QString>& photo_path, const std::optional<QString>& id_card_path,
                             std::optional<qint64> center_id)
{
    Db& conn = write.connection();
    PartialUpdate update(QStringLiteral("sample_collectors"));
    // An unset optional leaves its column out of the UPDATE, so this overload cannot empty a field
    // to NULL; the one taking a Record can.
    update.set(QStringLiteral("first_name"), first_name);
    update.set(QStringLiteral("last_name"), last_name);
    update.set(QStringLiteral("age"), age);
    update.set(QStringLiteral("gender"), gender);
    update.set(QStringLiteral("address"), address);
    update.set(QStringLiteral("photo_path"), photo_path);
    update.set(QStringLiteral("id_card_path"), id_card_path);
    update.set(QStringLiteral("center_id"), center_id);
    return update.run(conn, collector_id);
}

bool update_sample_collector(const Transaction& write, qint64 collector_id, const Record& data)
{
    Db& conn = write.connection();
    PartialUpdate update(QStringLiteral("sample_collectors"));
    // Only these names are looked up in `data`, so other keys, such as id or the joined
    // center_name, are ignored and a record read earlier can be passed back whole.
    for (const QString& column : {QStringLiteral("first_name"), QStringLiteral("last_name"), QStringLiteral("age"),
                                  QStringLiteral("gender"), QStringLiteral("address"), QStringLiteral("photo_path"),
                                  QStringLiteral("id_card_path"), QStringLiteral("center_id")}) {
        update.set_given(data, column);
    }
    return update.run(conn, collector_id);
}

bool delete_sample_collector(const Transaction& write, qint64 collector_id)
{
    Db& conn = write.connection();
    // The count of deleted rows is what tells a known id from an unknown one.
    return conn.execute(QStringLiteral("DELETE FROM sample_collectors WHERE id = ?"), {collector_id}) > 0;
}
