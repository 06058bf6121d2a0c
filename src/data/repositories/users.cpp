#include "data/repositories/users.h"

#include "data/errors.h"

#include <QStringList>

namespace {

// The profile columns update_user may write, in the order it writes them.
const QStringList kProfileColumns = {QStringLiteral("full_name"), QStringLiteral("email"), QStringLiteral("phone"),
                                     QStringLiteral("role"), QStringLiteral("permissions_json"),
                                     QStringLiteral("active")};

const QVariant& required(const Record& data, const QString& key)
{
    const auto it = data.constFind(key);
    if (it == data.constEnd()) throw DataError(QStringLiteral("Missing required key: %1").arg(key));
    return *it;
}

QVariant text_or(const Record& data, const QString& key, const QString& fallback)
{
    return data.contains(key) ? data.value(key) : QVariant(fallback);
}

bool is_false_like(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().isEmpty();
    case QMetaType::Bool:
        return !value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble() == 0.0;
    default:
        return false;
    }
}

}  // namespace

std::optional<Record> get_user_by_username(Db& conn, const QString& username)
{
    return conn.query_one(QStringLiteral("SELECT * FROM users WHERE username = ?"), {username});
}

std::optional<Record> get_user(Db& conn, qint64 user_id)
{
    return conn.query_one(QStringLiteral("SELECT * FROM users WHERE id = ?"), {user_id});
}

Records get_all_users(Db& conn)
{
    return conn.query(QStringLiteral("SELECT id, username, role, full_name, email, phone, permissions_json, active, "
                                     "last_login, created_at FROM users"));
}

qint64 create_user(Db& conn, const Record& data)
{
    const QVariant username = required(data, QStringLiteral("username"));
    const QVariant password_hash = required(data, QStringLiteral("password_hash"));
    const QVariant salt = data.contains(QStringLiteral("password_salt"))
                              ? data.value(QStringLiteral("password_salt"))
                              : text_or(data, QStringLiteral("salt"), QStringLiteral(""));
    conn.execute(QStringLiteral("INSERT INTO users (username, password_hash, salt, password_salt, role, full_name, "
                                "email, phone, permissions_json, active) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                 {username, password_hash, salt, salt, text_or(data, QStringLiteral("role"), QStringLiteral("staff")),
                  text_or(data, QStringLiteral("full_name"), QStringLiteral("")),
                  text_or(data, QStringLiteral("email"), QStringLiteral("")),
                  text_or(data, QStringLiteral("phone"), QStringLiteral("")),
                  text_or(data, QStringLiteral("permissions_json"), QStringLiteral("{}"))});
    const qint64 id = conn.last_insert_id();
    conn.commit();
    return id;
}

void update_user(Db& conn, qint64 user_id, const Record& data)
{
    QStringList assignments;
    QVariantList params;
    for (const QString& column : kProfileColumns) {
        if (!data.contains(column)) continue;
        assignments.append(column + QStringLiteral(" = ?"));
        const QVariant value = data.value(column);
        params.append(column == QLatin1String("active") ? QVariant(is_false_like(value) ? 0 : 1) : value);
    }
    if (!assignments.isEmpty()) {
        params.append(user_id);
        conn.execute(QStringLiteral("UPDATE users SET %1 WHERE id = ?").arg(assignments.join(QStringLiteral(", "))),
                     params);
    }
    conn.commit();
}

void update_password(Db& conn, qint64 user_id, const QString& password_hash, const QString& password_salt)
{
    conn.execute(QStringLiteral("UPDATE users SET password_hash = ?, salt = ?, password_salt = ? WHERE id = ?"),
                 {password_hash, password_salt, password_salt, user_id});
    conn.commit();
}

void update_last_login(Db& conn, qint64 user_id)
{
    conn.execute(QStringLiteral("UPDATE users SET last_login = datetime('now') WHERE id = ?"), {user_id});
    conn.commit();
}

void delete_user(Db& conn, qint64 user_id)
{
    conn.execute(QStringLiteral("DELETE FROM users WHERE id = ?"), {user_id});
    conn.commit();
}

void toggle_user_active(Db& conn, qint64 user_id)
{
    conn.execute(QStringLiteral("UPDATE users SET active = CASE WHEN active = 1 THEN 0 ELSE 1 END WHERE id = ?"),
                 {user_id});
    conn.commit();
}
