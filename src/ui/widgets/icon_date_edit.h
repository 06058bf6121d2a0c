#pragma once

#include <QDateEdit>
#include <QSvgRenderer>

class QCalendarWidget;

// The date field of forms and filters: a left click anywhere on it opens the calendar, and it
// paints its own chevron in the 32 px drop-down zone at its right edge.
class IconDateEdit : public QDateEdit {
    Q_OBJECT

public:
    explicit IconDateEdit(QWidget* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The themed calendar, built on first need: building it took most of a list page's first show.
    QCalendarWidget* calendarWidget() const;
    // Wide enough for the date of any month beside the padding and the drop-down. The style
    // counts less for the drop-down than it takes from the text, so its own hint cuts dates off.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // F4 and Alt+Down open the popup too, which must be the themed one.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A left press at `y`, moved into the drop-down zone, handed to the base class.
    void press_drop_down(const QMouseEvent& original, int y);
    // Hands the themed calendar to the base class before it would make a plain one of its own.
    void ensure_calendar();

    QSvgRenderer _chevron_renderer;
    // Taken from the theme at construction, as the calendar would have been.
    QString _calendar_style;
    bool _calendar_built = false;
};
