/*
 * Creates, lists, changes and deletes rows of the clinics table. Reads share one column list, so a
 * clinic has the same keys whether listed or fetched alone. Writes run on the connection of the
 * write they are handed, and changing or deleting reports whether a row was affected.
 */
#include "data/repositories/clinics.h"
#include "data/transaction.h"

#include "data/connection.h"
#include "data/input_map.h"
#include "data/partial_update.h"

namespace {

const QString kColumns = QStringLiteral("SELECT id, name, address, contact_number, created_at FROM clinics");

QVariantList clinic_values(const Record& data)
{
    // The order must follow the column list of the INSERT, since values are bound by position.
    return {required_value(data, QStringLiteral("name")), value_or(data, QStringLiteral("address"), QString()),
            value_or(data, QStringLiteral("contact_number"), QString())};
}

}  // namespace

qint64 create_clinic(const Transaction& write, const Record& data)
{
    Db& conn = write.connection();
    conn.execute(QStringLiteral("INSERT INTO clinics (name, address, contact_number) VALUES (?, ?, ?)"),
                 clinic_values(data));
    return conn.last_insert_id();
}

Records list_clinics(Db& conn) { return conn.query(kColumns + QStringLiteral(" ORDER BY name")); }

std::optional<Record> get_clinic(Db& conn, qint64 clinic_id)
{
    return conn.query_one(kColumns + QStringLiteral(" WHERE id = ?"), {clinic_id});
}

bool update_clinic(const Transaction& write, qint64 clinic_id, const Record& data)
{
    Db& conn = write.connection();
    PartialUpdate update(QStringLiteral("clinics"));
    // Only these columns can be written; other keys in `data`, such as id or created_at, are
    // ignored.
    for (const QString& column :
         {QStringLiteral("name"), QStringLiteral("address"), QStringLiteral("contact_number")}) {
        update.set_given(data, column);
    }
    return update.run(conn, clinic_id);
}

bool delete_clinic(const Transaction& write, qint64 clinic_id)
{
    Db& conn = write.connection();
    return conn.execute(QStringLiteral("DELETE FROM clinics WHERE id = ?"), {clinic_id}) > 0;
}
