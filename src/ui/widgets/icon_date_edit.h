#pragma once

#include <QDateEdit>
#include <QSvgRenderer>

// The date field of forms and filters: a left click anywhere on it opens the calendar, and it
// paints its own chevron in the 32 px drop-down zone at its right edge.
class IconDateEdit : public QDateEdit {
    Q_OBJECT

public:
    explicit IconDateEdit(QWidget* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Wide enough for the date of any month beside the padding and the drop-down. The style
    // counts less for the drop-down than it takes from the text, so its own hint cuts dates off.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // A left press at `y`, moved into the drop-down zone, handed to the base class.
    void press_drop_down(const QMouseEvent& original, int y);

    QSvgRenderer _chevron_renderer;
};
