#pragma once

#include <QString>

// The result pair of a background service's operation: on success `text` holds what it made (a
// file id, a path, a message to show), otherwise why it failed.
struct ServiceResult {
    bool ok = false;
    QString text;
};
