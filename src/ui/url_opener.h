#pragma once

#include <QUrl>

#include <functional>

// Hands a link to the platform (the browser, the mail program), replaceable so that tests
// record what would have been opened: url -> whether the platform took it.
using UrlOpener = std::function<bool(const QUrl&)>;

// The opener the program asks: the platform's own until a test installs another in its place
// (InstalledSeam). Used from the UI thread only.
UrlOpener& url_opener();
