#include "pages/settings/update_source.h"

namespace {

class UnconfiguredUpdates final : public UpdateSource {
public:
    QString version_name() const override { return QStringLiteral("2.0.0"); }
    int version_code() const override { return 200; }
    UpdateCheck check() override { return {UpdateCheck::Outcome::NotConfigured, {}, {}}; }
    bool install(Progress, Complete) override { return false; }
    void cancel() override {}
};

}  // namespace

UpdateSource& program_update_source()
{
    static UnconfiguredUpdates updates;
    return updates;
}
