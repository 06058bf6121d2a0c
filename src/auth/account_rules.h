#pragma once

#include "data/record.h"

#include <QString>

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
