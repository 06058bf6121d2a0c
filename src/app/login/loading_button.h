#pragma once

#include "app/login/auth_primary_button.h"

#include <QIcon>
#include <QString>

#include <optional>

// A main action that shows a pending state: disabled, with its own text and no icon, until
// stop_loading puts back what it showed before.
class LoadingButton : public AuthPrimaryButton {
    Q_OBJECT

public:
    using AuthPrimaryButton::AuthPrimaryButton;

    bool _is_loading = false;
    QString _original_text = text();
    QIcon _original_icon = icon();

    // Called only while not loading: it remembers what the button shows now.
    void start_loading(const QString& new_text = QString());
    // The remembered text unless new_text is given, and the remembered icon.
    void stop_loading(const std::optional<QString>& new_text = std::nullopt);
};
