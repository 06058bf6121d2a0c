/*
 * Builds a frameless dialog of three stacked labels, the last of them empty until the first
 * progress report. The constructor does the layout and positioning once. After that show_progress
 * rewrites the third label and progress_text reads it back, so the label's text is the only record
 * of progress kept here.
 */
#include "app/backup_notice.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 360;
constexpr int kHeight = 150;  // room for the progress line under the two texts

// `look` names the label's colour in the application sheet.
QLabel* notice_label(const QString& text, const QFont& font, const QString& look, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(look);
    label->setAlignment(Qt::AlignCenter);
    // The heading is wider than the fixed 360 px notice in most fonts.
    label->setWordWrap(true);
    label->setFont(font);
    return label;
}
}  // namespace

BackupNotice::BackupNotice(QWidget* main_window) : QDialog(main_window)
{
    setObjectName(QStringLiteral("BackupNotice"));
    setWindowTitle(QStringLiteral("Uploading Backup"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(kWidth, kHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(10);
    QFont heading_font(QStringLiteral("Segoe UI"), 12);
    heading_font.setWeight(QFont::DemiBold);
    layout->addWidget(notice_label(QStringLiteral("☁️  Uploading backup to Google Drive..."), heading_font,
                                   QStringLiteral("BackupNoticeHeading"), this));
    layout->addWidget(notice_label(QStringLiteral("Please wait — do not force-close the app."),
                                   QFont(QStringLiteral("Segoe UI"), 10),
                                   QStringLiteral("BackupNoticeNote"), this));
    progress_label_ = notice_label(QString(), QFont(QStringLiteral("Segoe UI"), 9),
                                   QStringLiteral("BackupNoticeNote"), this);
    layout->addWidget(progress_label_);
    // A top-level window's geometry is in screen coordinates, which move() also expects for a
    // dialog. For a window at x = 100 that is 1000 wide, the notice goes to 100 + (1000 - 360) / 2
    // = 420. The position is taken once, and main_window must not be null.
    const QRect window = main_window->geometry();
    move(window.x() + (window.width() - kWidth) / 2, window.y() + (window.height() - kHeight) / 2);
}

void BackupNotice::show_progress(double progress, const QString& message)
{
    // Rounded first, then held to 0..100: 0.256 shows 26, and 1.2 shows 100.
    const int percent = qBound(0, qRound(progress * 100), 100);
    progress_label_->setText(QStringLiteral("%1 (%2%)").arg(message).arg(percent));
}

QString BackupNotice::progress_text() const { return progress_label_->text(); }
