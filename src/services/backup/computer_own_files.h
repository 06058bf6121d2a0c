#pragma once

#include <QString>

// Files of the data folder that belong to this computer and never travel in a backup, either
// way: the device secret that seals stored keys, the installation identifier and the logs.
bool belongs_to_this_computer(const QString& path);
