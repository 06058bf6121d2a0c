#pragma once

#include <QComboBox>
#include <QString>

// The sample form's picker: paints a high-contrast arrow of the live theme over the drop-down
// and, once its list is open, gives the keyboard back to its text so typing goes on. A chosen
// entry shows from its start (the name), not scrolled to its end. It asks for the room its
// placeholder takes whole, yet gives way down to its minimum, the placeholder then cut with "…".
class SampleComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit SampleComboBox(QWidget* parent = nullptr);

    void showPopup() override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Read at every paint, so a theme switch recolours the arrow at the next repaint.
QString sample_arrow_color();
