#pragma once

#include <QVariantMap>

// The periodic software-update check.
class Updater {
public:
    virtual ~Updater() = default;
    // One check now in the background, then one every `interval_hours`.
    virtual void start_periodic_check(int interval_hours) = 0;
    // The update found by the last check that found one; empty when none is known.
    virtual QVariantMap get_update_info() = 0;
    virtual void stop_periodic_check() = 0;
};
