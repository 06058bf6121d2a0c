#pragma once

#include "operations/common/service_base.h"

class Db;

// The staff accounts and their rights. Each write commits, or throws with the database as it was.
class UsersService : public ServiceBase {
public:
    explicit UsersService(Db& db) : ServiceBase(db) {}
};
