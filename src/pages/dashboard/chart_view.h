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

// Labels and the axis title in `text_colour`. Only the bottom axis draws its line (0.8 wide, in
// `grid_colour`); only the value axis draws grid lines, dotted, 0.6 wide, in `grid_colour` at 35 %.
// A value axis starts at 0 unless `allow_negative`, when its range stays the data's.
void style_axis(QAbstractAxis* axis, const QString& text_colour, const QString& grid_colour,
                bool allow_negative = false);

// A bar set of one solid colour: filled with `colour`, its edge 0.5 wide in `edge_colour` (the
// fill colour when empty).
QBarSet* solid_bar_set(const QString& label, const QString& colour, const QString& edge_colour = {});
