#pragma once

// Watches for the network coming back and then starts the backup the schedule asks for.
class ReconnectMonitor {
public:
    virtual ~ReconnectMonitor() = default;
    // True when the monitor runs from now on (it did already, or started); false when it cannot
    // run here, the server not being configured.
    virtual bool start() = 0;
    virtual void stop() = 0;
};
