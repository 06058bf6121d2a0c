#pragma once

#include "ui/icon_arrow.h"

#include <QComboBox>
#include <QSvgRenderer>

#include <memory>

// A combo box that paints its own chevron, in the colour of the theme it was built in.
class IconComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Made when the widget is built and kept for its lifetime.
    std::unique_ptr<QSvgRenderer> _arrow_renderer = make_arrow_renderer();
};
