#include "ui/url_opener.h"

#include <QDesktopServices>

UrlOpener& url_opener()
{
    static UrlOpener current = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return current;
}
