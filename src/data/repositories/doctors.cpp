#include "data/repositories/doctors.h"

#include "data/repositories/input_map.h"
#include "data/sqlite_db.h"

namespace {

const QString kSelect = QStringLiteral(
    "SELECT d.id, d.name, d.education, d.clinic_id, d.contact_number, d.email, d.address, d.commission_percent, "
    "d.created_at, c.name AS clinic_name FROM doctors d LEFT JOIN clinics c ON d.clinic_id = c.id");

QVariantList doctor_values(const Record& data)
{
    const QString empty;
    return {required_value(data, QStringLiteral("name")),
            value_or(data, QStringLiteral("education"), empty),
            value_or(data, QStringLiteral("clinic_id"), QVariant()),
            value_or(data, QStringLiteral("contact_number"), empty),
            value_or(data, QStringLiteral("email"), empty),
            value_or(data, QStringLiteral("address"), empty),
            value_or(data, QStringLiteral("commission_percent"), 0)};
}

}  // namespace

qint64 create_doctor(Db& conn, const Record& data)
{
    conn.execute(QStringLiteral("INSERT INTO doctors (name, education, clinic_id, contact_number, email, address, commission_percent) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 doctor_values(data));
    return conn.last_insert_id();
}

Records list_doctors(Db& conn, const QString& search, int limit)
{
    QString sql = kSelect;
    QVariantList params;
    if (!search.isEmpty()) {
        sql += QStringLiteral(" WHERE d.name LIKE ? OR c.name LIKE ?");
        params = {like_pattern(search), like_pattern(search)};
    }
    sql += QStringLiteral(" ORDER BY d.created_at DESC") + limit_clause(limit);
    return conn.query(sql, params);
}

std::optional<Record> get_doctor(Db& conn, qint64 doctor_id)
{
    return conn.query_one(kSelect + QStringLiteral(" WHERE d.id = ?"), {doctor_id});
}

void update_doctor(Db& conn, qint64 doctor_id, const Record& data)
{
    QVariantList params = doctor_values(data);
    params.append(doctor_id);
    conn.execute(QStringLiteral("UPDATE doctors SET name = ?, education = ?, clinic_id = ?, contact_number = ?, email = ?, "
                                "address = ?, commission_percent = ? WHERE id = ?"),
                 params);
}

void delete_doctor(Db& conn, qint64 doctor_id)
{
    conn.execute(QStringLiteral("DELETE FROM doctors WHERE id = ?"), {doctor_id});
}

namespace doctor_repository {

Records list_collection_centers(Db& conn, const QString& search, int limit)
{
    QString sql = QStringLiteral("SELECT cc.* FROM collection_centers cc");
    QVariantList params;
    if (!search.isEmpty()) {
        sql += QStringLiteral(" WHERE cc.name LIKE ?");
        params = {like_pattern(search)};
    }
    sql += QStringLiteral(" ORDER BY cc.name") + limit_clause(limit);
    return conn.query(sql, params);
}

}  // namespace doctor_repository
