#pragma once

#include <QPushButton>
#include <QString>

// The filled 48 px main action of a sign-in window, with a white icon and a soft blue shadow.
class AuthPrimaryButton : public QPushButton {
    Q_OBJECT

public:
    explicit AuthPrimaryButton(const QString& text, const QString& icon_name = QString(), QWidget* parent = nullptr);
};
