#pragma once

#include <QByteArray>
#include <QString>

// The 32-byte key that seals secrets stored in the database. It is bound to this computer: a
// random secret kept in the data folder (owner-only permissions) mixed with the machine's own
// identifier, so a copied database alone does not reveal what it seals.

// CorvunV2/device_secret under the application-data folder.
QString device_secret_path();

// Reads the secret, making it on first use. Throws DataError when it cannot be read or made, or
// when the computer's identifier cannot be read.
QByteArray device_sealing_key();
