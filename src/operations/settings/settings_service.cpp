#include "operations/settings/settings_service.h"

#include "core/logging.h"
#include "data/repositories/settings.h"
#include "data/repositories/system_settings.h"
#include "data/transaction.h"
#include "operations/settings/app_settings.h"
#include "operations/uploads/pending_copies.h"
#include "services/ai/ai_key_store.h"

#include <exception>

namespace {

const QString kAutoUpdateChecks = QStringLiteral("auto_check_updates");

}  // namespace

SettingsService::SettingsService(Db& db) : ServiceBase(db) {}

std::optional<QString> SettingsService::setting(const QString& key) const { return get_setting(db(), key); }

void SettingsService::store_setting(const QString& key, const QString& value)
{
    in_one_write([&](const Transaction& write) {
        set_setting(write, key, value);
        return true;
    });
}

LabIdentity SettingsService::lab_identity() const { return lab_identity_from_record(get_system_settings(db())); }

void SettingsService::store_lab_identity(const LabIdentity& identity)
{
    // Locals go in reverse order: on a throw `copies` is destroyed first and removes the files it
    // remembers, then `save` ends uncompleted.
    Transaction save(db());
    PendingCopies copies;
    ::store_lab_identity(save, identity, copies);
    save.complete();
    // Only after complete(): if the commit throws, the copied files are still removed.
    copies.keep();
}

AiChoice SettingsService::ai_choice() const
{
    const StoredAiKey key = load_ai_api_key(db());
    // value_or replaces only a missing or null value. A stored empty text comes back empty, so a
    // cleared model reads as "" and not as "gemini-2.5-flash".
    return {setting(QStringLiteral("ai_mode")).value_or(QStringLiteral("none")),
            setting(QStringLiteral("ai_custom_provider")).value_or(QStringLiteral("openrouter")),
            key.key,
            setting(QStringLiteral("ai_custom_model")).value_or(QStringLiteral("gemini-2.5-flash")),
            setting(QStringLiteral("ai_custom_endpoint")).value_or(QString()),
            key.problem};
}

void SettingsService::store_ai_choice(const AiChoice& choice)
{
    // If storing the key throws, the mode and provider set before it are undone too, so a new
    // provider is never left beside the old key.
    in_one_write([&](const Transaction& write) {
        set_setting(write, QStringLiteral("ai_mode"), choice.mode);
        set_setting(write, QStringLiteral("ai_custom_provider"), choice.provider);
        store_ai_api_key(write, choice.api_key);
        set_setting(write, QStringLiteral("ai_custom_model"), choice.model);
        set_setting(write, QStringLiteral("ai_custom_endpoint"), choice.endpoint);
        return true;
    });
}

bool SettingsService::auto_update_checks_wanted() const
{
    // A missing row reads as "1", so checks are on until someone turns them off; a stored "" or
    // "false" also counts as on.
    return setting(kAutoUpdateChecks).value_or(QStringLiteral("1")) != QLatin1String("0");
}

void SettingsService::store_auto_update_checks(bool wanted)
{
    store_setting(kAutoUpdateChecks, wanted ? QStringLiteral("1") : QStringLiteral("0"));
}

SupportContacts SettingsService::support_contacts() const
{
    // Each key has its own try, so one that fails costs only its own field. Trimming comes before
    // the test, so a value of spaces is "Not set" as well.
    const auto setting_or_not_set = [this](const QString& key) {
        try {
            const QString value = setting(key).value_or(QString()).trimmed();
            return value.isEmpty() ? kNotSet : value;
        } catch (const std::exception& error) {
            get_logger(QStringLiteral("src.pages.contact.support_contacts"))
                .warning(QStringLiteral("Could not read ") + key + QStringLiteral(": ")
                         + QString::fromUtf8(error.what()));
            return kNotSet;
        }
    };
    // Filled by position: `sales_email` lands in feedback_email, so this order must follow the
    // struct's.
    return {setting_or_not_set(QStringLiteral("support_email")), setting_or_not_set(QStringLiteral("sales_email")),
            setting_or_not_set(QStringLiteral("support_phone"))};
}

AiConfig SettingsService::ai_config() const { return read_ai_config(db()); }

QString SettingsService::default_dialling_code() const
{
    try {
        const std::optional<QString> code = read_app_setting(db(), QStringLiteral("phone_country_code"));
        if (code && !code->isEmpty()) return *code;
    } catch (const std::exception&) {
        // A missing table, a closed or locked database: the default stands in.
    }
    return QStringLiteral("+91");
}
