#pragma once

#include "operations/settings/offered_update.h"

#include <QString>

#include <functional>
#include <optional>

// What the software update card needs of the updater, in one place: the running version, a check,
// an installation with progress and completion, and its cancel.

struct UpdateCheck {
    enum class Outcome { UpToDate, Available, Failed, NotConfigured };
    Outcome outcome = Outcome::UpToDate;
    // The offered version when available.
    OfferedUpdate update;
    // Why the check failed.
    QString reason;
};

struct UpdateStatus;

// What a finished check comes to: `found` is the update it offered, if any, and `status` the
// updater's record after it, which tells a failure from an up-to-date answer.
UpdateCheck check_outcome(const std::optional<OfferedUpdate>& found, const UpdateStatus& status);

class UpdateSource {
public:
    using Progress = std::function<void(double fraction, const QString& message)>;
    using Complete = std::function<void(bool success, const QString& message)>;

    virtual ~UpdateSource() = default;
    virtual QString version_name() const = 0;
    virtual int version_code() const = 0;
    // Blocks on the network: called on a worker thread.
    virtual UpdateCheck check() = 0;
    // Starts installing the update of the last check and returns at once; false, calling
    // neither callback, when no update is held. Both callbacks run on the updater's thread.
    virtual bool install(Progress on_progress, Complete on_complete) = 0;
    // Asks the installation to stop at its next cancellation point.
    virtual void cancel() = 0;
};

// The updater of the running program. Until a release key is set every check answers "not
// configured" and nothing installs.
UpdateSource& program_update_source();
