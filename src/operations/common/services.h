#pragma once

#include "operations/advance_payments/advance_payments_service.h"
#include "operations/clinics/clinics_service.h"
#include "operations/collection_centers/collection_centers_service.h"
#include "operations/dashboard/dashboard_service.h"
#include "operations/diagnostic_tests/diagnostic_tests_service.h"
#include "operations/doctors/doctors_service.h"
#include "operations/pathologists/pathologists_service.h"
#include "operations/patients/patients_service.h"
#include "operations/receipts/receipts_service.h"
#include "operations/report_templates/templates_service.h"
#include "operations/reports/reports_service.h"
#include "operations/sample_collectors/sample_collectors_service.h"
#include "operations/samples/samples_service.h"
#include "operations/settings/settings_service.h"
#include "operations/test_categories/test_categories_service.h"
#include "operations/users/users_service.h"

class Db;
class LocalDatabase;

// The program's services, built once on its connection and handed to the pages as they are
// built. Each feature's service is a member on a line of its own.
struct Services {
    explicit Services(Db& db);
    // On the program's shared connection; throws DatabaseError while a restore has it closed.
    explicit Services(LocalDatabase& database);
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    PatientsService patients;
    SamplesService samples;
    ReportsService reports;
    ReceiptsService receipts;
    AdvancesService advances;
    TestCategoriesService test_categories;
    DoctorsService doctors;
    ClinicsService clinics;
    PathologistsService pathologists;
    CollectionCentersService collection_centers;
    SampleCollectorsService sample_collectors;
    DiagnosticTestsService diagnostic_tests;
    TemplatesService templates;
    SettingsService settings;
    UsersService users;
    DashboardService dashboard;
};
