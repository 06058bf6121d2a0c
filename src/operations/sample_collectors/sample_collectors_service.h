#pragma once

#include "operations/common/service_base.h"

class Db;

// The sample collectors of each centre. Each write commits, or throws with the database as it was.
class SampleCollectorsService : public ServiceBase {
public:
    explicit SampleCollectorsService(Db& db) : ServiceBase(db) {}
};
