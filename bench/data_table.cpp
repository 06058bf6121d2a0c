// Fills a DataTable the way a list page does, in the page's shape: the ID as a check cell, five
// text columns and a row of edit, view and delete buttons, under the application-wide style
// sheet. Times the fill (10,000 rows, and the 500 a list shows by default), the layout that
// follows each, and passes of the row filter with the relayout after each.
// Targets: 10,000 rows fill under 300 ms, one filter pass under 30 ms, 500 rows under 50 ms.
#include "ui/widgets/data_table.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/multi_select_toolbar.h"
#include "ui/widgets/row_actions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

double elapsed_ms(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

// A list page in miniature: the selection toolbar above a multi-select table.
struct ListPage {
    QWidget window;
    MultiSelectToolbar* toolbar;
    DataTable* table;
    int edits = 0;

    ListPage()
    {
        auto* layout = new QVBoxLayout(&window);
        toolbar = new MultiSelectToolbar([] {});
        table = new DataTable({{QStringLiteral("ID"), 90},
                               {QStringLiteral("Patient"), 220},
                               {QStringLiteral("Phone"), 140},
                               {QStringLiteral("Registered"), 140},
                               {QStringLiteral("Doctor"), 180},
                               {QStringLiteral("Test"), 180},
                               {QStringLiteral("Actions"), 120}});
        table->enable_multi_select([this](int count) { toolbar->update_count(count); });
        toolbar->connect_table(table);
        layout->addWidget(toolbar);
        layout->addWidget(table);
        window.resize(1400, 900);
        window.show();
        QApplication::processEvents();
    }

    void fill(int rows)
    {
        table->setRowCount(rows);
        for (int row = 0; row < rows; ++row) {
            table->set_item_aligned(row, 0, QStringLiteral("PAT-%1").arg(row, 5, 10, QLatin1Char('0')));
            table->set_item_aligned(row, 1, QStringLiteral("Patient %1 Surname%2").arg(row).arg(row % 97));
            table->set_item_aligned(row, 2, QStringLiteral("+92 300 %1").arg(1000000 + row));
            table->set_item_aligned(row, 3, QStringLiteral("2024-%1-%2").arg(1 + row % 12).arg(1 + row % 28));
            table->set_item_aligned(row, 4, QStringLiteral("Dr. %1").arg(row % 40));
            table->set_item_aligned(row, 5, QStringLiteral("Complete Blood Count %1").arg(row % 60));
            RowActions actions;
            actions.add_edit_button([this] { ++edits; });
            actions.add_view_button([this] { ++edits; });
            actions.add_delete_button([this] { ++edits; });
            table->set_row_actions(row, actions);
        }
    }
};

struct Fill {
    double fill_ms;
    double layout_ms;
};

Fill time_fill(ListPage& page, int rows)
{
    QElapsedTimer timer;
    timer.start();
    page.fill(rows);
    const double fill = elapsed_ms(timer);
    timer.restart();
    QApplication::processEvents();
    return {fill, elapsed_ms(timer)};
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    apply_global_styles(&app);
    QTextStream out(stdout);

    {
        ListPage small;
        const Fill fill = time_fill(small, 500);
        out << "500 rows fill: " << QString::number(fill.fill_ms, 'f', 1) << " ms (target < 50), first layout "
            << QString::number(fill.layout_ms, 'f', 1) << " ms\n";
    }

    ListPage page;
    const Fill fill = time_fill(page, 10000);
    out << "10000 rows fill: " << QString::number(fill.fill_ms, 'f', 1) << " ms (target < 300), first layout "
        << QString::number(fill.layout_ms, 'f', 1) << " ms\n";

    const QStringList queries = {QStringLiteral("surname42"), QStringLiteral("pat-0999"), QString(),
                                 QStringLiteral("zzz")};
    for (const QString& query : queries) {
        QElapsedTimer timer;
        timer.start();
        page.table->filter_rows(query);
        const double filter = elapsed_ms(timer);
        timer.restart();
        QApplication::processEvents();
        out << "filter \"" << query << "\": " << QString::number(filter, 'f', 1) << " ms (target < 30), relayout "
            << QString::number(elapsed_ms(timer), 'f', 1) << " ms\n";
    }

    const Fill refill = time_fill(page, 10000);
    out << "10000 rows refill: " << QString::number(refill.fill_ms, 'f', 1) << " ms, layout "
        << QString::number(refill.layout_ms, 'f', 1) << " ms\n";
    return 0;
}
