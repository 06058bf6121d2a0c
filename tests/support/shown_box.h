#pragma once

#include "support/modal_answer.h"
#include "ui/message_box.h"

#include <QDialog>
#include <QLabel>
#include <QStringList>

#include <memory>

// What a message box showed: its kind, every label text, and its message text.
struct ShownBox {
    QString kind;
    QStringList labels;
    QString message;
};

inline ShownBox read_box(QDialog* dialog)
{
    ShownBox shown;
    if (auto* box = qobject_cast<StyledMessageBox*>(dialog)) shown.kind = box->msg_type;
    for (QLabel* label : dialog->findChildren<QLabel*>()) shown.labels.append(label->text());
    if (auto* text = dialog->findChild<QLabel*>(QStringLiteral("msgText"))) shown.message = text->text();
    return shown;
}

// Answers the next box with `button` and keeps what it showed.
inline std::shared_ptr<ShownBox> answer_box(const QString& button = QStringLiteral("OK"))
{
    auto shown = std::make_shared<ShownBox>();
    answer_next_modal([shown, button](QDialog* dialog) {
        *shown = read_box(dialog);
        click_button(dialog, button);
    });
    return shown;
}
