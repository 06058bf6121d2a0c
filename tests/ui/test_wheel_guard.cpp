// The wheel over value boxes in a scrolled form, turned as the window system turns it: it turns
// the box only while the box has focus, and never hands the box the focus.
#include "support/real_wheel.h"
#include "support/shot_path.h"
#include "ui/icon_combo_box.h"
#include "ui/wheel_guard.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

namespace {

using BoxMaker = std::function<QWidget*()>;

// Fills the box and hands it back, so that a maker can build it in one expression. The first item
// added to an empty combo box becomes current, so each one starts at "+".
QComboBox* combo_of(QComboBox* combo)
{
    combo->addItems({QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("++"), QStringLiteral("+++")});
    return combo;
}

// What the box shows, which the wheel would change.
QString value_of(const QWidget* box)
{
    // Combo boxes are asked for their text directly; spin boxes and QDateEdit share the base
    // QAbstractSpinBox, so the next line covers all of those. Any other widget gives an empty
    // string.
    if (const auto* combo = qobject_cast<const QComboBox*>(box)) return combo->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(box)) return spin->text();
    return {};
}

// A form taller than its window: spacers above and below the box.
struct ScrolledForm {
    // Takes over the box: the layout makes it a child of content, and the scroll area owns
    // content, so the box is deleted with the form. The 300 pixels above leave the box within the
    // 600-pixel window before any scrolling, and the 1500 below make the form overflow.
    explicit ScrolledForm(QWidget* box_to_hold) : box(box_to_hold)
    {
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        focus_elsewhere = new QLineEdit;
        layout->addWidget(focus_elsewhere);
        layout->addSpacing(300);
        layout->addWidget(box);
        layout->addSpacing(1500);
        area.setWidget(content);
        area.setWidgetResizable(true);
        area.resize(400, 600);
        area.show();
    }
    // The form shown as the active window with the keyboard in `focused`.
    bool active_with_focus_on(QWidget* focused)
    {
        // The order matters: a window must be on screen before it can become active, and a widget
        // only reports hasFocus() in the active window. The result is false as soon as one step
        // times out.
        if (!QTest::qWaitForWindowExposed(&area)) return false;
        QApplication::setActiveWindow(&area);
        if (!QTest::qWaitForWindowActive(&area)) return false;
        focused->setFocus();
        return QTest::qWaitFor([&] { return focused->hasFocus(); });
    }
    QScrollArea area;
    QWidget* box;
    QLineEdit* focus_elsewhere;
};

}  // namespace

Q_DECLARE_METATYPE(BoxMaker)

class WheelGuardTest : public QObject {
    Q_OBJECT

private slots:
    // A filter on the application sees events before the widgets they are meant for, so boxes
    // created later are covered without any set-up of their own.
    void initTestCase() { qApp->installEventFilter(&guard_); }

    // Rows shared by the two tests below, each of which forwards to it. The _data ending keeps Qt
    // Test from running it as a test.
    void boxes_data()
    {
        QTest::addColumn<BoxMaker>("make");
        // The column holds functions, not widgets, because each run needs a fresh box: the form of
        // that run deletes the one it was given.
        QTest::newRow("combo box") << BoxMaker([] { return combo_of(new QComboBox); });
        QTest::newRow("editable combo box") << BoxMaker([] {
            QComboBox* combo = combo_of(new QComboBox);
            // An editable combo box contains a line edit, so the wheel may reach that child rather
            // than the combo box itself.
            combo->setEditable(true);
            return combo;
        });
        QTest::newRow("the program's icon combo box") << BoxMaker([] { return combo_of(new IconComboBox); });
        QTest::newRow("spin box") << BoxMaker([] {
            auto* spin = new QSpinBox;
            spin->setRange(0, 100);
            spin->setValue(50);
            return spin;
        });
        QTest::newRow("decimal spin box") << BoxMaker([] {
            auto* spin = new QDoubleSpinBox;
            spin->setRange(0, 100);
            spin->setValue(7.5);
            return spin;
        });
        QTest::newRow("date box") << BoxMaker([] { return new QDateEdit(QDate(2026, 3, 4)); });
    }

    void the_wheel_over_a_box_without_focus_scrolls_the_form_data() { boxes_data(); }
    void the_wheel_over_a_box_without_focus_scrolls_the_form()
    {
        QFETCH(BoxMaker, make);
        ScrolledForm form(make());
        QVERIFY(form.active_with_focus_on(form.focus_elsewhere));
        const QString before = value_of(form.box);
        // Starting from the very top, any value above 0 at the end proves that the wheel scrolled
        // the form.
        QCOMPARE(form.area.verticalScrollBar()->value(), 0);

        turn_real_wheel_over(form.box, 8);
        // Focus is checked apart from the value, because Qt's spin boxes accept focus from the
        // wheel by default and could take it without their value showing it.
        QVERIFY2(!form.box->hasFocus(), "the wheel gave the box the focus");
        QVERIFY(form.focus_elsewhere->hasFocus());
        QCOMPARE(value_of(form.box), before);
        QVERIFY2(form.area.verticalScrollBar()->value() > 0, "the form did not scroll");
        // The row's name goes into the file name, giving one picture per kind of box.
        form.area.grab().save(shot_path(QStringLiteral("wheel_guard_scrolled_") + QTest::currentDataTag()));
    }

    void a_focused_box_takes_the_wheel_data() { boxes_data(); }
    void a_focused_box_takes_the_wheel()
    {
        QFETCH(BoxMaker, make);
        ScrolledForm form(make());
        QVERIFY(form.active_with_focus_on(form.box));
        const QString before = value_of(form.box);
        // The position is compared with its own start, so the test does not depend on where
        // focusing the box left the form.
        const int scrolled = form.area.verticalScrollBar()->value();

        // A combo box on its first item can only change when the wheel turns towards the later
        // items, which is also the direction that scrolls a form down from the top.
        turn_real_wheel_over(form.box, 1);
        QVERIFY2(value_of(form.box) != before, qPrintable(before));
        QCOMPARE(form.area.verticalScrollBar()->value(), scrolled);
    }

    // A box in a short list that has nothing to scroll: the page around the list scrolls.
    void the_wheel_passes_a_view_that_cannot_scroll()
    {
        auto* list = new QScrollArea;
        auto* rows = new QWidget;
        auto* rows_layout = new QVBoxLayout(rows);
        QComboBox* box = combo_of(new QComboBox);
        rows_layout->addWidget(box);
        list->setWidget(rows);
        list->setWidgetResizable(true);
        list->setFixedHeight(120);
        // The form holds the whole list as its box; the combo box under the wheel sits two levels
        // further in.
        ScrolledForm form(list);
        QVERIFY(form.active_with_focus_on(form.focus_elsewhere));
        // Confirms the premise: the single row fits into 120 pixels, so the inner list has no
        // range and cannot use up the wheel itself.
        QCOMPARE(list->verticalScrollBar()->maximum(), 0);

        turn_real_wheel_over(box, 4);
        QCOMPARE(box->currentText(), QStringLiteral("+"));
        QVERIFY(form.area.verticalScrollBar()->value() > 0);
    }

    // A dialog opened over a shown window, its boxes added once it shows: they too keep the
    // wheel from taking their focus.
    void a_box_made_later_in_a_dialog_keeps_its_value()
    {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* area = new QScrollArea;
        layout->addWidget(area);
        auto* content = new QWidget;
        auto* content_layout = new QVBoxLayout(content);
        auto* focused = new QLineEdit;
        content_layout->addWidget(focused);
        area->setWidget(content);
        area->setWidgetResizable(true);
        dialog.resize(400, 300);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        focused->setFocus();

        // Both boxes are made after the dialog is active and the line edit has been given focus,
        // so nothing done when the dialog opened can have prepared them.
        auto* spin = new QSpinBox;
        spin->setRange(0, 10);
        spin->setValue(5);
        QComboBox* combo = combo_of(new QComboBox);
        content_layout->addWidget(spin);
        content_layout->addWidget(combo);
        content_layout->addSpacing(1200);
        // A child added to a parent that is already visible is not shown at once, so both are
        // shown explicitly.
        spin->show();
        combo->show();
        // The scroll range grows only after the event loop has laid out the new content; turning
        // the wheel earlier would find nothing to scroll.
        QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);

        turn_real_wheel_over(combo, 1);
        turn_real_wheel_over(spin, 1);
        // 5 is the middle of 0 to 10, so a step in either direction would have shown.
        QCOMPARE(spin->value(), 5);
        QCOMPARE(combo->currentText(), QStringLiteral("+"));
        QVERIFY(focused->hasFocus());
        QVERIFY(area->verticalScrollBar()->value() > 0);
    }

private:
    // Lives as long as the test object, and so stays installed through all the tests.
    WheelGuard guard_;
};

QTEST_MAIN(WheelGuardTest)
#include "test_wheel_guard.moc"
