#pragma once

#include <QString>

// The account's access and refresh tokens for the vendor's backend, in memory, one pair for the
// process. Every backend call takes its bearer token from here; only the sign-in service puts
// tokens in (and sign-out takes them out). Any thread may call any operation.
class TokenStore {
public:
    // Stores both unchanged; the access token is handed out until `expires_in` - 60 seconds
    // from now (a lifetime of 60 seconds or less counts as expired at once).
    static void set_tokens(const QString& access, const QString& refresh, double expires_in = 3600);
    // The access token while it is stored, not empty and not expired; empty otherwise.
    static QString get_access_token();
    // The stored refresh token, whatever the access token's expiry; empty when none.
    static QString get_refresh_token();
    static void clear();
};
