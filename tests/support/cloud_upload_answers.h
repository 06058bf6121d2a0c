#pragma once

#include "support/modal_answer.h"
#include "support/shown_box.h"
#include "ui/input_dialog.h"

#include <QLineEdit>

#include <memory>

// A designer's cloud upload answered from the event loop: `name` typed into the name box and
// "Upload" pressed, then the message box that follows, whose content is kept. A null `name` is
// a cancelled box; a blank one is pressed "Upload" on, which keeps the box open, and then
// cancelled. What the name box asked (its labels, then the text it offered) is kept in `asked`.
struct CloudUploadAnswers {
    explicit CloudUploadAnswers(const QString& name)
    {
        answer_next_modal(
            [asked = asked, name](QDialog* dialog) {
                auto* field = dialog->findChild<QLineEdit*>();
                *asked = read_box(dialog);
                if (field) asked->labels.append(field->text());
                if (!name.isNull()) {
                    field->setText(name);
                    click_button(dialog, QStringLiteral("Upload"));
                }
                if (name.trimmed().isEmpty()) click_button(dialog, QStringLiteral("Cancel"));
            },
            [](QDialog* dialog) { return qobject_cast<StyledInputDialog*>(dialog) != nullptr; });
        if (name.trimmed().isEmpty()) return;
        answer_next_modal(
            [shown = shown](QDialog* dialog) {
                *shown = read_box(dialog);
                click_button(dialog, QStringLiteral("OK"));
            },
            [](QDialog* dialog) { return qobject_cast<StyledMessageBox*>(dialog) != nullptr; });
    }

    std::shared_ptr<ShownBox> asked = std::make_shared<ShownBox>();
    std::shared_ptr<ShownBox> shown = std::make_shared<ShownBox>();
};
