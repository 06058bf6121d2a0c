#pragma once

#include <QString>
#include <QStringList>

class AuthManager;

// Whether a navigator offers the entry of `page_id`: the ids in `always_open` without asking;
// any other only when it is one of the program's modules and the signed-in user may open it.
// Fails closed: no manager, nobody signed in, an unknown module or a failed check hide it.
bool navigation_entry_allowed(AuthManager* auth_manager, const QString& page_id, const QStringList& always_open);
