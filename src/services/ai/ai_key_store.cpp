#include "services/ai/ai_key_store.h"

#include "data/errors.h"
#include "data/repositories/settings.h"
#include "data/sqlite_db.h"
#include "services/ai/device_secret.h"
#include "services/ai/sealed_text.h"

namespace {

const QByteArray kLabel = QByteArrayLiteral("app_settings.ai_custom_api_key");

const QString kUnreadable = QStringLiteral(
    "The stored AI API key cannot be read on this computer. Please enter it again in Settings → AI Configuration.");

void seal_plain_value(Db& conn, const QString& plain)
{
    if (conn.in_transaction()) return;
    try {
        store_ai_api_key(conn, plain);
        conn.commit();
    } catch (const std::exception&) {
        // The clear value still works; sealing is tried again on the next read.
        if (conn.in_transaction()) conn.rollback();
    }
}

}  // namespace

void store_ai_api_key(Db& conn, const QString& key)
{
    set_setting(conn, kAiKeySetting, key.isEmpty() ? QString() : seal_text(key, device_sealing_key(), kLabel));
}

StoredAiKey load_ai_api_key(Db& conn)
{
    const QString stored = get_setting(conn, kAiKeySetting).value_or(QString());
    if (stored.isEmpty()) return {};
    if (!is_sealed_text(stored)) {
        seal_plain_value(conn, stored);
        return {stored, {}};
    }
    try {
        if (const auto opened = open_sealed_text(stored, device_sealing_key(), kLabel)) return {*opened, {}};
    } catch (const DataError&) {
    }
    return {{}, kUnreadable};
}
