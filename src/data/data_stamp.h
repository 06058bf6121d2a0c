#pragma once

#include <QtGlobal>

#include <optional>

class Db;

// Where a connection's view of the database stands: the rows written through it and the
// commits other connections have made since it opened. Two equal stamps of one connection
// mean that nothing was written in between, so what was read at the first still holds.
struct DataStamp {
    const void* connection = nullptr;
    qint64 own_changes = 0;
    qint64 others_commits = 0;
    bool operator==(const DataStamp&) const = default;
};

// Nullopt while the connection is closed or holds a write not yet committed: other connections
// read without that write, so nothing they read meanwhile can count as current.
std::optional<DataStamp> data_stamp(Db& conn);
