#pragma once

#include "services/backend/http_call.h"

#include <QSslConfiguration>

#include <memory>

class HttpAbort;

// A started call; cancel() may come from any thread and ends the call as cancelled (a call that
// has ended already is left as it is).
class HttpCallHandle {
public:
    virtual ~HttpCallHandle() = default;
    virtual void cancel() = 0;
};

// The one HTTP session of the backend client: a thread of its own with one network access
// manager, so connections to a server stay open and are reused, and calls made from any number
// of threads run side by side without an event loop of the caller's. Certificates are always
// verified, against the authorities of `tls`. Redirects are not followed.
class HttpSession {
public:
    explicit HttpSession(const QSslConfiguration& tls);
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    // Starts `call`; the listener runs on the session's thread (on the caller's when the
    // session has shut down, which ends the call at once as cancelled).
    std::shared_ptr<HttpCallHandle> open(HttpCall call, HttpListener listener);
    // Blocks the calling thread until the whole reply is in or the call failed. Never call it
    // from a listener. `abort`, when given, cancels the call from any thread.
    HttpReply exchange(const HttpCall& call, HttpAbort* abort = nullptr);
    // Cancels every call and stops the thread; calls opened afterwards end at once as cancelled.
    void shut_down();

    struct Core;

private:
    std::shared_ptr<Core> core_;
};
