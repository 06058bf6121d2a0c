#pragma once

#include <QString>

#include <functional>

// The two texts that identify this installation: the computer's own stable identifier and an
// identifier made once for this program's data folder. Keys derived from them (the offline
// password-reset key) stay valid while both stay the same.
struct InstallationIdentity {
    QString machine_id;
    QString installation_id;
};

// Where windows get the identity from; tests give fixed values.
using IdentitySource = std::function<InstallationIdentity()>;

// The operating system's machine identifier in lower case (hexadecimal, or a UUID on Windows):
// the device identifier that keys the account token file and is sent in the sign-in polls.
// Throws DataError when it cannot be read.
QString current_machine_id();

// machine_id: current_machine_id().
// installation_id: the UUID kept in CorvunV2/installation_id under the application-data
// folder, written the first time it is asked for. Throws DataError when either cannot be had.
InstallationIdentity current_installation_identity();

// CorvunV2/installation_id under the application-data folder.
QString installation_id_path();
