/*
 * Pins down the ribbon's lookup tables and the look of the buttons built from them. The first
 * tests compare gradient and tab tables with expected rows and with each other; the later ones
 * build buttons, groups and tabs and read back their colours, sizes and painted pixels. The theme
 * is shared by the whole program, so tests that depend on it set it themselves and cleanup puts
 * the light one back.
 */
#include "support/program_style.h"
#include "ui/ribbon/button_gradients.h"
#include "ui/ribbon/nav_button.h"
#include "ui/ribbon/ribbon_button.h"
#include "ui/ribbon/ribbon_group.h"
#include "ui/ribbon/ribbon_panel.h"
#include "ui/ribbon/ribbon_tab_button.h"
#include "ui/ribbon/ribbon_tables.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QtTest>

#include <set>

class TestRibbonTables : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        ThemeManager::set_theme(QStringLiteral("light"));
        drop_program_style();
    }

    void gradient_lookup_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("dashboard dark") << "dashboard"
                                        << "dark"
                                        << "#3B82F6"
                                        << "#60A5FA";
        QTest::newRow("dashboard light") << "dashboard"
                                         << "light"
                                         << "#0B5ED7"
                                         << "#3B82F6";
        // An icon without a row of its own gets the theme's default pair, which in the light theme
        // equals the dashboard's.
        QTest::newRow("icon name, not page id") << "keyboard"
                                                << "light"
                                                << "#0B5ED7"
                                                << "#3B82F6";
        // The theme name is compared with its case: "Dark" is not "dark" and gets the light pair.
        QTest::newRow("only exact dark") << "patients"
                                         << "Dark"
                                         << "#16A34A"
                                         << "#4ADE80";
        QTest::newRow("empty name dark") << ""
                                         << "dark"
                                         << "#4CC2FF"
                                         << "#7DD3FC";
        QTest::newRow("last row dark") << "invoice_templates"
                                       << "dark"
                                       << "#A78BFA"
                                       << "#C4B5FD";
    }

    void gradient_lookup()
    {
        QFETCH(QString, icon);
        QFETCH(QString, theme);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QCOMPARE(_get_button_gradient(icon, theme), GradientPair(start, end));
    }

    void gradient_tables_share_their_keys_in_order()
    {
        QCOMPARE(BUTTON_GRADIENTS.size(), 23);
        QCOMPARE(BUTTON_GRADIENTS.first().first, QStringLiteral("dashboard"));
        QCOMPARE(BUTTON_GRADIENTS.last().first, QStringLiteral("invoice_templates"));
        // Compares by position, so a row added to one table needs its partner at the same place in
        // the other.
        for (qsizetype i = 0; i < BUTTON_GRADIENTS.size(); ++i)
            QCOMPARE(BUTTON_GRADIENTS_DARK.at(i).first, BUTTON_GRADIENTS.at(i).first);
    }

    void tab_table_and_page_to_tab_agree()
    {
        QStringList tabs;
        std::set<QString> page_ids;
        int entries = 0;
        for (const auto& [tab, items] : TAB_NAV_ITEMS) {
            tabs << tab;
            for (const NavItem& item : items) {
                ++entries;
                page_ids.insert(item.page_id);
                // Logout is a button without a tab mapping, so it is left out here and its absence
                // is checked below.
                if (item.page_id != "logout") QCOMPARE(PAGE_TO_TAB.value(item.page_id), tab);
            }
        }
        QCOMPARE(tabs, (QStringList{"Home", "Records", "Test Management", "Billing", "Settings"}));
        QCOMPARE(entries, 18);
        // As many distinct ids as entries means that no page is listed under two tabs.
        QCOMPARE(page_ids.size(), std::size_t(18));
        // The 18 entries less logout give 17 mapped pages. The other two, report_templates among
        // them, belong to a tab without having a button in it.
        QCOMPARE(PAGE_TO_TAB.size(), 19);
        QVERIFY(!PAGE_TO_TAB.contains("billing") && !PAGE_TO_TAB.contains("logout"));
        QCOMPARE(PAGE_TO_TAB.value("report_templates"), QStringLiteral("Settings"));
    }

    void buttons_take_their_pair_by_icon_name()
    {
        ThemeManager::set_theme("dark");
        NavButton collectors("Collectors", "man", "sample_collectors");
        // The gradient follows the icon "man", which has no row, and not the page id. The result
        // is the dark default pair, the same as for an empty name.
        QCOMPARE(collectors._btn_grad, GradientPair("#4CC2FF", "#7DD3FC"));
        NavButton unnamed("Reports", "reports");
        // Without a third argument the icon name doubles as the page id.
        QCOMPARE(unnamed.page_id, QStringLiteral("reports"));
        QCOMPARE(unnamed.height(), 34);
        QCOMPARE(unnamed.toolTip(), QStringLiteral("Reports"));
        ThemeManager::set_theme("light");
        RibbonButton classic("Collectors", "man");
        QCOMPARE(classic.page_id, QStringLiteral("man"));
        QCOMPARE(classic._size, QStringLiteral("large"));
        QVERIFY(!classic._is_active);
        QCOMPARE(classic._btn_color, QStringLiteral("#0B5ED7"));
        QCOMPARE(classic.size(), QSize(0, 0));
    }

    void classic_groups_and_panels_stay_zero_sized_when_filled_and_finalised()
    {
        RibbonPanel panel;
        auto* group = new RibbonGroup("Billing");
        group->add_button(new RibbonButton("Receipts", "receipt", "receipts"));
        group->add_button(new RibbonButton("Advances", "cash", "advance_payments"));
        panel.add_group(group);
        panel.finalise();
        QCOMPARE(group->size(), QSize(0, 0));
        QCOMPARE(panel.size(), QSize(0, 0));
        // The counts show that finalise adds no spacer to the panel and that both buttons did
        // reach the group, so the zero sizes are not those of empty containers.
        QCOMPARE(panel._layout->count(), 1);
        QCOMPARE(group->btn_layout->count(), 2);
    }

    // The word's colour comes from the program's sheet and follows the button's state.
    void nav_button_states()
    {
        style_as_the_program(QStringLiteral("light"));
        const auto word_colour = [](const NavButton& b) { return b.text_label->palette().color(QPalette::WindowText); };
        NavButton button("Reports", "reports");
        button.show();
        // Kept as the reference for the resting look, which must come back exactly once the button
        // is no longer active.
        const QString base = button.styleSheet();
        QVERIFY(base.contains("#EAF2FF"));
        button.set_active(true);
        QVERIFY(button.styleSheet().contains("stop:0 #DC2626"));
        QCOMPARE(word_colour(button), QColor("#FFFFFF"));
        QCOMPARE(button.text_label->font().weight(), QFont::Bold);
        // The active icon is plain white.
        const QImage white = button.icon_label->pixmap().toImage();
        // One fully opaque white pixel is enough, as the smoothed edges of an icon are partly
        // transparent.
        bool has_white = false;
        for (int y = 0; y < white.height(); ++y)
            for (int x = 0; x < white.width(); ++x)
                has_white |=
                    white.pixelColor(x, y).alpha() == 255 && white.pixelColor(x, y).rgb() == QColor("#FFFFFF").rgb();
        QVERIFY(has_white);
        const QString active = button.styleSheet();
        // Leaving with the mouse normally ends the hover look. On an active button it must not
        // bring back the resting style.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
        QCOMPARE(button.styleSheet(), active);
        button.set_active(false);
        QCOMPARE(button.styleSheet(), base);
        QCOMPARE(word_colour(button), QColor("#6B7C93"));
        QVERIFY(button.text_label->font().weight() != QFont::Bold);
        // Built under the light theme, the word takes the dark one's colour on a switch.
        style_as_the_program(QStringLiteral("dark"));
        QCOMPARE(word_colour(button), QColor::fromString(DARK_THEME.text_secondary));
    }

    void checked_tab_is_filled_with_the_primary_gradient()
    {
        style_as_the_program(QStringLiteral("light"));
        RibbonTabButton tab("Billing");
        QVERIFY(tab.isCheckable());
        QCOMPARE(tab.height(), 32);
        tab.resize(120, 32);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        // Read before checking the tab, so that the text colour is the one of an unchecked tab.
        QCOMPARE(tab.palette().color(QPalette::ButtonText), QColor(LIGHT_THEME.text_secondary));
        tab.setChecked(true);
        // From the primary blue at the left end to the lighter blue at the right, inside the
        // 2 px margins and clear of the rounded corners.
        const QImage shown = tab.grab().toImage();
        // Allows 3 steps per channel, since a pixel near the end of a gradient is already slightly
        // past the end colour. Red runs from 11 to 59 over about 116 pixels, or roughly 0.4 a
        // pixel.
        const auto near = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3
                   && std::abs(a.blue() - b.blue()) <= 3;
        };
        // On a 120 x 32 tab the 2 px margins leave columns 2 to 117 filled, so these are the
        // outermost ones. Row 16 is half way down, away from the corners.
        QVERIFY2(near(shown.pixelColor(2, 16), QColor("#0B5ED7")), qPrintable(shown.pixelColor(2, 16).name()));
        QVERIFY2(near(shown.pixelColor(117, 16), QColor("#3B82F6")), qPrintable(shown.pixelColor(117, 16).name()));
    }
};

QTEST_MAIN(TestRibbonTables)
#include "test_ribbon_tables.moc"
