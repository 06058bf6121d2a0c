#pragma once

#include <QString>

#include <future>

// hash_password of one typed password under one stored salt, begun on a worker thread as it is
// built: the sign-in begins it on Enter, so that the derivation runs during the wait before the
// sign-in rather than after it. Pure computation; the worker touches no database.
class EarlyPasswordHash {
public:
    EarlyPasswordHash(const QString& password, const QString& salt);

    // hash_password(password, salt): the worker's, waited for, when these are the two it began
    // with; else derived here. Throws as hash_password does.
    QString hash(const QString& password, const QString& salt) const;

private:
    QString password_;
    QString salt_;
    std::shared_future<QString> hash_;
};
