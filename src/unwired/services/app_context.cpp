#include "unwired/services/app_context.h"

#include <utility>

AppContext::AppContext(AuthService auth_service, PatientService patient_service, TestService test_service,
                       ReportService report_service, SettingsService settings_service, StatsService stats_service,
                       UserService user_service, std::optional<Record> signed_in_user)
    : auth(auth_service), patients(patient_service), tests(test_service), reports(report_service),
      settings(settings_service), stats(stats_service), users(user_service), current_user(std::move(signed_in_user))
{}

AppContext build_context()
{
    return AppContext(AuthService(), PatientService(), TestService(), ReportService(), SettingsService(),
                      StatsService(), UserService());
}
