/*
 * Reads pathologists through one shared SELECT and writes them on the connection of the caller's
 * Transaction, without committing. Create and update take the same keys and turn the default flag
 * into 1 or 0 with the same helper, but create fills in what is absent while update must tell
 * absent from false. Several pathologists can carry the flag at once, since no write here clears
 * it on the others.
 */
#include "data/repositories/pathologists.h"
#include "data/transaction.h"

#include "data/connection.h"
#include "data/input_map.h"
#include "data/partial_update.h"

namespace {

const QString kSelect = QStringLiteral(
    "SELECT p.id, p.name, p.education, p.signature, p.designation, p.is_default, p.created_at FROM pathologists p");

// Their order is that of the INSERT's columns between name and is_default, as the values are bound
// by position.
const QStringList kTextColumns = {QStringLiteral("education"), QStringLiteral("signature"),
                                  QStringLiteral("designation")};
const QString kDefaultFlag = QStringLiteral("is_default");

int default_flag(const Record& data) { return is_truthy(data.value(kDefaultFlag)) ? 1 : 0; }

QVariantList pathologist_values(const Record& data)
{
    QVariantList values = {required_value(data, QStringLiteral("name"))};
    for (const QString& column : kTextColumns) values.append(value_or(data, column, QString()));
    values.append(default_flag(data));
    return values;
}

}  // namespace

qint64 create_pathologist(const Transaction& write, const Record& data)
{
    Db& conn = write.connection();
    conn.execute(
        QStringLiteral(
            "INSERT INTO pathologists (name, education, signature, designation, is_default) VALUES (?, ?, ?, ?, ?)"),
        pathologist_values(data));
    // Read on the same connection before any other insert could replace the id.
    return conn.last_insert_id();
}

Records list_pathologists(Db& conn) { return conn.query(kSelect + QStringLiteral(" ORDER BY p.created_at DESC")); }

std::optional<Record> get_pathologist(Db& conn, qint64 pathologist_id)
{
    return conn.query_one(kSelect + QStringLiteral(" WHERE p.id = ?"), {pathologist_id});
}

Records get_default_pathologists(Db& conn)
{
    return conn.query(kSelect + QStringLiteral(" WHERE p.is_default = 1 ORDER BY p.name"));
}

bool update_pathologist(const Transaction& write, qint64 pathologist_id, const Record& data)
{
    Db& conn = write.connection();
    PartialUpdate update(QStringLiteral("pathologists"));
    update.set_given(data, QStringLiteral("name"));
    for (const QString& column : kTextColumns) update.set_given(data, column);
    // default_flag() gives 0 for an absent key too, so without this check an update of the name
    // alone would clear the flag.
    if (data.contains(kDefaultFlag)) update.set_value(kDefaultFlag, default_flag(data));
    return update.run(conn, pathologist_id);
}

bool delete_pathologist(const Transaction& write, qint64 pathologist_id)
{
    Db& conn = write.connection();
    return conn.execute(QStringLiteral("DELETE FROM pathologists WHERE id = ?"), {pathologist_id}) > 0;
}

qint64 count_signed_reports(Db& conn, qint64 pathologist_id)
{
    return conn
        .scalar(QStringLiteral("SELECT COUNT(*) FROM report_pathologists WHERE pathologist_id = ?"), {pathologist_id})
        .toLongLong();
}
