/*
 * Exercises row ticking in a DataTable together with the MultiSelectToolbar above it, using mouse
 * and key events where a user would cause the change. ListPage builds a small window in which the
 * table's callback records each count and passes it to the toolbar, while the toolbar's delete
 * action records the ticked IDs the table returns. The tests compare these views of one state:
 * ticks in the table, reported counts and toolbar texts. A page must be exposed before its cells
 * are clicked, and active before focus is tested. Some later tests use a bare DataTable to show
 * what happens without a page.
 */
#include "support/program_style.h"
#include "ui/theme.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/multi_select_toolbar.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QtTest>

using IntList = QList<int>;

namespace {

// A list page in miniature: the toolbar above a multi-select table, wired as the pages wire it,
// in a window that also owns a Ctrl+A shortcut of its own.
struct ListPage {
    // The widgets below become children of this window when its layout takes them in, and the
    // shortcut is parented to it directly, so nothing here is deleted by hand.
    QWidget window;
    DataTable* table;
    MultiSelectToolbar* toolbar;
    QLineEdit* search;
    QPushButton* other;
    QShortcut* window_shortcut;
    // Holds the counts passed to the table's callback, in order and never cleared, so a test can
    // tell one report from two, and a silent change shows as no new entry.
    QList<int> reported;
    // Gains one entry per press of the delete button. The action only records: no row is removed,
    // so the ticks outlive the press.
    QList<QStringList> deleted;

    // Turns multi-select on before the rows arrive, and filling must not report a count:
    // id_column_becomes_check_cells expects an empty list on a fresh page. The lambdas capture
    // this, so a page has to stay at its address; the QWidget member already rules out copying.
    explicit ListPage(const QStringList& ids)
    {
        auto* layout = new QVBoxLayout(&window);
        search = new QLineEdit;
        other = new QPushButton(QStringLiteral("Other"));
        table = new DataTable(
            {{QStringLiteral("ID"), 120}, {QStringLiteral("Name"), 200}, {QStringLiteral("Actions"), 100}});
        // Asks the table at the moment of the press, so the recorded IDs follow ticks and refills
        // made after construction.
        toolbar = new MultiSelectToolbar([this] { deleted << table->get_checked_row_ids(); });
        toolbar->connect_table(table);
        layout->addWidget(search);
        layout->addWidget(other);
        layout->addWidget(toolbar);
        layout->addWidget(table);
        table->enable_multi_select([this](int count) {
            reported << count;
            toolbar->update_count(count);
        });
        // A QShortcut covers its parent's whole window by default, so this one competes with the
        // table for the key whichever child has the focus.
        window_shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+A")), &window);
        fill(ids);
        window.resize(600, 500);
        window.show();
    }

    // Going to zero rows first destroys the old items. Setting just the new count would keep the
    // items of the rows that remain, and with them their state, until each was replaced.
    void fill(const QStringList& ids)
    {
        table->setRowCount(0);
        table->setRowCount(static_cast<int>(ids.size()));
        for (int row = 0; row < ids.size(); ++row) {
            table->set_item_aligned(row, 0, ids[row]);
            table->set_item_aligned(row, 1, QStringLiteral("Name %1").arg(ids[row]));
        }
    }

    // Found by type, so this holds as long as the first QCheckBox under the header is the one that
    // ticks all rows.
    QCheckBox* header_box() const { return table->horizontalHeader()->findChild<QCheckBox*>(); }

    // Clicks a row's check cell, as a user ticks a row: on the ID text, or on the tick itself.
    void click_cell(int row, Qt::MouseButton button = Qt::LeftButton, bool on_tick = false) const
    {
        // visualRect() answers in viewport coordinates, which is why the click goes to the
        // viewport and not to the table. For a cell starting at x = 0, the tick is hit at x = 19
        // and the text at x = 45, still inside the 50 px minimum section width.
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        const QPoint where =
            on_tick ? QPoint(cell.left() + 19, cell.center().y()) : QPoint(cell.left() + 45, cell.center().y());
        QTest::mouseClick(table->viewport(), button, {}, where);
    }
    void tick(int row) const { click_cell(row); }

    // Walks hidden rows too, in ascending order, so expected lists are written sorted and a tick
    // on a filtered-out row still counts.
    IntList checked_rows() const
    {
        IntList rows;
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->is_row_checked(row)) rows << row;
        }
        return rows;
    }

    // These three lookups lean on the order of the toolbar's children: the first label carries the
    // count, the first button clears and the last one deletes. A button added at the end would be
    // taken for the delete button.
    QString toolbar_label() const { return toolbar->findChildren<QLabel*>().first()->text(); }
    QPushButton* delete_button() const { return toolbar->findChildren<QPushButton*>().last(); }
    QPushButton* clear_button() const { return toolbar->findChildren<QPushButton*>().first(); }
};

}  // namespace

// Each test builds its own page or table, so ticks and recorded counts do not carry over. A
// function ending in _data supplies rows to the test of the same name, which Qt Test then runs
// once per row.
class DataTableMultiSelectTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so a test that switches the
    // theme does not change the colours the next one starts from.
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void id_column_becomes_check_cells()
    {
        ListPage page({QStringLiteral("42"), QStringLiteral("43")});
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        QCOMPARE(page.table->item(0, 0)->text(), QStringLiteral("42"));
        QCOMPARE(page.table->horizontalHeaderItem(0)->text(), QString());
        QCOMPARE(page.table->horizontalHeader()->minimumSectionSize(), 50);
        QVERIFY(page.reported.isEmpty());
        QVERIFY(!page.table->is_row_checked(0));

        // The tick is drawn in the primary colour only once the row is ticked.
        const auto primary_pixels = [&] {
            // Counts exact matches only, so blended pixels at the edge of the tick do not add to
            // the number.
            const QRect cell = page.table->visualRect(page.table->model()->index(0, 0));
            const QImage image = page.table->viewport()->grab(cell).toImage();
            const QColor primary = QColor::fromString(current_theme.primary);
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == primary;
            }
            return count;
        };
        const int before = primary_pixels();
        page.tick(0);
        // The baseline allows for primary pixels already in the cell. From a baseline of 0, at
        // least 21 must appear, so a stray pixel or two is not enough.
        QVERIFY(primary_pixels() > before + 20);
    }

    void the_id_cell_cannot_be_edited_in_place_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("F2") << "F2";
        QTest::newRow("typing") << "typing";
        QTest::newRow("double click") << "double click";
    }

    void the_id_cell_cannot_be_edited_in_place()
    {
        QFETCH(QString, how);
        ListPage page({QStringLiteral("42"), QStringLiteral("43")});
        // setFocus() takes effect only in an active window, so being exposed is not enough here.
        QVERIFY(QTest::qWaitForWindowActive(&page.window));
        page.table->setFocus();
        page.table->setCurrentCell(0, 0);
        if (how == QLatin1String("F2")) {
            QTest::keyClick(page.table, Qt::Key_F2);
        } else if (how == QLatin1String("typing")) {
            QTest::keyClick(page.table, Qt::Key_7);
        } else {
            const QRect cell = page.table->visualRect(page.table->model()->index(0, 0));
            QTest::mouseDClick(page.table->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 45, cell.center().y()));
        }
        // The default text editor of a table is a QLineEdit inside the viewport, so finding none
        // means no editor has opened.
        QVERIFY(!page.table->viewport()->findChild<QLineEdit*>());
        QTest::keyClicks(page.table, QStringLiteral("99"));
        QTest::keyClick(page.table, Qt::Key_Return);
        // Ticking by program gives a way to read the ID back. Had "99" and Return gone into an
        // editor, the list would not hold "42".
        page.table->set_row_checked(0, true);
        QCOMPARE(page.table->get_checked_row_ids(), QStringList{QStringLiteral("42")});
        // The other columns stay as editable as the page leaves them.
        page.table->setCurrentCell(0, 1);
        // The counter-check: the same lookup does find an editor in column 1, so the miss in
        // column 0 is not just a search that can never match.
        QTest::keyClick(page.table, Qt::Key_F2);
        QVERIFY(page.table->viewport()->findChild<QLineEdit*>());
    }

    void ticks_on_the_icon_and_the_id_alike_without_selecting()
    {
        ListPage page({QStringLiteral("1"), QStringLiteral("2")});
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        page.click_cell(0, Qt::LeftButton, true);
        page.click_cell(1);
        QCOMPARE(page.checked_rows(), (IntList{0, 1}));
        // Ticks and selection are separate states: two clicks have ticked both rows and selected
        // neither.
        QVERIFY(page.table->selectionModel()->selectedIndexes().isEmpty());
        QCOMPARE(page.table->viewport()->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseMove(page.table->viewport(), page.table->visualRect(page.table->model()->index(0, 0)).center());
        // Runs the event loop until the hand cursor appears, instead of expecting it right after
        // the move.
        QTRY_COMPARE(page.table->viewport()->cursor().shape(), Qt::PointingHandCursor);
    }

    void ticking_rows_drives_the_toolbar()
    {
        ListPage page({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        QVERIFY(!page.toolbar->isVisible());

        page.tick(1);
        QCOMPARE(page.reported, IntList{1});
        QVERIFY(page.toolbar->isVisible());
        QCOMPARE(page.toolbar_label(), QStringLiteral("1 row selected"));
        QCOMPARE(page.delete_button()->text(), QStringLiteral("Delete Selected (1)"));

        page.click_cell(2, Qt::LeftButton, true);
        QCOMPARE(page.toolbar_label(), QStringLiteral("2 rows selected"));
        QCOMPARE(page.table->get_checked_row_ids(), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));

        QTest::mouseClick(page.delete_button(), Qt::LeftButton);
        QCOMPARE(page.deleted, (QList<QStringList>{{QStringLiteral("2"), QStringLiteral("3")}}));

        // A second click on a ticked row takes the tick away. IDs here are the row number plus
        // one, so unticking row 1 removes "2" and leaves "3".
        page.tick(1);
        // The callback receives the total after each change, not a difference: two ticks and one
        // untick give 1, 2, 1. The press on delete in between adds no report.
        QCOMPARE(page.reported, (IntList{1, 2, 1}));
        QCOMPARE(page.table->get_checked_row_ids(), QStringList{QStringLiteral("3")});
    }

    void the_toolbar_follows_a_theme_switch_data()
    {
        QTest::addColumn<QString>("built_in");
        QTest::addColumn<QString>("switched_to");
        QTest::newRow("light to dark") << "light" << "dark";
        QTest::newRow("dark to light") << "dark" << "light";
    }

    // The same toolbar object is sampled before and after the switch, so passing means that an
    // existing toolbar changes colour, not just one built later.
    void the_toolbar_follows_a_theme_switch()
    {
        QFETCH(QString, built_in);
        QFETCH(QString, switched_to);
        style_as_the_program(built_in);
        ListPage page({QStringLiteral("1")});
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        // The toolbar stays hidden until a row is ticked.
        page.tick(0);
        // Takes one pixel near the left edge at half height. QColor::name() gives lower-case hex,
        // hence the toLower() on the theme's value.
        const auto shade = [&page] {
            return page.toolbar->grab().toImage().pixelColor(4, page.toolbar->height() / 2).name();
        };
        QCOMPARE(shade(), ThemeManager::current().primary.toLower());
        style_as_the_program(switched_to);
        QCOMPARE(shade(), ThemeManager::current().primary.toLower());
        drop_program_style();
    }

    void right_press_does_not_tick()
    {
        ListPage page({QStringLiteral("1")});
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        // Presses the same spot on the ID text where a left click would tick the row.
        page.click_cell(0, Qt::RightButton);
        QVERIFY(!page.table->is_row_checked(0));
        QVERIFY(page.reported.isEmpty());
    }

    // set_row_checked() changes the tick but calls no callback and leaves the header box alone,
    // even though the only row is now ticked. Code that ticks this way cannot expect the count to
    // be reported.
    void ticking_by_program_is_silent()
    {
        ListPage page({QStringLiteral("1")});
        page.table->set_row_checked(0, true);
        QVERIFY(page.table->is_row_checked(0));
        QVERIFY(page.reported.isEmpty());
        QVERIFY(!page.header_box()->isChecked());
    }

    void count_and_acted_on_rows_are_the_same_set()
    {
        ListPage page({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        page.tick(0);
        page.tick(2);
        // The filter matches "Name A" regardless of case and hides rows B and C; B is then shown
        // again by hand. That leaves A visible and ticked, B visible and unticked, C hidden and
        // ticked, so a count of visible ticks would be 1 while the right answer is 2.
        page.table->filter_rows(QStringLiteral("name a"));
        page.table->setRowHidden(1, false);
        QVERIFY(page.table->isRowHidden(2));

        QCOMPARE(page.delete_button()->text(), QStringLiteral("Delete Selected (2)"));
        QTest::mouseClick(page.delete_button(), Qt::LeftButton);
        QCOMPARE(page.deleted.size(), 1);
        QCOMPARE(page.deleted.first().size(), 2);
        QCOMPARE(page.deleted.first(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
        // B is visible without a tick, so the header box must not claim that all is ticked.
        QVERIFY(!page.header_box()->isChecked());
    }

    // The header box is not symmetric: checking it adds the visible rows and keeps ticks on hidden
    // ones, while unchecking it clears hidden rows as well.
    void header_box_ticks_visible_rows_and_clears_all()
    {
        ListPage page({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        page.tick(2);
        page.table->setRowHidden(2, true);
        page.table->setRowHidden(1, true);

        // Only A is visible and C was ticked before it was hidden, so the first click gives rows 0
        // and 2 and reports 2. The second click takes both away and reports 0.
        QTest::mouseClick(page.header_box(), Qt::LeftButton);
        QCOMPARE(page.checked_rows(), (IntList{0, 2}));
        QVERIFY(page.header_box()->isChecked());
        QCOMPARE(page.reported.last(), 2);

        QTest::mouseClick(page.header_box(), Qt::LeftButton);
        QCOMPARE(page.checked_rows(), IntList{});
        QVERIFY(!page.header_box()->isChecked());
        QCOMPARE(page.reported.last(), 0);
        QVERIFY(!page.toolbar->isVisible());
    }

    void header_box_with_no_visible_rows_stays_unchecked_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("empty table") << QStringList{};
        QTest::newRow("every row hidden") << QStringList{QStringLiteral("A"), QStringLiteral("B")};
    }

    void header_box_with_no_visible_rows_stays_unchecked()
    {
        QFETCH(QStringList, ids);
        ListPage page(ids);
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        for (int row = 0; row < ids.size(); ++row) page.table->setRowHidden(row, true);
        QTest::mouseClick(page.header_box(), Qt::LeftButton);
        // The click still makes one report, with 0, although there was nothing to tick; the box
        // must drop back to unchecked by itself.
        QCOMPARE(page.reported, IntList{0});
        QVERIFY(!page.header_box()->isChecked());
        QCOMPARE(page.checked_rows(), IntList{});
    }

    void header_box_follows_section_zero()
    {
        ListPage page({QStringLiteral("A")});
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        // The box sits in a holder widget that has to match section 0 in both width and position,
        // here after growing from 120 to 180 px.
        QWidget* holder = page.header_box()->parentWidget();
        page.table->setColumnWidth(0, 180);
        QCOMPARE(holder->width(), 180);
        QCOMPARE(holder->x(), page.table->horizontalHeader()->sectionViewportPosition(0));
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
        ListPage page({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        // Gives the window's shortcut the very key under test, so table and window compete for it
        // in each data row.
        page.window_shortcut->setKey(QKeySequence(modifiers | Qt::Key_A));
        QVERIFY(QTest::qWaitForWindowActive(&page.window));
        page.table->setRowHidden(1, true);
        // The cast gives both branches a common type; DataTable* and QPushButton* do not convert
        // to each other.
        QWidget* target = focus == QLatin1String("table") ? static_cast<QWidget*>(page.table) : page.other;
        target->setFocus();
        QVERIFY(target->hasFocus());
        QSignalSpy shortcut(page.window_shortcut, &QShortcut::activated);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, modifiers);
        // Exactly one side may act on the key. With row 1 hidden, the table ticks rows 0 and 2 and
        // the shortcut stays quiet; with the focus elsewhere, the shortcut fires once and no row
        // changes.
        QCOMPARE(shortcut.count(), table_ticks ? 0 : 1);
        QCOMPARE(page.checked_rows(), table_ticks ? (IntList{0, 2}) : IntList{});
        if (table_ticks) {
            QCOMPARE(page.toolbar_label(), QStringLiteral("2 rows selected"));
            QVERIFY(page.header_box()->isChecked());
        }
    }

    // Starts with the focus on the other button, where Ctrl+A would belong to the window. The
    // click that ticks row 0 must bring the focus to the table, so that the same key now ticks row
    // 1 too.
    void ctrl_a_after_a_tick_stays_with_the_table()
    {
        ListPage page({QStringLiteral("A"), QStringLiteral("B")});
        QVERIFY(QTest::qWaitForWindowActive(&page.window));
        page.other->setFocus();
        QSignalSpy shortcut(page.window_shortcut, &QShortcut::activated);
        page.tick(0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(shortcut.count(), 0);
        QCOMPARE(page.checked_rows(), (IntList{0, 1}));
    }

    void plain_a_and_tables_without_multi_select_leave_ctrl_a_alone()
    {
        ListPage page({QStringLiteral("A")});
        QVERIFY(QTest::qWaitForWindowActive(&page.window));
        page.table->setFocus();
        QTest::keyClick(page.table, Qt::Key_A);
        QCOMPARE(page.checked_rows(), IntList{});

        DataTable plain({{QStringLiteral("ID")}, {QStringLiteral("Name")}});
        auto* layout = static_cast<QVBoxLayout*>(page.window.layout());
        // The layout makes the window the parent of this stack object. That works because plain is
        // declared after page: it is destroyed first and leaves the window before the window
        // deletes its children.
        layout->addWidget(&plain);
        plain.setFocus();
        QSignalSpy shortcut(page.window_shortcut, &QShortcut::activated);
        QTest::keyClick(&plain, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(shortcut.count(), 1);
    }

    void refill_reports_the_true_count()
    {
        ListPage page({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        page.tick(0);
        page.tick(1);
        QCOMPARE(page.delete_button()->text(), QStringLiteral("Delete Selected (2)"));

        // "A" is in both lists, yet its tick must not survive: ticks belong to the items, and
        // fill() replaces them all.
        page.fill({QStringLiteral("A"), QStringLiteral("C")});
        QTRY_VERIFY(!page.toolbar->isVisible());
        QCOMPARE(page.toolbar_label(), QStringLiteral("0 rows selected"));
        QCOMPARE(page.delete_button()->text(), QStringLiteral("Delete Selected"));
        QCOMPARE(page.table->get_checked_row_ids(), QStringList{});
        QCOMPARE(page.reported.last(), 0);
    }

    // Every route by which a page may put the ID of row 1 in place; a new item arrives unticked,
    // a new text on the same item keeps its tick.
    void replacing_a_checked_id_unticks_it_and_updates_the_count_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("tick_kept");
        QTest::newRow("aligned item") << "aligned" << false;
        QTest::newRow("item through the table") << "table" << false;
        QTest::newRow("item through the base class") << "base" << false;
        QTest::newRow("item taken out and put back new") << "take" << false;
        QTest::newRow("text through the model") << "model" << true;
        QTest::newRow("text on the item") << "text" << true;
    }

    void replacing_a_checked_id_unticks_it_and_updates_the_count()
    {
        QFETCH(QString, route);
        QFETCH(bool, tick_kept);
        ListPage page({QStringLiteral("A"), QStringLiteral("B")});
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        page.tick(0);
        page.tick(1);

        const QString id = QStringLiteral("B2");
        // QTableWidget::setItem() is not virtual, so a call through this reference goes straight
        // to the base class. Ticks and count must still come out right on that route.
        QTableWidget& base = *page.table;
        if (route == QLatin1String("aligned")) page.table->set_item_aligned(1, 0, id);
        if (route == QLatin1String("table")) page.table->setItem(1, 0, new QTableWidgetItem(id));
        if (route == QLatin1String("base")) base.setItem(1, 0, new QTableWidgetItem(id));
        if (route == QLatin1String("take")) {
            // takeItem() hands the item over to the caller, who has to delete it.
            delete base.takeItem(1, 0);
            base.setItem(1, 0, new QTableWidgetItem(id));
        }
        // setData() and setText() change the item already in the cell, so the tick stays with it;
        // the setItem() routes put in a new, unticked one.
        if (route == QLatin1String("model")) base.model()->setData(base.model()->index(1, 0), id);
        if (route == QLatin1String("text")) base.item(1, 0)->setText(id);

        QCOMPARE(page.table->is_row_checked(1), tick_kept);
        const QStringList ticked = tick_kept ? QStringList{QStringLiteral("A"), id} : QStringList{QStringLiteral("A")};
        // The tick itself is checked at once, but the toolbar text is given time to follow through
        // the event loop.
        QTRY_COMPARE(page.toolbar_label(),
                     tick_kept ? QStringLiteral("2 rows selected") : QStringLiteral("1 row selected"));
        QCOMPARE(page.table->get_checked_row_ids(), ticked);

        // The tick a user gives the row now acts on the ID it shows.
        if (!tick_kept) page.tick(1);
        QCOMPARE(page.toolbar_label(), QStringLiteral("2 rows selected"));
        QTest::mouseClick(page.delete_button(), Qt::LeftButton);
        // Both kinds of route end alike: A and B2 are ticked, and the new ID is the one acted on,
        // never the old "B".
        QCOMPARE(page.deleted, (QList<QStringList>{{QStringLiteral("A"), id}}));
    }

    // Enabling a second time does not replace the callback: one change reports 1 to the first and
    // nothing to the second.
    void only_the_first_callback_counts()
    {
        DataTable table({{QStringLiteral("ID")}, {QStringLiteral("Name")}});
        IntList first;
        IntList second;
        table.enable_multi_select([&](int count) { first << count; });
        table.enable_multi_select([&](int count) { second << count; });
        table.setRowCount(1);
        table.set_item_aligned(0, 0, QStringLiteral("7"));
        table.select_all_visible();
        QCOMPARE(first, IntList{1});
        QCOMPARE(second, IntList{});
    }

    void rows_present_at_enabling_get_cells()
    {
        DataTable table({{QStringLiteral("ID")}, {QStringLiteral("Name")}});
        table.setRowCount(2);
        table.set_item_aligned(0, 0, QStringLiteral("5"));
        table.enable_multi_select();
        // Row 1 had no item before enabling, so one must have been made for it. Its text is empty,
        // which is why an empty ID appears next to "5" below.
        QVERIFY(table.item(1, 0));
        table.select_all_visible();
        QCOMPARE(table.get_checked_row_ids(), (QStringList{QStringLiteral("5"), QString()}));
    }

    // Without multi-select, ticking is quietly ignored and column 0 keeps the table's general
    // delegate.
    void without_multi_select_there_are_no_cells()
    {
        DataTable table({{QStringLiteral("ID")}, {QStringLiteral("Name")}});
        table.setRowCount(1);
        table.set_item_aligned(0, 0, QStringLiteral("5"));
        table.set_row_checked(0, true);
        QVERIFY(!table.is_row_checked(0));
        QCOMPARE(table.get_checked_row_ids(), QStringList{});
        QCOMPARE(table.itemDelegateForColumn(0), nullptr);
    }

    void clear_button_unticks_and_hides()
    {
        ListPage page({QStringLiteral("A"), QStringLiteral("B")});
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        page.tick(0);
        page.tick(1);
        QTest::mouseClick(page.clear_button(), Qt::LeftButton);
        QCOMPARE(page.checked_rows(), IntList{});
        QVERIFY(!page.toolbar->isVisible());
        // The toolbar's two buttons must stay apart: clearing unticks the rows without running the
        // delete action.
        QVERIFY(page.deleted.isEmpty());
    }
};

// Supplies main() with a QApplication and runs the class. The .moc include follows because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(DataTableMultiSelectTest)
#include "test_data_table_multi_select.moc"
