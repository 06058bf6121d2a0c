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

    // From now on the list opens no wider than the box, so it stays inside the dialog or form
    // around it: a longer entry is shortened with "…" and shows whole in its tooltip, as the
    // box's own text does in the box's tooltip.
    void keep_list_within_box();
    // Editable as setEditable(true) makes it, without building the list's popup before it first
    // opens: a form with many such boxes opens without that wait.
    void make_editable();
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Made when the widget is built and kept for its lifetime.
    std::unique_ptr<QSvgRenderer> _arrow_renderer = make_arrow_renderer();
    bool _list_within_box = false;
};
