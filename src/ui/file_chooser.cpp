#include "ui/file_chooser.h"

#include <QFileDialog>

namespace {

FileChooser system_file_chooser()
{
    return {
        [](QWidget* parent, const QString& caption, const QString& filter) {
            return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
        },
        [](QWidget* parent, const QString& caption, const QString& proposed, const QString& filter) {
            return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
        },
        [](QWidget* parent, const QString& caption) { return QFileDialog::getExistingDirectory(parent, caption); },
    };
}

}  // namespace

FileChooser& file_chooser()
{
    static FileChooser current = system_file_chooser();
    return current;
}
