#pragma once

#include <QFrame>

class QHBoxLayout;

// A classic ribbon group of buttons, kept off screen at 0 x 0 px; its title is not shown.
class RibbonGroup : public QFrame {
    Q_OBJECT

public:
    explicit RibbonGroup(const QString& title, QWidget* parent = nullptr);
    void add_button(QWidget* button);

    QHBoxLayout* btn_layout;
};
