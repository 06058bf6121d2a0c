#include "operations/common/services.h"

Services::Services(Db& db)
    : patients(db), samples(db), reports(db), receipts(db), advances(db), _db(db)
{}
