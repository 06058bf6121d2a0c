#pragma once

#include <QChartView>

class QAbstractAxis;
class QBarSet;
class QChart;
class QWheelEvent;

// The pieces every dashboard chart is made of, on Qt Charts.

// A chart in a card of a scrolling page: at least 280 x 280, growing both ways, antialiased, on
// a transparent ground. A wheel turn scrolls the page rather than the chart.
class DashboardChartView : public QChartView {
    Q_OBJECT

public:
    explicit DashboardChartView(QChart* chart);

protected:
    void wheelEvent(QWheelEvent* event) override;
};

// Labels small and in `text_colour`; grid lines and the axis line in `grid_colour`.
void style_axis(QAbstractAxis* axis, const QString& text_colour, const QString& grid_colour);

// A bar set of one solid colour: filled with `colour`, its edge in the same colour, 0.5 wide.
QBarSet* solid_bar_set(const QString& label, const QString& colour);
