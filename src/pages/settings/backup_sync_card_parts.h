#pragma once

#include "core/logging.h"
#include "pages/settings/backup_sync_card.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <utility>

// What the files of the backup card share: its messages and the way a
// job's outcome comes back to the card.
namespace backup_card {

inline const QString kBackupRunning = QStringLiteral("Backup already in progress.");
inline const QString kNotConnected = QStringLiteral("Google Drive not connected. Please connect first.");
inline const QString kNotConfigured = QStringLiteral("Google Drive is not configured in this build.");

inline QString error_text(const std::exception& error) { return QString::fromUtf8(error.what()); }

// Where the card's failures are written down, with the settings page's other records.
inline Logger settings_log() { return get_logger(QStringLiteral("src.pages.settings")); }

}  // namespace backup_card

template <typename Work, typename Deliver>
void BackupSyncCard::run_job(Work work, Deliver deliver)
{
    const QPointer<BackupSyncCard> card(this);
    (void)QtConcurrent::run([card, work = std::move(work), deliver = std::move(deliver)]() mutable {
        auto outcome = work();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [card, deliver = std::move(deliver), outcome = std::move(outcome)] {
                if (card) deliver(*card, outcome);
            },
            Qt::QueuedConnection);
    });
}
