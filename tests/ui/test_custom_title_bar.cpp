/*
 * Drives a CustomTitleBar inside a real frameless window and checks its colours, texts, dragging,
 * double clicks and buttons. A test builds a FramedWindow, sends synthetic mouse events to the bar
 * or its children, then reads the window's state or grabs the bar as an image through drawn() and
 * samples its pixels. The theme outlives a single window, so tests that depend on colours choose
 * it first and cleanup() puts it back to light after every test.
 */
#include "support/shot_window.h"
#include "ui/custom_title_bar/custom_title_bar.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A frameless window with the bar on top, as the main window places it.
struct FramedWindow {
    // Held by value and without a parent, so it closes with the struct. The layout and the bar are
    // its children and are deleted with it, which is why `bar` is a plain pointer.
    QWidget window{nullptr, Qt::FramelessWindowHint | Qt::Window};
    CustomTitleBar* bar;

    FramedWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        // Without margins or spacing the bar spans the full window width, which the right-edge
        // checks on the buttons rely on.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        bar = new CustomTitleBar(&window);
        layout->addWidget(bar);
        layout->addStretch();
        window.setGeometry(200, 150, 800, 500);
        window.show();
    }
};

// Presses at `from` on the bar, moves the cursor by the screen offsets `steps` (from the press
// point) and releases. Afterwards, the bar point that was pressed is under the cursor again.
void press_move_release(QWidget* target, Qt::MouseButton button, Qt::MouseButtons held, const QPoint& from,
                        const QList<QPoint>& steps)
{
    QTest::mousePress(target, button, {}, from);
    // Taken once, before any move: if the drag shifts the window, mapping `from` again would give
    // a different screen point and the offsets would drift.
    const QPoint pressed_at = target->mapToGlobal(from);
    for (const QPoint& offset : steps) {
        const QPointF global(pressed_at + offset);
        // The local position is worked out anew for each step because the window may have moved
        // since the last one. A move event names no button of its own; `held` carries the buttons
        // that are down.
        QMouseEvent move(QEvent::MouseMove, target->mapFromGlobal(global), global, Qt::NoButton, held, {});
        QApplication::sendEvent(target, &move);
    }
    QTest::mouseRelease(target, button, {},
                        target->mapFromGlobal(pressed_at + (steps.isEmpty() ? QPoint() : steps.last())));
}

// The bar as drawn, with the pointer over `hovered` when given.
QImage drawn(CustomTitleBar* bar, QWidget* hovered = nullptr)
{
    if (hovered) QTest::mouseMove(hovered, hovered->rect().center());
    QCoreApplication::processEvents();
    const QImage image = bar->grab().toImage();
    // Parks the pointer on an empty part of the bar, so the hover look does not leak into the next
    // grab.
    if (hovered) QTest::mouseMove(bar, QPoint(bar->width() / 2, 5));
    QCoreApplication::processEvents();
    return image;
}

// The colour at the top-left corner of `button` in `image`, away from its text.
QColor corner_of(const QImage& image, QPushButton* button)
{
    return image.pixelColor(button->geometry().topLeft() + QPoint(2, 2));
}

// Looks for one exact match. QRect's bottom() and right() are the last pixels inside the area,
// hence the inclusive loops.
bool holds_colour(const QImage& image, const QRect& area, const QColor& colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) == colour) return true;
        }
    }
    return false;
}

}  // namespace

class TestCustomTitleBar : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, even a failed one, so a dark
    // theme cannot carry over.
    void cleanup() { use_theme(QStringLiteral("light")); }

    void builds_the_bar_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("hover");
        QTest::newRow("light") << "light"
                               << "#FFFFFF"
                               << "#E2E8F0";
        QTest::newRow("dark") << "dark"
                              << "#1E293B"
                              << "#334155";
    }

    void builds_the_bar()
    {
        QFETCH(QString, theme);
        QFETCH(QString, background);
        QFETCH(QString, hover);
        use_theme(theme);
        FramedWindow framed;
        CustomTitleBar* bar = framed.bar;
        QCOMPARE(bar->height(), CustomTitleBar::TITLE_BAR_HEIGHT);
        QCOMPARE(bar->objectName(), QStringLiteral("CustomTitleBar"));
        // Nothing is sampled until the window is on screen, since layout and styling may not be
        // settled earlier.
        QVERIFY(QTest::qWaitForWindowExposed(&framed.window));
        const QImage resting = drawn(bar);
        QCOMPARE(resting.pixelColor(bar->width() / 2, 5), QColor(background));
        // The bottom pixel row is a separator line in the same colour as a hovered button, so one
        // data column serves both checks.
        QCOMPARE(resting.pixelColor(bar->width() / 2, bar->height() - 1), QColor(hover));
        QCOMPARE(corner_of(resting, bar->btn_min), QColor(background));
        QCOMPARE(bar->_brand_lbl->text(), QStringLiteral("Corvun"));
        QCOMPARE(bar->_title_lbl->text(), QStringLiteral("Home"));
        QCOMPARE(bar->btn_min->text(), QStringLiteral("\u2500"));
        QCOMPARE(bar->btn_max->text(), QStringLiteral("\u25A1"));
        QCOMPARE(bar->btn_close->text(), QStringLiteral("\u2715"));
        for (QPushButton* button : {bar->btn_min, bar->btn_max, bar->btn_close})
            QCOMPARE(button->size(), QSize(46, 40));
        QCOMPARE(corner_of(drawn(bar, bar->btn_min), bar->btn_min), QColor(hover));
        const QImage closing = drawn(bar, bar->btn_close);
        QCOMPARE(corner_of(closing, bar->btn_close), QColor("#EF4444"));
        // The close button's glyph turns white on the red background. Its exact place depends on
        // the font, so the whole button area is searched.
        QVERIFY(holds_colour(closing, bar->btn_close->geometry(), Qt::white));
        // The three buttons touch the right edge.
        QCOMPARE(bar->btn_close->geometry().right(), bar->width() - 1);
        // right() is x + width - 1, hence the + 1. In an 800 px wide bar, the close button covers
        // 754 to 799 and the maximise button ends at 753.
        QCOMPARE(bar->btn_max->geometry().right() + 1, bar->btn_close->x());
        const auto labels = bar->findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == " / "; }));
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return !l->pixmap().isNull(); }));
    }

    // The frame is built once per theme; a bar that outlives a switch takes the new look all the same.
    void follows_a_theme_switch()
    {
        use_theme(QStringLiteral("light"));
        FramedWindow switched;
        QVERIFY(QTest::qWaitForWindowExposed(&switched.window));
        use_theme(QStringLiteral("dark"));
        {
            // Built after the switch, this bar is the reference for the dark look. The inner scope
            // destroys it before the hover check below, because both windows share the same screen
            // position and it would cover the older one.
            FramedWindow fresh;
            QVERIFY(QTest::qWaitForWindowExposed(&fresh.window));
            QCOMPARE(drawn(switched.bar), drawn(fresh.bar));
        }
        QCOMPARE(corner_of(drawn(switched.bar, switched.bar->btn_min), switched.bar->btn_min), QColor("#334155"));
    }

    void set_title_shows_the_text_unchanged()
    {
        FramedWindow framed;
        framed.bar->set_title("Advance Payments");
        QCOMPARE(framed.bar->_title_lbl->text(), QStringLiteral("Advance Payments"));
        framed.bar->set_title("");
        QVERIFY(framed.bar->_title_lbl->text().isEmpty());
        QCOMPARE(framed.bar->_page_title, QString(""));
    }

    void left_drag_moves_the_window_by_the_cursor_steps()
    {
        FramedWindow framed;
        const QPoint start = framed.window.pos();
        // The offsets count from the press point and do not add up: the window ends at start +
        // (-50, -10), not at the sum of the steps, (360, 255).
        press_move_release(framed.bar, Qt::LeftButton, Qt::LeftButton, {300, 20}, {{10, 5}, {400, 260}, {-50, -10}});
        QCOMPARE(framed.window.pos(), start + QPoint(-50, -10));
        // Releasing the button must clear the stored drag point, or later moves could still drag
        // the window.
        QVERIFY(!framed.bar->_drag_pos);
    }

    void other_buttons_do_not_drag_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("held");
        QTest::newRow("right button") << int(Qt::RightButton) << int(Qt::RightButton);
        // The press itself is a plain left press, but the moves report both buttons. A drag
        // therefore needs the left button held alone.
        QTest::newRow("left and right held") << int(Qt::LeftButton) << int(Qt::LeftButton | Qt::RightButton);
    }

    void other_buttons_do_not_drag()
    {
        QFETCH(int, pressed);
        QFETCH(int, held);
        FramedWindow framed;
        const QPoint start = framed.window.pos();
        press_move_release(framed.bar, Qt::MouseButton(pressed), Qt::MouseButtons(held), {300, 20}, {{60, 50}});
        QCOMPARE(framed.window.pos(), start);
    }

    void double_click_toggles_maximise_and_a_maximised_window_stays()
    {
        FramedWindow framed;
        // The click goes to a label, not to the bar, so this also proves that double clicks on the
        // bar's children count.
        QTest::mouseDClick(framed.bar->_title_lbl, Qt::LeftButton);
        QVERIFY(framed.window.isMaximized());
        QCOMPARE(framed.bar->btn_max->text(), QStringLiteral("\u2750"));
        // Read after maximising, since the check is that a drag neither restores the window nor
        // shifts it from here.
        const QPoint maximised_at = framed.window.pos();
        press_move_release(framed.bar, Qt::LeftButton, Qt::LeftButton, {300, 20}, {{60, 50}});
        QVERIFY(framed.window.isMaximized());
        QCOMPARE(framed.window.pos(), maximised_at);

        QTest::mouseDClick(framed.bar->_brand_lbl, Qt::LeftButton);
        QVERIFY(!framed.window.isMaximized());
        QCOMPARE(framed.bar->btn_max->text(), QStringLiteral("\u25A1"));
        QTest::mouseDClick(framed.bar, Qt::RightButton, {}, {300, 20});
        QVERIFY(!framed.window.isMaximized());
    }

    void buttons_act_on_the_window()
    {
        FramedWindow framed;
        const QRect normal = framed.window.geometry();
        QTest::mouseClick(framed.bar->btn_max, Qt::LeftButton);
        QVERIFY(framed.window.isMaximized());
        QTest::mouseClick(framed.bar->btn_max, Qt::LeftButton);
        QVERIFY(!framed.window.isMaximized());
        // Going through maximised and back must return the exact position and size, not just the
        // normal state.
        QCOMPARE(framed.window.geometry(), normal);
        QCOMPARE(framed.bar->btn_max->text(), QStringLiteral("\u25A1"));
        QTest::mouseClick(framed.bar->btn_min, Qt::LeftButton);
        QVERIFY(framed.window.isMinimized());
        // Restores the window so that the close click starts from a normal, shown window.
        framed.window.showNormal();
        QTest::mouseClick(framed.bar->btn_close, Qt::LeftButton);
        QVERIFY(!framed.window.isVisible());
    }
};

// Supplies main() with an application object. The moc include below is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TestCustomTitleBar)
#include "test_custom_title_bar.moc"
