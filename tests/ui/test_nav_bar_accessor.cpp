/*
 * Exercises the ribbon's nav bar accessor against real RibbonToolbar widgets, covering the row of
 * action buttons, the one search box with its text filter, and the active mark on the nav buttons.
 * Each test builds its own ribbon, so no buttons or text carry over between tests. ListPage plays
 * a page taking over the bar, and its show_list calls the accessor in the order the filter tests
 * rely on. Several checks depend on when the event loop runs: a plain QVERIFY sees the state right
 * after a call, while QTRY_VERIFY lets deferred work happen first.
 */
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/nav_button.h"
#include "ui/ribbon/ribbon_tab_button.h"
#include "ui/ribbon/ribbon_toolbar.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <memory>

namespace {

// A list page's part of the contract: it shows its list and wires the one search box.
struct ListPage : QObject {
    // Every text the filter delivered, in order, so a doubled or stray call shows up as an extra
    // entry.
    QStringList filtered;
    // The filter is connected before the box is cleared, so clearing a box that still holds text
    // delivers one empty string to this page. Clearing an already empty box delivers nothing.
    void show_list(NavBarAccessor& nav_bar, const QString& placeholder)
    {
        nav_bar.set_search_placeholder(placeholder);
        nav_bar.set_search_visible(true);
        nav_bar.set_search_filter(this, [this](const QString& text) { filtered << text; });
        nav_bar.search_input->clear();
        nav_bar.clear_action_buttons();
        nav_bar.add_action_button(new QPushButton(QStringLiteral("New")));
    }
};

// Reads the labels in layout order, which is the order on screen. Layout items that are not push
// buttons are skipped, so an empty list does not by itself prove an empty layout; tests that need
// that check count().
QStringList action_texts(const RibbonToolbar& ribbon)
{
    QStringList texts;
    for (int i = 0; i < ribbon._action_layout->count(); ++i) {
        if (auto* button = qobject_cast<QPushButton*>(ribbon._action_layout->itemAt(i)->widget()))
            texts << button->text();
    }
    return texts;
}

}  // namespace

class TestNavBarAccessor : public QObject {
    Q_OBJECT

private slots:
    void the_accessor_is_the_ribbons_one()
    {
        RibbonToolbar ribbon;
        QVERIFY(ribbon.nav_bar);
        QCOMPARE(ribbon.nav_bar->search_input, ribbon._search_input);
        QCOMPARE(ribbon.nav_bar->_ribbon, &ribbon);
    }

    void actions_line_up_and_are_destroyed_after_the_event_loop()
    {
        RibbonToolbar ribbon;
        ribbon.resize(1366, 54);
        ribbon.show();
        NavBarAccessor& nav_bar = *ribbon.nav_bar;
        nav_bar.clear_action_buttons();
        // QPointer turns null when the button is destroyed, which lets the test watch a deletion
        // it does not perform itself.
        QPointer<QPushButton> a = new QPushButton("Export");
        QPointer<QPushButton> b = new QPushButton("New");
        nav_bar.add_action_button(a);
        nav_bar.add_action_button(b);
        QCOMPARE(action_texts(ribbon), (QStringList{"Export", "New"}));
        QCOMPARE(a->parentWidget(), ribbon._action_container);
        QTRY_VERIFY(a->isVisible());
        QVERIFY(a->x() < b->x());
        nav_bar.clear_action_buttons();
        QCOMPARE(ribbon._action_layout->count(), 0);
        // The row is empty at once, but the buttons are only hidden so far. A button whose own
        // click clears the row therefore still exists while its handler runs.
        QVERIFY(a && b);
        QVERIFY(!a->isVisible() && !b->isVisible());
        // Waiting here spins the event loop, and that is where the deferred deletions take place.
        QTRY_VERIFY(!a && !b);
    }

    void a_kept_action_waits_hidden_for_its_page()
    {
        RibbonToolbar ribbon;
        ribbon.resize(1366, 54);
        ribbon.show();
        NavBarAccessor& nav_bar = *ribbon.nav_bar;
        // The test keeps ownership although the ribbon's container becomes the parent. Being
        // declared after the ribbon, the button is destroyed first if a check returns early; the
        // other way round, both the parent and the unique_ptr would delete it.
        auto owned = std::make_unique<QPushButton>("New");
        QPointer<QPushButton> kept = owned.get();
        QPointer<QPushButton> passing = new QPushButton("Export");
        nav_bar.add_kept_action(kept);
        nav_bar.add_action_button(passing);
        QVERIFY(nav_bar.keeps(kept));
        QVERIFY(!nav_bar.keeps(passing));
        QCOMPARE(action_texts(ribbon), (QStringList{"New", "Export"}));

        nav_bar.clear_action_buttons();
        QCOMPARE(ribbon._action_layout->count(), 0);
        // Once the passing button is gone, the deferred deletions have run, so the kept button's
        // survival below means something.
        QTRY_VERIFY(!passing);
        QVERIFY(kept);
        QVERIFY(kept->isHidden());
        QCOMPARE(kept->parentWidget(), ribbon._action_container);

        // Shown again, as often as the page comes back, it stands once in the row.
        nav_bar.add_kept_action(kept);
        nav_bar.clear_action_buttons();
        nav_bar.add_kept_action(kept);
        QCOMPARE(action_texts(ribbon), QStringList{"New"});
        QTRY_VERIFY(kept->isVisible());

        // Another ribbon never keeps it, and its owner's delete takes it out of the row.
        RibbonToolbar other;
        QVERIFY(!other.nav_bar->keeps(kept));
        QVERIFY(!nav_bar.keeps(nullptr));
        // Deleting the button outside the accessor must leave no stale entry behind, as the clear
        // that follows would otherwise reach a destroyed widget.
        owned.reset();
        QCOMPARE(ribbon._action_layout->count(), 0);
        nav_bar.clear_action_buttons();
    }

    void many_actions_scroll_instead_of_shrinking()
    {
        RibbonToolbar ribbon;
        ribbon.resize(800, 54);
        ribbon.show();
        for (int i = 0; i < 12; ++i)
            ribbon.nav_bar->add_action_button(new QPushButton(QStringLiteral("Action %1").arg(i)));
        QTRY_VERIFY(ribbon._action_scroll->horizontalScrollBar()->isVisible());
        auto* first = qobject_cast<QPushButton*>(ribbon._action_layout->itemAt(0)->widget());
        // A squeezed row would give the button less than its size hint; with scrolling it keeps at
        // least that width.
        QVERIFY(first->width() >= first->sizeHint().width());
    }

    void search_box_keeps_its_text()
    {
        RibbonToolbar ribbon;
        ribbon.show();
        NavBarAccessor& nav_bar = *ribbon.nav_bar;
        QTest::keyClicks(nav_bar.search_input, "Rao");
        nav_bar.set_search_placeholder("Search patients...");
        QCOMPARE(nav_bar.get_search_text(), QStringLiteral("Rao"));
        nav_bar.set_search_visible(false);
        // Hiding twice must be harmless, and neither call may drop the typed text.
        nav_bar.set_search_visible(false);
        QVERIFY(!nav_bar.search_input->isVisible());
        QCOMPARE(nav_bar.get_search_text(), QStringLiteral("Rao"));
        nav_bar.set_search_visible(true);
        QVERIFY(nav_bar.search_input->isVisible());
        QCOMPARE(nav_bar.search_input->placeholderText(), QStringLiteral("Search patients..."));
    }

    void set_active_nav_marks_across_tabs_without_switching()
    {
        RibbonToolbar ribbon;
        ribbon.nav_bar->set_active_nav("patients");
        // Walks the buttons of every tab, not just the tab on show, and expects the mark exactly
        // where the page id matches.
        for (const auto& [tab, buttons] : ribbon._all_nav_buttons) {
            for (const auto& [page_id, button] : buttons) QCOMPARE(button->_is_active, page_id == "patients");
        }
        QVERIFY(ribbon.tab_buttons.front()->isChecked());
        // An id that matches no button clears the earlier mark instead of leaving "patients" lit.
        ribbon.nav_bar->set_active_nav("nothing");
        for (const auto& [tab, buttons] : ribbon._all_nav_buttons) {
            for (const auto& [page_id, button] : buttons) QVERIFY(!button->_is_active);
        }
    }

    void each_page_keeps_exactly_one_filter_connection()
    {
        RibbonToolbar ribbon;
        ribbon.show();
        NavBarAccessor& nav_bar = *ribbon.nav_bar;
        auto patients = std::make_unique<ListPage>();
        ListPage samples;
        // A page that shows its list twice (after closing a form) is still called once per change.
        patients->show_list(nav_bar, "Search patients...");
        patients->show_list(nav_bar, "Search patients...");
        QTest::keyClicks(nav_bar.search_input, "ab");
        // With two live connections the list would read "a", "a", "ab", "ab".
        QCOMPARE(patients->filtered, (QStringList{"a", "ab"}));

        // The next page's filter replaces the previous page's.
        samples.show_list(nav_bar, "Search samples...");
        // The box still held "ab" when samples took over, so its clear() has already sent samples
        // an empty string. Both records are emptied to count only the next keystroke.
        patients->filtered.clear();
        samples.filtered.clear();
        QTest::keyClicks(nav_bar.search_input, "x");
        QVERIFY(patients->filtered.isEmpty());
        QCOMPARE(samples.filtered, QStringList{"x"});

        // A page without a hook: the main window's reset leaves nothing connected, keeps the text.
        nav_bar.clear_action_buttons();
        nav_bar.set_search_visible(false);
        nav_bar.remove_search_filters();
        // The second call finds nothing connected and must do nothing.
        nav_bar.remove_search_filters();
        samples.filtered.clear();
        nav_bar.search_input->setText("y");
        QVERIFY(samples.filtered.isEmpty());
        QCOMPARE(nav_bar.get_search_text(), QStringLiteral("y"));
        QVERIFY(action_texts(ribbon).isEmpty());

        // A page that is gone takes its connection with it.
        patients->show_list(nav_bar, "Search patients...");
        patients.reset();
        // There is nothing left to compare: the filter lambda captures the page, so a surviving
        // connection would write into a destroyed object here.
        nav_bar.search_input->setText("z");
    }

    void a_rebuilt_ribbon_brings_its_own_box()
    {
        ListPage page;
        auto old_ribbon = std::make_unique<RibbonToolbar>();
        page.show_list(*old_ribbon->nav_bar, "Search...");
        RibbonToolbar rebuilt;
        // Both ribbons must still be alive for this comparison, since a freed box's address could
        // be reused by the new one.
        QVERIFY(rebuilt.nav_bar->search_input != old_ribbon->nav_bar->search_input);
        // The page outlives the box it was connected to, and its next set_search_filter has to
        // cope with that dead connection.
        old_ribbon.reset();
        page.show_list(*rebuilt.nav_bar, "Search...");
        page.filtered.clear();
        rebuilt.nav_bar->search_input->setText("q");
        QCOMPARE(page.filtered, QStringList{"q"});
    }
};

QTEST_MAIN(TestNavBarAccessor)
#include "test_nav_bar_accessor.moc"
