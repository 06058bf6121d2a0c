#pragma once

#include "auth/attempt_throttle.h"
#include "auth/security.h"
#include "data/record.h"

#include <QString>

#include <optional>

class Db;

// Decides one sign-in on `conn`: an active account get_users_named finds for that username (letter
// case counts; an older row stored with blanks around its name is found) whose stored password
// matches. A success clears the name in `throttle`, stamps last_login and writes the "login"
// activity record, and hands back the account without its password hash or salts, as it was
// before the stamp (last_login is the previous sign-in's). A refusal counts against the name,
// writes nothing and does not say why; while `throttle` holds the name back the password is not
// even checked. `hasher` derives the hash the stored one is compared with. A blank username or an
// empty password is refused before anything is read or counted.
std::optional<Record> sign_in(Db& conn, AttemptThrottle& throttle, const QString& username, const QString& password,
                              const PasswordHasher& hasher = hash_password);
