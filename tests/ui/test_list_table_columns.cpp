/*
 * Checks how a list table divides its viewport among its columns and how the header's menu hides
 * and restores them. Most tests build a table over rows of texts, show it at a chosen width, let
 * the event loop run so that queued layouts and fits are done, and then compare plain lists of
 * column widths. The menu is driven from a callback queued beforehand, because opening it holds
 * the caller until it closes. Tests that put on the program's style rely on cleanup to take it off
 * again.
 */
#include "support/cell_text_width.h"
#include "support/event_tally.h"
#include "support/program_style.h"
#include "ui/theme.h"
#include "ui/widgets/list_header.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"
#include "ui/widgets/table_style.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyleOptionHeader>
#include <QTimer>
#include <QtTest>

#include <memory>

using IntList = QList<int>;

namespace {

// A row as the cells' texts, one a column.
using Cells = QStringList;

// Builds a column for each definition, its text being the row's entry at the column's own
// position. QStringList::value gives an empty text past the end, so a row may have fewer texts
// than there are columns.
QList<ListColumn<Cells>> columns_of(const QList<ColumnDef>& defs)
{
    QList<ListColumn<Cells>> columns;
    for (const ColumnDef& def : defs) {
        // Taken before the append, when the size equals the index the new column will get, and
        // captured by value so that each column keeps its own.
        const int col = static_cast<int>(columns.size());
        columns.append({def, [col](const Cells& row) { return row.value(col); }});
    }
    return columns;
}

// Labels count from 0, so Column 1 is the second column; the menu tests pick entries by these
// names.
QList<ColumnDef> columns_of_widths(const IntList& widths)
{
    QList<ColumnDef> columns;
    for (int width : widths) columns << ColumnDef{QStringLiteral("Column %1").arg(columns.size()), width};
    return columns;
}

// A table over rows of texts, not yet shown.
struct CellTable {
    explicit CellTable(const QList<ColumnDef>& defs)
        : model(new RowListModel<Cells>(columns_of(defs))), table(std::make_unique<ListTable>(model))
    {}

    void fill(const QList<Cells>& rows)
    {
        model->set_rows(rows, {});
        while (model->show_more(1000)) {
        }
    }

    IntList widths() const
    {
        IntList widths;
        for (int col = 0; col < model->columnCount(); ++col) widths << table->columnWidth(col);
        return widths;
    }

    // Shows the table with a viewport exactly `viewport_width` wide.
    void show_with_viewport_width(int viewport_width)
    {
        // The frame takes its width on both sides, and the viewport is what remains. The check
        // after showing catches anything else that eats into it, such as a vertical scroll bar. A
        // failed check leaves this helper only, and the calling test goes on.
        table->resize(viewport_width + 2 * table->frameWidth(), 300);
        table->show();
        QVERIFY(QTest::qWaitForWindowExposed(table.get()));
        QCOMPARE(table->viewport()->width(), viewport_width);
    }

    // Has to be declared before `table`: members are initialised in the order of declaration, and
    // the table is built from this pointer.
    RowListModel<Cells>* model;
    std::unique_ptr<ListTable> table;
};

// The state of an entry, copied out while the menu is open so that it can be read after the menu
// has closed.
struct MenuEntry {
    QString text;
    bool enabled;
    bool checkable;
    bool checked;
};

// Right-clicks the header of `col`, records the menu that opens and clicks the entry whose text
// is `choice` (or closes the menu when it is empty). `seen_menu` runs on the open menu.
QList<MenuEntry> use_column_menu(ListTable& table, int col, const QString& choice,
                                 const std::function<void(QMenu&)>& seen_menu = {})
{
    QList<MenuEntry> seen;
    // Queued before the event is sent, because the opened menu keeps sendEvent from returning. The
    // callback runs inside the menu's event loop, while this function is still on the stack, which
    // is why it can capture the locals by reference and have `seen` filled by the return.
    QTimer::singleShot(0, &table, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        if (seen_menu) seen_menu(*menu);
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            // With separators left out, entry 0 is the menu's heading and entry 1 + col belongs to
            // column col.
            if (action->isSeparator()) continue;
            seen << MenuEntry{action->text(), action->isEnabled(), action->isCheckable(), action->isChecked()};
            // The whole text has to match, leading blanks included; a text that matches nothing
            // closes the menu just as an empty one does.
            if (action->text() == choice) chosen = action;
        }
        if (chosen) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        } else {
            menu->close();
        }
    });
    QHeaderView* header = table.horizontalHeader();
    // Five pixels inside the section's left edge, so the press belongs to `col`, which has to be a
    // visible column.
    const QPoint pos(header->sectionViewportPosition(col) + 5, header->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, header->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(header->viewport(), &event);
    return seen;
}

// A list header whose sections' style options read as it paints them.
class ReadableHeader : public ListHeader {
public:
    using ListHeader::ListHeader;

    // The two init functions are protected in QHeaderView, hence the subclass. The second call
    // overwrites general values with those of the section, so their order matters. The V2 part is
    // cut off on return; the base part that is kept carries the text the test reads.
    QStyleOptionHeader option_for(int logical) const
    {
        QStyleOptionHeaderV2 option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, logical);
        return option;
    }
};

}  // namespace

// The list table's columns: their widths against the viewport and the header's menu that
// collapses and shows them.
class ListTableColumnsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }
    // Runs after each test, a failed one too, so that the program's style put on by one test does
    // not reach the next.
    void cleanup() { drop_program_style(); }

    // The selected row's left bar takes no room from its cells: a phone sized to its text stays
    // on one line once its row is clicked.
    void selecting_a_row_keeps_its_cells_whole()
    {
        CellTable cells({ColumnDef{QStringLiteral("Phone"), 120, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
                         ColumnDef{QStringLiteral("Name"), 200}});
        cells.fill({{QStringLiteral("+91 98765 43210"), QStringLiteral("Asha Rao")}});
        cells.show_with_viewport_width(600);
        ListTable& table = *cells.table;
        const QModelIndex phone = table.model()->index(0, 0);
        // The click goes to the name, not the phone, so the phone cell is selected because
        // selection takes whole rows.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(table.model()->index(0, 1)).center());
        QTRY_VERIFY(table.selectionModel()->isRowSelected(0, {}));
        // Asks the delegate what the phone cell needs when selected, with an option filled by
        // hand: the view's widget, its font and the selected state. If the bar took room from the
        // text, this hint would exceed the column.
        QStyleOptionViewItem option;
        option.initFrom(table.viewport());
        option.widget = &table;
        option.font = table.font();
        option.state |= QStyle::State_Selected;
        const int selected = table.itemDelegateForIndex(phone)->sizeHint(option, phone).width();
        QVERIFY2(selected <= table.columnWidth(0), qPrintable(QStringLiteral("%1 in %2").arg(selected).arg(table.columnWidth(0))));
    }

    void takes_the_shared_table_look()
    {
        CellTable cells(columns_of_widths({100, 100}));
        const ListTable& table = *cells.table;
        QVERIFY(!table.verticalHeader()->isVisible());
        QVERIFY(!table.showGrid());
        QVERIFY(table.alternatingRowColors());
        QCOMPARE(table.selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(table.verticalHeader()->minimumSectionSize(), 40);
        // Interactive leaves the widths to setColumnWidth and to dragging; in the Stretch or
        // ResizeToContents modes the header would set them itself.
        for (int col = 0; col < 2; ++col)
            QCOMPARE(table.horizontalHeader()->sectionResizeMode(col), QHeaderView::Interactive);
    }

    void fits_widths_to_the_viewport_data()
    {
        QTest::addColumn<IntList>("widths");
        QTest::addColumn<int>("viewport");
        QTest::addColumn<IntList>("fitted");
        // The widths add up to 400, so a viewport of 600 scales each by 1.5.
        QTest::newRow("proportions kept") << IntList{100, 200, 100} << 600 << IntList{150, 300, 150};
        // 400 / 3 is 133 with 1 left over, and the last column takes it.
        QTest::newRow("remainder to the last") << IntList{100, 100, 100} << 400 << IntList{133, 133, 134};
        // Halving gives 20, 20 and 160. The first two are lifted to 30, and the 20 px this costs
        // come out of the last: 200 - 60 = 140.
        QTest::newRow("30 px floor") << IntList{40, 40, 320} << 200 << IntList{30, 30, 140};
        QTest::newRow("one column") << IntList{100} << 500 << IntList{500};
        // Headers wider than their shares give up their room, not the shares.
        QTest::newRow("headers beyond their shares")
            << IntList{100, 180, 100, 100} << 480 << IntList{100, 180, 100, 100};
    }

    void fits_widths_to_the_viewport()
    {
        QFETCH(IntList, widths);
        QFETCH(int, viewport);
        QFETCH(IntList, fitted);
        CellTable cells(columns_of_widths(widths));
        cells.show_with_viewport_width(viewport);
        QCOMPARE(cells.widths(), fitted);
    }

    // On a viewport too narrow for every column, a content-width column gives up the room its
    // header and its cells in view do not need; a wide cell far below the view takes none.
    void a_squeezed_column_keeps_what_its_cells_in_view_need_data()
    {
        QTest::addColumn<int>("wide_row");
        QTest::addColumn<bool>("room_kept");
        QTest::newRow("in view") << 0 << true;
        QTest::newRow("far below the view") << 400 << false;
    }
    void a_squeezed_column_keeps_what_its_cells_in_view_need()
    {
        QFETCH(int, wide_row);
        QFETCH(bool, room_kept);
        const QList<ColumnDef> defs{
            {QStringLiteral("Code"), 300, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
            {QStringLiteral("A long shared header"), 200},
            // A column fitted to a sample: the columns follow the rows as they are shown.
            {QStringLiteral("N"), 0, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH, QStringLiteral("9")},
        };
        // `wide_at` is the row given the wide text; -1 matches none and gives the plain rows to
        // compare with. The second text is empty, so that column needs room for its header alone.
        const auto rows_with_wide_at = [](int wide_at) {
            QList<Cells> rows;
            // Rows are at least 40 px high and the table is 300 px, so fewer than ten are in view
            // and row 400 is far out of it.
            for (int row = 0; row < 600; ++row)
                rows << Cells{row == wide_at ? QString(20, QLatin1Char('W')) : QStringLiteral("A1"), {}, QStringLiteral("1")};
            return rows;
        };
        const auto code_width = [&](int wide_at) {
            CellTable cells(defs);
            // Less than the 500 px the first two columns are declared with, so the columns have to
            // give way.
            cells.show_with_viewport_width(380);
            cells.fill(rows_with_wide_at(wide_at));
            QTest::qWait(0);
            return cells.table->columnWidth(0);
        };
        const int narrow = code_width(-1);
        const int with_wide = code_width(wide_row);
        // Proves that the column was squeezed below its declared 300; without that the comparison
        // below would say nothing.
        QVERIFY(narrow < 300);
        QCOMPARE(with_wide > narrow, room_kept);
    }


    // Wherever a load, a show or a resize comes, the columns end as a table shown once at its
    // width would have them, and a date or a name is cut only where no column has room to spare.
    void the_fit_follows_no_order_of_loads_and_resizes_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("filled, then shown") << QStringList{"fill", "show"};
        QTest::newRow("shown, then filled") << QStringList{"show", "fill"};
        QTest::newRow("shown narrow, filled, widened") << QStringList{"narrow", "show", "fill", "wide"};
        QTest::newRow("narrowed and widened again") << QStringList{"show", "fill", "narrow", "wide"};
        QTest::newRow("sized while hidden, then shown") << QStringList{"narrow", "fill", "wide", "show"};
        // Two rows need no scroll bar, thirty do. The bar narrows the viewport after the columns
        // were fitted once, so they have to be fitted again.
        QTest::newRow("a few rows, then a scroll bar's worth") << QStringList{"show", "few", "fill"};
    }
    void the_fit_follows_no_order_of_loads_and_resizes()
    {
        QFETCH(QStringList, steps);
        // As the receipts list: numbers and amounts kept, dates, names and buttons sharing the rest.
        const QList<ColumnDef> defs{
            {QStringLiteral("Receipt #"), 120, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH,
             QStringLiteral("RCPT-999999")},
            {QStringLiteral("Date"), 170},
            {QStringLiteral("Patient")},
            {QStringLiteral("Amount"), 110, QStringLiteral("right"), ColumnDef::CONTENT_WIDTH,
             QStringLiteral("Rs9999999.99")},
            {QStringLiteral("Status"), 100},
            {QStringLiteral("Mode"), 100},
            {QStringLiteral("Actions"), 215},
        };
        QList<Cells> rows;
        for (int i = 0; i < 30; ++i) {
            // The number is padded to two digits, giving RCPT-1000 to RCPT-1029. There is no
            // seventh text, so the Actions cells are empty.
            rows << Cells{QStringLiteral("RCPT-10%1").arg(i, 2, 10, QLatin1Char('0')),
                          QStringLiteral("30 Dec 2026, 10:15 AM"), QStringLiteral("Mr. Ravi Shankar Prasad Varma"),
                          QStringLiteral("Rs1700.00"), QStringLiteral("Paid"), QStringLiteral("UPI")};
        }
        constexpr int kWide = 1200;
        // Carries out the steps in order, letting the event loop run after each, so that one
        // step's layout is normally done before the next begins.
        const auto run = [&](CellTable& cells, const QStringList& order) {
            ListTable& table = *cells.table;
            for (const QString& step : order) {
                if (step == QLatin1String("fill")) cells.fill(rows);
                if (step == QLatin1String("few")) cells.fill(rows.mid(0, 2));
                if (step == QLatin1String("narrow")) table.resize(520, 300);
                if (step == QLatin1String("wide")) table.resize(kWide, 300);
                if (step == QLatin1String("show")) {
                    // A width of 520 means that a narrow step came first, and it is kept;
                    // otherwise the table gets the wide size before it is shown.
                    if (table.width() != 520) table.resize(kWide, 300);
                    table.show();
                    QVERIFY(QTest::qWaitForWindowExposed(&table));
                }
                // The scroll bar follows the rows once the view lays them out.
                QTest::qWait(20);
            }
        };
        // The reference the other orders are measured against: sized once, shown, then filled.
        CellTable once(defs);
        run(once, {"wide", "show", "fill"});
        CellTable cells(defs);
        run(cells, steps);
        // Under load the view may still owe a queued layout; what counts is where it settles.
        QTRY_COMPARE(cells.widths(), once.widths());

        const ListTable& table = *cells.table;
        // The sections fill the viewport exactly, with neither a gap at the right nor a need to
        // scroll sideways.
        QCOMPARE(table.horizontalHeader()->length(), table.viewport()->width());
        for (const int col : {1, 2}) {
            const QModelIndex cell = table.model()->index(0, col);
            QVERIFY2(cell_text_width(&table, cell) <= table.columnWidth(col),
                     qPrintable(QStringLiteral("%1 needs %2, has %3")
                                    .arg(cell.data().toString())
                                    .arg(cell_text_width(&table, cell))
                                    .arg(table.columnWidth(col))));
        }
    }

    // A page out of view in a stack keeps the size it was built at, so its table is fitted once
    // its page is shown: there it has the columns of a table filled while in view, whether it was
    // never shown or was filled again while away, the stack's size unchanged.
    void a_table_out_of_view_is_fitted_when_shown_data()
    {
        QTest::addColumn<bool>("shown_before");
        QTest::newRow("built out of view") << false;
        QTest::newRow("filled again while away") << true;
    }
    void a_table_out_of_view_is_fitted_when_shown()
    {
        QFETCH(bool, shown_before);
        const QList<ColumnDef> defs{
            {QStringLiteral("Code"), 100, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
            {QStringLiteral("Patient"), 200},
            {QStringLiteral("Status"), 100},
        };
        QList<Cells> rows;
        for (int i = 0; i < 30; ++i)
            rows << Cells{QStringLiteral("SMP-2026-%1").arg(i, 5, 10, QLatin1Char('0')),
                          QStringLiteral("Mrs. Lakshmi Narayanan"), QStringLiteral("Pending")};
        const auto fill = [](RowListModel<Cells>* model, const QList<Cells>& cells) {
            model->set_rows(cells, {});
            while (model->show_more(1000)) {
            }
        };
        const auto widths_of = [](const ListTable& table) {
            IntList widths;
            for (int col = 0; col < table.model()->columnCount(); ++col) widths << table.columnWidth(col);
            return widths;
        };
        // The other page holds a drop shadow, as a toast does: drawing it delivers the window's
        // pending resizes, those of the pages out of view too.
        const auto stack_of = [](QStackedWidget& stack, ListTable* table) {
            // Added first, so it is the current page and the table starts out of view behind it.
            // The stack becomes the parent of both.
            auto* shadowed = new QLabel(QStringLiteral("Report saved successfully!"));
            shadowed->setGraphicsEffect(new QGraphicsDropShadowEffect);
            stack.addWidget(shadowed);
            stack.addWidget(table);
            stack.resize(700, 400);
            return shadowed;
        };

        // The reference: the same kind of table, current from the start and filled while in view.
        QStackedWidget in_view;
        auto* in_view_rows = new RowListModel<Cells>(columns_of(defs));
        auto* in_view_table = new ListTable(in_view_rows);
        stack_of(in_view, in_view_table);
        in_view.setCurrentWidget(in_view_table);
        in_view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&in_view));
        fill(in_view_rows, rows);
        QTest::qWait(20);

        QStackedWidget stack;
        auto* model = new RowListModel<Cells>(columns_of(defs));
        auto* table = new ListTable(model);
        QLabel* shadowed = stack_of(stack, table);
        // The table is then first shown with one short row, so it already has fitted widths, which
        // the later refill makes out of date.
        if (shown_before) {
            stack.setCurrentWidget(table);
            fill(model, {Cells{QStringLiteral("S-1"), QStringLiteral("Ann"), QStringLiteral("Done")}});
        }
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        QTest::qWait(20);
        // Puts the table out of view; where it was never shown this changes nothing.
        stack.setCurrentIndex(0);
        const IntList before = widths_of(*table);
        fill(model, rows);
        QTest::qWait(20);
        // Draws the shadow, which delivers the pending resizes to the hidden page as well; the
        // widths must still be those noted before the fill.
        shadowed->repaint();
        QTest::qWait(20);
        // Nothing is measured for a table nobody sees.
        QCOMPARE(widths_of(*table), before);
        stack.setCurrentWidget(table);
        QTest::qWait(20);
        QCOMPARE(widths_of(*table), widths_of(*in_view_table));
        QCOMPARE(table->horizontalHeader()->length(), table->viewport()->width());
    }

    // Headers wider than their texts' shares are cut rather than take a patient name, whose cells
    // need the room, below its share.
    void a_header_takes_no_room_from_a_name()
    {
        CellTable cells({{QStringLiteral("Patient"), 200, QStringLiteral("left"), ColumnDef::NAME},
                         {QStringLiteral("Referring Doctor Name"), 100},
                         {QStringLiteral("Collection Centre Name"), 100}});
        QList<Cells> rows;
        for (int i = 0; i < 3; ++i) {
            rows << Cells{QStringLiteral("Mrs. Sowmya Venkatalakshmi Rajagopalan"), QStringLiteral("N/A"),
                          QStringLiteral("N/A")};
        }
        cells.fill(rows);
        cells.show_with_viewport_width(400);
        QTest::qWait(0);
        // The declared widths add up to the viewport's 400, so they are the shares as they stand;
        // room given to either long header would show as a name column below 200.
        QCOMPARE(cells.widths(), (IntList{200, 100, 100}));
    }

    // The header measured at a padding it is not drawn with needs what it needs once restyled so.
    void the_header_measures_a_padding_as_drawn_with_it_data()
    {
        QTest::addColumn<int>("drawn");
        QTest::addColumn<int>("measured");
        const QList<std::pair<const char*, ListPadding>> paddings{
            {"usual", ListPadding::usual}, {"narrow", ListPadding::narrow}, {"narrowest", ListPadding::narrowest}};
        // Three paddings by three make nine rows, the pairs of equal paddings among them. The enum
        // travels as an int and is cast back in the test.
        for (const auto& [drawn_name, drawn] : paddings) {
            for (const auto& [measured_name, measured] : paddings)
                QTest::addRow("drawn %s, measured %s", drawn_name, measured_name) << int(drawn) << int(measured);
        }
    }
    void the_header_measures_a_padding_as_drawn_with_it()
    {
        QFETCH(int, drawn);
        QFETCH(int, measured);
        style_as_the_program(QStringLiteral("light"));
        CellTable cells({{QStringLiteral("ID"), 60, QStringLiteral("right"), ColumnDef::CONTENT_WIDTH},
                         {QStringLiteral("Collection Date"), 150},
                         {QStringLiteral("Registered"), 100},
                         {QStringLiteral("Referring Doctor Name"), 100}});
        cells.show_with_viewport_width(900);
        // The cast is unchecked and relies on ListTable having a ListHeader as its horizontal
        // header.
        auto* header = static_cast<ListHeader*>(cells.table->horizontalHeader());
        apply_header_padding(header, ListPadding(drawn));
        QList<ListHeader::SectionNeeds> needs;
        // Measured while the header still has the drawn padding. The next apply_header_padding
        // makes the measured one real, and the header's own hints then give the values to compare.
        // Measured after that call, the needs would no longer come from a header drawn
        // differently.
        for (int col = 0; col < 4; ++col) needs << header->needs_at(header->label_widths(col), ListPadding(measured));
        apply_header_padding(header, ListPadding(measured));
        for (int col = 0; col < 4; ++col) {
            QCOMPARE(needs[col].one_line, header->sectionSizeHint(col));
            QCOMPARE(needs[col].two_lines, header->wrapped_size_hint(col));
            QCOMPARE(needs[col].cut, header->cut_size_hint(col));
        }
    }

    // A refit that tries every padding of the headers restyles the header once at most, for the
    // padding it keeps.
    void a_refit_restyles_the_header_once()
    {
        style_as_the_program(QStringLiteral("light"));
        QList<ColumnDef> defs;
        for (const char* label : {"Collection Centre", "Referring Doctor", "Sample Collected By", "Collection Date",
                                  "Registration Date", "Payment Status"})
            defs << ColumnDef{QString::fromLatin1(label), 120};
        CellTable cells(defs);
        cells.fill({Cells{QStringLiteral("North Wing"), QStringLiteral("Dr. Rao"), QStringLiteral("Ravi Kumar"),
                          QStringLiteral("27 Dec 2026"), QStringLiteral("27 Dec 2026"), QStringLiteral("Paid")}});
        // Wide enough for six columns of 120 px. The later 560 px is less than their 720, so the
        // refit has to look for room in the headers.
        cells.show_with_viewport_width(1400);
        EventTally restyles(QEvent::StyleChange);
        QHeaderView* header = cells.table->horizontalHeader();
        // Watching starts after the table is shown, so the styling done on the way there is not
        // counted.
        restyles.watch(header);
        cells.table->resize(560, 300);
        QTest::qWait(0);
        // Without a change of padding there would be no restyle to expect, and the count below
        // would prove nothing.
        QVERIFY(header_padding_of(header) != ListPadding::usual);
        QCOMPARE(restyles.of(header), 1);
    }

    void a_height_change_keeps_widths()
    {
        CellTable cells(columns_of_widths({100, 200, 100}));
        cells.show_with_viewport_width(600);
        // The fit gave 150, 300, 150. Taking the first down to 90 frees 60 px, which go to the
        // last: 210. A refit on the height change would bring back 150, 300, 150.
        cells.table->setColumnWidth(0, 90);
        cells.table->resize(cells.table->width(), 500);
        QCOMPARE(cells.widths(), (IntList{90, 300, 210}));
    }

    void column_menu_lists_every_column_and_the_bulk_entries()
    {
        CellTable cells(columns_of_widths({100, 100, 100}));
        cells.show_with_viewport_width(300);
        const QList<MenuEntry> entries = use_column_menu(*cells.table, 1, QString());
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
        CellTable cells(columns_of_widths({100, 180, 100, 100}));
        ListTable& table = *cells.table;
        cells.show_with_viewport_width(480);
        QCOMPARE(table.columnWidth(1), 180);
        // Clicking a checked entry hides its column; the same entry clicked again, further down,
        // shows it.
        use_column_menu(table, 0, QStringLiteral("  Column 1"));
        QVERIFY(table.isColumnHidden(1));

        const QList<MenuEntry> entries = use_column_menu(table, 0, QString());
        QVERIFY(!entries[2].checked);

        // The table grows while the column is hidden. It still comes back at 180, the width it had
        // before, not at a share of the wider table.
        table.resize(table.width() + 200, table.height());
        use_column_menu(table, 0, QStringLiteral("  Column 1"));
        QVERIFY(!table.isColumnHidden(1));
        QCOMPARE(table.columnWidth(1), 180);
    }

    void hide_optional_keeps_the_first_and_last_and_show_all_restores()
    {
        CellTable cells(columns_of_widths({60, 70, 80, 90, 100, 110, 120}));
        ListTable& table = *cells.table;
        // A resize mode that hiding and showing have to leave as it was. The declared widths add
        // up to 630, the viewport's width below.
        table.horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
        cells.show_with_viewport_width(630);
        const IntList before = cells.widths();

        use_column_menu(table, 0, QStringLiteral("  \u2195 Hide Optional"));
        for (int col = 0; col < 7; ++col) QCOMPARE(table.isColumnHidden(col), col != 0 && col != 6);
        // The entries recorded here show the state after the first pass, and the click then runs a
        // second one over columns already hidden. If that stored their hidden width of 0, Show All
        // could not bring the widths back.
        const QList<MenuEntry> entries = use_column_menu(table, 0, QStringLiteral("  \u2195 Hide Optional"));
        for (int col = 0; col < 7; ++col) QCOMPARE(entries[1 + col].checked, col == 0 || col == 6);

        use_column_menu(table, 0, QStringLiteral("  \u2195 Show All"));
        for (int col = 0; col < 7; ++col) QVERIFY(!table.isColumnHidden(col));
        QCOMPARE(table.horizontalHeader()->sectionResizeMode(3), QHeaderView::Stretch);
        // Column 3 is left out because its width follows from stretching, and columns 0 and 6 were
        // never hidden.
        for (int col : {1, 2, 4, 5}) QCOMPARE(table.columnWidth(col), before[col]);
    }

    // The menu takes its colours from the program's sheet when it opens, after a theme switch.
    void column_menu_follows_the_theme_when_it_opens()
    {
        style_as_the_program(QStringLiteral("light"));
        CellTable cells(columns_of_widths({100, 100}));
        cells.show_with_viewport_width(200);
        // The switch comes after the table is built and before the menu opens, so colours taken at
        // construction would be the light ones.
        style_as_the_program(QStringLiteral("dark"));
        QColor text;
        QString look;
        use_column_menu(*cells.table, 0, QString(), [&](QMenu& menu) {
            look = menu.property("look").toString();
            text = menu.palette().color(QPalette::WindowText);
        });
        QCOMPARE(look, QStringLiteral("column_menu"));
        QCOMPARE(text, QColor::fromString(DARK_THEME.text_primary));
    }

    void collapsed_columns_survive_a_refill()
    {
        CellTable cells({{QStringLiteral("ID")}, {QStringLiteral("Name")}, {QStringLiteral("Actions")}});
        cells.fill({{QStringLiteral("1"), QStringLiteral("Ann")}});
        cells.table->resize(400, 300);
        cells.table->show();
        QVERIFY(QTest::qWaitForWindowExposed(cells.table.get()));
        use_column_menu(*cells.table, 0, QStringLiteral("  Name"));
        // The refill changes the number of rows and leaves one name empty; neither may bring the
        // hidden column back.
        cells.fill({{QStringLiteral("2"), QString()}, {QStringLiteral("3"), QStringLiteral("Zed")}});
        QVERIFY(cells.table->isColumnHidden(1));
    }

    // A label too wide for its section keeps its first letters and ends in "…", whatever its
    // alignment; one with room reads whole.
    void a_cut_header_keeps_its_start_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("short_of_hint");
        for (const auto& [name, alignment] : {std::pair{"left", Qt::AlignLeft}, std::pair{"right", Qt::AlignRight},
                                              std::pair{"centre", Qt::AlignHCenter}}) {
            // Zero leaves the section at its full hint; the others take 3, 19 or 45 px off it.
            // Three alignments by four amounts make twelve rows.
            for (const int short_of_hint : {0, 3, 19, 45})
                QTest::addRow("%s, %d px short", name, short_of_hint) << int(alignment) << short_of_hint;
        }
    }
    void a_cut_header_keeps_its_start()
    {
        QFETCH(int, alignment);
        QFETCH(int, short_of_hint);
        const QString label = QStringLiteral("Commission");
        QStandardItemModel model(1, 2);
        model.setHeaderData(0, Qt::Horizontal, label);
        model.setHeaderData(0, Qt::Horizontal, int(alignment | Qt::AlignVCenter), Qt::TextAlignmentRole);
        QTableView view;
        auto* header = new ReadableHeader(&view);
        view.setHorizontalHeader(header);
        view.setModel(&model);
        apply_fluent_table_style(&view);
        view.resize(600, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setColumnWidth(0, header->sectionSizeHint(0) - short_of_hint);

        const QStyleOptionHeader option = header->option_for(0);
        // A copy gets the section's rectangle, moved to the origin, and the style then tells how
        // much of that is left for the label.
        QStyleOptionHeader section = option;
        section.rect = QRect(0, 0, header->sectionSize(0), header->height());
        const int room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &section, header).width();
        QFont bold = header->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        // A section slightly below its hint can still have room for the label; the text then has
        // to be whole, and there is no cut to check.
        if (metrics.horizontalAdvance(label) <= room) {
            QCOMPARE(option.text, label);
            return;
        }
        // The "…" is one character, so chopped(1) leaves the kept letters, which have to begin the
        // label: "Comm…" gives "Comm", a start of "Commission". A label cut at its front or middle
        // would fail here.
        QVERIFY2(option.text.endsWith(QChar(0x2026)) && label.startsWith(option.text.chopped(1)),
                 qPrintable(option.text));
        QVERIFY2(metrics.horizontalAdvance(option.text) <= room, qPrintable(option.text));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it;
// without that the program does not link.
QTEST_MAIN(ListTableColumnsTest)
#include "test_list_table_columns.moc"
