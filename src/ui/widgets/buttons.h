#pragma once

#include <QIcon>
#include <QPushButton>

// The four action buttons: 36 px high, pointing hand, optional 16 px icon, colours fixed from the
// theme in force when they are built. They take no parent; a layout gives them one.

class PrimaryButton : public QPushButton {
    Q_OBJECT

public:
    explicit PrimaryButton(const QString& text, const QIcon& icon = QIcon());
};

class SecondaryButton : public QPushButton {
    Q_OBJECT

public:
    explicit SecondaryButton(const QString& text, const QIcon& icon = QIcon());
};

class SuccessButton : public QPushButton {
    Q_OBJECT

public:
    explicit SuccessButton(const QString& text, const QIcon& icon = QIcon());
};

class DangerButton : public QPushButton {
    Q_OBJECT

public:
    explicit DangerButton(const QString& text, const QIcon& icon = QIcon());
};
