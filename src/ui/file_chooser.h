#pragma once

#include <QString>

#include <functional>

class QWidget;

// The open and save file dialogs and the folder dialog, replaceable so that tests answer with a path or with the empty
// text of a cancelled dialog.
struct FileChooser {
    // (parent, caption, filter) -> the chosen file, or empty.
    std::function<QString(QWidget*, const QString&, const QString&)> open_file;
    // (parent, caption, proposed name, filter) -> the chosen path, or empty.
    std::function<QString(QWidget*, const QString&, const QString&, const QString&)> save_file;
    // (parent, caption) -> the chosen folder, or empty.
    std::function<QString(QWidget*, const QString&)> choose_folder;
};

// The chooser the program asks: the platform's own dialogs until a test installs another in its
// place (InstalledSeam). Used from the UI thread only.
FileChooser& file_chooser();
