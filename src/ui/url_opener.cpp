#include "ui/url_opener.h"

#include "services/url_opener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMetaObject>
#include <QThread>

#include <chrono>
#include <future>
#include <memory>

namespace {

// How long a worker waits for the window's thread to say whether a browser took the link.
constexpr std::chrono::seconds kAnswerWait{5};

class SeamUrlOpener final : public UrlOpener {
public:
    bool open_url(const QUrl& url) override
    {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return false;
        if (QThread::currentThread() == app->thread()) return url_opener()(url);
        // Waited for a while only: the UI thread may itself be waiting on the worker that asks,
        // and then the link counts as opened.
        auto answer = std::make_shared<std::promise<bool>>();
        std::future<bool> opened = answer->get_future();
        QMetaObject::invokeMethod(
            app, [url, answer] { answer->set_value(url_opener()(url)); }, Qt::QueuedConnection);
        if (opened.wait_for(kAnswerWait) != std::future_status::ready) return true;
        return opened.get();
    }
};

}  // namespace

OpenUrlFunction& url_opener()
{
    static OpenUrlFunction current = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return current;
}

void register_url_opener_for_services()
{
    static SeamUrlOpener opener;
    set_program_url_opener(&opener);
}
