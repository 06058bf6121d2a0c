#pragma once

#include <QObject>
#include <QString>

class AuthManager;

// Runs a sign-in wherever run() is called and reports the answer. The sign-in window signs in on
// the user-interface thread and does not use it.
class LoginWorker : public QObject {
    Q_OBJECT

public:
    LoginWorker(AuthManager& auth_manager, QString username, QString password);

    AuthManager& auth_manager;
    const QString username;
    const QString password;

    // An error thrown by the sign-in leaves without a signal.
    void run();

signals:
    void finished(bool accepted);
};
