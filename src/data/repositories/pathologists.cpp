#include "data/repositories/pathologists.h"

#include "data/repositories/input_map.h"
#include "data/sqlite_db.h"

namespace {

const QString kSelect = QStringLiteral(
    "SELECT p.id, p.name, p.education, p.signature, p.designation, p.is_default, p.created_at FROM pathologists p");

QVariantList pathologist_values(const Record& data)
{
    const QString empty;
    return {required_value(data, QStringLiteral("name")), value_or(data, QStringLiteral("education"), empty),
            value_or(data, QStringLiteral("signature"), empty), value_or(data, QStringLiteral("designation"), empty),
            is_truthy(data.value(QStringLiteral("is_default"))) ? 1 : 0};
}

}  // namespace

qint64 create_pathologist(Db& conn, const Record& data)
{
    conn.execute(QStringLiteral("INSERT INTO pathologists (name, education, signature, designation, is_default) VALUES (?, ?, ?, ?, ?)"),
                 pathologist_values(data));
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

void update_pathologist(Db& conn, qint64 pathologist_id, const Record& data)
{
    QVariantList params = pathologist_values(data);
    params.append(pathologist_id);
    conn.execute(QStringLiteral("UPDATE pathologists SET name = ?, education = ?, signature = ?, designation = ?, is_default = ? WHERE id = ?"),
                 params);
}

void delete_pathologist(Db& conn, qint64 pathologist_id)
{
    conn.execute(QStringLiteral("DELETE FROM pathologists WHERE id = ?"), {pathologist_id});
}
