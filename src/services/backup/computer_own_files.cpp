#include "services/backup/computer_own_files.h"

#include "core/config.h"
#include "core/data_folder_lock.h"
#include "core/installation_identity.h"
#include "core/logging.h"
#include "services/ai/device_secret.h"
#include "services/backup/backup_locations.h"
#include "services/backup/restore_journal.h"

#include <QStringList>

#include <exception>

namespace {

// The running program's own files beside the database; none while there is no data folder.
QStringList running_program_files()
{
    try {
        return {data_folder_lock_path(), restore_journal_path(_compute_canonical_db_path())};
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

bool belongs_to_this_computer(const QString& path)
{
    if (lies_inside(path, device_secret_path()) || lies_inside(path, installation_id_path())
        || lies_inside(path, data_log_folder()))
        return true;
    for (const QString& own : running_program_files()) {
        if (lies_inside(path, own)) return true;
    }
    return false;
}
