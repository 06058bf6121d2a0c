/*
 * Gives the dashboard's charts their shared look: the view's size and smoothing, the axes' fonts,
 * lines and grid, and plain bar sets, with the font and antialiasing taken from ensure_plotting().
 */
#include "pages/dashboard/chart_view.h"

#include "pages/dashboard/plotting_defaults.h"

#include <QAbstractAxis>
#include <QBarSet>
#include <QChart>
#include <QFont>
#include <QPen>
#include <QValueAxis>
#include <QWheelEvent>

DashboardChartView::DashboardChartView(QChart* chart) : QChartView(chart)
{
    const bool smooth = ensure_plotting().antialiasing;
    setRenderHint(QPainter::Antialiasing, smooth);
    setRenderHint(QPainter::TextAntialiasing, smooth);
    setMinimumSize(280, 280);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setObjectName(QStringLiteral("DashboardChartView"));
}

// An ignored wheel event travels on to the parent widget, which is how an enclosing scroll area
// comes to receive it.
void DashboardChartView::wheelEvent(QWheelEvent* event) { event->ignore(); }

void style_axis(QAbstractAxis* axis, const QString& text_colour, const QString& grid_colour, bool allow_negative)
{
    const PlottingDefaults& defaults = ensure_plotting();
    QFont labels(defaults.font_family);
    labels.setPointSizeF(9);
    axis->setLabelsFont(labels);
    axis->setLabelsColor(QColor(text_colour));
    QFont title(defaults.font_family);
    title.setPointSizeF(defaults.axis_title_size);
    axis->setTitleFont(title);
    axis->setTitleBrush(QColor(text_colour));

    // QChart::addAxis sets the alignment, so the axis must be on its chart by now; before that it
    // matches no side and the line stays hidden.
    const bool bottom = axis->alignment() == Qt::AlignBottom;
    axis->setLineVisible(bottom);
    QPen line{QColor(grid_colour)};
    line.setWidthF(0.8);
    axis->setLinePen(line);

    const bool values = axis->orientation() == Qt::Vertical;
    axis->setGridLineVisible(values);
    QColor faint(grid_colour);
    faint.setAlphaF(0.35f);
    QPen grid{faint};
    grid.setWidthF(0.6);
    grid.setStyle(Qt::DotLine);
    axis->setGridLinePen(grid);

    // A category axis fails the cast and keeps its range.
    if (auto* value_axis = qobject_cast<QValueAxis*>(axis); value_axis && !allow_negative) value_axis->setMin(0);
}

// The caller owns the returned set until a bar series takes it by append.
QBarSet* solid_bar_set(const QString& label, const QString& colour, const QString& edge_colour)
{
    auto* set = new QBarSet(label);
    set->setColor(QColor(colour));
    QPen edge{QColor(edge_colour.isEmpty() ? colour : edge_colour)};
    edge.setWidthF(0.5);
    set->setPen(edge);
    return set;
}
