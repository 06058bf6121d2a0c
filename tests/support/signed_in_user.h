#pragma once

#include "auth/auth_manager.h"
#include "data/connection.h"
#include "support/known_account.h"
#include "support/temp_app_data.h"

#include <QString>

#include <memory>

// A program database in a temporary data folder and its AuthManager, nobody signed in until
// sign_in. Header-only: the tests that use it link the access-control layer themselves.
class SignedInUser {
public:
    SignedInUser() : database_(app_data_.root() + QStringLiteral("/lab.db")), auth_(database_) {}

    // Adds an account and signs it in; false when the sign-in is refused.
    bool sign_in(const QString& username, const QString& role, const QString& permissions_json = QStringLiteral("{}"),
                 const QString& full_name = QString())
    {
        Db& conn = database_.get_connection();
        add_known_account(conn, username, role, permissions_json);
        conn.execute(QStringLiteral("UPDATE users SET full_name = ? WHERE username = ?"), {full_name, username});
        conn.commit();
        return auth_.login(username, kKnownPassword);
    }

    AuthManager* auth() { return &auth_; }
    LocalDatabase& database() { return database_; }

private:
    TempAppData app_data_;
    LocalDatabase database_;
    AuthManager auth_;
};
