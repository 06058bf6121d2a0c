#pragma once

#include "operations/advance_payments/advance_payments_service.h"
#include "operations/patients/patients_service.h"
#include "operations/receipts/receipts_service.h"
#include "operations/reports/reports_service.h"
#include "operations/samples/samples_service.h"
#include "operations/test_categories/test_categories_service.h"

class Db;

// The program's services, built once on its connection and handed to the pages as they are
// built. Each feature's service is a member on a line of its own.
struct Services {
    explicit Services(Db& db);
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    PatientsService patients;
    SamplesService samples;
    ReportsService reports;
    ReceiptsService receipts;
    AdvancesService advances;
    TestCategoriesService test_categories;

    // For the pages whose feature has no service yet; it goes when the last of them has one.
    Db& unconverted_db() const { return _db; }

private:
    Db& _db;
};
