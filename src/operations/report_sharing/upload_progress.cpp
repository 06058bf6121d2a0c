/*
 * Turns byte counts and elapsed time into the progress dialog's label and percentage.
 */
#include "operations/report_sharing/upload_progress.h"

std::optional<UploadProgressView> upload_progress_view(qint64 uploaded, qint64 total, double elapsed_seconds)
{
    if (total <= 0) return std::nullopt;
    // Multiplied before dividing, in integers: 1 of 3 bytes gives 100 / 3 = 33, where dividing
    // first would give 0.
    const int percent = static_cast<int>(uploaded * 100 / total);
    QString speed;
    if (elapsed_seconds > 0 && uploaded > 0) {
        constexpr double kMiB = 1048576.0;
        const double per_second = static_cast<double>(uploaded) / elapsed_seconds;
        // 3,145,728 bytes in 2 seconds are 1,572,864 a second, shown as 1.5 MB/s.
        speed = per_second > kMiB ? QStringLiteral(" (%1 MB/s)").arg(per_second / kMiB, 0, 'f', 1)
                                  : QStringLiteral(" (%1 KB/s)").arg(per_second / 1024.0, 0, 'f', 1);
    }
    return UploadProgressView{QStringLiteral("Uploading... %1%").arg(percent) + speed, percent};
}
