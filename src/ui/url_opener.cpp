#include "ui/url_opener.h"

#include "services/url_opener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMetaObject>
#include <QThread>

namespace {

class SeamUrlOpener final : public UrlOpener {
public:
    bool open_url(const QUrl& url) override
    {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return false;
        if (QThread::currentThread() == app->thread()) return url_opener()(url);
        // Not waited for: the UI thread may itself be waiting on the worker that asks.
        QMetaObject::invokeMethod(
            app, [url] { url_opener()(url); }, Qt::QueuedConnection);
        return true;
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
