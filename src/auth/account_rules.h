#pragma once

#include "data/record.h"

#include <QString>
#include <QStringList>

#include <optional>

class Db;

// What an account row says about its use, the same for every place that signs in or changes
// accounts.

// Only an `active` of 1 lets an account sign in; 0, null and anything else keep it out.
bool is_active_account(const Record& account);

// True when `account` is an active super administrator and no other active account is one:
// demoting, disabling or deleting it would leave nobody who can manage accounts.
bool is_last_active_super_admin(Db& conn, const Record& account);

// A username the account forms take: "Username is required." when it is blank. The forms store it
// trimmed.
std::optional<QString> username_failure(const QString& username);
// A password the account forms take, blanks around it aside: "Password is required." when blank,
// "Password must be at least 4 characters." when shorter.
std::optional<QString> password_failure(const QString& password);
// The first account as the registration window takes it, blanks around each entry aside: "Full
// name is required.", "Username must be at least 3 characters." or the short password's message.
std::optional<QString> first_account_failure(const QString& full_name, const QString& username,
                                             const QString& password);
// "All fields are required." when one of `entries` is blank.
std::optional<QString> missing_entry_failure(const QStringList& entries);
// "Password must be at least 4 characters." when shorter, blanks around it aside.
std::optional<QString> short_password_failure(const QString& password);
// An offline reset as the reset window takes it: missing_entry_failure of the username, the key
// and the new password, then short_password_failure.
std::optional<QString> password_reset_failure(const QString& username, const QString& reset_key,
                                              const QString& new_password);
