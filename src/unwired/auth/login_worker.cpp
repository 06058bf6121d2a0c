/*
 * Passes the stored name and password to the manager's login and emits its answer; the manager
 * must outlive the worker.
 */
#include "unwired/auth/login_worker.h"

#include "auth/auth_manager.h"

#include <utility>

LoginWorker::LoginWorker(AuthManager& manager, QString name, QString secret)
    : auth_manager(manager), username(std::move(name)), password(std::move(secret))
{}

void LoginWorker::run() { emit finished(auth_manager.login(username, password)); }
