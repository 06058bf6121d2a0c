#pragma once

#include <QString>

class Db;

// The http(s) address stored under the application setting `key`, without a trailing "/", or
// `fallback` when it is unset, unreadable or not a plain http(s) address (no query, no fragment).
QString web_address_setting(Db& conn, const QString& key, const QString& fallback);
