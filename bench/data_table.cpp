// Fills a multi-select DataTable with 10,000 rows the way a list page does and times the fill,
// the layout that follows it, and passes of the row filter with the relayout after each.
// Targets: fill under 300 ms, one filter pass under 30 ms.
#include "ui/theme.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/multi_select_toolbar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

constexpr int kRows = 10000;

double elapsed_ms(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);

    MultiSelectToolbar toolbar([] {});
    DataTable table({{QStringLiteral("ID"), 90},
                     {QStringLiteral("Patient"), 220},
                     {QStringLiteral("Phone"), 140},
                     {QStringLiteral("Registered"), 140},
                     {QStringLiteral("Doctor"), 180},
                     {QStringLiteral("Actions"), 120}});
    table.enable_multi_select([&](int count) { toolbar.update_count(count); });
    toolbar.connect_table(&table);
    table.resize(1200, 800);
    table.show();
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    table.setRowCount(kRows);
    for (int row = 0; row < kRows; ++row) {
        table.set_item_aligned(row, 0, QStringLiteral("PAT-%1").arg(row, 5, 10, QLatin1Char('0')));
        table.set_item_aligned(row, 1, QStringLiteral("Patient %1 Surname%2").arg(row).arg(row % 97));
        table.set_item_aligned(row, 2, QStringLiteral("+92 300 %1").arg(1000000 + row));
        table.set_item_aligned(row, 3, QStringLiteral("2024-%1-%2").arg(1 + row % 12).arg(1 + row % 28));
        table.set_item_aligned(row, 4, QStringLiteral("Dr. %1").arg(row % 40));
    }
    const double fill = elapsed_ms(timer);

    timer.restart();
    QApplication::processEvents();
    const double layout = elapsed_ms(timer);

    const QStringList queries = {QStringLiteral("surname42"), QStringLiteral("pat-0999"), QString(), QStringLiteral("zzz")};
    QList<double> filters;
    QList<double> relayouts;
    for (const QString& query : queries) {
        timer.restart();
        table.filter_rows(query);
        filters << elapsed_ms(timer);
        timer.restart();
        QApplication::processEvents();
        relayouts << elapsed_ms(timer);
    }

    out << "rows: " << kRows << "\n";
    out << "fill: " << QString::number(fill, 'f', 1) << " ms (target < 300)\n";
    out << "first layout after fill: " << QString::number(layout, 'f', 1) << " ms\n";
    for (int i = 0; i < queries.size(); ++i) {
        out << "filter \"" << queries[i] << "\": " << QString::number(filters[i], 'f', 1) << " ms (target < 30), relayout "
            << QString::number(relayouts[i], 'f', 1) << " ms\n";
    }
    return 0;
}
