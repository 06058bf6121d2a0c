#pragma once

#include "ui/icon_arrow.h"

#include <QPushButton>
#include <QSvgRenderer>

#include <memory>

// A push button that opens a menu and paints its own chevron, in the colour of the theme it was
// built in.
class IconMenuButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Made when the widget is built and kept for its lifetime.
    std::unique_ptr<QSvgRenderer> _arrow_renderer = make_arrow_renderer();
};
