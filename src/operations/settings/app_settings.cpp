#include "operations/settings/app_settings.h"

#include "data/repositories/settings.h"

std::optional<QString> read_app_setting(Db& conn, const QString& key) { return get_setting(conn, key); }

std::optional<QString> read_app_setting_in_file(const QString& db_path, const QString& key)
{
    return read_saved_setting(db_path, key);
}
