#pragma once

#include <QString>

// Files of the data folder that belong to this computer and never travel in a backup, either
// way: the device secret that seals stored keys, the installation identifier, the logs and the
// running program's lock.
bool belongs_to_this_computer(const QString& path);
