/*
 * Checks the buttons painted in a list table's actions column: which callback a click runs, which
 * tooltip shows, how they are coloured, and that they add no text to the cell. ActionsTable fills
 * the model together with a function that builds the RowActions for an ID, and the edit and delete
 * callbacks append entries such as "edit 7" to `pressed`. As the buttons are not widgets, the
 * tests work out their rectangles from the cell and aim clicks, help events and pixel reads at
 * them. The table has to be on screen before those positions are used.
 */
#include "ui/theme.h"
#include "ui/widgets/list_filter_proxy.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"
#include "ui/widgets/row_actions.h"

#include <QLineEdit>
#include <QToolTip>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A list page's table: an ID, a name and the row's actions, the edit and delete buttons logging
// which row they were pressed for.
struct ActionsTable {
    // Declared before `table`, which takes it in its initialiser; members are initialised in
    // declaration order, so the two cannot be swapped.
    RowListModel<QString>* model = new RowListModel<QString>({
        {{QStringLiteral("ID"), 80}, [](const QString& id) { return id; }},
        {{QStringLiteral("Name"), 200}, [](const QString& id) { return QStringLiteral("Name ") + id; }},
        {{QStringLiteral("Actions"), 140}},
    });
    ListTable table{model};
    QStringList pressed;
    // When set, the first row's buttons instead of the usual ones.
    std::function<RowActions()> first_row_actions;

    explicit ActionsTable(const QStringList& ids)
    {
        fill(ids);
        table.resize(480, 300);
        table.show();
    }

    void fill(const QStringList& ids)
    {
        // Copies the first ID into the lambda. value(0) gives an empty string for an empty list,
        // where at(0) would be out of range.
        model->set_rows(ids, [this, first = ids.value(0)](const QString& id) {
            // The first row is recognised by its ID, not its position. A test that sets
            // first_row_actions has to fill the table again for it to take effect.
            if (first_row_actions && id == first) return first_row_actions();
            RowActions actions;
            // `id` is captured by value, because the callback runs long after the reference passed
            // in here has ended.
            actions.add_edit_button([this, id] { pressed << QStringLiteral("edit ") + id; });
            actions.add_delete_button([this, id] { pressed << QStringLiteral("delete ") + id; });
            // The empty braces leave this button without a callback, so clicking it must do
            // nothing.
            actions.add_custom_button(QStringLiteral("Print"), {}, QStringLiteral("#4B5563"),
                                      QStringLiteral("printer"));
            return actions;
        });
        while (model->show_more(1000)) {
        }
    }

    QRect cell(int row, int col) const { return table.visualRect(table.filter()->mapFromSource(model->index(row, col))); }

    // Button `index` of `row`, in viewport coordinates: 30 px circles 3 px apart, 4 px into the cell.
    QRect button(int row, int index) const
    {
        const QRect actions = cell(row, 2);
        // Buttons 0, 1 and 2 start 4, 37 and 70 px into the cell, and the last ends at 100, within
        // the column's 140. Half the spare height goes above the circle: a 40 px row leaves 5 px.
        return {actions.left() + 4 + index * 33, actions.top() + (actions.height() - 30) / 2, 30, 30};
    }

    // Renders the viewport afresh. Its pixels match viewport coordinates at a device pixel ratio
    // of 1.
    QImage shown() const { return table.viewport()->grab().toImage(); }
};

// Sums the differences of the three channels, from 0 to 765, and ignores alpha. White against
// #FEE2E2 gives 1 + 29 + 29 = 59.
int distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Pixels of `image` inside `rect` within a small distance of `color`.
int pixels_near(const QImage& image, const QRect& rect, const QColor& color)
{
    int count = 0;
    // QRect's bottom() and right() are the last pixels inside the rectangle, hence <= in both
    // loops. The rectangle has to lie within the image.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) count += distance(image.pixelColor(x, y), color) < 40;
    }
    return count;
}

}  // namespace

// The drawn action buttons of a list table's rows: what a click runs, their tips and their look.
class ListTableRowActionsTest : public QObject {
    Q_OBJECT

private slots:
    // Restores the light theme before each data row, as the look test below also runs in dark.
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void a_click_calls_the_row_button_under_it_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("pressed");
        QTest::newRow("edit of the first row") << 0 << 0 << QStringList{"edit 7"};
        // Row 2 holds ID "9", and button 1 is delete, the second one added in fill().
        QTest::newRow("delete of the last row") << 2 << 1 << QStringList{"delete 9"};
        QTest::newRow("a button without callback") << 1 << 2 << QStringList{};
    }

    void a_click_calls_the_row_button_under_it()
    {
        QFETCH(int, row);
        QFETCH(int, button);
        QFETCH(QStringList, pressed);
        ActionsTable page({QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")});
        QVERIFY(QTest::qWaitForWindowExposed(&page.table));
        QTest::mouseClick(page.table.viewport(), Qt::LeftButton, {}, page.button(row, button).center());
        QCOMPARE(page.pressed, pressed);
        // As with a button in the cell, the press selects nothing.
        QVERIFY(page.table.selectionModel()->selectedIndexes().isEmpty());
    }

    void only_a_release_over_the_pressed_button_clicks_data()
    {
        QTest::addColumn<QPoint>("release_offset");
        // The offsets start from the middle of the edit button, 18 px into the cell. Adding 33
        // reaches the middle of delete; adding 16 gives 34, in the gap from 34 to 36; going back
        // 150 lands in the name column, which is 200 px wide.
        QTest::newRow("on the next button") << QPoint(33, 0);
        QTest::newRow("between the buttons") << QPoint(16, 0);
        QTest::newRow("on the name") << QPoint(-150, 0);
    }

    void only_a_release_over_the_pressed_button_clicks()
    {
        QFETCH(QPoint, release_offset);
        ActionsTable page({QStringLiteral("7")});
        QVERIFY(QTest::qWaitForWindowExposed(&page.table));
        const QPoint press = page.button(0, 0).center();
        QTest::mousePress(page.table.viewport(), Qt::LeftButton, {}, press);
        QTest::mouseRelease(page.table.viewport(), Qt::LeftButton, {}, press + release_offset);
        QVERIFY(page.pressed.isEmpty());
        // A right click on the edit button itself, press and release both, must not run it either.
        QTest::mouseClick(page.table.viewport(), Qt::RightButton, {}, press);
        QVERIFY(page.pressed.isEmpty());
    }

    void buttons_show_their_tooltips_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("tooltip");
        // fill() passes no text for edit and delete, so these two tips are built in, while "Print"
        // is the label given to the custom button.
        QTest::newRow("edit") << 0 << "Edit";
        QTest::newRow("delete") << 1 << "Delete";
        QTest::newRow("custom") << 2 << "Print";
    }

    void buttons_show_their_tooltips()
    {
        QFETCH(int, button);
        QFETCH(QString, tooltip);
        ActionsTable page({QStringLiteral("7")});
        QVERIFY(QTest::qWaitForWindowExposed(&page.table));
        const QPoint at = page.button(0, button).center();
        // Sent directly to the viewport, so the test need not wait for the delay before a tooltip.
        // The event carries the same point in local and in screen coordinates.
        QHelpEvent help(QEvent::ToolTip, at, page.table.viewport()->mapToGlobal(at));
        QApplication::sendEvent(page.table.viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), tooltip);
        // Takes the tip down so that it is not left over for the next data row.
        QToolTip::hideText();
    }

    void buttons_look_like_the_outlined_circles_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("delete_colour");
        QTest::addColumn<QColor>("hover");
        QTest::addColumn<double>("hover_alpha");
        // An alpha of 1.0 replaces the row's background outright; the 0.12 of the dark theme lets
        // 88 % of it through.
        QTest::newRow("light") << "light"
                               << "#DC2626" << QColor(0xFE, 0xE2, 0xE2) << 1.0;
        QTest::newRow("dark, a faint red") << "dark"
                                           << "#F87171" << QColor(248, 113, 113) << 0.12;
    }

    void buttons_look_like_the_outlined_circles()
    {
        QFETCH(QString, theme);
        QFETCH(QString, delete_colour);
        QFETCH(QColor, hover);
        QFETCH(double, hover_alpha);
        // Replaces the light theme from init(), before the table is built.
        ThemeManager::set_theme(theme);
        ActionsTable page({QStringLiteral("7")});
        QVERIFY(QTest::qWaitForWindowExposed(&page.table));
        const QRect edit = page.button(0, 0);
        const QRect remove = page.button(0, 1);
        QImage image = page.shown();
        const QColor border = QColor::fromString(current_theme.border);
        // The outline crosses the middle of the circle's left and top edges.
        QVERIFY(distance(image.pixelColor(edit.left(), edit.center().y()), border) < 30);
        QVERIFY(distance(image.pixelColor(edit.center().x(), edit.top()), border) < 30);
        // Cutting 7 px from each side leaves the middle 16 px of the circle, so the pixels counted
        // belong to the icon and not to the outline.
        QVERIFY(pixels_near(image, edit.adjusted(7, 7, -7, -7), QColor::fromString(current_theme.primary)) > 10);
        QVERIFY(pixels_near(image, remove.adjusted(7, 7, -7, -7), QColor::fromString(delete_colour)) > 10);
        // At 5 px in, this point is past the outline but short of the icon's area, so it shows the
        // button's fill. Its colour is read before the pointer arrives, to compare with later.
        const QPoint inside(remove.left() + 5, remove.center().y());
        const QColor resting = image.pixelColor(inside);

        QTest::mouseMove(page.table.viewport(), remove.center());
        QTRY_COMPARE(page.table.viewport()->cursor().shape(), Qt::PointingHandCursor);
        QTRY_VERIFY(page.shown().pixelColor(inside) != resting);
        // The tint lies over the hovered row's own background, seen in the cell's margin beside
        // the buttons.
        const QImage hovered = page.shown();
        const QColor row = hovered.pixelColor(page.cell(0, 2).right() - 2, inside.y());
        // Mixes one channel by the hover alpha: 30 under 248 at 0.12 gives 26.4 + 29.76, rounded
        // to 56. At 1.0 the result is the hover colour itself.
        const auto blend = [&](int under, int over) { return qRound(under * (1 - hover_alpha) + over * hover_alpha); };
        const QColor tinted(blend(row.red(), hover.red()), blend(row.green(), hover.green()),
                            blend(row.blue(), hover.blue()));
        // The small tolerance, summed over three channels, allows for rounding in the painting. On
        // failure the colour found is printed.
        QVERIFY2(distance(hovered.pixelColor(inside), tinted) <= 6, qPrintable(hovered.pixelColor(inside).name()));
        // The pointer stays in the same row, so the tint must end when it leaves the button, not
        // when it leaves the row.
        QTest::mouseMove(page.table.viewport(), page.cell(0, 1).center());
        QTRY_COMPARE(page.shown().pixelColor(inside), resting);
        QCOMPARE(page.table.viewport()->cursor().shape(), Qt::ArrowCursor);
    }

    void the_actions_cell_holds_no_text_to_filter_or_edit()
    {
        ActionsTable page({QStringLiteral("7"), QStringLiteral("8")});
        QVERIFY(QTest::qWaitForWindowActive(&page.table));
        // Both rows have an edit button, yet neither may match: button names are not searchable
        // text.
        page.table.filter()->set_needle(QStringLiteral("edit"));
        QVERIFY(!page.table.is_row_shown(0));
        QVERIFY(!page.table.is_row_shown(1));
        // The lower-case needle finds "Name 8", which shows that the filter ignores case and still
        // searches the other columns.
        page.table.filter()->set_needle(QStringLiteral("name 8"));
        QVERIFY(!page.table.is_row_shown(0));
        QVERIFY(page.table.is_row_shown(1));
        page.table.setFocus();
        // Makes the actions cell current, so that F2, Qt's edit key, would open a line edit there
        // if the cell were editable.
        page.table.setCurrentIndex(page.table.filter()->mapFromSource(page.model->index(1, 2)));
        QTest::keyClick(&page.table, Qt::Key_F2);
        QVERIFY(!page.table.viewport()->findChild<QLineEdit*>());
    }

    void a_callback_may_refill_the_table()
    {
        ActionsTable page({QStringLiteral("7")});
        QVERIFY(QTest::qWaitForWindowExposed(&page.table));
        page.first_row_actions = [&page] {
            RowActions reload;
            // Pressing Reload replaces the table's rows, and with them the actions this callback
            // belongs to, while its click is still being handled.
            reload.add_custom_button(
                QStringLiteral("Reload"), [&page] { page.fill({QStringLiteral("8"), QStringLiteral("9")}); },
                QStringLiteral("#4B5563"));
            return reload;
        };
        // Fills again so that row "7" is rebuilt with Reload as its button 0.
        page.fill({QStringLiteral("7")});
        QTest::mouseClick(page.table.viewport(), Qt::LeftButton, {}, page.button(0, 0).center());
        QCOMPARE(page.table.row_count(), 2);
        // The new first row, "8", gets Reload too, since first_row_actions is still set. Row 1 has
        // the usual buttons, so its button 1 deletes "9", proving that the refilled rows respond
        // to clicks.
        QTest::mouseClick(page.table.viewport(), Qt::LeftButton, {}, page.button(1, 1).center());
        QCOMPARE(page.pressed, QStringList{QStringLiteral("delete 9")});
    }
};

QTEST_MAIN(ListTableRowActionsTest)
#include "test_list_table_row_actions.moc"
