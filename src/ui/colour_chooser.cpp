/*
 * Keeps the one replaceable colour chooser, whose default runs a modal QColorDialog.
 */
#include "ui/colour_chooser.h"

#include "ui/modal_run.h"

#include <QColorDialog>

namespace {

QColor choose_in_dialog(QWidget* parent, const QColor& initial, const QString& title, const QString& style_sheet)
{
    auto* dialog = new QColorDialog(initial, parent);
    if (!title.isEmpty()) dialog->setWindowTitle(title);
    if (!style_sheet.isEmpty()) dialog->setStyleSheet(style_sheet);
    // Stays invalid unless the dialog is accepted, which is how a caller tells a cancel from a
    // choice.
    QColor chosen;
    run_modal(dialog, [&chosen](QColorDialog& closed, int code) {
        if (code == QDialog::Accepted) chosen = closed.selectedColor();
    });
    return chosen;
}

}  // namespace

ColourChooser& colour_chooser()
{
    // Built at the first call and returned by reference, so assigning to the result replaces it
    // for later callers.
    static ColourChooser current = choose_in_dialog;
    return current;
}
