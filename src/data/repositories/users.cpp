/*
 * Keeps staff accounts in the users table, with separate reads for full rows and for rows without
 * password data. Sign-in style lookups by name return full rows, hash and salts included, while
 * kSelectAccount serves the listings and the single account view. Both ways of creating an account
 * share one column list and one value builder, so they store the same thing and differ just in the
 * condition on the insert. Profile edits, password changes and the active flag have their own
 * writes.
 */
#include "data/repositories/users.h"

#include "core/errors.h"
#include "data/input_map.h"
#include "data/partial_update.h"
#include "data/transaction.h"

#include <QStringList>

#include <utility>

namespace {

// The profile columns update_user writes as passed, in the order it writes them; `active` follows.
const QStringList kProfileColumns = {QStringLiteral("full_name"), QStringLiteral("email"), QStringLiteral("phone"),
                                     QStringLiteral("role"), QStringLiteral("permissions_json")};
// Kept out of kProfileColumns because its value is turned into 0 or 1 instead of being stored as
// passed.
const QString kActive = QStringLiteral("active");

// Everything about an account except its password hash and salts.
const QString kSelectAccount = QStringLiteral(
    "SELECT id, username, role, full_name, email, phone, permissions_json, active, "
    "last_login, created_at FROM users");

// A new account's columns; new_account_values gives all but `active`, which is stored as 1.
const QString kNewAccountColumns = QStringLiteral(
    "username, password_hash, salt, password_salt, role, full_name, email, phone, permissions_json, active");

// Returns nine values for the nine marks, in the order of kNewAccountColumns; the salt appears
// twice, once for each salt column.
QVariantList new_account_values(const Record& data)
{
    const QVariant username = required_value(data, QStringLiteral("username"));
    const QVariant password_hash = required_value(data, QStringLiteral("password_hash"));
    // The presence of password_salt decides, not its content: with password_salt "x" and salt "y",
    // both columns get "x". The older key is looked at when password_salt is absent.
    const QVariant salt = data.contains(QStringLiteral("password_salt"))
                              ? data.value(QStringLiteral("password_salt"))
                              : value_or(data, QStringLiteral("salt"), QStringLiteral(""));
    return {username,
            password_hash,
            salt,
            salt,
            value_or(data, QStringLiteral("role"), QStringLiteral("staff")),
            value_or(data, QStringLiteral("full_name"), QStringLiteral("")),
            value_or(data, QStringLiteral("email"), QStringLiteral("")),
            value_or(data, QStringLiteral("phone"), QStringLiteral("")),
            value_or(data, QStringLiteral("permissions_json"), QStringLiteral("{}"))};
}

}  // namespace

std::optional<Record> get_user_by_username(Db& conn, const QString& username)
{
    return conn.query_one(QStringLiteral("SELECT * FROM users WHERE username = ?"), {username});
}

Records get_users_named(Db& conn, const QString& name)
{
    Records named;
    // The exact match goes in first, and the query below excludes it with `username <> ?` so that
    // it is not listed twice.
    if (std::optional<Record> exact = get_user_by_username(conn, name)) named.append(std::move(*exact));
    // The query finds the other rows that hold the name; the forms' own trim decides (SQLite's
    // trim() knows only spaces).
    for (const Record& row : conn.query(
             QStringLiteral("SELECT * FROM users WHERE username <> ? AND instr(username, ?) > 0 ORDER BY id"),
             {name, name})) {
        // instr() finds the name anywhere in the text, so a search for "bob" also brings "bobby",
        // which is dropped here, while " bob" trims to a match and stays.
        if (row.value(QStringLiteral("username")).toString().trimmed() == name) named.append(row);
    }
    return named;
}

std::optional<Record> get_user(Db& conn, qint64 user_id)
{
    return conn.query_one(QStringLiteral("SELECT * FROM users WHERE id = ?"), {user_id});
}

qint64 count_users(Db& conn) { return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM users")).toLongLong(); }

// Asks for no particular order, so callers should not rely on one.
Records get_all_users(Db& conn) { return conn.query(kSelectAccount); }

std::optional<Record> get_user_account(Db& conn, qint64 user_id)
{
    return conn.query_one(kSelectAccount + QStringLiteral(" WHERE id = ?"), {user_id});
}

qint64 create_user(const Transaction& write, const Record& data)
{
    Db& conn = write.connection();
    // The tenth value is a literal 1, so an `active` key in `data` has no effect on a new account.
    conn.execute(QStringLiteral("INSERT INTO users (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)").arg(kNewAccountColumns),
                 new_account_values(data));
    return conn.last_insert_id();
}

bool create_first_user(const Transaction& write, const Record& data)
{
    Db& conn = write.connection();
    // The SELECT yields one row while the table is empty and none afterwards, so the changed-row
    // count tells whether the account was stored. The values are built beforehand, so missing
    // required keys throw even if an account already exists.
    return conn.execute(QStringLiteral("INSERT INTO users (%1) SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, 1 "
                                       "WHERE NOT EXISTS (SELECT 1 FROM users)")
                            .arg(kNewAccountColumns),
                        new_account_values(data))
           > 0;
}

bool update_user(const Transaction& write, qint64 user_id, const Record& data)
{
    Db& conn = write.connection();
    PartialUpdate update(QStringLiteral("users"));
    // Walks a fixed list instead of the keys of `data`, so a password_hash or username passed
    // along is not written; passwords change through update_password.
    for (const QString& column : kProfileColumns) update.set_given(data, column);
    if (data.contains(kActive)) update.set_value(kActive, is_truthy(data.value(kActive)) ? 1 : 0);
    return update.run(conn, user_id);
}

bool update_password(const Transaction& write, qint64 user_id, const QString& password_hash,
                     const QString& password_salt)
{
    Db& conn = write.connection();
    // The one salt is bound twice to keep both columns equal, and it changes together with the
    // hash it belongs to.
    return conn.execute(QStringLiteral("UPDATE users SET password_hash = ?, salt = ?, password_salt = ? WHERE id = ?"),
                        {password_hash, password_salt, password_salt, user_id})
           > 0;
}

bool update_last_login(const Transaction& write, qint64 user_id)
{
    Db& conn = write.connection();
    return conn.execute(QStringLiteral("UPDATE users SET last_login = datetime('now') WHERE id = ?"), {user_id}) > 0;
}

bool delete_user(const Transaction& write, qint64 user_id)
{
    Db& conn = write.connection();
    return conn.execute(QStringLiteral("DELETE FROM users WHERE id = ?"), {user_id}) > 0;
}

bool toggle_user_active(const Transaction& write, qint64 user_id)
{
    Db& conn = write.connection();
    // Flips the value inside the statement, so no earlier read can be out of date by the time of
    // the write.
    return conn.execute(QStringLiteral("UPDATE users SET active = CASE WHEN active = 1 THEN 0 ELSE 1 END WHERE id = ?"),
                        {user_id})
           > 0;
}
