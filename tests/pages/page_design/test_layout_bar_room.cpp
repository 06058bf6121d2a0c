/*
 * Lays out one of two scroll-area bars in a window and measures whether its buttons and spin boxes
 * fit. The data method supplies bar, width and theme; the test method builds that bar, stacks it
 * above an empty widget, shows the window and compares geometry. The measurements mean something
 * only once the window is exposed and pending events are handled, since the layout settles then. A
 * picture of the window is saved at the end.
 */
#include "pages/page_design/invoice_editor/invoice_layout_bar.h"
#include "pages/page_design/template_editor/layout_settings_bar.h"
#include "support/shot_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QtTest>

#include <memory>

// The designers' layout bars on a small screen: every control on screen inside the bar, no
// value cut in its spin box, the groups wrapping onto a second row where one row is too narrow.
class LayoutBarRoomTest : public QObject {
    Q_OBJECT

private slots:
    void every_control_in_view_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("theme");
        // Two bars, two widths and two themes give eight rows, with names such as "report 1024
        // light".
        for (const char* bar : {"report", "invoice"}) {
            for (int width : {1024, 760}) {
                for (const char* theme : {"light", "dark"}) {
                    QTest::addRow("%s %d %s", bar, width, theme)
                        << QString::fromLatin1(bar) << width << QString::fromLatin1(theme);
                }
            }
        }
    }

    void every_control_in_view()
    {
        QFETCH(QString, bar);
        QFETCH(int, width);
        QFETCH(QString, theme);
        use_theme(theme);
        ShotWindow window;
        // Declared after the window, the bar is destroyed first, so a window that has become its
        // parent no longer holds it to delete a second time.
        std::unique_ptr<QScrollArea> shown;
        if (bar == QLatin1String("report"))
            shown = std::make_unique<LayoutSettingsBar>();
        else
            shown = std::make_unique<InvoiceLayoutBar>();
        window.stack(shown.get());
        window.stack(new QWidget, 1);
        window.resize(width, 768);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();

        QVERIFY(!shown->horizontalScrollBar()->isVisible());
        const QRect view = shown->viewport()->rect();
        const QList<QWidget*> controls = shown->widget()->findChildren<QWidget*>();
        int checked = 0;
        for (QWidget* control : controls) {
            if (!qobject_cast<QPushButton*>(control) && !qobject_cast<QAbstractSpinBox*>(control)) continue;
            // Positions are mapped into the viewport because controls may sit in nested groups,
            // where their own coordinates say nothing about being in view.
            const QRect at(control->mapTo(shown->viewport(), QPoint(0, 0)), control->size());
            QVERIFY2(view.contains(at),
                     qPrintable(control->objectName() + QLatin1Char(' ')
                                + (qobject_cast<QPushButton*>(control) ? qobject_cast<QPushButton*>(control)->text()
                                                                       : QString())));
            ++checked;
        }
        // Guards against an empty pass: with no controls found, the loop above would check nothing
        // and still succeed.
        QVERIFY(checked > 6);
        for (QSpinBox* spin : shown->widget()->findChildren<QSpinBox*>()) {
            auto* text = spin->findChild<QLineEdit*>();
            QVERIFY(text);
            // The longest value is taken to be the maximum with its suffix; a maximum of 50 with "
            // mm" is measured as "50 mm" against the inner line edit, which leaves out the arrows.
            const QString widest = QString::number(spin->maximum()) + spin->suffix();
            QVERIFY2(text->fontMetrics().horizontalAdvance(widest) <= text->width(),
                     qPrintable(spin->objectName()
                                + QStringLiteral(": %1 in %2")
                                      .arg(text->fontMetrics().horizontalAdvance(widest))
                                      .arg(text->width())));
        }
        // A failed check returns earlier, so a picture is saved only for a row that passed.
        window.save(QStringLiteral("layout_bar_%1_%2_%3").arg(bar).arg(width).arg(theme));
    }
};

QTEST_MAIN(LayoutBarRoomTest)
#include "test_layout_bar_room.moc"
