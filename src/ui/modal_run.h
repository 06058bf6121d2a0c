#pragma once

#include <QDialog>
#include <QPointer>

// Runs a dialog made with new in its own event loop, hands the closed dialog and the exec code
// to `read`, and discards it. A parent destroyed while the loop runs takes the dialog with it;
// `read` then never runs.
template <class Dialog, class Read>
void run_modal(Dialog* dialog, Read read)
{
    const QPointer<Dialog> guard(dialog);
    const int code = dialog->exec();
    if (!guard) return;
    read(*guard, code);
    delete guard.data();
}
