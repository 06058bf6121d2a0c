#include "operations/common/services.h"

Services::Services(Db& db) : patients(db), _db(db) {}
