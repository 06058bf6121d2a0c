#pragma once

#include "operations/common/service_base.h"

class Db;

// The collection centres where samples are taken. Each write commits, or throws with the database as it was.
class CollectionCentersService : public ServiceBase {
public:
    explicit CollectionCentersService(Db& db) : ServiceBase(db) {}
};
