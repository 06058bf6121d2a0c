#include "operations/common/services.h"

Services::Services(Db& db) : samples(db), reports(db), receipts(db), advances(db), _db(db) {}
