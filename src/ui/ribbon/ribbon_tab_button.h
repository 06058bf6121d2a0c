#pragma once

#include <QPushButton>

// A checkable tab of the ribbon's tab strip; the checked one is filled with the primary
// gradient.
class RibbonTabButton : public QPushButton {
    Q_OBJECT

public:
    explicit RibbonTabButton(const QString& text, QWidget* parent = nullptr);
};
