#pragma once

#include "data/json_text.h"

#include <QString>

// The outcome of a backend operation: a success flag and the decoded reply. A failed call holds
// the backend's own error body as it came, whatever its members, or {"error": text}.
struct BackendResult {
    bool ok = false;
    Json data;

    // What to show for a failure: the "error" member when it is a text, else the data as JSON.
    QString error_text() const;
};

// (false, {"error": text})
BackendResult backend_failure(const QString& text);
