/*
 * Tests a path against four places of this installation; lying inside one of them is enough to
 * mark it as this computer's own.
 */
#include "services/backup/computer_own_files.h"

#include "core/data_folder_lock.h"
#include "core/installation_identity.h"
#include "core/logging.h"
#include "services/ai/device_secret.h"
#include "services/backup/backup_locations.h"

bool belongs_to_this_computer(const QString& path)
{
    return lies_inside(path, device_secret_path()) || lies_inside(path, installation_id_path())
           || lies_inside(path, data_log_folder()) || lies_inside(path, data_folder_lock_path());
}
