/*
 * Checks the sidebar's button, tooltip and expandable section, together with the hex-to-RGB
 * conversion, by reading their fields, style sheets and rendered pixels. Table-driven tests take
 * their inputs and expected values from a data slot, build a widget on the stack and drive it
 * through state changes. The theme is state shared between tests, so a test that switches it
 * depends on the cleanup to put it back. Colours are compared either as text inside a style sheet
 * or as pixels of an image the widget was painted into.
 */
#include "sidebar/expandable_section.h"
#include "sidebar/modern_sidebar_tooltip.h"
#include "sidebar/sidebar_button.h"
#include "support/shot_window.h"
#include "ui/hex_rgb.h"
#include "ui/theme.h"

#include <QFontMetrics>
#include <QLabel>
#include <QtTest>

#include <stdexcept>

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot it
// is named after, which then runs once per row.
class TestSidebarWidgets : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and data row, failed ones too, so the dark row below cannot
    // leak into tests that expect light colours without setting a theme.
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void hex_to_rgb_reads_the_three_pairs_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("rgb");
        // The pairs are read as base 16: 0B is 11, 5E is 94 and D7 is 215.
        QTest::newRow("light primary") << "#0B5ED7"
                                       << "11, 94, 215";
        QTest::newRow("lower case") << "#20c997"
                                    << "32, 201, 151";
        // Both leading hashes must go; dropping only one would leave "#3" as the first pair.
        QTest::newRow("several hashes") << "##3B82F6"
                                        << "59, 130, 246";
        // Only the first six digits count, so the trailing 80 adds no fourth number.
        QTest::newRow("extra digits ignored") << "#FFFFFF80"
                                              << "255, 255, 255";
    }

    void hex_to_rgb_reads_the_three_pairs()
    {
        QFETCH(QString, hex);
        QFETCH(QString, rgb);
        QCOMPARE(hex_to_rgb(hex), rgb);
    }

    void hex_to_rgb_refuses_what_is_not_a_colour()
    {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, hex_to_rgb(QStringLiteral("#12")));
        // Long enough to hold three pairs, unlike "#12", but "rg" is not hexadecimal, so length
        // alone cannot be the test.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, hex_to_rgb(QStringLiteral("rgba(1, 2, 3)")));
    }

    void looks_of_the_four_states_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("submenu");
        QTest::addColumn<QStringList>("base");
        QTest::addColumn<QStringList>("checked");
        // The checked padding is smaller by the width of the border: 43 + 3 = 46 here and 49 + 3 =
        // 52 in the sub-menu row, so the label does not shift sideways when the button is checked.
        QTest::newRow("light") << "light" << false
                               << QStringList{"padding-left: 46px", "font-size: 13.5px", "font-weight: 500",
                                              "color: #6B7C93", "background-color: #EEF4FF"}
                               << QStringList{"padding-left: 43px", "border-left: 3px solid #0B5ED7",
                                              "font-weight: 600", "background-color: rgba(11, 94, 215, 0.08)"};
        QTest::newRow("dark sub-menu") << "dark" << true
                                       << QStringList{"padding-left: 52px", "font-size: 13px", "font-weight: 400",
                                                      "background-color: rgba(59, 130, 246, 0.10)"}
                                       << QStringList{"padding-left: 49px", "border-left: 3px solid #3B82F6",
                                                      "background-color: rgba(59, 130, 246, 0.15)"};
    }

    void looks_of_the_four_states()
    {
        QFETCH(QString, theme);
        QFETCH(bool, submenu);
        QFETCH(QStringList, base);
        QFETCH(QStringList, checked);
        // Set before the button is built, so that its styles and icons are made under the row's
        // theme.
        ThemeManager::set_theme(theme);
        SidebarButton button("Reports", "reports", nullptr, submenu);
        QCOMPARE(button.text(), QStringLiteral("  Reports"));
        QCOMPARE(button.height(), 44);
        QCOMPARE(button.maximumWidth(), QWIDGETSIZE_MAX);
        QVERIFY(button.toolTip().isEmpty());
        QCOMPARE(button.styleSheet(), button.base_style);
        for (const QString& part : base) QVERIFY2(button.base_style.contains(part), qPrintable(part));
        for (const QString& part : checked) QVERIFY2(button.checked_style.contains(part), qPrintable(part));
        QVERIFY(!button.checked_style.contains("font-size"));

        button.setChecked(true);
        QCOMPARE(button.styleSheet(), button.checked_style);
        // Copies of a QIcon share a cache key, so equal keys show that the very same icon is set,
        // without comparing pixels.
        QCOMPARE(button.icon().cacheKey(), button._active_icon.cacheKey());

        // Collapsed while still checked: the narrow style has to keep the checked border and the
        // active icon.
        button.set_collapsed(true);
        QVERIFY(button.text().isEmpty());
        // Equal minimum and maximum pin the width at 60; expanding must lift the maximum again.
        QCOMPARE(button.minimumWidth(), 60);
        QCOMPARE(button.maximumWidth(), 60);
        QVERIFY(button.styleSheet().contains("text-align: center"));
        QVERIFY(button.styleSheet().contains("margin: 3px 6px"));
        QVERIFY(button.styleSheet().contains("border-left: 3px solid"));
        QCOMPARE(button.icon().cacheKey(), button._active_icon.cacheKey());

        // Unchecked while collapsed, so the style has to follow both states; expanding afterwards
        // must give back exactly the base style.
        button.setChecked(false);
        QVERIFY(!button.styleSheet().contains("border-left"));
        QCOMPARE(button.icon().cacheKey(), button._inactive_icon.cacheKey());
        button.set_collapsed(false);
        QCOMPARE(button.text(), QStringLiteral("  Reports"));
        QCOMPARE(button.maximumWidth(), QWIDGETSIZE_MAX);
        QCOMPARE(button.styleSheet(), button.base_style);
    }

    void the_two_icons_are_drawn_in_their_colours()
    {
        SidebarButton button("Samples", "samples");
        const QImage inactive = button._inactive_icon.pixmap(20, 20).toImage();
        const QImage active = button._active_icon.pixmap(20, 20).toImage();
        auto has_colour = [](const QImage& image, const QColor& colour) {
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    // QColor::rgb() leaves alpha out, so opacity is tested separately;
                    // half-covered edge pixels are skipped and one solid pixel is enough.
                    if (pixel.alpha() == 255 && pixel.rgb() == colour.rgb()) return true;
                }
            }
            return false;
        };
        QVERIFY(has_colour(inactive, QColor("#6B7C93")));
        QVERIFY(has_colour(active, QColor("#0B5ED7")));
    }

    void tooltip_size_follows_its_text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("label") << "Diagnostic Tests";
        QTest::newRow("empty") << "";
    }

    void tooltip_size_follows_its_text()
    {
        QFETCH(QString, text);
        ModernSidebarTooltip tooltip(text);
        const QFontMetrics metrics(tooltip.font());
        QCOMPARE(tooltip.rect_w, metrics.horizontalAdvance(text) + 24);
        QCOMPARE(tooltip.width(), metrics.horizontalAdvance(text) + 48);
        QCOMPARE(tooltip.height(), metrics.height() + 32);
        QVERIFY(tooltip.windowFlags() & Qt::ToolTip);
        QVERIFY(tooltip.windowFlags() & Qt::WindowDoesNotAcceptFocus);

        QImage image(tooltip.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        tooltip.render(&image);
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        // Three pixels in from the bubble's left and bottom edges, which lie 16 and 8 pixels
        // inside the widget, and so clear of the text.
        const QColor bubble = image.pixelColor(16 + 3, tooltip.height() - 8 - 3);
        // #1E293B at alpha 242, over the faint shadow beneath it.
        QVERIFY(std::abs(bubble.red() - 30) <= 2 && std::abs(bubble.green() - 41) <= 2
                && std::abs(bubble.blue() - 59) <= 2);
        QVERIFY(bubble.alpha() >= 242);
        // The arrow's tip at x 10 on the bubble's middle line.
        QVERIFY(image.pixelColor(12, 8 + tooltip.rect_h / 2).alpha() > 200);
        // The same column near the top holds only shadow, which shows that the solid pixel above
        // belongs to the arrow and not to the bubble.
        QVERIFY(image.pixelColor(12, 10).alpha() < 40);
    }

    void a_tooltip_taller_than_its_anchor_starts_above_it()
    {
        QWidget anchor;
        anchor.setGeometry(100, 200, 60, 44);
        anchor.show();
        ModernSidebarTooltip tooltip("Profile");
        // A fixed size keeps the sum independent of the font: (44 - 53) / 2 is -4.5 and the
        // expected offset is -5, so the half rounds down. Plain integer division would truncate to
        // -4.
        tooltip.setFixedSize(80, 53);
        tooltip.show_beside(&anchor, -4);
        const QPoint corner = anchor.mapToGlobal(anchor.rect().topRight());
        QCOMPARE(tooltip.pos(), QPoint(corner.x() - 4, corner.y() - 5));
    }

    void section_opens_and_closes_at_once()
    {
        ExpandableSection section("Templates", "report_templates");
        const QImage closed = section.chevron->pixmap().toImage();
        QVERIFY(!closed.isNull());
        section.expand();
        QVERIFY(section.is_expanded);
        // The section is never shown, so isVisible() would be false even when open; isHidden()
        // reads the container's own flag.
        QVERIFY(!section.children_container->isHidden());
        const QImage open = section.chevron->pixmap().toImage();
        QVERIFY(open != closed);
        // Expanding twice must leave it open, unlike toggle().
        section.expand();
        QVERIFY(section.is_expanded);
        section.toggle();
        QVERIFY(!section.is_expanded);
        QVERIFY(section.children_container->isHidden());
        QCOMPARE(section.chevron->pixmap().toImage(), closed);
        QTest::mouseClick(section.header, Qt::LeftButton);
        QVERIFY(section.is_expanded);
        auto* child = new SidebarButton("Report Templates", "report_templates", nullptr, true);
        section.add_child(child);
        QCOMPARE(section.children_widgets, QList<QWidget*>{child});
        // The child was made without a parent; the container now owns it and deletes it with the
        // section.
        QCOMPARE(child->parentWidget(), section.children_container);
    }

    void section_header_shades_under_the_pointer()
    {
        use_theme(QStringLiteral("light"));
        ExpandableSection section("Templates", "report_templates");
        section.resize(240, 60);
        section.show();
        QVERIFY(QTest::qWaitForWindowExposed(&section));
        // Inside the header's margins, away from its icon and text.
        const QPoint inside(section.header->width() - 40, 6);
        // Grabbed before the pointer moves in; the last check needs it to prove that the shade is
        // a change and not the header's constant colour.
        const QColor resting = section.header->grab().toImage().pixelColor(inside);
        QTest::mouseMove(section.header, inside);
        QCoreApplication::processEvents();
        QCOMPARE(section.header->grab().toImage().pixelColor(inside), QColor("#EEF4FF"));
        QVERIFY(resting != QColor("#EEF4FF"));
    }
};

// Supplies main() with the QApplication that widgets need. The moc include must follow because a
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSidebarWidgets)
#include "test_sidebar_widgets.moc"
