/*
 * Reads the AI settings from the database over a set of defaults and maps the mode text to an
 * AiMode.
 */
#include "services/ai/ai_settings.h"

#include "data/repositories/settings.h"
#include "services/ai/ai_key_store.h"

namespace {

void read_into(Db& conn, const QString& key, QString& field)
{
    const QString stored = get_setting(conn, key).value_or(QString());
    // Keeps the default already in the field when nothing is stored.
    if (!stored.isEmpty()) field = stored;
}

}  // namespace

AiConfig read_ai_config(Db& conn)
{
    try {
        AiConfig config;
        read_into(conn, QStringLiteral("ai_mode"), config.mode);
        read_into(conn, QStringLiteral("ai_custom_provider"), config.provider);
        read_into(conn, QStringLiteral("ai_custom_model"), config.model);
        read_into(conn, QStringLiteral("ai_custom_endpoint"), config.endpoint);
        const StoredAiKey key = load_ai_api_key(conn);
        config.api_key = key.key;
        config.key_problem = key.problem;
        return config;
    } catch (const std::exception&) {
        // Drops whatever was read before the failure: if the mode "custom" was read and the model
        // then failed, the caller still gets "none" and not a half-filled configuration.
        return {};
    }
}

AiMode resolve_ai_mode(const QString& mode)
{
    // Case counts here, unlike in provider_from_value(): "Custom" is Unknown.
    if (mode == QLatin1String("none")) return AiMode::Off;
    if (mode == QLatin1String("builtin")) return AiMode::Builtin;
    if (mode == QLatin1String("custom")) return AiMode::Custom;
    return AiMode::Unknown;
}
