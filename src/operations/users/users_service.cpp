/*
 * Counts the stored accounts over the service's own connection.
 */
#include "operations/users/users_service.h"

#include "data/repositories/users.h"

UsersService::UsersService(Db& db) : ServiceBase(db) {}

qint64 UsersService::account_count() const { return count_users(db()); }
