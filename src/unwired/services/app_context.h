#pragma once

#include "data/record.h"
#include "unwired/services/facade/auth_service.h"
#include "unwired/services/facade/patient_service.h"
#include "unwired/services/facade/report_service.h"
#include "unwired/services/facade/settings_service.h"
#include "unwired/services/facade/stats_service.h"
#include "unwired/services/facade/test_service.h"
#include "unwired/services/facade/user_service.h"

#include <optional>

// One record that reaches every service of the facade, with a place for the signed-in user.
// It adds no behaviour: the services keep nothing between calls, so any number of contexts may
// live side by side and a field may be replaced by a new instance at any time.
struct AppContext {
    AppContext(AuthService auth, PatientService patients, TestService tests, ReportService reports,
               SettingsService settings, StatsService stats, UserService users,
               std::optional<Record> current_user = std::nullopt);

    AuthService auth;
    PatientService patients;
    TestService tests;
    ReportService reports;
    SettingsService settings;
    StatsService stats;
    UserService users;
    // Nothing here sets it; the holder of the context may.
    std::optional<Record> current_user;
};

// A context with a new instance of every service and no signed-in user. Opens no connection.
AppContext build_context();
