#pragma once

#include "data/connection.h"

// The committing form of a repository's `_pending` core: runs `write`, then commits what is
// pending on the connection, and passes on what the core returned.
template <typename Write>
auto committed_write(Db& conn, Write write)
{
    const auto result = write();
    conn.commit();
    return result;
}
