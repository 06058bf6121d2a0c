/*
 * Passes the users repository's count on to callers that hold only a connection.
 */
#include "operations/users/user_accounts.h"

#include "data/repositories/users.h"

qint64 user_account_count(Db& conn) { return count_users(conn); }
