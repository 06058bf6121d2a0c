#pragma once

#include "data/record.h"
#include "permissions/permission_manager.h"

#include <QList>
#include <QString>

// One staff account as the account pages show it, without its password columns.
struct UserAccount {
    qint64 id = 0;
    QString username;
    QString full_name;
    // As stored; empty when the row has none.
    QString role;
    QString email;
    QString phone;
    // The UTC stamp of the last sign-in, as stored; empty for an account never signed in.
    QString last_login;
    bool active = false;
    // A legacy "admin" counts as one, as every rights check does.
    bool super_admin = false;
    PermissionSet permissions;
};

// From an account row as the account manager gives it.
UserAccount user_account_from_record(const Record& row);
QList<UserAccount> user_accounts_from_records(const Records& rows);
