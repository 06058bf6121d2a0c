#pragma once

#include <QPushButton>
#include <QString>

// The outlined 40 px secondary action of a sign-in window; drawn at half opacity while disabled.
class AuthSecondaryButton : public QPushButton {
    Q_OBJECT

public:
    explicit AuthSecondaryButton(const QString& text, const QString& icon_name = QString(), QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
};
