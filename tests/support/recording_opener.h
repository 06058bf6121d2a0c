#pragma once

#include "services/url_opener.h"

#include <QList>
#include <QUrl>

#include <mutex>

// The browser: notes every address it is asked to open, and takes it unless told there is no
// browser. Header-only: the tests that use it link the services layer.
class RecordingOpener final : public UrlOpener {
public:
    bool open_url(const QUrl& url) override
    {
        const std::lock_guard lock(mutex_);
        opened_.append(url);
        return has_browser_;
    }
    void set_has_browser(bool has_browser)
    {
        const std::lock_guard lock(mutex_);
        has_browser_ = has_browser;
    }
    QList<QUrl> opened() const
    {
        const std::lock_guard lock(mutex_);
        return opened_;
    }

private:
    mutable std::mutex mutex_;
    QList<QUrl> opened_;
    bool has_browser_ = true;
};
