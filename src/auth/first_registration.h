#pragma once

#include <QString>

class Db;

enum class FirstRegistration {
    Created,
    UsernameTaken,
    // Another account was stored first: registration is for an empty users table only.
    Closed,
};

// Stores the first account, a super administrator holding every permission, and commits. The
// insert itself checks that the users table is still empty, inside the transaction it opens, so
// two registrations racing on two connections store one account. What first_account_failure
// finds is a DataError of its message; the three are stored trimmed, and a name taken once
// trimmed is taken. Nothing is written unless the answer is Created. Database errors reach the
// caller, rolled back.
FirstRegistration register_first_super_admin(Db& conn, const QString& full_name, const QString& username,
                                             const QString& password);
