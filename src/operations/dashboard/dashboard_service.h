#pragma once

#include "operations/common/service_base.h"

class Db;

// The home page's figures and the doctors' commission tree. Each write commits, or throws with the database as it was.
class DashboardService : public ServiceBase {
public:
    explicit DashboardService(Db& db) : ServiceBase(db) {}
};
