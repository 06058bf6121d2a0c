/*
 * Resets padding, border and background of line edits inside the dialog's combo boxes.
 */
#include "ui/print_preview_look.h"

#include <QPrintPreviewDialog>

void fit_print_preview_look(QPrintPreviewDialog& dialog)
{
    dialog.setStyleSheet(
        QStringLiteral("QComboBox QLineEdit { padding: 0px; border: none; background: transparent; }"));
}
