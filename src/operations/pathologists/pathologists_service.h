#pragma once

#include "operations/common/service_base.h"

class Db;

// The pathologists who sign the reports. Each write commits, or throws with the database as it was.
class PathologistsService : public ServiceBase {
public:
    explicit PathologistsService(Db& db) : ServiceBase(db) {}
};
