#pragma once

#include "operations/common/service_base.h"
#include "operations/settings/ai_choice.h"
#include "operations/settings/lab_identity.h"
#include "operations/settings/support_contacts.h"
#include "services/ai/ai_settings.h"

#include <QString>

#include <optional>

// The laboratory's settings and identity. Each write commits, or throws with the database as it was.
class SettingsService : public ServiceBase {
public:
    explicit SettingsService(Db& db);

    // The stored value; none when the key has no row or a null value.
    std::optional<QString> setting(const QString& key) const;
    void store_setting(const QString& key, const QString& value);
    // The laboratory's default dialling code, setting `phone_country_code`; "+91" when it is
    // missing, empty or cannot be read.
    QString default_dialling_code() const;

    // The identity as stored, its logo the stored path as it is.
    LabIdentity lab_identity() const;
    // store_lab_identity in a write of its own.
    void store_lab_identity(const LabIdentity& identity);

    // The stored choice, each unset value at its default (no AI, OpenRouter, gemini-2.5-flash).
    AiChoice ai_choice() const;
    // Stores the choice, the key sealed, in one write.
    void store_ai_choice(const AiChoice& choice);

    // Anything but a stored "0".
    bool auto_update_checks_wanted() const;
    void store_auto_update_checks(bool wanted);

    SupportContacts support_contacts() const;

    // The AI settings as a feature reads them when it starts (read_ai_config).
    AiConfig ai_config() const;
};
