#pragma once

#include <QPushButton>

// The sidebar's collapse/expand button. Announces the pointer entering and leaving after its
// own handling, and a press before it, so the sidebar can add its tooltip bubble.
class SidebarToggleButton : public QPushButton {
    Q_OBJECT

public:
    explicit SidebarToggleButton(QWidget* parent = nullptr) : QPushButton(parent) {}

signals:
    void entered();
    void left();
    void pressed_at();

protected:
    void enterEvent(QEnterEvent* event) override
    {
        QPushButton::enterEvent(event);
        emit entered();
    }
    void leaveEvent(QEvent* event) override
    {
        QPushButton::leaveEvent(event);
        emit left();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        emit pressed_at();
        QPushButton::mousePressEvent(event);
    }
};
