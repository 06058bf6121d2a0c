#pragma once

#include "data/record.h"

#include <QString>

#include <optional>

// Staff accounts, each call on a connection of its own. Changes are made on behalf of an acting
// user, the one signed in, as stored at the time of the call: a super administrator may change
// any account, anyone else only their own details and password, and the last active super
// administrator stays one. A refusal throws DataError saying why and changes nothing.
class UserService {
public:
    // The account without its password hash or salts; nothing when no row has that id.
    std::optional<Record> get(qint64 user_id) const;

    // Writes those of full_name, email, phone, role, permissions_json and active that `data`
    // holds; absent keys keep their stored values. Only a super administrator changes a role (to
    // one of ALL_ROLES), permissions (a valid permission set as JSON text) or the active flag. An
    // id that names no account changes nothing.
    void update_profile(qint64 acting_user_id, qint64 user_id, const Record& data) const;

    // Stores `new_password` under a fresh salt. Changing one's own password needs the current
    // one; a super administrator setting another user's does not, and `current_password` is
    // then not read. An id that names no account changes nothing.
    void change_password(qint64 acting_user_id, qint64 user_id, const QString& new_password,
                         const QString& current_password) const;
};
