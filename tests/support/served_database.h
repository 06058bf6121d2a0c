#pragma once

#include "operations/common/services.h"
#include "support/repo_database.h"

// The program's database with the services built on it, for widgets that take them.
class ServedDatabase : public RepoDatabase {
public:
    using RepoDatabase::RepoDatabase;

    Services services{conn()};
};
