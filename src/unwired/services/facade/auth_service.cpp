#include "unwired/services/facade/auth_service.h"

#include "auth/sign_in.h"
#include "data/per_call_connection.h"

#include <mutex>

namespace {

AttemptThrottle& shared_throttle()
{
    static AttemptThrottle throttle;
    return throttle;
}

// Sign-ins may come from any thread; taking them one at a time keeps the throttle's counts whole.
std::mutex& sign_in_lock()
{
    static std::mutex lock;
    return lock;
}

}  // namespace

AuthService::AuthService() : throttle_(&shared_throttle()) {}

AuthService::AuthService(AttemptThrottle& throttle) : throttle_(&throttle) {}

std::optional<Record> AuthService::login(const QString& username, const QString& password) const
{
    const std::lock_guard guard(sign_in_lock());
    return sign_in(*get_connection(), *throttle_, username, password);
}
