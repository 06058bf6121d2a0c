#pragma once

#include <QString>
#include <QWidget>

class ModernInput;
class QPushButton;

// A read-only path field with a Browse button that asks for a signature image. It only holds the
// chosen path; the file is neither opened nor copied here.
class FileUploadWidget : public QWidget {
    Q_OBJECT

public:
    explicit FileUploadWidget(const QString& placeholder = QStringLiteral("No file selected"));

    // A cancelled dialog keeps the earlier path.
    void browse_file();
    QString get_file_path() const { return file_path; }
    void set_file_path(const QString& path);

    QString file_path;
    ModernInput* path_display;
    QPushButton* browse_button;
};
