#pragma once

#include <QString>

#include <functional>

class QWidget;

// The file dialogs of the sign-in windows, replaceable so that tests answer with a path or with
// the empty text of a cancelled dialog.
struct FileChooser {
    // (parent, caption, filter) -> the chosen file, or empty.
    std::function<QString(QWidget*, const QString&, const QString&)> open_file;
    // (parent, caption, proposed name, filter) -> the chosen path, or empty.
    std::function<QString(QWidget*, const QString&, const QString&, const QString&)> save_file;
};

// The platform's own open and save dialogs.
FileChooser system_file_chooser();
