/*
 * Checks DataTable as a user meets it: column widths fitted to the viewport, the header's column
 * menu, row filtering and theme colours. Small helpers build tables from width lists or string
 * rows, show them at an exact viewport width and turn widths, menu entries and visible rows into
 * lists that compare in one step. Menu tests depend on order, since the code that handles the menu
 * has to be queued before the menu opens. The theme is shared by the whole process, so init()
 * resets it before every test.
 */
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/data_table.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

using IntList = QList<int>;

namespace {

// Titles count from zero, because size() is read before the new column is appended: widths {100,
// 200} give "Column 0" and "Column 1". The menu tests pick entries by these titles.
QList<ColumnDef> columns_of_widths(const IntList& widths)
{
    QList<ColumnDef> columns;
    for (int width : widths) columns << ColumnDef{QStringLiteral("Column %1").arg(columns.size()), width};
    return columns;
}

IntList column_widths(const DataTable& table)
{
    IntList widths;
    for (int col = 0; col < table.columnCount(); ++col) widths << table.columnWidth(col);
    return widths;
}

// Shows the table with a viewport exactly `viewport_width` wide.
void show_with_viewport_width(DataTable& table, int viewport_width)
{
    // The frame takes its width on both sides, so it is added twice. The check at the end also
    // catches a row header or scroll bar that eats into the viewport, which would upset the
    // expected widths.
    table.resize(viewport_width + 2 * table.frameWidth(), 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QCOMPARE(table.viewport()->width(), viewport_width);
}

struct MenuEntry {
    QString text;
    bool enabled;
    bool checkable;
    bool checked;
};

// Right-clicks the header of `col`, records the menu that opens and clicks the entry whose text
// is `choice` (or closes the menu when it is empty).
QList<MenuEntry> use_column_menu(DataTable& table, int col, const QString& choice)
{
    QList<MenuEntry> seen;
    // Queued before the menu is requested, because the open menu runs its own event loop and holds
    // up the code below. The callback fires inside that loop, and the locals it captures by
    // reference are still alive because sendEvent() returns only once the menu has closed.
    QTimer::singleShot(0, &table, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            // Separators are left out so that positions in the result are stable: 0 is the title,
            // 1 + col is the entry of column col, and the bulk entries follow.
            if (action->isSeparator()) continue;
            seen << MenuEntry{action->text(), action->isEnabled(), action->isCheckable(), action->isChecked()};
            // The match is on the full text, so callers must pass the leading blanks too, as in "
            // Column 1".
            if (action->text() == choice) chosen = action;
        }
        if (chosen) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        } else {
            // A choice that matches no entry ends here as well. The menu has to be closed in
            // either case, or the caller would stay blocked in its loop.
            menu->close();
        }
    });
    QHeaderView* header = table.horizontalHeader();
    // Five pixels inside the left edge of the section, clear of the neighbouring column. The
    // viewport position already allows for horizontal scrolling.
    const QPoint pos(header->sectionViewportPosition(col) + 5, header->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, header->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(header->viewport(), &event);
    return seen;
}

// Builds a table with the columns ID, Name and Actions. A null string leaves its cell without an
// item, while an empty string creates an item with empty text; filters_rows() depends on that
// difference.
std::unique_ptr<DataTable> filled_table(const QList<QStringList>& rows)
{
    auto table = std::make_unique<DataTable>(
        QList<ColumnDef>{{QStringLiteral("ID")}, {QStringLiteral("Name")}, {QStringLiteral("Actions")}});
    // The rows must exist before items are placed in them.
    table->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        for (int col = 0; col < rows[row].size(); ++col) {
            if (!rows[row][col].isNull()) table->set_item_aligned(row, col, rows[row][col]);
        }
    }
    return table;
}

IntList visible_rows(const DataTable& table)
{
    IntList rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (!table.isRowHidden(row)) rows << row;
    }
    return rows;
}

}  // namespace

class DataTableTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so a test that switches to dark does not
    // affect the next one.
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void builds_columns_from_definitions()
    {
        // Alignment names are case-sensitive: "right" aligns right, but "Right" is not recognised
        // and falls back to left. The last column gives neither a width nor an alignment and takes
        // the defaults.
        DataTable table({{QStringLiteral("ID"), 80, QStringLiteral("center")},
                         {QStringLiteral("Amount"), 120, QStringLiteral("right")},
                         {QStringLiteral("Name"), 120, QStringLiteral("Right")},
                         {QStringLiteral("Note")}});
        QCOMPARE(table.columnCount(), 4);
        QCOMPARE(table.rowCount(), 0);
        QCOMPARE(table.horizontalHeaderItem(1)->text(), QStringLiteral("Amount"));
        // The last section stretches to the viewport; the others keep their definitions.
        QCOMPARE(column_widths(table).mid(0, 3), (IntList{80, 120, 120}));
        QCOMPARE(table.horizontalHeaderItem(0)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
        QCOMPARE(table.horizontalHeaderItem(1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(table.horizontalHeaderItem(2)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
        for (int col = 0; col < 4; ++col)
            QCOMPARE(table.horizontalHeader()->sectionResizeMode(col), QHeaderView::Interactive);

        table.setRowCount(1);
        // A number is turned into text by the table, and the cell takes the alignment of its
        // column, here right.
        table.set_item_aligned(0, 1, 12.5);
        QCOMPARE(table.item(0, 1)->text(), QStringLiteral("12.5"));
        QCOMPARE(table.item(0, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
        QVERIFY(!table.cellWidget(0, 0));
    }

    void takes_the_shared_table_look()
    {
        DataTable table(columns_of_widths({100, 100}));
        QVERIFY(!table.verticalHeader()->isVisible());
        QVERIFY(!table.showGrid());
        QVERIFY(table.alternatingRowColors());
        QCOMPARE(table.selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(table.verticalHeader()->minimumSectionSize(), 40);
        QVERIFY(table.styleSheet().contains(current_theme.table_header_bg));
    }

    void a_cell_keeps_its_own_text_colour_under_the_program_style()
    {
        // The style sheet applies to the whole application, so the cell colour has to hold its own
        // against it. It is removed again below.
        apply_global_styles(qApp);
        DataTable table(columns_of_widths({200, 200, 100}));
        table.setRowCount(1);
        auto* muted = new QTableWidgetItem(QStringLiteral("Not Provided"));
        muted->setForeground(QColor(current_theme.text_secondary));
        table.setItem(0, 0, muted);
        table.setItem(0, 1, new QTableWidgetItem(QStringLiteral("Not Provided")));
        show_with_viewport_width(table, 500);
        const QImage shot = table.viewport()->grab().toImage();
        // The darkest pixel of a cell's text is its text colour, or near it where glyphs are thin.
        auto darkest = [&shot](const QRect& cell) {
            // Brightness is the sum of the three channels, from 0 for black to 765 for white, so
            // the search starts at the lightest value.
            int least = 255 * 3;
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const QColor pixel = shot.pixelColor(x, y);
                    least = std::min(least, pixel.red() + pixel.green() + pixel.blue());
                }
            }
            return least;
        };
        const QColor secondary(current_theme.text_secondary);
        const int muted_darkest = darkest(table.visualItemRect(muted));
        const int plain_darkest = darkest(table.visualItemRect(table.item(0, 1)));
        // Cleared before the checks, because a failed check leaves the function at once and the
        // sheet would stay on for the tests that follow.
        qApp->setStyleSheet(QString());
        // The muted text must be clearly lighter than plain text, by more than 60 of 765, and the
        // last check keeps it within 60 of its own colour. The slack allows for smoothed glyph
        // edges.
        QVERIFY2(muted_darkest > plain_darkest + 60,
                 qPrintable(QStringLiteral("%1 vs %2").arg(muted_darkest).arg(plain_darkest)));
        QVERIFY(std::abs(muted_darkest - (secondary.red() + secondary.green() + secondary.blue())) < 60);
    }

    void fits_widths_to_the_viewport_data()
    {
        QTest::addColumn<IntList>("widths");
        QTest::addColumn<int>("viewport");
        QTest::addColumn<IntList>("fitted");
        // The widths add up to 400 and the viewport is 600, so each one grows by half.
        QTest::newRow("proportions kept") << IntList{100, 200, 100} << 600 << IntList{150, 300, 150};
        // Each share is 133.33 and is rounded down; the last column takes what is left, 400 - 266
        // = 134.
        QTest::newRow("remainder to the last") << IntList{100, 100, 100} << 400 << IntList{133, 133, 134};
        // Scaling by one half would give 20, 20 and 160. The first two are raised to 30 and the
        // last gives up the difference: 200 - 60 = 140.
        QTest::newRow("30 px floor") << IntList{40, 40, 320} << 200 << IntList{30, 30, 140};
        QTest::newRow("one column") << IntList{100} << 500 << IntList{500};
    }

    void fits_widths_to_the_viewport()
    {
        QFETCH(IntList, widths);
        QFETCH(int, viewport);
        QFETCH(IntList, fitted);
        DataTable table(columns_of_widths(widths));
        show_with_viewport_width(table, viewport);
        QCOMPARE(column_widths(table), fitted);
    }

    // A label column takes the room its cells need, no more than a cell of its shape, after rows
    // come and change; the names share the rest, and nothing passes the viewport.
    void a_column_sized_by_its_cells_follows_them_up_to_its_shape()
    {
        const QString shape = QStringLiteral("SMP-DDDDDDDD");
        DataTable table({{QStringLiteral("ID"), 60, QStringLiteral("right"), ColumnDef::CONTENT_WIDTH},
                         {QStringLiteral("Label"), 0, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH, shape},
                         {QStringLiteral("Name"), 200},
                         {QStringLiteral("Center"), 100},
                         {QStringLiteral("Actions"), 80, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH}});
        show_with_viewport_width(table, 800);
        const int header = table.horizontalHeader()->sectionSizeHint(1);
        // Without rows there is no cell to measure, so the column is as wide as its header needs.
        QCOMPARE(table.columnWidth(1), header);

        table.setRowCount(2);
        table.set_item_aligned(0, 1, QStringLiteral("S-1"));
        table.set_item_aligned(1, 1, QStringLiteral("SMP-3F9A2C1B"));
        const int label = table.cell_width_for(1, QStringLiteral("SMP-3F9A2C1B"));
        // Makes sure the cell text needs more room than the header; otherwise the next check would
        // pass without the column growing.
        QVERIFY(label > header);
        // The new width need not be there as soon as the item is set, so this keeps the event loop
        // running until it matches or time runs out.
        QTRY_COMPARE(table.columnWidth(1), label);
        QCOMPARE(table.horizontalScrollBar()->maximum(), 0);
        // The names keep their proportions beside it.
        QVERIFY(std::abs(table.columnWidth(2) - 2 * table.columnWidth(3)) <= 2);

        // This text is longer than the shape, so the column stops at the shape's width instead of
        // pushing the others out of the viewport.
        table.set_item_aligned(0, 1, QStringLiteral("SMP-3F9A2C1B-2026-12-27-WALK-IN"));
        QTRY_COMPARE(table.columnWidth(1), table.cell_width_for(1, shape));
        QCOMPARE(table.horizontalScrollBar()->maximum(), 0);

        table.setRowCount(0);
        QTRY_COMPARE(table.columnWidth(1), header);
    }

    void a_height_change_keeps_widths()
    {
        DataTable table(columns_of_widths({100, 200, 100}));
        show_with_viewport_width(table, 600);
        // Fitting gave 150, 300 and 150. Narrowing the first column to 90 lets the last one grow
        // to 600 - 90 - 300 = 210. Changing only the height must not fit the columns again and
        // undo this.
        table.setColumnWidth(0, 90);
        table.resize(table.width(), 500);
        QCOMPARE(column_widths(table), (IntList{90, 300, 210}));
    }

    void column_menu_lists_every_column_and_the_bulk_entries()
    {
        DataTable table(columns_of_widths({100, 100, 100}));
        show_with_viewport_width(table, 300);
        const QList<MenuEntry> entries = use_column_menu(table, 1, QString());
        QStringList texts;
        for (const MenuEntry& entry : entries) texts << entry.text;
        QCOMPARE(texts, (QStringList{QStringLiteral("   Toggle Columns"), QStringLiteral("  Column 0"),
                                     QStringLiteral("  Column 1"), QStringLiteral("  Column 2"),
                                     QStringLiteral("  \u2195 Show All"), QStringLiteral("  \u2195 Hide Optional")}));
        QVERIFY(!entries[0].enabled);
        for (int i = 1; i <= 3; ++i) QVERIFY(entries[i].checkable && entries[i].checked);
    }

    void column_menu_hides_and_restores_a_column()
    {
        DataTable table(columns_of_widths({100, 180, 100, 100}));
        show_with_viewport_width(table, 480);
        QCOMPARE(table.columnWidth(1), 180);
        use_column_menu(table, 0, QStringLiteral("  Column 1"));
        QVERIFY(table.isColumnHidden(1));

        const QList<MenuEntry> entries = use_column_menu(table, 0, QString());
        // Entry 0 is the menu title, so entry 2 belongs to column 1.
        QVERIFY(!entries[2].checked);

        // The table is widened while the column is hidden, to show that it comes back at its
        // remembered 180 px and not at a newly scaled width.
        table.resize(table.width() + 200, table.height());
        use_column_menu(table, 0, QStringLiteral("  Column 1"));
        QVERIFY(!table.isColumnHidden(1));
        QCOMPARE(table.columnWidth(1), 180);
    }

    void hide_optional_keeps_the_first_and_last_and_show_all_restores()
    {
        DataTable table(columns_of_widths({60, 70, 80, 90, 100, 110, 120}));
        // One column gets another resize mode, so the test can tell that hiding and showing also
        // bring the mode back.
        table.horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
        show_with_viewport_width(table, 630);
        const IntList before = column_widths(table);

        use_column_menu(table, 0, QStringLiteral("  \u2195 Hide Optional"));
        for (int col = 0; col < 7; ++col) QCOMPARE(table.isColumnHidden(col), col != 0 && col != 6);
        // The entries are recorded before the click, so they show the result of the first hide.
        // Hiding a second time must not replace the remembered widths with those of columns that
        // are already hidden.
        const QList<MenuEntry> entries = use_column_menu(table, 0, QStringLiteral("  \u2195 Hide Optional"));
        for (int col = 0; col < 7; ++col) QCOMPARE(entries[1 + col].checked, col == 0 || col == 6);

        use_column_menu(table, 0, QStringLiteral("  \u2195 Show All"));
        for (int col = 0; col < 7; ++col) QVERIFY(!table.isColumnHidden(col));
        QCOMPARE(table.horizontalHeader()->sectionResizeMode(3), QHeaderView::Stretch);
        // Column 3 stretches and the last one fills the rest, so only the hidden columns with a
        // width of their own are compared.
        for (int col : {1, 2, 4, 5}) QCOMPARE(table.columnWidth(col), before[col]);
    }

    void column_menu_follows_the_theme_when_it_opens()
    {
        DataTable table(columns_of_widths({100, 100}));
        show_with_viewport_width(table, 200);
        // Switched after the table was built and shown, so a sheet prepared at construction would
        // still hold the light colours.
        ThemeManager::set_theme(QStringLiteral("dark"));
        QString sheet;
        QTimer::singleShot(0, &table, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            sheet = menu->styleSheet();
            menu->close();
        });
        QHeaderView* header = table.horizontalHeader();
        // Emits the signal directly, since only the style matters here and no real click position
        // is needed. The timer above is queued first, as in use_column_menu().
        emit header->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(sheet.contains(QStringLiteral("QMenu::item:selected { background-color: #2C3A4F; }")));
        QVERIFY(sheet.contains(DARK_THEME.bg_surface));
    }

    void filters_rows_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<IntList>("shown");
        QTest::newRow("case and blanks ignored") << QStringLiteral("  SMI ") << IntList{0};
        QTest::newRow("any column") << QStringLiteral("7") << IntList{1};
        // Row 2 has items with empty text and stays; row 3 has no items at all and is hidden even
        // without a query.
        QTest::newRow("empty query shows rows with items") << QString() << IntList{0, 1, 2, 4};
        QTest::newRow("no match") << QStringLiteral("zzz") << IntList{};
        // A name joined with other text is found as the cell reads, across its isolates.
        QTest::newRow("across an isolated name") << QStringLiteral("dr. أحمد الفارس 🩺 (20") << IntList{4};
        QTest::newRow("inside an isolated name") << QStringLiteral("الفارس") << IntList{4};
    }

    void filters_rows()
    {
        QFETCH(QString, query);
        QFETCH(IntList, shown);
        // The last name is wrapped in the invisible isolate characters U+2068 and U+2069. The
        // query does not contain them, so it matches only if the filter leaves them out of the
        // comparison.
        const auto table =
            filled_table({{QStringLiteral("1"), QStringLiteral("Asmith")},
                          {QStringLiteral("17"), QStringLiteral("Jones")},
                          {QStringLiteral(""), QStringLiteral("")},
                          {QString(), QString()},
                          {QStringLiteral("4"), QStringLiteral("Dr. \u2068أحمد الفارس 🩺\u2069 (20.0%)")}});
        table->filter_rows(query);
        QCOMPARE(visible_rows(*table), shown);
    }

    void filter_ignores_text_in_cell_widgets()
    {
        const auto table = filled_table({{QStringLiteral("1"), QStringLiteral("Ann")}});
        auto* label = new QLabel(QStringLiteral("Edit"));
        // The cell has a widget but no item, and the filter reads item text only, so "edit" finds
        // nothing. The table takes ownership of the label.
        table->setCellWidget(0, 2, label);
        table->filter_rows(QStringLiteral("edit"));
        QVERIFY(table->isRowHidden(0));
    }

    void filter_finds_the_id_of_a_check_cell()
    {
        const auto table = filled_table({});
        // Switched on while the table is still empty, so the ID cells set below are created as
        // check cells.
        table->enable_multi_select();
        table->setRowCount(2);
        table->set_item_aligned(0, 0, QStringLiteral("PAT-0042"));
        table->set_item_aligned(0, 1, QStringLiteral("Ann"));
        table->set_item_aligned(1, 0, QStringLiteral("PAT-0043"));
        table->set_item_aligned(1, 1, QStringLiteral("Bob"));

        table->filter_rows(QStringLiteral("pat-0042"));
        QCOMPARE(visible_rows(*table), IntList{0});
        // Each call judges all rows afresh: row 1, hidden by the previous query, must come back.
        table->filter_rows(QStringLiteral("bob"));
        QCOMPARE(visible_rows(*table), IntList{1});
    }

    void collapsed_columns_survive_a_refill()
    {
        const auto table = filled_table({{QStringLiteral("1"), QStringLiteral("Ann")}});
        table->resize(400, 300);
        table->show();
        QVERIFY(QTest::qWaitForWindowExposed(table.get()));
        use_column_menu(*table, 0, QStringLiteral("  Name"));
        // Emptying and refilling the table is how new data arrives; the hidden state belongs to
        // the column and must not be lost with the rows.
        table->setRowCount(0);
        table->setRowCount(3);
        table->set_item_aligned(2, 1, QStringLiteral("Zed"));
        QVERIFY(table->isColumnHidden(1));
    }
};

// Provides main() with the application object that widgets need, and runs the private slots as
// tests.
QTEST_MAIN(DataTableTest)
#include "test_data_table.moc"
