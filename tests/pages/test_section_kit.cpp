/*
 * Checks the helpers shared by the report sections: style strings, widget factories, row numbering
 * and row removal. Colours are compared with the active theme, so a theme must be set before any
 * style is built. The removal helpers work on a list and a layout that the caller owns and must
 * keep the two in step, while the removed widget itself may be destroyed later.
 */
#include "pages/diagnostic_tests/report_type_sections/section_kit.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/color_tint.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace report_type_sections;

class SectionKitTest : public QObject {
    Q_OBJECT

private slots:
    void styles_follow_the_theme_data()
    {
        // The popup tint is stronger on dark: alpha 0x18 is 24 and 0x25 is 37.
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("popup_alpha");
        QTest::newRow("light") << "light" << 0x18;
        QTest::newRow("dark") << "dark" << 0x25;
    }

    void styles_follow_the_theme()
    {
        QFETCH(QString, theme);
        QFETCH(int, popup_alpha);
        ThemeManager::set_theme(theme);
        // Read after set_theme, so the expected strings use the colours of the theme under test.
        const QString primary = current_theme.primary;
        const QString popup = color_tint(primary, popup_alpha);
        QVERIFY(_combo_style().contains(QStringLiteral("selection-background-color: ") + popup));
        QVERIFY(_combo_style().contains(QStringLiteral("QComboBox QAbstractItemView::item:hover { background-color: ")
                                        + popup));
        QVERIFY(_combo_style().startsWith(QStringLiteral("QComboBox { background-color: ") + current_theme.input_bg));
        // The caption's look lives in the global style sheet and is selected by the dynamic
        // property "look". The sheet and the widget must use the same word, or the rule does not
        // apply; the same holds for section_add below.
        QVERIFY(build_global_style_sheet(current_theme)
                    .contains(QStringLiteral("QLabel[look=\"section_caption\"] { color: ")
                              + current_theme.text_secondary
                              + QStringLiteral("; font-size: 11px; font-weight: 600; text-transform: uppercase; "
                                               "letter-spacing: 0.5px; }")));
        std::unique_ptr<QLabel> caption(_caption(QStringLiteral("Method")));
        QCOMPARE(caption->property("look").toString(), QStringLiteral("section_caption"));
        std::unique_ptr<QPushButton> add(_add_btn(QStringLiteral("+ Add Parameter")));
        QCOMPARE(add->property("look").toString(), QStringLiteral("section_add"));
        const QString sheet = build_global_style_sheet(current_theme);
        // The hover tint uses alpha 0x15 in both themes, unlike the popup tint.
        QVERIFY(sheet.contains(QStringLiteral("QPushButton[look=\"section_add\"]:hover { background: ")
                               + color_tint(primary, 0x15)));
        QVERIFY(sheet.contains(QStringLiteral("QPushButton[look=\"section_add\"] { background: transparent; color: ")
                               + primary + QStringLiteral("; border: 2px dashed ") + primary));
        // These colours are fixed, so the same string is expected under light and dark.
        QCOMPARE(_note_style(),
                 QStringLiteral("font-size: 11px; color: #2563EB; background: #EFF6FF; border: 1px solid #BFDBFE; "
                                "border-radius: 7px; padding: 8px 12px; margin-top: 8px;"));
    }

    void buttons_are_new_each_time()
    {
        // The factory returns a button without a parent, so the caller owns it and the unique_ptr
        // has to delete it.
        std::unique_ptr<QPushButton> one(_del_btn());
        std::unique_ptr<QPushButton> two(_del_btn());
        QVERIFY(one.get() != two.get());
        QVERIFY(!one->parent());
        QCOMPARE(one->size(), QSize(28, 28));
        QCOMPARE(one->iconSize(), QSize(14, 14));
        QVERIFY(!one->icon().isNull());
        QVERIFY(one->text().isEmpty());
        QCOMPARE(one->cursor().shape(), Qt::PointingHandCursor);
        std::unique_ptr<QPushButton> add(_add_btn(QStringLiteral("+ Add Antigen Row")));
        QCOMPARE(add->text(), QStringLiteral("+ Add Antigen Row"));
        QCOMPARE(add->height(), 34);
    }

    void numbering_counts_unnamed_rows()
    {
        // The middle row has an empty name. Numbers are given by position before it is filtered
        // out, so the two kept rows get 0 and 2.
        const QList<TestParameterRow> rows = {{.parameter_name = QStringLiteral("A")},
                                              {.parameter_name = QString()},
                                              {.parameter_name = QStringLiteral("C")}};
        const QList<TestParameterRow> kept = _numbered_parameters(rows);
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept[0].display_order, 0);
        QCOMPARE(kept[1].display_order, 2);
    }

    void removing_one_row_leaves_the_others()
    {
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        QList<QWidget*> rows;
        for (int i = 0; i < 3; ++i) {
            rows << new QWidget;
            // Adding to the layout makes host the parent, so host deletes whatever widgets are
            // still there at the end; the list holds plain pointers.
            layout->addWidget(rows.last());
        }
        // Both pointers are taken before the removal, because the indexes in rows shift
        // afterwards.
        QWidget* first = rows[0];
        QWidget* middle = rows[1];
        // A QPointer turns null when its widget is destroyed, which makes the deletion observable.
        QPointer<QWidget> gone(middle);
        QVERIFY(_remove_row_from(rows, layout, middle));
        // The return value tells whether the row was in the list, so a repeated removal gives
        // false and changes nothing: list and layout both stay at 2.
        QVERIFY(!_remove_row_from(rows, layout, middle));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(layout->count(), 2);
        // List and layout are updated at once, but the widget may be deleted later, so this check
        // keeps the event loop running until the pointer is null.
        QTRY_VERIFY(!gone);
        QCOMPARE(layout->itemAt(0)->widget(), first);
        _clear_rows_from(rows, layout);
        QVERIFY(rows.isEmpty());
        QCOMPARE(layout->count(), 0);
    }
};

QTEST_MAIN(SectionKitTest)
#include "test_section_kit.moc"
