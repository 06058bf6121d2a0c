/*
 * Runs one SQL statement on collection_centers per call. The reads take the connection itself,
 * while the writes take a Transaction and get their connection out of it, so a write cannot be
 * called without one. Both updates gather columns in a PartialUpdate and finish with its run; they
 * differ in how a value counts as given, by a set optional in one and by a key of the Record in
 * the other.
 */
#include "data/repositories/collection_centers.h"

#include "data/connection.h"
#include "data/input_map.h"
#include "data/partial_update.h"
#include "data/transaction.h"

Records list_collection_centers(Db& conn)
{
    return conn.query(QStringLiteral("SELECT cc.* FROM collection_centers cc ORDER BY cc.name"));
}

std::optional<Record> get_collection_center(Db& conn, qint64 center_id)
{
    return conn.query_one(QStringLiteral("SELECT * FROM collection_centers WHERE id = ?"), {center_id});
}

qint64 create_collection_center(const Transaction& write, const std::optional<QString>& name,
                                const std::optional<QString>& address, const std::optional<QString>& phone,
                                const std::optional<QString>& email, const std::optional<QString>& manager_name)
{
    Db& conn = write.connection();
    conn.execute(
        QStringLiteral(
            "INSERT INTO collection_centers (name, address, phone, email, manager_name) VALUES (?, ?, ?, ?, ?)"),
        {optional_param(name), optional_param(address), optional_param(phone), optional_param(email),
         optional_param(manager_name)});
    // Read straight after the INSERT on the same connection, since a later insert there would
    // change the id.
    return conn.last_insert_id();
}

bool update_collection_center(const Transaction& write, qint64 center_id, const std::optional<QString>& name,
                              const std::optional<QString>& address, const std::optional<QString>& phone,
                              const std::optional<QString>& email, const std::optional<QString>& manager_name)
{
    Db& conn = write.connection();
    PartialUpdate update(QStringLiteral("collection_centers"));
    update.set(QStringLiteral("name"), name);
    update.set(QStringLiteral("address"), address);
    update.set(QStringLiteral("phone"), phone);
    update.set(QStringLiteral("email"), email);
    update.set(QStringLiteral("manager_name"), manager_name);
    return update.run(conn, center_id);
}

bool update_collection_center(const Transaction& write, qint64 center_id, const Record& data)
{
    Db& conn = write.connection();
    PartialUpdate update(QStringLiteral("collection_centers"));
    // Only these five names are looked up, so any other key in `data`, such as id, never becomes a
    // column of the UPDATE.
    for (const QString& column : {QStringLiteral("name"), QStringLiteral("address"), QStringLiteral("phone"),
                                  QStringLiteral("email"), QStringLiteral("manager_name")}) {
        update.set_given(data, column);
    }
    return update.run(conn, center_id);
}

bool delete_collection_center(const Transaction& write, qint64 center_id)
{
    Db& conn = write.connection();
    // An unknown id deletes 0 rows, which gives false rather than an error.
    return conn.execute(QStringLiteral("DELETE FROM collection_centers WHERE id = ?"), {center_id}) > 0;
}
