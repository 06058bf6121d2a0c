#pragma once

#include "auth/security.h"
#include "data/record.h"

#include <QString>

// The salt an account row's hash was made with: password_salt, else (older rows) salt, else none.
QString stored_salt(const Record& row);

// True when `password` matches the hash an account row stores, under its stored_salt.
bool matches_stored_password(const Record& row, const QString& password, const PasswordHasher& hasher = hash_password);
