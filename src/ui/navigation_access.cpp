/*
 * Settles an entry in three steps: the always-open list, then the null and module checks, then the
 * manager's own answer, where a thrown std::exception is logged and counts as a no.
 */
#include "ui/navigation_access.h"

#include "auth/auth_manager.h"
#include "core/logging.h"

#include <exception>

bool navigation_entry_allowed(AuthManager* auth_manager, const QString& page_id, const QStringList& always_open)
{
    if (always_open.contains(page_id)) return true;
    if (!auth_manager || !MODULES.contains(page_id)) return false;
    try {
        return auth_manager->has_module_access(page_id);
    } catch (const std::exception& error) {
        get_logger(QStringLiteral("src.ui.navigation"))
            .warning(QStringLiteral("Access to %1 could not be decided; entry hidden: %2")
                         .arg(page_id, QString::fromUtf8(error.what())));
        return false;
    }
}
