#pragma once

#include <QDialog>

// The small frameless "Uploading Backup" notice over the middle of the main window while the
// on-close backup runs. It is not modal.
class BackupNotice : public QDialog {
    Q_OBJECT

public:
    explicit BackupNotice(QWidget* main_window);
};
