#include "operations/common/services.h"

Services::Services(Db& db) : test_categories(db), _db(db) {}
