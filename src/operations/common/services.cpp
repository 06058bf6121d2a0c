#include "operations/common/services.h"

Services::Services(Db& db) : samples(db), reports(db), _db(db) {}
