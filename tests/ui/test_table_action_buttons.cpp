/*
 * Creates the small action buttons of table rows, alone or inside an ActionButtonContainer, and
 * checks their size, tooltip, icon, colours, clicks and spacing. Colours are looked up in the text
 * of a button's own style sheet and, for custom ones, also measured in a grabbed picture. The
 * theme is process-wide state, so a test for dark switches it before it makes the button. A button
 * made alone belongs to the caller until a layout takes it over, while the container keeps those
 * it adds.
 */
#include "support/shot_path.h"
#include "ui/readable_colours.h"
#include "ui/theme.h"
#include "ui/widgets/table_action_buttons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QtTest>

#include <memory>

class TableActionButtonsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each data row as well, so a row that switched to dark does not affect the next
    // one.
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void container_minimum_width_grows_per_button_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("min_width");
        // Indexed by the number of buttons; entry 0 is a filler, as the loop starts at 1. From two
        // buttons on, the width is 33 per button plus 5: 2 gives 71, 3 gives 104 and 6 gives 203.
        // One button would come to 38, but the width does not go below 70.
        const QList<int> widths = {70, 70, 71, 104, 137, 170, 203};
        for (int n = 1; n <= 6; ++n) QTest::addRow("%d compact", n) << n << true << widths[n];
        // The same 71 as for two compact buttons, so the minimum does not grow with the wide form.
        QTest::newRow("2 wide") << 2 << false << 71;
    }

    void container_minimum_width_grows_per_button()
    {
        QFETCH(int, buttons);
        QFETCH(bool, compact);
        QFETCH(int, min_width);
        ActionButtonContainer container(nullptr, compact);
        for (int i = 0; i < buttons; ++i)
            container.add_custom_button(QStringLiteral("Print"), {}, QStringLiteral("#4B5563"));
        QCOMPARE(container.minimumWidth(), min_width);
    }

    void buttons_have_their_tooltip_icon_and_size_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("icon_name");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<bool>("has_icon");
        QTest::addColumn<QString>("main_color");
        QTest::addColumn<QSize>("size");
        // Taken from LIGHT_THEME because init() makes light the theme in which the buttons are
        // created.
        const QString primary = LIGHT_THEME.primary;
        QTest::newRow("view, own text") << "view"
                                        << "View"
                                        << ""
                                        << "" << true << "View" << true << primary << QSize(30, 30);
        // With no text to show as a tooltip, the type supplies one. The row before shows that a
        // given text comes first.
        QTest::newRow("view, empty text") << "view"
                                          << ""
                                          << ""
                                          << "" << true << "View Details" << true << primary << QSize(30, 30);
        QTest::newRow("delete") << "delete"
                                << ""
                                << ""
                                << "" << true << "Delete" << true << "#DC2626" << QSize(30, 30);
        // A wide button shows its text, so it gets no tooltip; a compact one is the reverse, with
        // a tooltip and no text.
        QTest::newRow("edit, wide") << "edit"
                                    << "Edit"
                                    << ""
                                    << "" << false << "" << true << primary << QSize(80, 30);
        // A custom button with a colour but no icon name stays without an icon, whereas the one
        // without a colour further down gets both an icon and the primary colour.
        QTest::newRow("custom with colour, no icon") << "custom"
                                                     << "Share"
                                                     << "#4B5563"
                                                     << "" << true << "Share" << false << "#4B5563" << QSize(30, 30);
        QTest::newRow("custom with colour and icon")
            << "custom"
            << "Print"
            << "#4B5563"
            << "printer" << true << "Print" << true << "#4B5563" << QSize(30, 30);
        QTest::newRow("custom without colour") << "custom"
                                               << "Go"
                                               << ""
                                               << "" << true << "Go" << true << primary << QSize(30, 30);
        // A type that is not recognised still yields a usable button in the primary colour, with
        // an icon but an empty tooltip.
        QTest::newRow("unknown type") << "archive"
                                      << ""
                                      << ""
                                      << "" << true << "" << true << primary << QSize(30, 30);
        // An icon name that cannot be found leaves the button without an icon; its tooltip, colour
        // and size are unaffected.
        QTest::newRow("missing icon") << "custom"
                                      << "Odd"
                                      << "#4B5563"
                                      << "no-such-icon" << true << "Odd" << false << "#4B5563" << QSize(30, 30);
    }

    void buttons_have_their_tooltip_icon_and_size()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(QString, color);
        QFETCH(QString, icon_name);
        QFETCH(bool, compact);
        QFETCH(QString, tooltip);
        QFETCH(bool, has_icon);
        QFETCH(QString, main_color);
        QFETCH(QSize, size);
        // The button has no parent, so the unique_ptr has to free it. Text comes before type in
        // this call, the reverse of the table's columns.
        const std::unique_ptr<QPushButton> button(
            create_table_action_button(text, type, {}, color, icon_name, compact));
        QCOMPARE(button->toolTip(), tooltip);
        QCOMPARE(button->text(), compact ? QString() : text);
        QCOMPARE(!button->icon().isNull(), has_icon);
        // Compared just for buttons with an icon, as the size means nothing without one.
        if (has_icon) QCOMPARE(button->iconSize(), compact ? QSize(16, 16) : QSize(14, 14));
        QCOMPARE(button->size(), size);
        QVERIFY(button->styleSheet().contains(QStringLiteral("color: %1;").arg(main_color)));
    }

    // The print and settings grey and the download blue were picked on white; on the dark
    // surface their icons and texts are lightened until they stand out.
    void custom_colours_show_on_either_theme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("icon");
        for (const char* theme : {"light", "dark"}) {
            // Each theme is combined with the four pairs, which makes eight rows. The theme and
            // icon in the tag keep rows with the same colour apart.
            for (const auto& [colour, icon] : {std::pair{"#4B5563", "printer"}, std::pair{"#4B5563", "settings"},
                                               std::pair{"#2563EB", "download"}, std::pair{"#0078D4", "printer"}}) {
                QTest::addRow("%s %s %s", theme, colour, icon) << theme << colour << icon;
            }
        }
    }
    void custom_colours_show_on_either_theme()
    {
        QFETCH(QString, theme);
        QFETCH(QString, colour);
        QFETCH(QString, icon);
        ThemeManager::set_theme(theme);
        QWidget surface;
        // The colour is written into the sheet as text, so the theme has to be set before this
        // line. It is the same colour the contrast is later measured against.
        surface.setStyleSheet(QStringLiteral("background: %1;").arg(current_theme.bg_surface));
        auto* layout = new QHBoxLayout(&surface);
        QPushButton* button = create_table_action_button(icon, QStringLiteral("custom"), {}, colour, icon);
        // The layout gives the button to the surface as a child, so it is freed with the surface
        // and needs no unique_ptr.
        layout->addWidget(button);
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        const QImage shot = button->grab().toImage();
        const QColor behind(current_theme.bg_surface);
        // The icon's square in the middle of the round button, clear of its border.
        const QRect icon_area(QPoint(0, 0), button->iconSize());
        // 1 is the lowest contrast there is, that of a colour with itself. The highest value
        // counts because antialiased edges blend into the background and would pull an average
        // down.
        double strongest = 1;
        for (int y = 0; y < icon_area.height(); ++y) {
            for (int x = 0; x < icon_area.width(); ++x) {
                // Centres the icon's square on the button. For a 30-pixel button and a 16-pixel
                // icon the centres are (14, 14) and (7, 7), so the scan runs from 7 to 22 in both
                // directions.
                const QPoint at = button->rect().center() - icon_area.center() + QPoint(x, y);
                strongest = std::max(strongest, contrast_ratio(shot.pixelColor(at), behind));
            }
        }
        // Saved before the contrast is checked, so the picture is there to look at when that check
        // fails.
        QVERIFY(shot.save(shot_path(QStringLiteral("table_action_%1_%2").arg(theme, icon))));
        QVERIFY2(strongest >= 4.5, qPrintable(QString::number(strongest)));
        // On the light surface the colour is used exactly as given. In dark it may be lightened,
        // so the text of the sheet is not compared there.
        if (theme == QLatin1String("light"))
            QVERIFY(button->styleSheet().contains(QStringLiteral("color: %1;").arg(colour)));
        ThemeManager::set_theme(QStringLiteral("light"));
    }

    void custom_hover_is_a_faint_tint_of_its_colour()
    {
        const std::unique_ptr<QPushButton> button(
            create_table_action_button(QStringLiteral("Go"), QStringLiteral("custom"), {}, QStringLiteral("#4B5563")));
        // 4B, 55 and 63 are 75, 85 and 99 in decimal. The selector is part of the search, so the
        // tint has to stand in the hover rule and not elsewhere in the sheet.
        QVERIFY(
            button->styleSheet().contains(QStringLiteral("QPushButton:hover { background: rgba(75, 85, 99, 0.0824);")));
    }

    void dark_theme_colours()
    {
        ThemeManager::set_theme(QStringLiteral("dark"));
        const std::unique_ptr<QPushButton> button(create_table_action_button(QString(), QStringLiteral("delete")));
        QVERIFY(button->styleSheet().contains(QStringLiteral("color: #F87171;")));
        // The same red as #F87171, since F8 is 248 and 71 is 113. This text has no spaces after
        // the commas, unlike the tint of a custom button, and the search depends on that.
        QVERIFY(button->styleSheet().contains(QStringLiteral("rgba(248,113,113,0.12)")));
        QVERIFY(button->styleSheet().contains(DARK_THEME.border));
    }

    void a_click_calls_the_callback_only_when_given()
    {
        ActionButtonContainer container;
        int edits = 0;
        QPushButton* edit = container.add_edit_button([&] { ++edits; });
        // An empty callback: the button is still created, and the click on it below must pass
        // without effect.
        QPushButton* plain = container.add_view_button({});
        container.show();
        // The layout has to have placed the buttons before they are clicked and their positions
        // compared.
        QVERIFY(QTest::qWaitForWindowExposed(&container));
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::mouseClick(plain, Qt::LeftButton);
        // Counts both clicks at once: the edit button's callback ran exactly once and the other
        // click added nothing.
        QCOMPARE(edits, 1);
        QCOMPARE(edit->toolTip(), QStringLiteral("Edit"));
        QCOMPARE(plain->toolTip(), QStringLiteral("View"));
        QVERIFY(edit->x() < plain->x());
        // right() is the last column inside the button, hence the extra 1. A 30-pixel button at x
        // 0 has right() 29, so a neighbour at 33 is 3 pixels away.
        QCOMPARE(plain->x() - edit->geometry().right() - 1, ActionButtonContainer::BUTTON_SPACING);
    }
};

// Supplies a main() with the QApplication that widgets need. The moc file follows because the test
// class is defined in this source file.
QTEST_MAIN(TableActionButtonsTest)
#include "test_table_action_buttons.moc"
