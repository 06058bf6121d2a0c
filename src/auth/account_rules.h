#pragma once

#include "data/record.h"

class Db;

// What an account row says about its use, the same for every place that signs in or changes
// accounts.

// Only an `active` of 1 lets an account sign in; 0, null and anything else keep it out.
bool is_active_account(const Record& account);

// True when `account` is an active super administrator and no other active account is one:
// demoting, disabling or deleting it would leave nobody who can manage accounts.
bool is_last_active_super_admin(Db& conn, const Record& account);
