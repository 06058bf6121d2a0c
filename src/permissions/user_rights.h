#pragma once

#include <QString>

// What the signed-in user may do, as the guards ask it; the account layer above answers.
class UserRights {
public:
    virtual ~UserRights() = default;
    // Whether the signed-in user holds `action` on `module`; no while nobody is signed in.
    virtual bool has_permission(const QString& module, const QString& action) = 0;
};
