#pragma once

#include <QUrl>

// Whether an outside service may be reached at `url`: https:// to any host, or http:// to this
// computer only (a server under test), with a host and without user information, query or
// fragment, which a base address never needs and which could hide where it really points.
bool is_acceptable_service_address(const QUrl& url);
