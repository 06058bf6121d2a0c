#pragma once

#include "pages/settings/update_source.h"

#include <QStringList>

#include <mutex>
#include <thread>
#include <utility>

// The updater as the update card sees it, scripted: the next check's answer, whether an
// installation starts, and the reports an installation sends from a thread of its own.
class ScriptedUpdates final : public UpdateSource {
public:
    ~ScriptedUpdates() override { finish(); }

    QString version_name() const override { return QStringLiteral("2.0.0"); }
    int version_code() const override { return 200; }
    UpdateCheck check() override
    {
        const std::lock_guard lock(mutex_);
        ++checks;
        return next_check;
    }
    bool install(Progress on_progress, Complete on_complete) override
    {
        if (!holds_update) return false;
        progress_ = std::move(on_progress);
        complete_ = std::move(on_complete);
        return true;
    }
    void cancel() override { ++cancels; }

    // Sends the reports on the updater's own thread and waits for it.
    void report(const QList<std::pair<double, QString>>& steps, std::optional<std::pair<bool, QString>> end = {})
    {
        finish();
        worker_ = std::thread([this, steps, end] {
            for (const auto& [fraction, message] : steps) progress_(fraction, message);
            if (end) complete_(end->first, end->second);
        });
        finish();
    }

    UpdateCheck next_check;
    bool holds_update = true;
    int checks = 0;
    int cancels = 0;

private:
    void finish()
    {
        if (worker_.joinable()) worker_.join();
    }
    std::mutex mutex_;
    Progress progress_;
    Complete complete_;
    std::thread worker_;
};
