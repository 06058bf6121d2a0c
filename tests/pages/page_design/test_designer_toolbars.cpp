// The toolbars of the report and invoice designers in a window of a common laptop's width and
// a narrower one, in both themes: every button shows its whole text and lies wholly in view.
#include "pages/page_design/invoice_editor/invoice_template_editor.h"
#include "pages/page_design/template_editor/report_template_editor.h"
#include "support/served_database.h"
#include "support/shot_window.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

#include <memory>

namespace {

// The room the button's style leaves for its icon and text, less what they take.
int room_left(const QPushButton* button)
{
    // initFrom copies the widget's state, rectangle, palette and font metrics but knows nothing of
    // a button's text or icon. Those are filled in by hand, so that the style measures this button
    // and not an empty one.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    int needed = QFontMetrics(button->font()).horizontalAdvance(button->text());
    // An icon adds its width and 4 more pixels. With 100 px of room, a text of 85 and an icon of
    // 16, the result is 100 - 105 = -5, and the caller reports "5 px short".
    if (!button->icon().isNull()) needed += button->iconSize().width() + 4;
    return room.width() - needed;
}

}  // namespace

// Builds one designer per data row in a shown window, saves a picture of it, then measures the
// buttons in the widget named TemplateToolbar. The checks need a window that is really laid out
// and exposed, so they come after the wait for exposure.
class TestDesignerToolbars : public QObject {
    Q_OBJECT

private slots:
    // The last row runs in the dark theme, so the light one is set again at the end.
    void cleanupTestCase() { use_theme(QStringLiteral("light")); }

    void every_button_shows_its_whole_text_data()
    {
        QTest::addColumn<QString>("designer");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("width");
        // Two designers, two themes and two widths give eight rows, with names such as "invoice,
        // light, 1366".
        for (const char* designer : {"invoice", "report"}) {
            for (const char* theme : {"light", "dark"}) {
                for (const int width : {1366, 1024}) {
                    QTest::addRow("%s, %s, %d", designer, theme, width) << designer << theme << width;
                }
            }
        }
    }

    void every_button_shows_its_whole_text()
    {
        QFETCH(QString, designer);
        QFETCH(QString, theme);
        QFETCH(int, width);
        use_theme(theme);
        // Declared before the window and so destroyed after it: the editor works on this
        // database's services.
        ServedDatabase db;
        ShotWindow window;
        // The cast gives both arms of the conditional one pointer type, without which it would not
        // compile.
        QWidget* editor = designer == QLatin1String("invoice")
                              ? static_cast<QWidget*>(new InvoiceTemplateEditor(nullptr, &db.services))
                              : new ReportTemplateEditor(db.services);
        window.stack(editor, 1);
        window.resize(width, 768);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        // Saved before the checks, so a row that fails still leaves its picture.
        QVERIFY(window.save(QStringLiteral("designer_toolbar_%1_%2_%3").arg(designer, theme).arg(width)));

        auto* toolbar = editor->findChild<QWidget*>(QStringLiteral("TemplateToolbar"));
        QVERIFY(toolbar);
        const QList<QPushButton*> buttons = toolbar->findChildren<QPushButton*>();
        // Without a button the loop below would pass having checked nothing.
        QVERIFY(!buttons.isEmpty());
        for (const QPushButton* button : buttons) {
            if (button->text().isEmpty()) continue;
            const QString name = button->text().trimmed();
            QVERIFY2(button->isVisible(), qPrintable(name));
            QVERIFY2(room_left(button) >= 0,
                     qPrintable(QStringLiteral("%1: %2 px short").arg(name).arg(-room_left(button))));
            // Nothing over it or around it cuts it off.
            QCOMPARE(button->visibleRegion(), QRegion(button->rect()));
            // The button's place in window coordinates. In a window 1024 wide, a button 60 wide at
            // x = 980 would end at 1040 and fail.
            const QRect in_window(button->mapTo(&window, QPoint(0, 0)), button->size());
            QVERIFY2(window.rect().contains(in_window), qPrintable(name));
        }
    }
};

QTEST_MAIN(TestDesignerToolbars)
#include "test_designer_toolbars.moc"
