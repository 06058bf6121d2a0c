#pragma once

#include "ui/message_box.h"

#include <QDialog>
#include <QLabel>
#include <QStringList>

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
