/*
 * Runs the pathologist form inside a modal dialog and returns the id and name of the pathologist
 * stored, or nothing when the dialog is cancelled or the save yields no id.
 */
#include "pages/forms/quick_add_pathologist_dialog.h"

#include "operations/pathologists/pathologists_service.h"
#include "pages/pathologists/pathologist_form_widget.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/save_error_text.h"
#include "ui/widgets/modern_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include <exception>

std::optional<AddedPathologist> add_pathologist_in_dialog(PathologistsService& pathologists, QWidget* parent)
{
    ModernDialog dialog(QStringLiteral("New Pathologist"), parent, 750);
    std::optional<AddedPathologist> added;
    // The callbacks capture the dialog and `added` by reference, which holds because exec() below
    // does not return before the dialog closes.
    auto* form = new PathologistFormWidget(
        [&](const Pathologist& pathologist, std::optional<qint64>) {
            // The "+" followed the right when it was drawn; the save asks again, and a pathologist
            // once stored is never stored a second time.
            if (added || !enforce_permission(&dialog, QStringLiteral("pathologists"), QStringLiteral("create"))) return;
            try {
                const std::optional<qint64> id = pathologists.save(pathologist);
                if (id) added = AddedPathologist{*id, pathologist.name};
            } catch (const std::exception& error) {
                // Returning without accept() keeps the form open as typed, and `added` is still
                // empty, so another save can go through.
                show_error(&dialog, QStringLiteral("Error"), error_text(error));
                return;
            }
            dialog.accept();
        },
        [&dialog] { dialog.reject(); });
    form->load_data();
    form->header_label->hide();
    // Saving and cancelling arrive through the form's two callbacks, so the dialog's own footer is
    // not needed.
    if (dialog.footer) dialog.footer->hide();
    dialog.body_layout->addWidget(form);
    dialog.exec();
    return added;
}
