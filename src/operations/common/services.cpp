#include "operations/common/services.h"

Services::Services(Db& db)
    : patients(db), samples(db), reports(db), receipts(db), advances(db), test_categories(db), _db(db)
{}
