#include "services/backend/backend_config.h"

#include "core/environment.h"
#include "core/logging.h"
#include "services/service_address.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

const QString BackendConfig::kShippedTokenLabel = QStringLiteral("CorvunSignInToken:");

namespace {

constexpr int kTokenLabelLength = 18;

Logger config_log() { return get_logger(QStringLiteral("src.services.api_client")); }

struct LoadedSettings {
    std::mutex mutex;
    std::optional<BackendSettings> settings;
};

LoadedSettings& loaded()
{
    static LoadedSettings instance;
    return instance;
}

QString environment_text(const char* name) { return qEnvironmentVariable(name); }

// A member of another type than text keeps the default: the value could only fail later.
QString text_member(const Json& config, const char* key, const QString& fallback)
{
    if (!config.contains(key)) return fallback;
    const Json& value = config[key];
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (!value.is_null()) {
        config_log().warning(QStringLiteral("api_config.json: \"%1\" is not a text; the default is used.")
                                 .arg(QString::fromLatin1(key)));
    }
    return fallback;
}

QString accepted_address(const char* key, const QString& address)
{
    if (address.isEmpty()) return {};
    const QUrl url(address, QUrl::StrictMode);
    if (is_acceptable_service_address(url)) return address;
    config_log().warning(QStringLiteral("The %1 \"%2\" is refused: only https:// addresses (http:// to this computer) "
                                        "are accepted. The Corvun server is not configured.")
                             .arg(QString::fromLatin1(key), url.toDisplayString(QUrl::RemoveUserInfo)));
    return {};
}

double timeout_member(const Json& config)
{
    constexpr double kDefault = 15;
    if (!config.contains("timeout")) return kDefault;
    const Json& value = config["timeout"];
    if (value.is_number() && value.get<double>() > 0) return value.get<double>();
    config_log().warning(QStringLiteral("api_config.json: \"timeout\" is not a positive number; 15 seconds are used."));
    return kDefault;
}

QString token_label_member(const Json& config)
{
    const QString label = text_member(config, "token_label", BackendConfig::kShippedTokenLabel);
    const bool ascii = std::all_of(label.cbegin(), label.cend(), [](QChar c) { return c.unicode() < 128; });
    if (label.size() == kTokenLabelLength && ascii && label.endsWith(QLatin1Char(':'))) return label;
    config_log().warning(
        QStringLiteral("api_config.json: \"token_label\" must be 18 ASCII characters ending in a colon; the shipped "
                       "label is used."));
    return BackendConfig::kShippedTokenLabel;
}

BackendSettings settings_from(Json config)
{
    BackendSettings settings;
    settings.base_url = accepted_address("base_url", text_member(config, "base_url", {}));
    settings.frontend_url = accepted_address("frontend_url", text_member(config, "frontend_url", {}));
    settings.api_prefix = text_member(config, "api_prefix", QStringLiteral("/api"));
    settings.timeout_seconds = timeout_member(config);
    settings.hmac_secret = text_member(config, "hmac_secret", {});
    settings.token_label = token_label_member(config);
    settings.update_public_key = text_member(config, "update_public_key", {}).trimmed();
    settings.config = std::move(config);
    return settings;
}

BackendSettings load_settings()
{
    BackendSettings settings = settings_from(BackendConfig::_load_config());
    // Without a backend address nothing is signed, so a missing key is only worth a line once
    // the laboratory has set the address.
    if (BackendConfig::_is_production() && !settings.base_url.isEmpty() && settings.hmac_secret.isEmpty()) {
        config_log().critical(QStringLiteral("SECURITY: Production build is missing a valid HMAC secret!"));
    }
    return settings;
}

}  // namespace

BackendSettings BackendConfig::current()
{
    LoadedSettings& state = loaded();
    const std::lock_guard lock(state.mutex);
    if (!state.settings) {
        state.settings = load_settings();
        const BackendSettings& settings = *state.settings;
        config_log().info(QStringLiteral("BackendConfig initialized: BASE_URL=%1, FRONTEND_URL=%2, FROZEN=%3")
                              .arg(settings.base_url, settings.frontend_url,
                                   is_packaged() ? QStringLiteral("True") : QStringLiteral("False")));
        if (settings.base_url.isEmpty()) {
            config_log().info(QStringLiteral("The Corvun server is not configured: no base_url in api_config.json."));
        }
    }
    return *state.settings;
}

void BackendConfig::reload()
{
    BackendSettings settings = load_settings();
    LoadedSettings& state = loaded();
    const std::lock_guard lock(state.mutex);
    state.settings = std::move(settings);
}

int BackendConfig::timeout_ms() { return std::max(1, static_cast<int>(std::lround(TIMEOUT() * 1000))); }

QString BackendConfig::get_api_url(const QString& endpoint)
{
    const BackendSettings settings = current();
    qsizetype start = 0;
    while (start < endpoint.size() && endpoint.at(start) == QLatin1Char('/')) ++start;
    return settings.base_url + settings.api_prefix + QLatin1Char('/') + endpoint.mid(start);
}

QString BackendConfig::_get_config_path()
{
    const QString folder = QDir(app_data_dir()).filePath(QStringLiteral("CorvunV2"));
    if (!QDir().mkpath(folder)) {
        config_log().warning(
            QStringLiteral("The folder \"%1\" cannot be created; api_config.json is not read.").arg(folder));
    }
    return QDir(folder).filePath(QStringLiteral("api_config.json"));
}

QString BackendConfig::_get_default_base_url() { return environment_text("CORVUN_API_URL"); }

QString BackendConfig::_get_default_frontend_url() { return environment_text("CORVUN_FRONTEND_URL"); }

bool BackendConfig::_is_production() { return is_packaged() && qgetenv("CORVUN_DEV_MODE") != "1"; }

Json BackendConfig::_load_config()
{
    Json config = {{"base_url", _get_default_base_url().toStdString()},
                   {"frontend_url", _get_default_frontend_url().toStdString()},
                   {"api_prefix", "/api"},
                   {"timeout", 15}};
    QFile file(_get_config_path());
    if (!file.open(QIODevice::ReadOnly)) return config;
    const QByteArray text = file.readAll();
    const Json read = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!read.is_object()) return config;
    for (const auto& [key, value] : read.items()) config[key] = value;
    return config;
}
