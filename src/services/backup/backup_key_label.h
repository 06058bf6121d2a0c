#pragma once

#include <QByteArray>

// The label that goes before the device identifier in the seed of the backup key. It is a
// setting rather than a constant of the code: the environment variable below replaces the
// shipped value. Backups made under one label only open under that label.
inline constexpr const char* kBackupKeyLabelVariable = "CORVUN_BACKUP_KEY_LABEL";
inline constexpr const char* kShippedBackupKeyLabel = "CORVUN_BACKUP_KEY_V1:";

// The label in force: 21 ASCII characters ending in ":". Throws DataError when the variable
// holds anything else, so that no backup is made under a label the format does not allow.
QByteArray backup_key_label();
