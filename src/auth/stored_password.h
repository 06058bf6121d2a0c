#pragma once

#include "data/record.h"

#include <QString>

// True when `password` matches the hash an account row stores, under the salt it was hashed
// with: password_salt, else (older rows) salt, else none.
bool matches_stored_password(const Record& row, const QString& password);
