#include "pages/dashboard/dashboard_charts.h"

#include "pages/dashboard/chart_card.h"
#include "pages/dashboard/chart_labels.h"
#include "pages/dashboard/chart_legend.h"
#include "pages/dashboard/chart_palettes.h"
#include "pages/dashboard/chart_view.h"
#include "pages/dashboard/plotting_defaults.h"
#include "pages/dashboard/test_bars.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kNameCut = 14;
constexpr int kLabelsSideBySide = 6;

// Marks a value axis of report counts, whose ticks fall on whole numbers.
constexpr char kCountAxis[] = "count_axis";

// Ticks a person reads at a glance: amounts and percentages on Qt's nice numbers (1, 2 or 5
// times a power of ten), counts and anything finer than 1 on whole numbers, 0 and the top among
// them, since the labels print whole numbers.
void round_ticks(QValueAxis* axis)
{
    const bool counts = axis->property(kCountAxis).toBool();
    if (!counts) {
        axis->applyNiceNumbers();
        if ((axis->max() - axis->min()) / (axis->tickCount() - 1) >= 1) return;
    }
    const qreal bottom = std::floor(axis->min());
    const qreal top = std::max(std::ceil(axis->max()), bottom + 1);
    const qreal step = std::ceil((top - bottom) / 4);
    const qreal rounded_top = bottom + step * std::ceil((top - bottom) / step);
    axis->setRange(bottom, rounded_top);
    axis->setTickCount(static_cast<int>((rounded_top - bottom) / step) + 1);
    if (counts) axis->setLabelFormat(QStringLiteral("%d"));
}

struct Pass {
    QGridLayout* grid;
    QString background;
    QString text;
    QString grid_colour;
    int row = 0;
    int column = 0;

    void style(QChart* chart) const
    {
        apply_plotting_defaults(chart);
        // A value axis starts at 0 unless the data goes below it (a month of falling growth).
        const QList<QAbstractAxis*> values = chart->axes(Qt::Vertical);
        const bool negative = std::any_of(values.begin(), values.end(), [](QAbstractAxis* axis) {
            const auto* value_axis = qobject_cast<QValueAxis*>(axis);
            return value_axis && value_axis->min() < 0;
        });
        for (QAbstractAxis* axis : chart->axes()) style_axis(axis, text, grid_colour, negative);
        for (QAbstractAxis* axis : values) {
            if (auto* value_axis = qobject_cast<QValueAxis*>(axis)) round_ticks(value_axis);
        }
    }

    // Finishes `chart` and places its card at the next free cell.
    void add(const QString& title, const QString& icon, QChart* chart, int col_span = 1, bool legend = false)
    {
        chart->setBackgroundBrush(QColor(background));
        // The legend is the card's own, above the chart: the chart's would cut the names to one row.
        chart->legend()->setVisible(false);
        chart->layout()->setContentsMargins(0, 0, 0, 0);
        chart->setBackgroundRoundness(0);
        chart->setAnimationOptions(QChart::SeriesAnimations);
        style(chart);
        auto* view = new DashboardChartView(chart);
        if (col_span > 1 && column != 0) {
            column = 0;
            ++row;
        }
        auto* card = new ChartCard(title, icon, view);
        if (legend) {
            const auto* bars = qobject_cast<QAbstractBarSeries*>(chart->series().constFirst());
            card->set_legend(new ChartLegend(bars->barSets()));
        }
        grid->addWidget(card, row, column, 1, col_span);
        column += col_span;
        if (column > 1) {
            column = 0;
            ++row;
        }
    }
};

// A category axis at the bottom and a value axis at the left, both attached to `series`.
QValueAxis* attach_axes(QChart* chart, QAbstractSeries* series, const QStringList& labels)
{
    auto* categories = new QBarCategoryAxis();
    categories->append(labels);
    // Side by side, a few days' labels on a half-width card are cut to "…"; turned, each has the
    // axis' height to itself.
    if (labels.size() > kLabelsSideBySide) categories->setLabelsAngle(-90);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* values = new QValueAxis();
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    return values;
}

// One line over the rows' labels at the points (i, value), in rupees.
QChart* amount_line(const QList<LabelledValue>& rows, const QString& colour, const QString& text)
{
    auto* chart = new QChart();
    auto* series = new QLineSeries();
    QPen pen{QColor(colour)};
    pen.setWidth(3);
    series->setPen(pen);
    QStringList labels;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        series->append(static_cast<qreal>(i), rows.at(i).value);
        labels << chart_date_label(rows.at(i).label);
    }
    // A line needs two points: a first day or month alone is drawn as its point.
    series->setPointsVisible(rows.size() == 1);
    chart->addSeries(series);
    QValueAxis* amounts = attach_axes(chart, series, labels);
    if (rows.size() == 1) {
        // The axis would otherwise span nothing around the one amount.
        const qreal amount = series->at(0).y();
        const qreal room = amount == 0 ? 1.0 : std::abs(amount) * 0.2;
        amounts->setRange(std::min<qreal>(0, amount - room), std::max<qreal>(0, amount + room));
    }
    amounts->setLabelFormat(QStringLiteral("%d"));
    amounts->setTitleText(QStringLiteral("Amount (₹)"));
    amounts->setTitleBrush(QColor(text));
    return chart;
}

QChart* monthly_reports(const QList<LabelledValue>& rows, const QString& text)
{
    auto* chart = new QChart();
    QBarSet* set = solid_bar_set(QStringLiteral("Reports"), CHART_ROLES.report_bars);
    set->setLabelColor(QColor(text));
    QStringList labels;
    qint64 busiest = 0;
    for (const LabelledValue& row : rows) {
        const auto count = static_cast<qint64>(row.value);
        *set << static_cast<qreal>(count);
        labels << chart_date_label(row.label);
        busiest = std::max(busiest, count);
    }
    auto* series = new QBarSeries();
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart->addSeries(series);
    QValueAxis* counts = attach_axes(chart, series, labels);
    counts->setRange(0, 1.2 * static_cast<qreal>(busiest));
    counts->setProperty(kCountAxis, true);
    return chart;
}

QChart* reports_by_test(const QList<TestMonthCount>& rows)
{
    auto* chart = new QChart();
    const TestBars bars = test_bars(rows);
    auto* series = new QStackedBarSeries();
    for (qsizetype i = 0; i < bars.tests.size(); ++i) {
        QBarSet* set = solid_bar_set(bars.tests.at(i), BAR_PALETTE.at(i % BAR_PALETTE.size()));
        for (const qint64 count : bars.counts.at(i)) *set << static_cast<qreal>(count);
        series->append(set);
    }
    chart->addSeries(series);
    QStringList labels;
    for (const QString& month : bars.months) labels << chart_date_label(month);
    attach_axes(chart, series, labels)->setProperty(kCountAxis, true);
    return chart;
}

QChart* test_categories(const QList<LabelledValue>& rows, const QString& text)
{
    auto* chart = new QChart();
    auto* series = new QPieSeries();
    series->setHoleSize(0.4);
    QStringList categories;
    for (const LabelledValue& row : rows) categories << row.label;
    const QStringList names = distinct_short_names(categories, kNameCut);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto* slice = new QPieSlice(names.at(i), rows.at(i).value);
        slice->setColor(QColor(PIE_PALETTE.at(i % PIE_PALETTE.size())));
        slice->setLabelVisible(true);
        slice->setLabelColor(QColor(text));
        series->append(slice);
    }
    chart->addSeries(series);
    return chart;
}

// One bar per month, each its own set so that it takes its own colour.
QChart* growth_trend(const QList<LabelledValue>& rows)
{
    auto* chart = new QChart();
    auto* series = new QStackedBarSeries();
    QStringList labels;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const double growth = rows.at(i).value;
        QBarSet* set = solid_bar_set(QString(), growth >= 0 ? CHART_ROLES.rising : CHART_ROLES.falling);
        for (qsizetype j = 0; j < rows.size(); ++j) *set << (j == i ? growth : 0.0);
        series->append(set);
        labels << chart_date_label(rows.at(i).label);
    }
    chart->addSeries(series);
    attach_axes(chart, series, labels)->setLabelFormat(QStringLiteral("%d%%"));
    return chart;
}

void clear(QGridLayout* grid)
{
    while (grid->count() > 0) {
        QLayoutItem* item = grid->takeAt(0);
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
}

}  // namespace

void render_dashboard_charts(QGridLayout* grid, const DashboardFigures& figures)
{
    clear(grid);
    const Theme& theme = current_theme;
    Pass pass{grid, theme.bg_surface, theme.text_primary, theme_colors(theme).chart_grid};

    if (!figures.daily_revenue.isEmpty()) {
        pass.add(QStringLiteral("Daily Revenue"), QStringLiteral("calendar-event"),
                 amount_line(figures.daily_revenue, CHART_ROLES.revenue_line, pass.text), 2);
    }
    if (!figures.monthly_reports.isEmpty()) {
        pass.add(QStringLiteral("Monthly Reports"), QStringLiteral("chart-bar"),
                 monthly_reports(figures.monthly_reports, pass.text));
    }
    if (!figures.reports_by_test.isEmpty()) {
        pass.add(QStringLiteral("Reports by Test"), QStringLiteral("chart-bar"),
                 reports_by_test(figures.reports_by_test), 1, true);
    }
    if (!figures.categories.isEmpty()) {
        pass.add(QStringLiteral("Test Categories"), QStringLiteral("chart-pie"),
                 test_categories(figures.categories, pass.text));
    }
    if (!figures.income.isEmpty()) {
        pass.add(QStringLiteral("Income Trend"), QStringLiteral("trending-up"),
                 amount_line(figures.income, CHART_ROLES.income_line, pass.text));
    }
    if (figures.growth.size() >= 2) {
        pass.add(QStringLiteral("Growth Trend"), QStringLiteral("trending-up"), growth_trend(figures.growth));
    }
}
