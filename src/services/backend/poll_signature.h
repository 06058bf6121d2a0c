#pragma once

#include <QString>

// The value of "sig" beside "machine_id" in the web authorisation polls: HMAC-SHA256 keyed with
// the UTF-8 bytes of `secret` over the UTF-8 bytes of `device_id`, in lower-case hexadecimal,
// cut to its first 32 characters.
QString poll_signature(const QString& secret, const QString& device_id);
