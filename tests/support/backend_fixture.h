#pragma once

#include "data/json_text.h"
#include "services/backend/backend_config.h"
#include "services/backend/token_store.h"
#include "services/backend/wall_clock.h"
#include "support/temp_app_data.h"

#include <QDir>

#include <atomic>

// A backend configuration for one test: a fresh data folder whose api_config.json names
// `base_url` (and any further members), the configuration loaded from it, a wall clock the test
// sets, and an empty token store. Header-only: the tests that use it link the services layer.
class BackendFixture {
public:
    static constexpr double kStart = 1'700'000'000.0;
    // The development value the tests sign polls with.
    static constexpr const char* kHmacSecret = "3f5a0c9e8d7b6a5f4e3d2c1b0a9f8e7d6c5b4a3f2e1d0c9b8a7f6e5d4c3b2a1f";

    explicit BackendFixture(const QString& base_url, Json members = Json::object())
    {
        members["base_url"] = base_url.toStdString();
        if (!members.contains("frontend_url")) members["frontend_url"] = "https://app.corvun.test";
        if (!members.contains("hmac_secret")) members["hmac_secret"] = kHmacSecret;
        write_config(members);
        set_wall_clock([this] { return now.load(); });
        TokenStore::clear();
    }
    ~BackendFixture()
    {
        set_wall_clock({});
        TokenStore::clear();
        write_config(Json::object());
    }
    BackendFixture(const BackendFixture&) = delete;
    BackendFixture& operator=(const BackendFixture&) = delete;

    // Replaces api_config.json and loads the configuration again.
    void write_config(const Json& members)
    {
        write_file(config_path(), json_dumps(members).toUtf8());
        BackendConfig::reload();
    }
    QString config_path() const
    {
        return QDir(app_data.appdata()).filePath(QStringLiteral("CorvunV2/api_config.json"));
    }
    QString token_path() const { return QDir(app_data.appdata()).filePath(QStringLiteral("CorvunV1/.gsignin_tokens")); }

    TempAppData app_data;
    std::atomic<double> now{kStart};
};
