#pragma once

#include "operations/test_categories/test_categories_service.h"

class Db;

// The program's services, built once on its connection and handed to the pages as they are
// built. Each feature's service is a member on a line of its own.
struct Services {
    explicit Services(Db& db);
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    TestCategoriesService test_categories;

    // For the pages whose feature has no service yet; it goes when the last of them has one.
    Db& unconverted_db() const { return _db; }

private:
    Db& _db;
};
