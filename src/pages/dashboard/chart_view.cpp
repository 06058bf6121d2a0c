#include "pages/dashboard/chart_view.h"

#include <QAbstractAxis>
#include <QBarSet>
#include <QChart>
#include <QFont>
#include <QPen>
#include <QWheelEvent>

DashboardChartView::DashboardChartView(QChart* chart) : QChartView(chart)
{
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(280, 280);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setStyleSheet(QStringLiteral("background: transparent; border: none;"));
}

void DashboardChartView::wheelEvent(QWheelEvent* event) { event->ignore(); }

void style_axis(QAbstractAxis* axis, const QString& text_colour, const QString& grid_colour)
{
    // Small enough for a year of month labels in a half-width card.
    axis->setLabelsFont(QFont(QStringLiteral("Segoe UI"), 8));
    axis->setLabelsColor(QColor(text_colour));
    axis->setGridLineColor(QColor(grid_colour));
    axis->setLinePenColor(QColor(grid_colour));
}

QBarSet* solid_bar_set(const QString& label, const QString& colour)
{
    auto* set = new QBarSet(label);
    set->setColor(QColor(colour));
    QPen edge{QColor(colour)};
    edge.setWidthF(0.5);
    set->setPen(edge);
    return set;
}
