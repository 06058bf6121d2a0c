#pragma once

#include "auth/attempt_throttle.h"
#include "data/record.h"

#include <QString>

#include <optional>

// Decides sign-ins on a connection of its own per call, by the rules of sign_in (sign_in.h):
// the same throttle on guessing, the last_login stamp and the "login" activity record.
class AuthService {
public:
    // Counts failures in one throttle that every service made this way shares.
    AuthService();
    // Counts failures in `throttle`, such as the sign-in window's (AuthManager::login_throttle),
    // so that guesses made through either count together. Calls then come from that throttle's
    // thread only.
    explicit AuthService(AttemptThrottle& throttle);

    // The account without its password hash or salts, with the previous sign-in's last_login;
    // nothing when refused.
    std::optional<Record> login(const QString& username, const QString& password) const;

private:
    AttemptThrottle* throttle_;
};
