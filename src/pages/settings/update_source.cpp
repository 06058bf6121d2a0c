/*
 * Connects the software update card to the program's updater. Checking, installing and cancelling
 * each fetch the updater from the service hub, so the adapter keeps no state of its own. After a
 * check, the offered update and the updater's status go to check_outcome, which reduces them to
 * one outcome.
 */
#include "pages/settings/update_source.h"

#include "services/service_hub.h"
#include "services/updater.h"
#include "services/updates/app_version.h"

namespace {

const QString kFailurePrefix = QStringLiteral("Update check failed: ");

// The card's view of the program's updater: a check only where installing is configured (a
// release key set).
class ProgramUpdates final : public UpdateSource {
public:
    QString version_name() const override { return app_version().name; }
    int version_code() const override { return app_version().code; }

    UpdateCheck check() override
    {
        Updater& updater = program_services().updater();
        if (!updater.get_status().installs_configured) return {UpdateCheck::Outcome::NotConfigured, {}, {}};
        const std::optional<OfferedUpdate> found = offered_update_if_any(updater.check_for_updates());
        return check_outcome(found, updater.get_status());
    }

    bool install(Progress on_progress, Complete on_complete) override
    {
        return program_services().updater().download_and_install(std::move(on_progress), std::move(on_complete));
    }

    void cancel() override { program_services().updater().cancel_update(); }
};

}  // namespace

// A failure's reason goes without the prefix the card adds itself.
UpdateCheck check_outcome(const std::optional<OfferedUpdate>& found, const UpdateStatus& status)
{
    // An offered update wins whatever the status says; the state is read only when nothing was
    // found.
    if (found) return {UpdateCheck::Outcome::Available, *found, {}};
    if (status.state != UpdateStatus::FAILED) return {UpdateCheck::Outcome::UpToDate, {}, {}};
    QString reason = status.message;
    // "Update check failed: timeout" becomes "timeout"; a message without the prefix passes
    // unchanged.
    if (reason.startsWith(kFailurePrefix)) reason.remove(0, kFailurePrefix.size());
    return {UpdateCheck::Outcome::Failed, {}, reason};
}

UpdateSource& program_update_source()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static ProgramUpdates updates;
    return updates;
}
