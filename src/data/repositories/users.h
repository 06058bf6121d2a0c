#pragma once

#include "data/connection.h"
#include "data/record.h"

#include <QString>

#include <optional>

// Staff accounts (table users). Hashes and salts arrive ready-made and are stored as text; both
// salt columns always receive the same salt. Every write commits; its `_pending` core leaves
// the write to the caller's scope. A write of one account is false when no account has that id.

// Every column of the account with exactly that username (letter case counts), or nothing.
std::optional<Record> get_user_by_username(Db& conn, const QString& username);
std::optional<Record> get_user(Db& conn, qint64 user_id);

qint64 count_users(Db& conn);

// Every account without its password columns: id, username, role, full_name, email, phone,
// permissions_json, active, last_login, created_at.
Records get_all_users(Db& conn);
// The account with that id in the same columns, never its password hash or salts; or nothing.
std::optional<Record> get_user_account(Db& conn, qint64 user_id);

// Reads username and password_hash (required: DataError before any statement), the salt from
// password_salt or else salt, role ("staff"), full_name, email, phone (empty) and
// permissions_json ("{}"); the account is always created active. Returns the new id.
qint64 create_user(Db& conn, const Record& data);
qint64 create_user_pending(Db& conn, const Record& data);
// create_user_pending's account, stored only while the table holds no account at all: the check
// is part of the insert, so two first registrations on two connections store one. False when
// an account already exists.
bool create_first_user_pending(Db& conn, const Record& data);

// Writes those of full_name, email, phone, role, permissions_json and active that `data` holds;
// an absent key keeps the stored value. active is stored as 0 for null, false, zero or empty
// text and as 1 otherwise. False also when `data` holds none of them.
bool update_user(Db& conn, qint64 user_id, const Record& data);
bool update_user_pending(Db& conn, qint64 user_id, const Record& data);

bool update_password(Db& conn, qint64 user_id, const QString& password_hash, const QString& password_salt);
bool update_password_pending(Db& conn, qint64 user_id, const QString& password_hash, const QString& password_salt);
// Stamps last_login with the database's current UTC time.
bool update_last_login(Db& conn, qint64 user_id);
bool update_last_login_pending(Db& conn, qint64 user_id);
bool delete_user(Db& conn, qint64 user_id);
bool delete_user_pending(Db& conn, qint64 user_id);
// 1 becomes 0; any other value, null included, becomes 1.
bool toggle_user_active(Db& conn, qint64 user_id);
bool toggle_user_active_pending(Db& conn, qint64 user_id);
