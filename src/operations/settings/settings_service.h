#pragma once

#include "operations/common/service_base.h"

class Db;

// The laboratory's settings and identity. Each write commits, or throws with the database as it was.
class SettingsService : public ServiceBase {
public:
    explicit SettingsService(Db& db) : ServiceBase(db) {}
};
