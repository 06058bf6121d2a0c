#pragma once

#include <QString>

class Db;

// "admin123" under this salt; the hash was computed with Python's hashlib, not with our code.
inline const QString kKnownPassword = QStringLiteral("admin123");
inline const QString kKnownSalt = QStringLiteral("q83vEjRWeJCrze8SNFZ4kA==");
inline const QString kKnownHash = QStringLiteral("6QVUAjfl0qlP3dZQ4zZ1+gBkKnpQ9NPJfI8WSGj9eZ8=");

// Adds an active account whose password is kKnownPassword and commits.
void add_known_account(Db& conn, const QString& username, const QString& role, const QString& permissions_json);
