/*
 * Runs one password derivation ahead of need and gives its result only to a caller with the same
 * two texts.
 */
#include "auth/early_password_hash.h"

#include "auth/security.h"

// The lambda holds its own copies, so the worker never reads the members; dropping the last
// reference to the future waits for the derivation to end.
EarlyPasswordHash::EarlyPasswordHash(const QString& password, const QString& salt)
    : password_(password), salt_(salt),
      hash_(std::async(std::launch::async, [password, salt] { return hash_password(password, salt); }).share())
{}

QString EarlyPasswordHash::hash(const QString& password, const QString& salt) const
{
    if (password == password_ && salt == salt_) return hash_.get();
    return hash_password(password, salt);
}
