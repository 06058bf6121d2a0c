#pragma once

#include "operations/common/service_base.h"

// The staff accounts and their rights. Each write commits, or throws with the database as it was.
class UsersService : public ServiceBase {
public:
    explicit UsersService(Db& db);

    // How many accounts are stored; none until the first registration.
    qint64 account_count() const;
};
