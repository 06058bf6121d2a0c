#pragma once

#include "operations/common/service_base.h"

class Db;

// The test catalogue: the tests with their parameters and reference ranges. Each write commits, or throws with the database as it was.
class DiagnosticTestsService : public ServiceBase {
public:
    explicit DiagnosticTestsService(Db& db) : ServiceBase(db) {}
};
