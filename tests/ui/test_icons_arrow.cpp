/*
 * Checks where the chevron of the combo box and the menu button lands, and in which colour, by
 * reading rendered pixels. A style sheet reduces the widgets to one flat colour, they are rendered
 * without being shown, and the pixels that still differ are collected. Theme and style sheet are
 * process-wide state which is set again before each test row, so a test may switch to dark without
 * undoing it.
 */
#include "ui/icon_arrow.h"
#include "ui/icon_combo_box.h"
#include "ui/icon_menu_button.h"
#include "ui/theme.h"

#include <QApplication>
#include <QMenu>
#include <QtTest>

namespace {

// Compares channel by channel and ignores alpha. The slack of 6 absorbs small rendering
// differences: red 55 matches 61 but not 62.
bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6
           && std::abs(a.blue() - b.blue()) <= 6;
}

const QColor kBackdrop(QStringLiteral("#FF00FF"));

// What the chevron left on the plain backdrop: the bounding box of every pixel that differs
// from it, and whether one of them is the chevron colour itself.
struct Drawn {
    QRect box;
    bool has_colour = false;
};

Drawn drawn(const QImage& image, const QColor& colour)
{
    Drawn result;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (near(c, kBackdrop)) continue;
            // Uniting with the initial null rectangle yields the other operand, so the first hit
            // sets the box. Blended edge pixels widen it too, though they need not match the
            // colour.
            result.box |= QRect(x, y, 1, 1);
            result.has_colour = result.has_colour || near(c, colour);
        }
    }
    return result;
}

QImage painted(QWidget& widget, const QSize& size)
{
    // grab() also renders a widget that was never shown. The expected squares are in widget
    // coordinates, which equal image pixels at a device pixel ratio of 1.
    widget.resize(size);
    return widget.grab().toImage();
}

const QColor kLightArrow(QStringLiteral("#374151"));
const QColor kDarkArrow(QStringLiteral("#CBD5E1"));

}  // namespace

class IconArrowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        ThemeManager::set_theme(QStringLiteral("light"));
        // A plain backdrop, so that the only pixels in the arrow colours are the chevron's.
        qApp->setStyleSheet(
            QStringLiteral("QComboBox, QPushButton { background: #FF00FF; border: none; color: #FF00FF; }"
                           "QComboBox::drop-down { width: 0px; border: none; }"
                           "QPushButton::menu-indicator { width: 0px; }"));
    }

    void arrow_square_data()
    {
        QTest::addColumn<QSize>("widget");
        QTest::addColumn<QRect>("square");
        QTest::newRow("200 x 38") << QSize(200, 38) << QRect(177, 12, 14, 14);
        QTest::newRow("height 37") << QSize(200, 37) << QRect(177, 11, 14, 14);
        // The square is 14 px wide, 9 px from the right edge and centred vertically: x = 200 - 9 -
        // 14 = 177. Here (13 - 14) / 2 = -0.5 has to become -1, whereas C++ integer division would
        // give 0.
        QTest::newRow("height 13 rounds down") << QSize(200, 13) << QRect(177, -1, 14, 14);
        QTest::newRow("width 20") << QSize(20, 38) << QRect(-3, 12, 14, 14);
    }

    void arrow_square()
    {
        QFETCH(QSize, widget);
        QFETCH(QRect, square);
        QCOMPARE(arrow_rect(widget), square);
    }

    void arrow_colour_follows_the_theme_in_force()
    {
        QCOMPARE(_arrow_color(), QStringLiteral("#374151"));
        ThemeManager::set_theme(QStringLiteral("dark"));
        QCOMPARE(_arrow_color(), QStringLiteral("#CBD5E1"));
    }

    void combo_box_paints_its_chevron_in_the_square_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("light") << false << true;
        QTest::newRow("dark") << true << true;
        QTest::newRow("disabled keeps the full colour") << true << false;
    }

    void combo_box_paints_its_chevron_in_the_square()
    {
        QFETCH(bool, dark);
        QFETCH(bool, enabled);
        ThemeManager::set_theme(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        IconComboBox combo;
        combo.addItems({QStringLiteral("One"), QStringLiteral("Two")});
        combo.setEnabled(enabled);
        const Drawn chevron = drawn(painted(combo, QSize(200, 38)), dark ? kDarkArrow : kLightArrow);
        QVERIFY(chevron.has_colour);
        QVERIFY(QRect(177, 12, 14, 14).contains(chevron.box));
        // Containment alone would accept a speck, so a minimum width is needed.
        QVERIFY(chevron.box.width() >= 8);
    }

    void a_widget_keeps_the_colour_it_was_built_with()
    {
        // Built under the light theme from init(), before the switch; the test depends on this
        // order.
        IconComboBox combo;
        ThemeManager::set_theme(QStringLiteral("dark"));
        const QImage image = painted(combo, QSize(200, 38));
        QVERIFY(drawn(image, kLightArrow).has_colour);
        QVERIFY(!drawn(image, kDarkArrow).has_colour);
    }

    void menu_button_paints_the_same_chevron()
    {
        // Declared before the button so that it outlives it, since setMenu() takes no ownership.
        QMenu menu;
        menu.addAction(QStringLiteral("Insert"));
        IconMenuButton button(QIcon(), QStringLiteral("Insert"));
        button.setMenu(&menu);
        const Drawn chevron = drawn(painted(button, QSize(120, 32)), kLightArrow);
        QVERIFY(chevron.has_colour);
        // Same margins as in the combo box: 120 - 9 - 14 = 97 and (32 - 14) / 2 = 9.
        QVERIFY(QRect(97, 9, 14, 14).contains(chevron.box));
        QCOMPARE(button.text(), QStringLiteral("Insert"));
        QWidget parent;
        IconMenuButton child(QStringLiteral("Text"), &parent);
        QCOMPARE(child.parentWidget(), &parent);
        IconComboBox combo(&parent);
        QCOMPARE(combo.parentWidget(), &parent);
    }
};

QTEST_MAIN(IconArrowTest)
#include "test_icons_arrow.moc"
