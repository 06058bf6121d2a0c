#pragma once

#include <QString>

#include <chrono>
#include <optional>
#include <thread>

// Every connection to a database file is opened through this gate, which counts the connections
// open per file. A restore shuts the gate of the file it replaces: opens of that file on other
// threads wait until it opens again, and the restore can wait for the connections still open.

// Waits while another thread has the gate of `path` shut, then counts one connection of it as
// open. Returns the key under which it was counted.
QString enter_connection_gate(const QString& path);
// As enter_connection_gate, but nothing at once, and nothing counted, while another thread has
// the gate shut.
std::optional<QString> enter_open_connection_gate(const QString& path);
// Counts one connection, let in under `key`, as closed.
void leave_connection_gate(const QString& key);
// The number of opens of `path` now waiting at its shut gate.
int opens_waiting_at_gate(const QString& path);

// The gate of one file, shut for the life of the object. The thread that shut it still passes.
class ShutConnectionGate {
public:
    explicit ShutConnectionGate(const QString& path);
    ~ShutConnectionGate();
    ShutConnectionGate(const ShutConnectionGate&) = delete;
    ShutConnectionGate& operator=(const ShutConnectionGate&) = delete;

    // True once no connection of the file is open; false when some still are after `limit`.
    bool wait_until_closed(std::chrono::milliseconds limit) const;

private:
    QString key_;
};
