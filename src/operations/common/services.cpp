#include "operations/common/services.h"

Services::Services(Db& db) : receipts(db), advances(db), _db(db) {}
