#pragma once

#include <QUrl>

#include <functional>

// Hands a link to the platform (the browser, the mail program), replaceable so that tests
// record what would have been opened: url -> whether the platform took it.
using OpenUrlFunction = std::function<bool(const QUrl&)>;

// The opener the program asks: the platform's own until a test installs another in its place
// (InstalledSeam). Used from the UI thread only.
OpenUrlFunction& url_opener();

// Lets the background services (the web sign-in) open links through this seam; called once at
// start-up. A call from a worker thread is handed to the UI thread and answered from there, or
// counts as opened when that thread does not answer within a few seconds.
void register_url_opener_for_services();
