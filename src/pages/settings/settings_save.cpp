#include "pages/settings/settings_save.h"

#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/save_error_text.h"

#include <exception>

bool run_settings_save(QWidget* card, const QString& error_prefix, const std::function<void()>& save)
{
    if (!enforce_permission(card, QStringLiteral("settings"), QStringLiteral("update"))) return false;
    try {
        save();
        return true;
    } catch (const std::exception& error) {
        show_error(card, QStringLiteral("Error"), error_prefix + error_text(error));
        return false;
    }
}
