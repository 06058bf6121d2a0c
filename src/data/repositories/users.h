#pragma once

#include "data/connection.h"
#include "data/record.h"

#include <QString>

#include <optional>

class Transaction;

// Staff accounts (table users). Hashes and salts arrive ready-made and are stored as text; both
// salt columns always receive the same salt. The writes run on the write they are handed. A
// write of one account is false when no account has that id.

// Every column of the account with exactly that username (letter case and blanks count), or
// nothing.
std::optional<Record> get_user_by_username(Db& conn, const QString& username);
// Every column of each account `name` names: get_user_by_username's first, then, by id, those an
// older version stored with blanks around the name (" bob" for "bob"). Letter case counts; `name`
// itself is not trimmed.
Records get_users_named(Db& conn, const QString& name);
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
qint64 create_user(const Transaction& write, const Record& data);
// create_user's account, stored only while the table holds no account at all: the check
// is part of the insert, so two first registrations on two connections store one. False when
// an account already exists.
bool create_first_user(const Transaction& write, const Record& data);

// Writes those of full_name, email, phone, role, permissions_json and active that `data` holds;
// an absent key keeps the stored value. active is stored as 0 for null, false, zero or empty
// text and as 1 otherwise. False also when `data` holds none of them.
bool update_user(const Transaction& write, qint64 user_id, const Record& data);

bool update_password(const Transaction& write, qint64 user_id, const QString& password_hash,
                     const QString& password_salt);
// Stamps last_login with the database's current UTC time.
bool update_last_login(const Transaction& write, qint64 user_id);
bool delete_user(const Transaction& write, qint64 user_id);
// 1 becomes 0; any other value, null included, becomes 1.
bool toggle_user_active(const Transaction& write, qint64 user_id);
