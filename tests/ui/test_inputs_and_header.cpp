/*
 * Checks the text inputs, the page header and the table style through what they show: sizes, label
 * texts, style sheet fragments and rendered pixels. Most expected colours come from the theme
 * constants, while the selection colours are written out. The theme is process-wide and returns to
 * light before each test row, which lets the table rows switch it freely. Tests that type into a
 * field wait for an active window first.
 */
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/table_style.h"
#include "unwired/ui/widgets/page_header.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

QLabel* breadcrumb_label(const PageHeader& header)
{
    // Rich text marks the breadcrumb among the header's labels; null means that the header has
    // none.
    for (QLabel* label : header.findChildren<QLabel*>()) {
        if (label->textFormat() == Qt::RichText) return label;
    }
    return nullptr;
}

}  // namespace

class InputsAndHeaderTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void inputs_are_38_px_with_their_placeholder()
    {
        ModernInput plain;
        QCOMPARE(plain.placeholderText(), QString());
        // Nothing has been shown or laid out yet, so the constructor itself has to set the height.
        QCOMPARE(plain.height(), 38);
        ModernInput named(QStringLiteral("Name"));
        QCOMPARE(named.placeholderText(), QStringLiteral("Name"));

        SearchInput search;
        QCOMPARE(search.placeholderText(), QStringLiteral("Search..."));
        QCOMPARE(search.height(), 38);
        // The 18 px icon is centred in the 38 px field: (38 - 18) / 2 = 10.
        QCOMPARE(search.icon_label->geometry(), QRect(12, 10, 18, 18));
        QVERIFY(!search.icon_label->pixmap().isNull());
    }

    void focus_draws_the_primary_border()
    {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* first = new ModernInput;
        auto* second = new ModernInput;
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        // Keyboard focus takes effect only in an active window. Without the wait the second field
        // could be grabbed while it is still drawn as unfocused.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        second->setFocus();
        QTest::keyClicks(second, QStringLiteral("Ann"));
        QCOMPARE(second->text(), QStringLiteral("Ann"));
        const QImage focused = second->grab().toImage();
        const QImage unfocused = first->grab().toImage();
        // Row 0 is the outline and row 1 the next pixel inward, which has the primary colour with
        // focus and the surface colour without. The middle column stays away from the corners.
        QCOMPARE(focused.pixelColor(focused.width() / 2, 1), QColor::fromString(LIGHT_THEME.primary));
        QCOMPARE(unfocused.pixelColor(unfocused.width() / 2, 1), QColor::fromString(LIGHT_THEME.bg_surface));
        // The outline reads at 3 : 1 on the surface.
        QCOMPARE(unfocused.pixelColor(unfocused.width() / 2, 0),
                 QColor::fromString(theme_colors(LIGHT_THEME).control_border));
    }

    void breadcrumbs_data()
    {
        QTest::addColumn<QString>("breadcrumb");
        QTest::addColumn<QString>("html");
        const QString secondary = LIGHT_THEME.text_secondary;
        const QString primary = LIGHT_THEME.primary;
        const QString sep = QStringLiteral(" <span style='color: %1;'>\u203A</span> ").arg(LIGHT_THEME.border);
        const auto last = [&](const QString& crumb) {
            // One arg() call fills both places in a single pass, so a crumb that held "%1" itself
            // would be left alone.
            return QStringLiteral("<span style='color: %1; font-weight: bold;'>%2</span>").arg(primary, crumb);
        };
        const auto other = [&](const QString& crumb) {
            return QStringLiteral("<span style='color: %1;'>%2</span>").arg(secondary, crumb);
        };
        QTest::newRow("two crumbs") << "Home / Patients" << other("Home") + sep + last("Patients");
        QTest::newRow("one crumb") << "Patients" << last("Patients");
        // Empty parts are kept: "A//B" splits into "A", "" and "B" with two separators, and a lone
        // slash gives two empty crumbs.
        QTest::newRow("empty middle crumb") << "A//B" << other("A") + sep + other("") + sep + last("B");
        QTest::newRow("only a slash") << "/" << other("") + sep + last("");
        // Crumbs end up in rich text and have to be escaped, or "<b>" would act as a tag. The
        // spaces around the slash are dropped as well.
        QTest::newRow("markup is shown as text") << "<b>Lab / R&D" << other("&lt;b&gt;Lab") + sep + last("R&amp;D");
    }

    void breadcrumbs()
    {
        QFETCH(QString, breadcrumb);
        QFETCH(QString, html);
        PageHeader header(QStringLiteral("Patients"), breadcrumb);
        QLabel* label = breadcrumb_label(header);
        QVERIFY(label);
        QCOMPARE(label->text(), html);
    }

    void header_without_breadcrumb_or_description_keeps_its_action_area()
    {
        PageHeader header(QStringLiteral("Patients"));
        QVERIFY(!breadcrumb_label(header));
        auto* first = new QPushButton(QStringLiteral("New"));
        auto* second = new QPushButton(QStringLiteral("Export"));
        header.add_action(first);
        header.add_action(second);
        header.resize(800, 120);
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        // Only the title remains: a breadcrumb or description that was not given must not leave an
        // empty label behind.
        QCOMPARE(header.findChildren<QLabel*>().size(), 1);
        QCOMPARE(second->geometry().right(), header.width() - 1);
        // right() is x + width - 1, hence the extra 1. With one button ending at 679 and the next
        // starting at 688, the gap is 688 - 679 - 1 = 8.
        QCOMPARE(second->x() - first->geometry().right() - 1, 8);
    }

    void description_is_shown_when_given()
    {
        PageHeader header(QStringLiteral("Patients"), QString(), QStringLiteral("Everyone registered"));
        QStringList texts;
        for (QLabel* label : header.findChildren<QLabel*>()) texts << label->text();
        // findChildren() lists siblings in the order they were added, so the comparison also
        // expects the title before the description.
        QCOMPARE(texts, (QStringList{QStringLiteral("Patients"), QStringLiteral("Everyone registered")}));
    }

    void table_look_per_theme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("selection");
        QTest::newRow("light") << "light" << LIGHT_THEME.divider << "rgba(11, 94, 215, 0.10)";
        QTest::newRow("dark") << "dark" << DARK_THEME.border << "rgba(59, 130, 246, 0.10)";
    }

    void table_look_per_theme()
    {
        QFETCH(QString, theme);
        QFETCH(QString, line);
        QFETCH(QString, selection);
        ThemeManager::set_theme(theme);
        QTableWidget table(2, 2);
        // Both settings differ from Qt's defaults and are made before styling, so the last two
        // comparisons show that the style leaves them alone.
        table.setEditTriggers(QAbstractItemView::DoubleClicked);
        table.setSelectionMode(QAbstractItemView::SingleSelection);
        apply_fluent_table_style(&table);
        QVERIFY(table.styleSheet().contains(QStringLiteral("border-bottom: 1px solid %1;").arg(line)));
        QVERIFY(table.styleSheet().contains(
            QStringLiteral("QTableView::item:selected { background-color: %1;").arg(selection)));
        QVERIFY(!table.verticalHeader()->isVisible());
        QVERIFY(!table.showGrid());
        QCOMPARE(table.verticalHeader()->minimumSectionSize(), 40);
        QCOMPARE(table.verticalHeader()->sectionResizeMode(0), QHeaderView::ResizeToContents);
        QCOMPARE(table.selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(table.selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(table.editTriggers(), QAbstractItemView::DoubleClicked);
    }

    void an_editable_table_stays_editable()
    {
        QTableWidget table(1, 1);
        table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("1")));
        apply_fluent_table_style(&table);
        // The spy starts after setItem(), so only the edit below is counted.
        QSignalSpy changed(&table, &QTableWidget::itemChanged);
        table.show();
        QVERIFY(QTest::qWaitForWindowActive(&table));
        table.setCurrentCell(0, 0);
        // F2 opens the editor under the default edit triggers. Its text starts out selected, so
        // "5" replaces "1" and the cell does not become "15".
        QTest::keyClick(&table, Qt::Key_F2);
        auto* editor = table.viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("5"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits through the event loop after Return, so the signal is waited for.
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(table.item(0, 0)->text(), QStringLiteral("5"));
    }
};

QTEST_MAIN(InputsAndHeaderTest)
#include "test_inputs_and_header.moc"
