#pragma once

#include "ui/toast.h"

#include <QLabel>
#include <QStringList>

// The label texts of every toast still on screen, oldest first.
inline QStringList toast_texts()
{
    QStringList texts;
    for (const QPointer<ToastCard>& card : toast_stack::_active_toasts) {
        if (!card) continue;
        for (const QLabel* label : card->findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) texts << label->text();
        }
    }
    return texts;
}
