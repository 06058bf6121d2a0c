#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// What the progress dialog shows after a chunk: "Uploading... 42% (1.5 MB/s)" and the bar's 42.
struct UploadProgressView {
    QString label;
    int percent = 0;
};

// The share by `uploaded` of `total` bytes, truncated to a whole percent, and the mean speed
// over `elapsed_seconds` (MB/s above 1,048,576 bytes a second, else KB/s, one decimal; left out
// while nothing was sent or no time has passed). Nothing when `total` is not above 0.
std::optional<UploadProgressView> upload_progress_view(qint64 uploaded, qint64 total, double elapsed_seconds);
