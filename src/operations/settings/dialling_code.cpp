#include "operations/settings/dialling_code.h"

#include "operations/settings/app_settings.h"
#include "operations/settings/settings_service.h"

#include <exception>

QString default_dialling_code(const SettingsService& settings)
{
    try {
        const std::optional<QString> code =
            read_app_setting(settings.unconverted_connection(), QStringLiteral("phone_country_code"));
        if (code && !code->isEmpty()) return *code;
    } catch (const std::exception&) {
        // A missing table, a closed or locked database: the default stands in.
    }
    return QStringLiteral("+91");
}
