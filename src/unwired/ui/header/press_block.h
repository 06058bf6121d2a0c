#pragma once

#include <QFrame>
#include <QMouseEvent>

// A block that reports a press of any mouse button anywhere on it, its children included, and
// takes the press itself.
class PressBlock : public QFrame {
    Q_OBJECT

public:
    explicit PressBlock(QWidget* parent = nullptr) : QFrame(parent) {}

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        emit pressed();
    }
};
