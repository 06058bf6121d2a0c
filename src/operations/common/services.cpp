#include "operations/common/services.h"

Services::Services(Db& db) : _db(db) {}
