/*
 * Drives a multi-select list table with mouse and key events and checks the ticks, the header
 * check box and the selection toolbar that follow. TickedList wires them together: the callback
 * given to the table logs each count in `reported` and then passes it to the toolbar, so one
 * action can be checked at both ends. Clicks name a row of the source model, which is mapped
 * through the filter to a place in the viewport. A test that clicks waits for the window to be
 * exposed first, and one that depends on focus waits for it to be active.
 */
#include "support/program_style.h"
#include "ui/theme.h"
#include "ui/widgets/list_filter_proxy.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"
#include "ui/widgets/multi_select_toolbar.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QtTest>

using IntList = QList<int>;

namespace {

// A row is a bare string that serves as its own ID, so row "2" shows "2" and "Name 2". The last
// column has no text function.
QList<ListColumn<QString>> id_name_columns()
{
    return {
        {{QStringLiteral("ID"), 120}, [](const QString& id) { return id; }},
        {{QStringLiteral("Name"), 200}, [](const QString& id) { return QStringLiteral("Name ") + id; }},
        {{QStringLiteral("Actions"), 100}},
    };
}

// A list page in miniature: the toolbar above a multi-select table, wired as the pages wire it,
// in a window that also owns a Ctrl+A shortcut of its own.
struct TickedList {
    // Becomes the parent of the button, toolbar and table through its layout, so those raw
    // pointers are never deleted here and die with the window.
    QWidget window;
    RowListModel<QString>* model;
    ListTable* table;
    MultiSelectToolbar* toolbar;
    QPushButton* other;
    QShortcut* window_shortcut;
    // The counts passed to the multi-select callback, in order. An empty list shows that a change
    // was made silently.
    QList<int> reported;
    // One entry for each run of the toolbar's delete action, holding the IDs ticked and shown at
    // that moment.
    QList<QStringList> deleted;

    explicit TickedList(const QStringList& ids)
    {
        auto* layout = new QVBoxLayout(&window);
        other = new QPushButton(QStringLiteral("Other"));
        model = new RowListModel<QString>(id_name_columns());
        table = new ListTable(model);
        // The lambda reads `table` when the button is pressed, so it sees the ticks of that moment
        // and not those at construction.
        toolbar = new MultiSelectToolbar([this] { deleted << table->shown_checked_row_ids(); });
        toolbar->connect_table(table);
        layout->addWidget(other);
        layout->addWidget(toolbar);
        layout->addWidget(table);
        table->enable_multi_select([this](int count) {
            reported << count;
            toolbar->update_count(count);
        });
        window_shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+A")), &window);
        // Filling with the callback already in place must report nothing: the tests expect
        // `reported` to start empty.
        fill(ids);
        window.resize(600, 500);
        window.show();
    }

    void fill(const QStringList& ids)
    {
        model->set_rows(ids, {});
        // Repeats until show_more() returns false, so the result does not depend on how many rows
        // one batch brings.
        while (model->show_more(1000)) {
        }
    }

    QCheckBox* header_box() const { return table->horizontalHeader()->findChild<QCheckBox*>(); }

    // Clicks a row's check cell, as a user ticks a row: on the ID text, or on the tick itself.
    void click_cell(int row, Qt::MouseButton button = Qt::LeftButton, bool on_tick = false) const
    {
        // The row has to pass the filter: a filtered-out row maps to an invalid index, whose
        // rectangle is empty. The rectangle is in viewport coordinates, which is why the click
        // goes to the viewport.
        const QRect cell = table->visualRect(table->filter()->mapFromSource(model->index(row, 0)));
        // For a cell starting at x = 0, the tick is hit at x = 19 and the ID text at x = 45.
        const QPoint where =
            on_tick ? QPoint(cell.left() + 19, cell.center().y()) : QPoint(cell.left() + 45, cell.center().y());
        QTest::mouseClick(table->viewport(), button, {}, where);
    }
    void tick(int row) const { click_cell(row); }

    // Walks the rows upwards, so the result is in row order whatever order they were ticked in.
    IntList checked_rows() const
    {
        IntList rows;
        for (int row = 0; row < table->row_count(); ++row) {
            if (table->is_row_checked(row)) rows << row;
        }
        return rows;
    }

    QString toolbar_label() const { return toolbar->findChildren<QLabel*>().first()->text(); }
    // Both buttons are found by their order among the toolbar's children: clear comes first and
    // delete last. A button added before or after them would break these lookups.
    QPushButton* delete_button() const { return toolbar->findChildren<QPushButton*>().last(); }
    QPushButton* clear_button() const { return toolbar->findChildren<QPushButton*>().first(); }
};

}  // namespace

// The ticks of a list table's check column and the selection bar they drive.
class ListTableMultiSelectTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each of its data rows, so a theme set by one
    // does not carry over to the next.
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void ticks_on_the_icon_and_the_id_alike_without_selecting()
    {
        TickedList list({QStringLiteral("1"), QStringLiteral("2")});
        QVERIFY(QTest::qWaitForWindowExposed(&list.window));
        // The column was declared with the title "ID"; with multi-select on, the model gives an
        // empty title instead.
        QCOMPARE(list.model->headerData(0, Qt::Horizontal).toString(), QString());
        list.click_cell(0, Qt::LeftButton, true);
        list.click_cell(1);
        QCOMPARE(list.checked_rows(), (IntList{0, 1}));
        QVERIFY(list.table->selectionModel()->selectedIndexes().isEmpty());
        QTest::mouseMove(list.table->viewport(),
                         list.table->visualRect(list.table->filter()->mapFromSource(list.model->index(0, 0))).center());
        // Retries, since the cursor may change only once the move has been processed by the event
        // loop.
        QTRY_COMPARE(list.table->viewport()->cursor().shape(), Qt::PointingHandCursor);
    }

    void ticking_rows_drives_the_toolbar()
    {
        TickedList list({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        QVERIFY(QTest::qWaitForWindowExposed(&list.window));
        QVERIFY(!list.toolbar->isVisible());

        list.tick(1);
        // Source row 1 holds ID "2". The callback gets the new total of ticked rows, not the row
        // number.
        QCOMPARE(list.reported, IntList{1});
        QVERIFY(list.toolbar->isVisible());
        QCOMPARE(list.toolbar_label(), QStringLiteral("1 row selected"));
        QCOMPARE(list.delete_button()->text(), QStringLiteral("Delete Selected (1)"));

        list.click_cell(2, Qt::LeftButton, true);
        QCOMPARE(list.toolbar_label(), QStringLiteral("2 rows selected"));
        QCOMPARE(list.table->get_checked_row_ids(), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));

        QTest::mouseClick(list.delete_button(), Qt::LeftButton);
        QCOMPARE(list.deleted, (QList<QStringList>{{QStringLiteral("2"), QStringLiteral("3")}}));

        // A second click on the same row unticks it, so the total goes from 2 to 1. The log has no
        // entry for the delete press in between, which left the ticks alone.
        list.tick(1);
        QCOMPARE(list.reported, (IntList{1, 2, 1}));
        QCOMPARE(list.table->get_checked_row_ids(), QStringList{QStringLiteral("3")});
    }

    void the_toolbar_follows_a_theme_switch_data()
    {
        QTest::addColumn<QString>("built_in");
        QTest::addColumn<QString>("switched_to");
        QTest::newRow("light to dark") << "light"
                                       << "dark";
        QTest::newRow("dark to light") << "dark"
                                       << "light";
    }

    void the_toolbar_follows_a_theme_switch()
    {
        QFETCH(QString, built_in);
        QFETCH(QString, switched_to);
        // Set before the list is built, so the toolbar is created under one theme and has to
        // change while it is alive.
        style_as_the_program(built_in);
        TickedList list({QStringLiteral("1")});
        QVERIFY(QTest::qWaitForWindowExposed(&list.window));
        list.tick(0);
        // Renders the toolbar and reads one pixel of its background, 4 px from the left at half
        // height. QColor::name() gives lower-case "#rrggbb", so the theme's colour is lowered
        // before comparing.
        const auto shade = [&list] {
            return list.toolbar->grab().toImage().pixelColor(4, list.toolbar->height() / 2).name();
        };
        QCOMPARE(shade(), ThemeManager::current().primary.toLower());
        style_as_the_program(switched_to);
        // current() is read again here, so the expected colour is now that of the second theme.
        QCOMPARE(shade(), ThemeManager::current().primary.toLower());
        drop_program_style();
    }

    void right_press_does_not_tick()
    {
        TickedList list({QStringLiteral("1")});
        QVERIFY(QTest::qWaitForWindowExposed(&list.window));
        list.click_cell(0, Qt::RightButton);
        QVERIFY(!list.table->is_row_checked(0));
        QVERIFY(list.reported.isEmpty());
    }

    void ticking_by_program_is_silent()
    {
        TickedList list({QStringLiteral("1")});
        list.table->set_row_checked(0, true);
        QVERIFY(list.table->is_row_checked(0));
        QVERIFY(list.reported.isEmpty());
        // The table's only row is ticked, yet the header box stays unticked: set_row_checked()
        // changes neither the box nor the log.
        QVERIFY(!list.header_box()->isChecked());
    }

    void header_box_with_no_visible_rows_stays_unchecked_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("empty table") << QStringList{};
        // Neither "A" nor "Name A" contains the needle "zzz", and the same goes for B, so rows
        // exist but none is visible.
        QTest::newRow("every row filtered out") << QStringList{QStringLiteral("A"), QStringLiteral("B")};
    }

    void header_box_with_no_visible_rows_stays_unchecked()
    {
        QFETCH(QStringList, ids);
        TickedList list(ids);
        QVERIFY(QTest::qWaitForWindowExposed(&list.window));
        list.table->filter()->set_needle(QStringLiteral("zzz"));
        QTest::mouseClick(list.header_box(), Qt::LeftButton);
        // The click still reports once, with a count of 0, and the box does not keep the tick that
        // the click would give it.
        QCOMPARE(list.reported, IntList{0});
        QVERIFY(!list.header_box()->isChecked());
        QCOMPARE(list.checked_rows(), IntList{});
    }

    void header_box_follows_section_zero()
    {
        TickedList list({QStringLiteral("A")});
        QVERIFY(QTest::qWaitForWindowExposed(&list.window));
        QWidget* holder = list.header_box()->parentWidget();
        // Differs from the declared width of 120, so the box's holder has to follow the resize. It
        // is compared straight away, so the holder must move within this call.
        list.table->setColumnWidth(0, 180);
        QCOMPARE(holder->width(), 180);
        QCOMPARE(holder->x(), list.table->horizontalHeader()->sectionViewportPosition(0));
    }

    void ctrl_a_goes_to_the_focused_table_or_the_window_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("table_ticks");
        QTest::newRow("table, Ctrl+A") << QStringLiteral("table") << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
        QTest::newRow("table, Ctrl+Shift+A")
            << QStringLiteral("table") << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << true;
        QTest::newRow("other widget, Ctrl+A")
            << QStringLiteral("other") << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    }

    void ctrl_a_goes_to_the_focused_table_or_the_window()
    {
        QFETCH(QString, focus);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, table_ticks);
        TickedList list({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        // The window's shortcut takes the very keys about to be pressed. Without this, the
        // Ctrl+Shift+A case would find the shortcut silent simply because it listens for Ctrl+A.
        list.window_shortcut->setKey(QKeySequence(modifiers | Qt::Key_A));
        QVERIFY(QTest::qWaitForWindowActive(&list.window));
        // Only row A passes the filter.
        list.table->filter()->set_searched_columns([](int col) { return col == 0; });
        // The needle matches "A" whatever its case. If the name column were searched too, all
        // three rows would pass, because "Name" itself contains an "a".
        list.table->filter()->set_needle(QStringLiteral("a"));
        QWidget* target = focus == QLatin1String("table") ? static_cast<QWidget*>(list.table) : list.other;
        target->setFocus();
        QVERIFY(target->hasFocus());
        QSignalSpy shortcut(list.window_shortcut, &QShortcut::activated);

        // Sent to whichever widget holds the focus, as a real key press would be.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, modifiers);
        QCOMPARE(shortcut.count(), table_ticks ? 0 : 1);
        // B and C are filtered out and must stay unticked, so the table case ends with row 0
        // alone.
        QCOMPARE(list.checked_rows(), table_ticks ? IntList{0} : IntList{});
        if (table_ticks) {
            QCOMPARE(list.toolbar_label(), QStringLiteral("1 row selected"));
            // One row of three is ticked, but it is the only visible one, and that is enough to
            // tick the header box.
            QVERIFY(list.header_box()->isChecked());
        }
    }

    void plain_a_and_tables_without_multi_select_leave_ctrl_a_alone()
    {
        TickedList list({QStringLiteral("A")});
        QVERIFY(QTest::qWaitForWindowActive(&list.window));
        list.table->setFocus();
        QTest::keyClick(list.table, Qt::Key_A);
        QCOMPARE(list.checked_rows(), IntList{});

        // Lives on the stack but gets the window as parent below. Declared after `list`, it is
        // destroyed first and leaves the window's children before the window deletes them.
        ListTable plain(new RowListModel<QString>(id_name_columns()));
        auto* layout = static_cast<QVBoxLayout*>(list.window.layout());
        layout->addWidget(&plain);
        plain.setFocus();
        QSignalSpy shortcut(list.window_shortcut, &QShortcut::activated);
        QTest::keyClick(&plain, Qt::Key_A, Qt::ControlModifier);
        // With no multi-select on the focused table, the key press has to get through to the
        // window's shortcut.
        QCOMPARE(shortcut.count(), 1);
    }

    void refill_reports_the_true_count()
    {
        TickedList list({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        QVERIFY(QTest::qWaitForWindowExposed(&list.window));
        list.tick(0);
        list.tick(1);
        QCOMPARE(list.delete_button()->text(), QStringLiteral("Delete Selected (2)"));

        // B disappears and C moves up from row 2 to row 1. Ticks on rows 0 and 1 must not pass to
        // the new rows, not even to A, whose ID is unchanged.
        list.fill({QStringLiteral("A"), QStringLiteral("C")});
        // Waits, because the refill may report its count later than the call itself.
        QTRY_VERIFY(!list.toolbar->isVisible());
        QCOMPARE(list.toolbar_label(), QStringLiteral("0 rows selected"));
        QCOMPARE(list.delete_button()->text(), QStringLiteral("Delete Selected"));
        QCOMPARE(list.table->get_checked_row_ids(), QStringList{});
    }

    void only_the_first_callback_counts()
    {
        auto* model = new RowListModel<QString>(id_name_columns());
        ListTable table(model);
        IntList first;
        IntList second;
        table.enable_multi_select([&](int count) { first << count; });
        // The second call must neither replace the first callback nor add to it: selecting the one
        // visible row reports 1 to `first` alone.
        table.enable_multi_select([&](int count) { second << count; });
        model->set_rows({QStringLiteral("7")}, {});
        model->show_more(1);
        table.select_all_visible();
        QCOMPARE(first, IntList{1});
        QCOMPARE(second, IntList{});
    }

    void without_multi_select_there_are_no_ticks()
    {
        auto* model = new RowListModel<QString>(id_name_columns());
        ListTable table(model);
        model->set_rows({QStringLiteral("5")}, {});
        model->show_more(1);
        // Has no effect here, since ticks exist only after enable_multi_select().
        table.set_row_checked(0, true);
        QVERIFY(!table.is_row_checked(0));
        QCOMPARE(table.get_checked_row_ids(), QStringList{});
        // Column 0 has no delegate of its own either, so it is drawn like any ordinary column.
        QCOMPARE(table.itemDelegateForColumn(0), nullptr);
    }

    void clear_button_unticks_and_hides()
    {
        TickedList list({QStringLiteral("A"), QStringLiteral("B")});
        QVERIFY(QTest::qWaitForWindowExposed(&list.window));
        list.tick(0);
        list.tick(1);
        QTest::mouseClick(list.clear_button(), Qt::LeftButton);
        QCOMPARE(list.checked_rows(), IntList{});
        QVERIFY(!list.toolbar->isVisible());
        // Clearing must not run the delete action as well.
        QVERIFY(list.deleted.isEmpty());
    }
};

// Supplies main(). The .moc include that follows is needed because the Q_OBJECT class is defined
// in this source file.
QTEST_MAIN(ListTableMultiSelectTest)
#include "test_list_table_multi_select.moc"
