#pragma once

#include <QByteArray>
#include <QString>

// Whether a backend configuration may be taken from a backup: a JSON object of the known keys
// only (base_url, frontend_url, api_prefix, timeout, hmac_secret), with https addresses (or http
// to this computer). Empty when it may, else why not.
QString api_config_problem(const QByteArray& content);
