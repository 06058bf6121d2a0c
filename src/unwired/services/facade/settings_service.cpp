#include "unwired/services/facade/settings_service.h"

#include "data/repositories/settings.h"
#include "services/ai/ai_key_store.h"
#include "services/ai/sealed_text.h"
#include "unwired/services/facade/own_connection.h"

std::optional<QString> SettingsService::get(const QString& key) const { return get_setting(*get_connection(), key); }

void SettingsService::set(const QString& key, const QString& value) const
{
    write_on_own_connection([&](const Transaction& write) {
        if (key == kAiKeySetting && !is_sealed_text(value)) {
            store_ai_api_key(write, value);
        } else {
            set_setting(write, key, value);
        }
    });
}

QVariantMap SettingsService::all() const { return list_settings(*get_connection()); }
