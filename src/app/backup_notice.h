#pragma once

#include <QDialog>

class QLabel;

// The small frameless "Uploading Backup" notice over the middle of the main window while the
// on-close backup runs, with the backup's progress below. It is not modal.
class BackupNotice : public QDialog {
    Q_OBJECT

public:
    explicit BackupNotice(QWidget* main_window);

    // Shows the backup's step and how far it has come (0.0 to 1.0).
    void show_progress(double progress, const QString& message);
    QString progress_text() const;

private:
    QLabel* progress_label_ = nullptr;
};
