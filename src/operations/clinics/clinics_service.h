#pragma once

#include "operations/common/service_base.h"

class Db;

// The clinics that refer patients. Each write commits, or throws with the database as it was.
class ClinicsService : public ServiceBase {
public:
    explicit ClinicsService(Db& db) : ServiceBase(db) {}
};
