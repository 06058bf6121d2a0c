#pragma once

#include "services/backend/http_call.h"

#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

class HttpAbort;
class HttpSession;

// Why a streamed backend reply could not be read on.
class BackendStreamError : public std::runtime_error {
public:
    explicit BackendStreamError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A reply body read as text while it arrives, for a caller on a worker thread. Nothing is sent
// until the first next(). The bytes are decoded with the character set the reply declares
// (UTF-8 when it declares none), so a character split between two pieces arrives whole.
class BackendTextStream {
public:
    BackendTextStream(HttpSession& session, HttpCall call, HttpAbort* abort = nullptr);
    // A stream that fails with `refusal` at its first next(), sending nothing.
    explicit BackendTextStream(const QString& refusal);
    ~BackendTextStream();
    BackendTextStream(BackendTextStream&&) noexcept;
    BackendTextStream& operator=(BackendTextStream&&) noexcept;

    // The next non-empty piece of text; nothing once the body has ended. Blocks until one
    // arrives. Throws BackendStreamError: "API Error: " and the backend's "error" member (or
    // its whole body) for a status of 400 or more with a JSON body; the status and the address
    // for one without; the failure's description when the connection fails, times out, breaks
    // or is cancelled. The pieces handed out before stay valid.
    std::optional<QString> next();

    struct State;

private:
    std::shared_ptr<State> state_;
};
