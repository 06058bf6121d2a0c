#pragma once

// Watches for the network coming back and then starts the backup the schedule asks for.
class ReconnectMonitor {
public:
    virtual ~ReconnectMonitor() = default;
    // Does nothing when it already runs.
    virtual void start() = 0;
    virtual void stop() = 0;
};
