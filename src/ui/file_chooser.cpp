/*
 * Supplies the three file dialogs as functions held in one shared, replaceable object. Each
 * default builds its QFileDialog on the stack, sets what may be picked and passes it to
 * run_themed(), which styles it, blocks until it closes and returns one path.
 */
#include "ui/file_chooser.h"

#include "ui/styles.h"
#include "ui/theme.h"

#include <QFileDialog>

namespace {

// The program's own look: a window that styles every widget (the sign-in windows' gradient)
// would otherwise reach the dialog's buttons through its parent.
QString run_themed(QFileDialog& dialog)
{
    dialog.setStyleSheet(build_global_style_sheet(current_theme));
    if (dialog.exec() != QDialog::Accepted) return {};
    // value(0) yields an empty string for an empty list, the same answer as a cancelled dialog.
    return dialog.selectedFiles().value(0);
}

FileChooser system_file_chooser()
{
    return {
        [](QWidget* parent, const QString& caption, const QString& filter) {
            QFileDialog dialog(parent, caption, QString(), filter);
            dialog.setFileMode(QFileDialog::ExistingFile);
            return run_themed(dialog);
        },
        [](QWidget* parent, const QString& caption, const QString& proposed, const QString& filter) {
            QFileDialog dialog(parent, caption, proposed, filter);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            return run_themed(dialog);
        },
        [](QWidget* parent, const QString& caption) {
            QFileDialog dialog(parent, caption);
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly);
            return run_themed(dialog);
        },
    };
}

}  // namespace

FileChooser& file_chooser()
{
    // Built at the first call and returned by reference, so assigning through the result changes
    // what later callers get.
    static FileChooser current = system_file_chooser();
    return current;
}
