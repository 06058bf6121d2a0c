#pragma once

#include <QString>

class HttpAbort;

// The one routine that renews the account's access token. The sign-in service owns it, so its
// fields, the token store and the token file change together under one lock; the request layer
// and the AI extraction ask it when the backend answers 401.
class TokenRenewal {
public:
    virtual ~TokenRenewal() = default;

    // The backend refused `rejected_access` (empty when the call carried no token). True when
    // the token store now holds a newer access token: renewed by this call, or by another one
    // that met the same refusal first, so that concurrent refusals renew once. A rotated
    // refresh token is kept. False when there is no refresh token or the renewal failed; then
    // nothing has changed.
    virtual bool renew_rejected(const QString& rejected_access, HttpAbort* abort) = 0;

    // Keeps a pair the backend issued outside the web sign-in (password sign-in, registration).
    virtual void adopt_tokens(const QString& access, const QString& refresh) = 0;
};
