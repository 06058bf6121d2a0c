/*
 * Reads three contact settings from the database, each on its own, so that one unreadable or blank
 * value becomes kNotSet while the others are still returned.
 */
#include "pages/contact/support_contacts.h"

#include "core/logging.h"
#include "operations/settings/app_settings.h"

#include <exception>

namespace {

QString setting_or_not_set(Db& conn, const QString& key)
{
    try {
        const QString value = read_app_setting(conn, key).value_or(QString()).trimmed();
        return value.isEmpty() ? kNotSet : value;
    } catch (const std::exception& error) {
        get_logger(QStringLiteral("src.pages.contact.support_contacts"))
            .warning(QStringLiteral("Could not read ") + key + QStringLiteral(": ") + QString::fromUtf8(error.what()));
        return kNotSet;
    }
}

}  // namespace

SupportContacts read_support_contacts(Db& conn)
{
    // The values are matched by position, so their order must follow that of the fields in
    // SupportContacts.
    return {setting_or_not_set(conn, QStringLiteral("support_email")),
            setting_or_not_set(conn, QStringLiteral("sales_email")),
            setting_or_not_set(conn, QStringLiteral("support_phone"))};
}
