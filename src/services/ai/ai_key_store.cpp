#include "services/ai/ai_key_store.h"

#include "core/errors.h"
#include "data/connection.h"
#include "data/erasing_write.h"
#include "data/repositories/settings.h"
#include "data/transaction.h"
#include "services/ai/device_secret.h"
#include "services/ai/sealed_text.h"

namespace {

const QByteArray kLabel = QByteArrayLiteral("app_settings.ai_custom_api_key");

const QString kUnreadable = QStringLiteral(
    "The stored AI API key cannot be read on this computer. Please enter it again in Settings → AI Configuration.");

// The clear value must not linger on disk after it is sealed. A failure leaves the clear value,
// which still works; sealing is tried again on the next read.
void seal_plain_value(Db& conn, const QString& plain)
{
    commit_erasing_overwritten(conn, [&](const Transaction& write) { store_ai_api_key(write, plain); });
}

}  // namespace

void store_ai_api_key(const Transaction& write, const QString& key)
{
    set_setting(write, kAiKeySetting, key.isEmpty() ? QString() : seal_text(key, device_sealing_key(), kLabel));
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
