/*
 * Stores and reads doctors, and lists collection centres for the doctor screens. One SELECT text
 * serves both doctor reads, which append their own clauses, so a list row and a single record have
 * the same columns. kOptionalColumns likewise serves both writes: a create takes its defaults for
 * absent keys, an update only the columns whose keys are given.
 */
#include "data/repositories/doctors.h"
#include "data/transaction.h"

#include "data/connection.h"
#include "data/input_map.h"
#include "data/partial_update.h"

namespace {

// The LEFT JOIN keeps a doctor without a clinic, with a null clinic_name; an inner join would hide
// that doctor from both reads.
const QString kSelect = QStringLiteral(
    "SELECT d.id, d.name, d.education, d.clinic_id, d.contact_number, d.email, d.address, d.commission_percent, "
    "d.created_at, c.name AS clinic_name FROM doctors d LEFT JOIN clinics c ON d.clinic_id = c.id");

// The columns the writes read after the required name, in insert order, with the value a create
// gives an absent key.
const ColumnDefaults kOptionalColumns = {
    {QStringLiteral("education"), QString()},      {QStringLiteral("clinic_id"), QVariant()},
    {QStringLiteral("contact_number"), QString()}, {QStringLiteral("email"), QString()},
    {QStringLiteral("address"), QString()},        {QStringLiteral("commission_percent"), 0},
};

QVariantList doctor_values(const Record& data)
{
    // The order must match the column list of the INSERT in create_doctor: name first, then the
    // six optional columns as kOptionalColumns lists them.
    return QVariantList{required_value(data, QStringLiteral("name"))} + values_or_defaults(data, kOptionalColumns);
}

}  // namespace

qint64 create_doctor(const Transaction& write, const Record& data)
{
    Db& conn = write.connection();
    conn.execute(
        QStringLiteral(
            "INSERT INTO doctors (name, education, clinic_id, contact_number, email, address, commission_percent) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        doctor_values(data));
    return conn.last_insert_id();
}

Records list_doctors(Db& conn, const QString& search, int limit)
{
    QString sql = kSelect;
    QVariantList params;
    if (!search.isEmpty()) {
        // Two placeholders, so the pattern is bound twice. For a doctor without a clinic c.name is
        // null and only the doctor's name can match.
        sql += QStringLiteral(" WHERE d.name LIKE ? OR c.name LIKE ?");
        params = {like_pattern(search), like_pattern(search)};
    }
    // Rows made within one second share their stamp; the later id is the newer doctor.
    sql += QStringLiteral(" ORDER BY d.created_at DESC, d.id DESC") + limit_clause(limit);
    return conn.query(sql, params);
}

std::optional<Record> get_doctor(Db& conn, qint64 doctor_id)
{
    return conn.query_one(kSelect + QStringLiteral(" WHERE d.id = ?"), {doctor_id});
}

bool update_doctor(const Transaction& write, qint64 doctor_id, const Record& data)
{
    Db& conn = write.connection();
    PartialUpdate update(QStringLiteral("doctors"));
    update.set_given(data, QStringLiteral("name"));
    update.set_given(data, kOptionalColumns);
    return update.run(conn, doctor_id);
}

bool delete_doctor(const Transaction& write, qint64 doctor_id)
{
    Db& conn = write.connection();
    return conn.execute(QStringLiteral("DELETE FROM doctors WHERE id = ?"), {doctor_id}) > 0;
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
    // The sort comes before the limit, so a limit of 20 gives the first 20 names, not just any 20.
    sql += QStringLiteral(" ORDER BY cc.name") + limit_clause(limit);
    return conn.query(sql, params);
}

}  // namespace doctor_repository
