#include "services/backend/token_store.h"

#include "services/backend/wall_clock.h"

#include <mutex>

namespace {

constexpr double kExpiryMargin = 60;

// The access token and its expiry are only ever read and written together under the lock, so
// a reader never pairs a new token with an old expiry.
struct StoredTokens {
    std::mutex mutex;
    QString access;
    QString refresh;
    double expires_at = 0;
};

StoredTokens& stored()
{
    static StoredTokens instance;
    return instance;
}

}  // namespace

void TokenStore::set_tokens(const QString& access, const QString& refresh, double expires_in)
{
    const double expires_at = wall_clock_seconds() + expires_in - kExpiryMargin;
    StoredTokens& s = stored();
    const std::lock_guard lock(s.mutex);
    s.access = access;
    s.refresh = refresh;
    s.expires_at = expires_at;
}

QString TokenStore::get_access_token()
{
    const double now = wall_clock_seconds();
    StoredTokens& s = stored();
    const std::lock_guard lock(s.mutex);
    if (s.access.isEmpty() || now >= s.expires_at) return {};
    return s.access;
}

QString TokenStore::get_refresh_token()
{
    StoredTokens& s = stored();
    const std::lock_guard lock(s.mutex);
    return s.refresh;
}

void TokenStore::clear()
{
    StoredTokens& s = stored();
    const std::lock_guard lock(s.mutex);
    s.access.clear();
    s.refresh.clear();
    s.expires_at = 0;
}
