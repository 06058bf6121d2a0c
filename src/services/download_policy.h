#pragma once

#include <QUrl>

#include <functional>

// Which addresses a download may be fetched from. The program's policy takes https:// only;
// tests hand in one that also takes their loopback http:// servers.
using DownloadPolicy = std::function<bool(const QUrl& url)>;

// https:// with a host and without user information.
bool https_only(const QUrl& url);
