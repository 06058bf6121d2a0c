#pragma once

#include "operations/common/service_base.h"

class Db;

// The report and invoice templates and their designs. Each write commits, or throws with the database as it was.
class TemplatesService : public ServiceBase {
public:
    explicit TemplatesService(Db& db) : ServiceBase(db) {}
};
