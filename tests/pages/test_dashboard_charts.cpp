/*
 * Feeds small hand-made figures to the dashboard's chart code and inspects the Qt Charts objects
 * that come out. Most tests fill a Record, render it through a ChartDesk, then fetch a chart by
 * its card title and check its series, axes, colours and labels. A few call the helpers for dates,
 * axes, bar sets and named colours directly. Some also show the container and save a picture. The
 * current theme is global, so it is restored after each test.
 */
#include "pages/dashboard/chart_card.h"
#include "pages/dashboard/chart_labels.h"
#include "pages/dashboard/chart_legend.h"
#include "pages/dashboard/chart_palettes.h"
#include "pages/dashboard/chart_view.h"
#include "pages/dashboard/dashboard_charts.h"
#include "pages/dashboard/plotting_defaults.h"
#include "support/shot_path.h"
#include "ui/theme.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGridLayout>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <QtTest>
#include <cmath>

namespace {

// Turns each pair into one two-field row: key "month", value "count" and the pair {"2026-05", 2}
// give a row with month "2026-05" and count 2. Row order follows the list.
Records rows_of(const QString& key, const QString& value, const QList<QPair<QString, QVariant>>& pairs)
{
    Records rows;
    for (const auto& [k, v] : pairs) rows.append({{key, k}, {value, v}});
    return rows;
}

// Long format, one row per month and test. A test without reports in a month simply has no row
// there, and the chart has to fill that gap with 0.
Records by_test_rows(const QList<std::tuple<QString, QString, int>>& rows)
{
    Records out;
    for (const auto& [month, test, count] : rows)
        out.append(
            {{QStringLiteral("month"), month}, {QStringLiteral("test_name"), test}, {QStringLiteral("count"), count}});
    return out;
}

// One of every figure, each with two or more rows.
Record every_figure()
{
    // The keys are the ones the dashboard reads, and each list of rows is wrapped in a QVariant to
    // fit in the Record. Tests rely on these exact numbers, for example 250.5 and 350.5 as the
    // last amounts, so a change here reaches several of them.
    Record figures;
    figures.insert("daily_revenue",
                   QVariant::fromValue(rows_of("date", "revenue", {{"2026-06-15", 100.0}, {"2026-06-16", 250.5}})));
    figures.insert("monthly_reports", QVariant::fromValue(rows_of("month", "count", {{"2026-05", 2}, {"2026-06", 3}})));
    figures.insert("reports_by_test", QVariant::fromValue(by_test_rows({{"2026-05", "CBC", 2}, {"2026-06", "Hb", 3}})));
    figures.insert("categories", QVariant::fromValue(rows_of("category", "count", {{"Blood", 4}, {"Urine", 1}})));
    figures.insert("income", QVariant::fromValue(rows_of("month", "income", {{"2026-05", 200.0}, {"2026-06", 350.5}})));
    // Two months are the least that work here, since a single growth row produces no card.
    figures.insert("growth",
                   QVariant::fromValue(rows_of("month", "growth_pct", {{"2026-05", 0.0}, {"2026-06", 75.3}})));
    return figures;
}

// A bare grid in a bare widget that stands in for the dashboard. Tests call render first, then
// look cards up by title.
struct ChartDesk {
    // The layout is installed on the container, which owns it and the cards placed in it, so
    // nothing is deleted by hand.
    ChartDesk() { grid = new QGridLayout(&container); }

    // Goes through the same conversion from Record to figures on each call, so missing and empty
    // keys are tested along with the drawing. It may be called again on the same grid.
    void render(const Record& figures) { render_dashboard_charts(grid, dashboard_figures_from_record(figures)); }

    // "Title@row,column" and "+span" when wider than one column, in grid order.
    QStringList placed() const
    {
        QStringList cells;
        for (int i = 0; i < grid->count(); ++i) {
            // A grid item that is not a ChartCard is reported as "?" instead of being skipped, so
            // a stray widget makes the comparison fail.
            auto* card = qobject_cast<ChartCard*>(grid->itemAt(i)->widget());
            int row, column, rows, columns;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            // A card in row 0, column 0 across two columns gives "Daily Revenue@0,0+2"; one in row
            // 1, column 1 gives "Reports by Test@1,1". The row span is read because Qt asks for
            // it, but it is not reported.
            cells << QStringLiteral("%1@%2,%3%4")
                         .arg(card ? card->title() : QStringLiteral("?"))
                         .arg(row)
                         .arg(column)
                         .arg(columns > 1 ? QStringLiteral("+%1").arg(columns) : QString());
        }
        return cells;
    }

    // Searches the grid, not the container's children, so a replaced card still waiting for
    // deletion is not returned. Gives null when no card has the title.
    ChartCard* card(const QString& title) const
    {
        for (int i = 0; i < grid->count(); ++i) {
            auto* found = qobject_cast<ChartCard*>(grid->itemAt(i)->widget());
            if (found && found->title() == title) return found;
        }
        return nullptr;
    }

    // Gives null when there is no such card, so ask only for titles that the rendered figures
    // produce. A card that is found must contain a DashboardChartView.
    QChart* chart(const QString& title) const
    {
        ChartCard* found = card(title);
        return found ? found->findChild<DashboardChartView*>()->chart() : nullptr;
    }

    QWidget container;
    QGridLayout* grid;
};

// Takes the first axis in that direction. The result is null when there is none or when it is of
// another type, so asking for a QValueAxis also tells a value axis from a category axis.
template <typename Axis>
Axis* axis_of(QChart* chart, Qt::Orientation orientation)
{
    const QList<QAbstractAxis*> axes = chart->axes(orientation);
    return axes.isEmpty() ? nullptr : qobject_cast<Axis*>(axes.first());
}

// Labels come in the order the sets were added, which in a stacked series is also the stacking
// order.
QStringList set_labels(QAbstractBarSeries* series)
{
    QStringList labels;
    for (QBarSet* set : series->barSets()) labels << set->label();
    return labels;
}

// One value per category, in the order of the horizontal axis, so position 0 is the first month.
QList<qreal> values_of(QBarSet* set)
{
    QList<qreal> values;
    for (int i = 0; i < set->count(); ++i) values << set->at(i);
    return values;
}

}  // namespace

class DashboardChartsTest : public QObject {
    Q_OBJECT

private slots:
    // Needed because colours_follow_the_theme switches the global theme, and later tests compare
    // with current_theme.
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    // Each row names what to leave out and where the remaining cards must land. With all six,
    // Daily Revenue takes the whole first row and the others follow two to a row, left to right,
    // which leaves Growth Trend alone at 3,0.
    void cards_fill_the_grid_in_order_data()
    {
        QTest::addColumn<QStringList>("left_out");  // keys removed from every_figure(); "growth1": one growth row
        QTest::addColumn<QStringList>("placed");
        QTest::newRow("all six") << QStringList()
                                 << QStringList{"Daily Revenue@0,0+2", "Monthly Reports@1,0", "Reports by Test@1,1",
                                                "Test Categories@2,0", "Income Trend@2,1",    "Growth Trend@3,0"};
        // Without Daily Revenue the others move up a row, so Monthly Reports starts at 0,0.
        QTest::newRow("no revenue rights")
            << QStringList{"daily_revenue", "income", "growth"}
            << QStringList{"Monthly Reports@0,0", "Reports by Test@0,1", "Test Categories@1,0"};
        // An empty figure must not hold a place: Test Categories moves into column 1, where
        // Reports by Test would have been.
        QTest::newRow("reports by test empty") << QStringList{"daily_revenue", "reports_by_test", "income", "growth"}
                                               << QStringList{"Monthly Reports@0,0", "Test Categories@0,1"};
        QTest::newRow("daily revenue after a gap stays alone on its row")
            << QStringList{"monthly_reports", "reports_by_test", "categories"}
            << QStringList{"Daily Revenue@0,0+2", "Income Trend@1,0", "Growth Trend@1,1"};
        QTest::newRow("one month of growth makes no card")
            << QStringList{"growth1"}
            << QStringList{"Daily Revenue@0,0+2", "Monthly Reports@1,0", "Reports by Test@1,1", "Test Categories@2,0",
                           "Income Trend@2,1"};
        QTest::newRow("nothing") << QStringList{"daily_revenue", "monthly_reports", "reports_by_test",
                                                "categories",    "income",          "growth"}
                                 << QStringList();
    }
    void cards_fill_the_grid_in_order()
    {
        QFETCH(QStringList, left_out);
        QFETCH(QStringList, placed);
        Record figures = every_figure();
        for (const QString& key : left_out) {
            // Not a real key: it swaps the two growth rows for a single one, which must lead to no
            // card.
            if (key == QLatin1String("growth1")) {
                figures.insert("growth", QVariant::fromValue(rows_of("month", "growth_pct", {{"2026-06", 0.0}})));
            } else if (key == QLatin1String("reports_by_test")) {
                figures.insert(key, QVariant::fromValue(Records()));  // present and empty
            } else {
                // Here the key itself is missing, unlike the empty list above. Both must end
                // without a card.
                figures.remove(key);
            }
        }
        ChartDesk desk;
        desk.render(figures);
        QCOMPARE(desk.placed(), placed);
    }

    void a_second_pass_replaces_the_cards()
    {
        ChartDesk desk;
        desk.render(every_figure());
        desk.render(every_figure());
        // Objects given to deleteLater stay alive until such events are delivered, and no event
        // loop runs here. Without this line, old cards could still be counted as children of the
        // container.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(desk.placed().size(), 6);
        // The grid count alone would miss cards taken out of the layout but still alive. If the
        // first six lingered, this would be 12.
        QCOMPARE(desk.container.findChildren<ChartCard*>().size(), 6);
    }

    void monthly_reports_leave_room_above_the_busiest_month()
    {
        Record figures;
        figures.insert("monthly_reports", QVariant::fromValue(rows_of(
                                              "month", "count", {{"2026-04", 3}, {"2026-05", 10}, {"2026-06", 7}})));
        ChartDesk desk;
        desk.render(figures);
        QChart* chart = desk.chart("Monthly Reports");
        auto* values = axis_of<QValueAxis>(chart, Qt::Vertical);
        QCOMPARE(values->min(), 0.0);
        // The busiest month has 10 reports, so a top of 12 leaves 2 units free for the number
        // drawn above that bar.
        QCOMPARE(values->max(), 12.0);
        QCOMPARE(axis_of<QBarCategoryAxis>(chart, Qt::Horizontal)->categories(),
                 (QStringList{"Apr 2026", "May 2026", "Jun 2026"}));
        // Each set is one colour, and here a single set holds all the months, so its values line
        // up with the three categories checked above.
        auto* series = qobject_cast<QBarSeries*>(chart->series().first());
        QVERIFY(series->isLabelsVisible());
        QCOMPARE(series->labelsPosition(), QAbstractBarSeries::LabelsOutsideEnd);
        QBarSet* set = series->barSets().first();
        QCOMPARE(set->label(), QStringLiteral("Reports"));
        QCOMPARE(set->color(), QColor("#10B981"));
        QCOMPARE(values_of(set), (QList<qreal>{3, 10, 7}));
        QVERIFY(!chart->legend()->isVisible());
    }

    // Nine tests: the six with the most reports over the months, ties by name, each its own colour.
    void reports_by_test_shows_the_six_busiest_tests()
    {
        const QString long_name = QStringLiteral("Thyroid Profile Complete");  // 24 characters
        Record figures;
        // Hb, Lipid and Sugar all total 5, Lipid only by adding 2 and 3 over two months. Lipid
        // also appears before Hb in the rows, so a tie settled by first appearance instead of by
        // name would put it first and fail.
        figures.insert("reports_by_test", QVariant::fromValue(by_test_rows({
                                              {"2026-05", "Urine", 9},
                                              {"2026-05", long_name, 4},
                                              {"2026-05", "Lipid", 2},
                                              {"2026-05", "Zinc", 1},
                                              {"2026-06", "CBC", 6},
                                              {"2026-06", long_name, 3},
                                              {"2026-06", "Hb", 5},
                                              {"2026-06", "Lipid", 3},
                                              {"2026-06", "Sugar", 5},
                                              {"2026-06", "Vitamin D", 1},
                                              {"2026-06", "ESR", 1},
                                          })));
        ChartDesk desk;
        desk.render(figures);
        QChart* chart = desk.chart("Reports by Test");
        auto* series = qobject_cast<QStackedBarSeries*>(chart->series().first());
        QVERIFY(series);
        // Totals: Urine 9, Thyroid 7, CBC 6, Hb 5, Lipid 5, Sugar 5, then ESR, Vitamin D and Zinc 1 each.
        QCOMPARE(set_labels(series), (QStringList{"Urine", long_name, "CBC", "Hb", "Lipid", "Sugar"}));
        const QList<QBarSet*> sets = series->barSets();
        const QStringList colours{"#3B82F6", "#10B981", "#F59E0B", "#8B5CF6", "#06B6D4", "#F97316"};
        // Colours go by rank, not by test name: the busiest test takes the first colour, the next
        // one the second.
        for (int i = 0; i < sets.size(); ++i) QCOMPARE(sets.at(i)->color(), QColor(colours.at(i)));
        QCOMPARE(values_of(sets.at(0)), (QList<qreal>{9, 0}));  // no Urine in June
        QCOMPARE(values_of(sets.at(1)), (QList<qreal>{4, 3}));  // matched on the whole name
        QCOMPARE(values_of(sets.at(2)), (QList<qreal>{0, 6}));
        QCOMPARE(axis_of<QBarCategoryAxis>(chart, Qt::Horizontal)->categories(), (QStringList{"May 2026", "Jun 2026"}));
        // The card's own legend above the chart, the chart's own hidden.
        QVERIFY(!chart->legend()->isVisible());
        auto* legend = desk.card("Reports by Test")->findChild<ChartLegend*>();
        QVERIFY(legend);
        QStringList named;
        // The legend must list the same names in the same order as the bar sets, otherwise its
        // colours would point at the wrong tests.
        for (const ChartLegend::Entry& entry : legend->entries()) named << entry.name;
        QCOMPARE(named, (QStringList{"Urine", long_name, "CBC", "Hb", "Lipid", "Sugar"}));
        QCOMPARE(legend->entries().at(1).colour, QColor(colours.at(1)));
    }

    void growth_bars_are_green_from_zero_and_red_below_it()
    {
        Record figures;
        figures.insert("growth",
                       QVariant::fromValue(
                           rows_of("month", "growth_pct", {{"2026-04", 0.0}, {"2026-05", -12.5}, {"2026-06", 30.0}})));
        ChartDesk desk;
        desk.render(figures);
        QChart* chart = desk.chart("Growth Trend");
        // A bar set has one colour for all its bars, so each month gets a set of its own. Stacking
        // keeps the bars in place, as all but one value in each month is 0.
        auto* series = qobject_cast<QStackedBarSeries*>(chart->series().first());
        const QList<QBarSet*> sets = series->barSets();
        QCOMPARE(sets.size(), 3);
        // Growth of exactly 0 counts as green; only values below it turn red.
        QCOMPARE(sets.at(0)->color(), QColor("#10B981"));
        QCOMPARE(sets.at(1)->color(), QColor("#EF4444"));
        QCOMPARE(sets.at(2)->color(), QColor("#10B981"));
        // The May set carries -12.5 at position 1 and 0 for April and June, so it adds nothing to
        // the other months.
        QCOMPARE(values_of(sets.at(1)), (QList<qreal>{0, -12.5, 0}));
        auto* values = axis_of<QValueAxis>(chart, Qt::Vertical);
        // The doubled percent sign prints one, so a tick at 30 reads "30%".
        QCOMPARE(values->labelFormat(), QStringLiteral("%d%%"));
        // The lower end has to follow the data here. An axis starting at 0 would hide the red bar.
        QVERIFY(values->min() <= -12.5);
    }

    void category_slices_cut_their_names_and_cycle_the_colours()
    {
        QList<QPair<QString, QVariant>> categories;
        // Counts fall from 11 to 1, so the slices are already in descending order and slice 10 is
        // the one with value 1.
        for (int i = 0; i < 11; ++i) categories.append({QStringLiteral("Category number %1").arg(i), 11 - i});
        Record figures;
        figures.insert("categories", QVariant::fromValue(rows_of("category", "count", categories)));
        ChartDesk desk;
        desk.render(figures);
        QChart* chart = desk.chart("Test Categories");
        auto* pie = qobject_cast<QPieSeries*>(chart->series().first());
        QCOMPARE(pie->holeSize(), 0.4);
        const QList<QPieSlice*> slices = pie->slices();
        QCOMPARE(slices.size(), 11);
        // Alike up to their numbers, so none is cut short of it.
        QCOMPARE(slices.at(0)->label(), QStringLiteral("Category number 0"));
        QCOMPARE(slices.at(10)->label(), QStringLiteral("Category number 10"));
        // Slices 9 and 10 lie on either side of the wrap: the tenth colour is the last of the
        // cycle, and the eleventh slice starts again with the first.
        QCOMPARE(slices.at(9)->color(), QColor("#A78BFA"));
        QCOMPARE(slices.at(10)->color(), QColor("#3B82F6"));
        QCOMPARE(slices.at(10)->value(), 1.0);
        QVERIFY(slices.at(10)->isLabelVisible());
        // A pie has no axes, so none may be left on its chart.
        QVERIFY(chart->axes().isEmpty());
    }

    void amount_lines_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("daily revenue") << "Daily Revenue"
                                       << "#3B82F6" << QStringList{"15 Jun", "16 Jun"};
        QTest::newRow("income") << "Income Trend"
                                << "#06B6D4" << QStringList{"May 2026", "Jun 2026"};
    }
    void amount_lines()
    {
        QFETCH(QString, title);
        QFETCH(QString, colour);
        QFETCH(QStringList, labels);
        ChartDesk desk;
        desk.render(every_figure());
        QChart* chart = desk.chart(title);
        auto* line = qobject_cast<QLineSeries*>(chart->series().first());
        QCOMPARE(line->pen().color(), QColor(colour));
        QCOMPARE(line->pen().width(), 3);
        QCOMPARE(line->points().size(), 2);
        // Points sit at the index of their category, so the second date is at x = 1 and lines up
        // with the second label.
        QCOMPARE(line->points().at(1).x(), 1.0);
        // Both titles share this check: the last daily revenue is 250.5, and the last income is
        // 350.5, which is 100 more.
        QCOMPARE(line->points().at(1).y(), 250.5 + (title == QLatin1String("Income Trend") ? 100.0 : 0.0));
        QCOMPARE(axis_of<QBarCategoryAxis>(chart, Qt::Horizontal)->categories(), labels);
        auto* amounts = axis_of<QValueAxis>(chart, Qt::Vertical);
        QCOMPARE(amounts->labelFormat(), QStringLiteral("%d"));
        QCOMPARE(amounts->titleText(), QStringLiteral("Amount (₹)"));
    }

    // The last column is the unit that each tick must be a multiple of. Revenue up to 3749925 must
    // tick on whole thousands, while amounts up to 3.5 and report counts must tick on whole
    // numbers.
    void value_axes_tick_on_round_numbers_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QVariant>("low");
        QTest::addColumn<QVariant>("high");
        QTest::addColumn<double>("round_to");
        QTest::newRow("revenue in millions") << "Daily Revenue"
                                             << "revenue"
                                             << "revenue" << QVariant(1249775.0) << QVariant(3749925.0) << 1000.0;
        QTest::newRow("small change") << "Daily Revenue"
                                      << "revenue"
                                      << "revenue" << QVariant(0.5) << QVariant(3.5) << 1.0;
        QTest::newRow("a few reports") << "Monthly Reports"
                                       << "monthly_reports"
                                       << "count" << QVariant(1) << QVariant(2) << 1.0;
        QTest::newRow("many reports") << "Monthly Reports"
                                      << "monthly_reports"
                                      << "count" << QVariant(17) << QVariant(57) << 1.0;
    }
    void value_axes_tick_on_round_numbers()
    {
        QFETCH(QString, title);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QVariant, low);
        QFETCH(QVariant, high);
        QFETCH(double, round_to);
        Record figures;
        // "revenue" stands for the daily_revenue figure, whose rows are keyed by day. Any other
        // key is itself the name of a figure keyed by month.
        const QString date = key == QLatin1String("revenue") ? QStringLiteral("date") : QStringLiteral("month");
        const QString first =
            key == QLatin1String("revenue") ? QStringLiteral("2026-06-15") : QStringLiteral("2026-05");
        const QString second =
            key == QLatin1String("revenue") ? QStringLiteral("2026-06-16") : QStringLiteral("2026-06");
        figures.insert(key == QLatin1String("revenue") ? QStringLiteral("daily_revenue") : key,
                       QVariant::fromValue(rows_of(date, value, {{first, low}, {second, high}})));
        ChartDesk desk;
        desk.render(figures);
        auto* axis = axis_of<QValueAxis>(desk.chart(title), Qt::Vertical);
        QCOMPARE(axis->min(), 0.0);
        QVERIFY(axis->max() >= high.toDouble());
        // Checked before the division below, which would divide by zero with a single tick.
        QVERIFY(axis->tickCount() >= 2);
        // The gaps number one less than the ticks: an axis from 0 to 12 with 4 ticks has steps of
        // 4.
        const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
        for (int tick = 0; tick < axis->tickCount(); ++tick) {
            const double at = axis->min() + tick * step;
            // Measures the distance to the nearest multiple of round_to. With 1000, a tick at 1500
            // rounds to 2000 and is 500 off, so it fails. The small tolerance absorbs
            // floating-point error from the step.
            QVERIFY2(std::abs(at - std::round(at / round_to) * round_to) < 1e-6, qPrintable(QString::number(at)));
        }
        // This format prints whole numbers only, so a tick on a fraction would show a label that
        // does not match its position.
        QCOMPARE(axis->labelFormat(), QStringLiteral("%d"));
    }

    void stacked_test_counts_tick_on_whole_numbers()
    {
        ChartDesk desk;
        desk.render(every_figure());
        auto* axis = axis_of<QValueAxis>(desk.chart("Reports by Test"), Qt::Vertical);
        QCOMPARE(axis->labelFormat(), QStringLiteral("%d"));
        const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
        // A step equal to its own rounding is whole. Zero would pass that too, hence the lower
        // bound of 1 after it.
        QCOMPARE(step, std::round(step));
        QVERIFY(step >= 1);
    }

    // A new laboratory's first day or month: the one amount drawn as a point, inside its axis.
    void a_single_amount_is_drawn_as_a_point_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("label");
        QTest::newRow("first day") << "Daily Revenue"
                                   << "daily_revenue"
                                   << "date"
                                   << "revenue" << 450.0 << "28 Dec";
        QTest::newRow("first month") << "Income Trend"
                                     << "income"
                                     << "month"
                                     << "income" << 12000.0 << "Dec 2026";
        // An amount of 0 is the hard case: the checks are strict, so the axis has to begin below 0
        // to keep the point off its edge.
        QTest::newRow("a day of nothing") << "Daily Revenue"
                                          << "daily_revenue"
                                          << "date"
                                          << "revenue" << 0.0 << "28 Dec";
    }
    void a_single_amount_is_drawn_as_a_point()
    {
        QFETCH(QString, title);
        QFETCH(QString, figure);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(double, amount);
        QFETCH(QString, label);
        Record figures;
        // The shape of the date follows the figure: daily rows need a full date, monthly rows a
        // year and month.
        figures.insert(figure, QVariant::fromValue(rows_of(
                                   key, value, {{key == QLatin1String("date") ? "2026-12-28" : "2026-12", amount}})));
        ChartDesk desk;
        desk.render(figures);
        QChart* chart = desk.chart(title);
        // Without this the picture could be taken while the chart is still being animated in.
        chart->setAnimationOptions(QChart::NoAnimation);
        auto* line = qobject_cast<QLineSeries*>(chart->series().first());
        // A line through one point has no length, so the point itself must be drawn for anything
        // to be seen.
        QVERIFY(line->pointsVisible());
        auto* amounts = axis_of<QValueAxis>(chart, Qt::Vertical);
        QVERIFY(amounts->min() < amount);
        QVERIFY(amounts->max() > amount);
        QCOMPARE(axis_of<QBarCategoryAxis>(chart, Qt::Horizontal)->categories(), QStringList{label});

        desk.container.resize(900, 420);
        desk.container.show();
        // The chart is laid out and painted at its real size only once the window is up, so the
        // picture waits for that.
        QVERIFY(QTest::qWaitForWindowExposed(&desk.container));
        const QImage shot = desk.container.grab().toImage();
        QVERIFY(shot.save(shot_path(QStringLiteral("dashboard_single_point_") + QTest::currentDataTag())));
        // Read from the line itself, since the two charts use different colours.
        const QColor colour = line->pen().color();
        int drawn = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                // Adds up the differences in red, green and blue, which lets slightly blended edge
                // pixels count. Against #3B82F6, which is 59, 130, 246, a pixel of 65, 135, 240
                // differs by 17 and counts, while white differs by 330 and does not.
                if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                        + std::abs(pixel.blue() - colour.blue())
                    < 30)
                    ++drawn;
            }
        }
        // Some twenty matching pixels prove a visible dot and not a stray speck. On failure the
        // message gives the number found.
        QVERIFY2(drawn >= 20, qPrintable(QString::number(drawn)));
    }

    void names_alike_at_the_cut_stay_apart()
    {
        Record figures;
        // All three names share the beginning "Complete Blood", and one of them is exactly that.
        // Merging on a shortened name would join their 5, 4 and 3 reports into one entry.
        figures.insert("reports_by_test", QVariant::fromValue(by_test_rows({
                                              {"2026-12", "Complete Blood Count", 5},
                                              {"2026-12", "Complete Blood Picture", 4},
                                              {"2026-12", "Complete Blood", 3},
                                              {"2026-12", "ESR", 1},
                                          })));
        figures.insert("categories",
                       QVariant::fromValue(
                           rows_of("category", "count", {{"Haematology Routine", 4}, {"Haematology Special", 2}})));
        ChartDesk desk;
        desk.render(figures);
        auto* series = qobject_cast<QStackedBarSeries*>(desk.chart("Reports by Test")->series().first());
        QCOMPARE(set_labels(series),
                 (QStringList{"Complete Blood Count", "Complete Blood Picture", "Complete Blood", "ESR"}));
        auto* pie = qobject_cast<QPieSeries*>(desk.chart("Test Categories")->series().first());
        // The two names share their first 12 characters, counting the space, so one more letter is
        // kept before the ellipsis to tell them apart.
        QCOMPARE(pie->slices().at(0)->label(), QStringLiteral("Haematology R…"));
        QCOMPARE(pie->slices().at(1)->label(), QStringLiteral("Haematology S…"));
    }

    void every_chart_names_its_dates_alike_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::newRow("a day") << "2026-12-28"
                               << "28 Dec";
        // The day has no leading zero, and a full date shows no year.
        QTest::newRow("the first of a month") << "2027-01-01"
                                              << "1 Jan";
        QTest::newRow("a month") << "2026-12"
                                 << "Dec 2026";
        // A text in neither date form passes through unchanged instead of giving an empty label.
        QTest::newRow("not a date") << "week 52"
                                    << "week 52";
    }
    void every_chart_names_its_dates_alike()
    {
        QFETCH(QString, key);
        QFETCH(QString, label);
        QCOMPARE(chart_date_label(key), label);
    }

    void axes_draw_a_bottom_frame_and_a_dotted_value_grid()
    {
        ChartDesk desk;
        desk.render(every_figure());
        // These are the charts whose value axis must start at 0. Test Categories could not join
        // them, as a pie has no axes to fetch.
        for (const char* title : {"Daily Revenue", "Monthly Reports", "Reports by Test", "Income Trend"}) {
            QChart* chart = desk.chart(title);
            auto* bottom = axis_of<QBarCategoryAxis>(chart, Qt::Horizontal);
            auto* values = axis_of<QValueAxis>(chart, Qt::Vertical);
            QVERIFY(bottom->isLineVisible());
            QCOMPARE(bottom->linePen().widthF(), 0.8);
            QVERIFY(!bottom->isGridLineVisible());
            QVERIFY(!values->isLineVisible());
            QVERIFY(values->isGridLineVisible());
            QCOMPARE(values->gridLinePen().style(), Qt::DotLine);
            QCOMPARE(values->gridLinePen().widthF(), 0.6);
            // QFont reports the family that was asked for, so this holds even where that font is
            // not installed and Qt draws with another.
            QCOMPARE(values->labelsFont().family(), QStringLiteral("DejaVu Sans"));
            QCOMPARE(values->labelsFont().pointSizeF(), 9.0);
            QCOMPARE(values->titleBrush().color(), QColor(current_theme.text_primary));
            QCOMPARE(values->titleFont().pointSizeF(), 7.0);
            // Nothing below zero: the value axis starts at 0, not at the smallest value.
            QCOMPARE(values->min(), 0.0);
            QCOMPARE(chart->legend()->font().pointSizeF(), 7.0);
            QCOMPARE(chart->titleFont().pointSizeF(), 9.0);
            QVERIFY(chart->titleFont().bold());
        }
        // The checks above need no window. It is shown only now, for the saved picture.
        desk.container.resize(900, 900);
        desk.container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&desk.container));
        desk.container.grab().save(shot_path(QStringLiteral("dashboard_chart_axes")));
    }

    void a_value_axis_is_left_to_the_data_only_when_it_goes_below_zero()
    {
        // The chart takes ownership of the series and axis added to it. Both must be added before
        // attachAxis can join them.
        QChart chart;
        auto* series = new QLineSeries;
        series->append(0, 5);
        series->append(1, 9);
        chart.addSeries(series);
        auto* values = new QValueAxis;
        chart.addAxis(values, Qt::AlignLeft);
        series->attachAxis(values);
        // Set after attaching, so that 5 to 9 is the range style_axis finds.
        values->setRange(5, 9);
        // The last argument leaves the range alone. This call has to come first, because the
        // default one below replaces the 5 that it checks.
        style_axis(values, QStringLiteral("#111111"), QStringLiteral("#DDDDDD"), true);
        QCOMPARE(values->min(), 5.0);
        // By default only the lower end moves, to 0; the upper end stays at 9.
        style_axis(values, QStringLiteral("#111111"), QStringLiteral("#DDDDDD"));
        QCOMPARE(values->min(), 0.0);
        QCOMPARE(values->max(), 9.0);
    }

    void bars_are_solid_with_a_thin_edge_of_their_own_colour()
    {
        // No series takes this set over, so the test owns it and the unique_ptr deletes it. With
        // no third argument the edge takes the fill colour.
        std::unique_ptr<QBarSet> same(solid_bar_set(QStringLiteral("CBC"), QStringLiteral("#3B82F6")));
        QCOMPARE(same->color(), QColor("#3B82F6"));
        QCOMPARE(same->pen().color(), QColor("#3B82F6"));
        QCOMPARE(same->pen().widthF(), 0.5);
        // A third argument recolours the edge only; the fill and the width of 0.5 stay as they
        // were.
        std::unique_ptr<QBarSet> tinted(
            solid_bar_set(QStringLiteral("Hb"), QStringLiteral("#10B981"), QStringLiteral("#065F46")));
        QCOMPARE(tinted->color(), QColor("#10B981"));
        QCOMPARE(tinted->pen().color(), QColor("#065F46"));
        QCOMPARE(tinted->pen().widthF(), 0.5);
    }

    // The named table keeps all eight entries in their order, those no chart reads among them.
    void the_named_chart_colours_keep_their_table()
    {
        QStringList entries;
        // Joining name and colour lets one comparison cover the names, the colours, their order
        // and their number.
        for (const NamedChartColour& entry : CHART_COLORS) entries << entry.name + QLatin1Char('=') + entry.colour;
        QCOMPARE(entries, (QStringList{"primary=#3B82F6", "secondary=#10B981", "success=#10B981", "warning=#F59E0B",
                                       "error=#EF4444", "purple=#8B5CF6", "teal=#06B6D4", "orange=#F97316"}));
        QCOMPARE(chart_colour(QStringLiteral("orange")), QStringLiteral("#F97316"));
        // An unknown name gives an empty string, not some fallback colour.
        QCOMPARE(chart_colour(QStringLiteral("crimson")), QString());
    }

    void plotting_defaults_are_settled_once()
    {
        const PlottingDefaults& first = ensure_plotting();
        // Compares addresses, not contents: the second call must return the very same object, so
        // the setup result is shared.
        QCOMPARE(&ensure_plotting(), &first);
        DashboardChartView view(new QChart);
        QVERIFY(view.renderHints().testFlag(QPainter::Antialiasing));
        QVERIFY(view.renderHints().testFlag(QPainter::TextAntialiasing));
    }

    void colours_follow_the_theme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("grid");
        // Light takes its grid colour from the theme, so it follows a change to the divider. Dark
        // is pinned to a fixed value that does not come from its theme.
        QTest::newRow("light: the theme's divider") << "light" << LIGHT_THEME.divider;
        QTest::newRow("dark: a fixed slate") << "dark"
                                             << "#334155";
    }
    void colours_follow_the_theme()
    {
        QFETCH(QString, theme);
        QFETCH(QString, grid);
        // Must precede render, so that the charts are built under the theme being tested.
        ThemeManager::set_theme(theme);
        ChartDesk desk;
        desk.render(every_figure());
        // One chart of each kind: a line, plain bars and stacked bars. The inner loop covers both
        // axes of each.
        for (const char* title : {"Daily Revenue", "Monthly Reports", "Growth Trend"}) {
            QChart* chart = desk.chart(title);
            QCOMPARE(chart->backgroundBrush().color(), QColor(current_theme.bg_surface));
            for (QAbstractAxis* axis : chart->axes()) {
                // The grid is the grid colour seen through at 35 %.
                QCOMPARE(axis->gridLineColor().rgb(), QColor(grid).rgb());
                // rgb() leaves transparency out, so opacity gets its own check, rounded to whole
                // percent because colour channels are not stored exactly.
                QCOMPARE(qRound(axis->gridLineColor().alphaF() * 100), 35);
                // Comparing whole colours includes opacity, so the axis line must be solid where
                // the grid is faint.
                QCOMPARE(axis->linePenColor(), QColor(grid));
                QCOMPARE(axis->labelsColor(), QColor(current_theme.text_primary));
            }
        }
    }
};

QTEST_MAIN(DashboardChartsTest)
#include "test_dashboard_charts.moc"
