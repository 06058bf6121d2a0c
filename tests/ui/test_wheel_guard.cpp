// The wheel over value boxes in a scrolled form: it turns the box only while the box has focus.
#include "support/shot_path.h"
#include "ui/icon_combo_box.h"
#include "ui/wheel_guard.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include <functional>

namespace {

using BoxMaker = std::function<QWidget*()>;

QComboBox* combo_of(QComboBox* combo)
{
    combo->addItems({QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("++"), QStringLiteral("+++")});
    return combo;
}

// What the box shows, which the wheel would change.
QString value_of(const QWidget* box)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(box)) return combo->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(box)) return spin->text();
    return {};
}

// The widget the pointer is over in the box's middle: a spin box's or editable combo's text field.
QWidget* under_pointer(QWidget* box)
{
    const QPoint middle = box->rect().center();
    QWidget* child = box->childAt(middle);
    return child ? child : box;
}

// Wheel notches turned down, the pointer in the box's middle, as the window system delivers
// them: to the widget under the pointer, then to each parent in turn while none accepts it.
void turn_wheel(QWidget* box, int notches)
{
    for (int i = 0; i < notches; ++i) {
        const QPoint global = box->mapToGlobal(box->rect().center());
        for (QWidget* target = under_pointer(box); target; target = target->parentWidget()) {
            const QPointF at = target->mapFromGlobal(QPointF(global));
            QWheelEvent wheel(at, QPointF(global), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            wheel.ignore();
            QApplication::sendEvent(target, &wheel);
            if (wheel.isAccepted() || target->isWindow()) break;
        }
    }
}

// A form taller than its window: spacers above and below the box.
struct ScrolledForm {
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
    QScrollArea area;
    QWidget* box;
    QLineEdit* focus_elsewhere;
};

}  // namespace

Q_DECLARE_METATYPE(BoxMaker)

class WheelGuardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qApp->installEventFilter(&guard_); }

    void boxes_data()
    {
        QTest::addColumn<BoxMaker>("make");
        QTest::newRow("combo box") << BoxMaker([] { return combo_of(new QComboBox); });
        QTest::newRow("editable combo box") << BoxMaker([] {
            QComboBox* combo = combo_of(new QComboBox);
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
        QVERIFY(QTest::qWaitForWindowExposed(&form.area));
        form.area.activateWindow();
        form.focus_elsewhere->setFocus();
        const QString before = value_of(form.box);
        QCOMPARE(form.area.verticalScrollBar()->value(), 0);

        turn_wheel(form.box, 8);
        QCOMPARE(value_of(form.box), before);
        QVERIFY2(form.area.verticalScrollBar()->value() > 0, "the form did not scroll");
        form.area.grab().save(shot_path(QStringLiteral("wheel_guard_scrolled_") + QTest::currentDataTag()));
    }

    void a_focused_box_takes_the_wheel_data() { boxes_data(); }
    void a_focused_box_takes_the_wheel()
    {
        QFETCH(BoxMaker, make);
        ScrolledForm form(make());
        QVERIFY(QTest::qWaitForWindowExposed(&form.area));
        QApplication::setActiveWindow(&form.area);
        QVERIFY(QTest::qWaitForWindowActive(&form.area));
        form.box->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return form.box->hasFocus(); }));
        const QString before = value_of(form.box);
        const int scrolled = form.area.verticalScrollBar()->value();

        turn_wheel(form.box, 1);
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
        ScrolledForm form(list);
        QVERIFY(QTest::qWaitForWindowExposed(&form.area));
        form.focus_elsewhere->setFocus();
        QCOMPARE(list->verticalScrollBar()->maximum(), 0);

        turn_wheel(box, 4);
        QCOMPARE(box->currentText(), QStringLiteral("+"));
        QVERIFY(form.area.verticalScrollBar()->value() > 0);
    }

private:
    WheelGuard guard_;
};

QTEST_MAIN(WheelGuardTest)
#include "test_wheel_guard.moc"
