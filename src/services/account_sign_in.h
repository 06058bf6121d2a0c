#pragma once

// The restore of the stored account tokens at start-up: the process-wide web sign-in service.
class AccountSignIn {
public:
    virtual ~AccountSignIn() = default;
    // True while a usable account session is held (an expired one is refreshed first).
    virtual bool is_authenticated() = 0;
    // Hands the session's tokens to the store every backend call reads.
    virtual void inject_jwt_into_api_client() = 0;
};
