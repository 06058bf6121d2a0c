/*
 * Drives a test picker backed by a database, checking its columns, cut names, search, selection
 * and refresh. Picker fills the catalogue, builds the widget over it and shows it; ids keeps the
 * order of the names, so ids.at(i) belongs to the i-th one. Tests then resize, type or click and
 * read the widget's own members back. Hidden boxes are read straight after typing, while a new
 * catalogue entry is waited for. The program's style sheet is applied once for the whole class.
 */
#include "data/connection.h"
#include "operations/diagnostic_tests/diagnostic_tests_service.h"
#include "support/program_style.h"
#include "support/repo_database.h"
#include "support/shot_path.h"
#include "ui/widgets/elided_check_box.h"
#include "ui/widgets/test_multi_select.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// A picker over a catalogue of the given names, shown so that resizes reach its filter.
struct Picker {
    explicit Picker(const QStringList& names)
    {
        // The names go in before the widget is made, so that it finds them when it first reads the
        // catalogue.
        for (const QString& name : names) ids << db.add_test(name, 100);
        widget = std::make_unique<TestMultiSelectWidget>(tests);
        widget->resize(700, 300);
        widget->show();
    }

    // The grid cell of a test's box.
    QPoint cell_of(qint64 id) const
    {
        const int index = widget->checkbox_grid->indexOf(widget->checkboxes.value(id));
        // getItemPosition leaves its outputs alone for an index it does not know, so a box outside
        // the grid gives (-1, -1). In the result x is the column and y the row.
        int row = -1, column = -1, row_span = 0, column_span = 0;
        widget->checkbox_grid->getItemPosition(index, &row, &column, &row_span, &column_span);
        return {column, row};
    }

    QStringList visible_names() const
    {
        QStringList names;
        for (const qint64 id : widget->box_order) {
            // As a person reads the box: "&&" shows as one "&".
            const QCheckBox* box = widget->checkboxes.value(id);
            // isHidden() tells whether the box itself was hidden, whatever the state of its
            // parents; isVisible() would also be false under a hidden window.
            if (!box->isHidden()) names << QString(box->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
        }
        return names;
    }

    // The picker reads the viewport's width before the scroll area lays it out, so a width shows
    // in the columns from the following resize on; the second resize changes only the height.
    // The picker's scroll area has no frame, so its width is what the columns share.
    void set_area_width(int width)
    {
        QScrollArea* area = widget->scroll_area;
        area->resize(width, area->height());
        // A resize to an unchanged size sends no event, so the height gives way by one pixel.
        area->resize(width, area->height() - 1);
    }

    // The order matters: tests is built on the connection of db, and the widget, declared last, is
    // destroyed first while the service and the database still exist.
    RepoDatabase db;
    DiagnosticTestsService tests{db.conn()};
    QList<qint64> ids;
    std::unique_ptr<TestMultiSelectWidget> widget;
};

// Searches rely on these names: "ft" occurs in LFT and KFT alone, and "lipid" and "widal" in one
// name each.
const QStringList kSeven = {"CBC", "ESR", "Lipid Profile", "LFT", "KFT", "Widal", "HbA1c"};

}  // namespace

class TestTestMultiSelect : public QObject {
    Q_OBJECT

private slots:
    // The boxes take their padding, and so their widths, from the program's sheet.
    void initTestCase() { style_as_the_program(QStringLiteral("light")); }
    void cleanupTestCase() { drop_program_style(); }

    void columns_follow_the_viewport_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QPoint>("seventh");
        // The seventh test has index 6, and its cell is (6 % columns, 6 / columns): (0, 6), (0, 3)
        // and (0, 2) for one, two and three columns. The rows stand on both sides of the steps at
        // 350 and 550.
        QTest::newRow("349") << 349 << 1 << QPoint(0, 6);
        QTest::newRow("350") << 350 << 2 << QPoint(0, 3);
        QTest::newRow("549") << 549 << 2 << QPoint(0, 3);
        QTest::newRow("550") << 550 << 3 << QPoint(0, 2);
    }
    void columns_follow_the_viewport()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(QPoint, seventh);
        Picker picker(kSeven);
        picker.set_area_width(width);
        QCOMPARE(picker.widget->column_count(), columns);
        QCOMPARE(picker.cell_of(picker.ids.at(6)), seventh);
    }

    void long_names_never_hide_behind_a_scroll_bar_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // Long names take columns away: 420 px would give the short names of kSeven two columns,
        // yet here it gives one.
        QTest::newRow("narrow: one column") << 420 << 1;
        QTest::newRow("wide: two") << 900 << 2;
    }
    void long_names_never_hide_behind_a_scroll_bar()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        Picker picker({QStringLiteral("Thyroid Stimulating Hormone (TSH) Ultra"), QStringLiteral("CBC"),
                       QStringLiteral("Glycated Haemoglobin (HbA1c) Whole Blood")});
        picker.set_area_width(width);
        QCOMPARE(picker.widget->column_count(), columns);
        // The scroll bar may settle in the event loop after the resize, so the check repeats until
        // it holds or times out.
        QTRY_VERIFY(!picker.widget->scroll_area->horizontalScrollBar()->isVisible());
    }

    // A picker narrower than its longest names cuts them with "…" and shows them whole in the
    // tooltip, never scrolls sideways, and ticks a cut box at a click on its text; widened again,
    // the names read whole and lose the tooltip.
    void long_names_give_way_in_a_narrow_picker()
    {
        const QString thyroid = QStringLiteral("Thyroid Stimulating Hormone (TSH) Ultra Sensitive, Third Generation");
        const QString urine = QStringLiteral("Urine Culture & Sensitivity with Antibiotic Panel");
        Picker picker({thyroid, QStringLiteral("CBC"), urine});
        // Were the longest name part of the minimum width, a form could not make the picker narrow
        // at all.
        QVERIFY(picker.widget->minimumSizeHint().width() < 200);
        picker.widget->resize(280, 300);
        picker.set_area_width(280);
        QTest::qWait(20);
        QVERIFY(picker.widget->grab().save(shot_path(QStringLiteral("test_picker_narrow"))));
        QVERIFY(!picker.widget->scroll_area->horizontalScrollBar()->isVisible());
        QWidget* viewport = picker.widget->scroll_area->viewport();
        for (const qint64 id : {picker.ids.at(0), picker.ids.at(2)}) {
            auto* box = qobject_cast<ElidedCheckBox*>(picker.widget->checkboxes.value(id));
            QVERIFY(box);
            QVERIFY2(box->shown_text().endsWith(QStringLiteral("\u2026")), qPrintable(box->shown_text()));
            // The box's right edge, in the viewport's coordinates, may not pass the viewport's
            // own.
            QVERIFY(box->mapTo(viewport, QPoint(box->width(), 0)).x() <= viewport->width());
            // Ampersands are doubled in the text, and a cut between the two could leave a single
            // one that marks a shortcut.
            QVERIFY2(QKeySequence::mnemonic(box->shown_text()).isEmpty(), qPrintable(box->shown_text()));
        }
        auto* cut = qobject_cast<ElidedCheckBox*>(picker.widget->checkboxes.value(picker.ids.at(0)));
        auto* whole = qobject_cast<ElidedCheckBox*>(picker.widget->checkboxes.value(picker.ids.at(1)));
        QCOMPARE(cut->toolTip(), thyroid);
        QCOMPARE(picker.widget->checkboxes.value(picker.ids.at(2))->toolTip(), urine);
        QCOMPARE(whole->shown_text(), QStringLiteral("CBC"));
        QVERIFY(whole->toolTip().isEmpty());
        // A point 30 px from the right edge falls on the name and not on the tick square.
        QTest::mouseClick(cut, Qt::LeftButton, {}, QPoint(cut->width() - 30, cut->height() / 2));
        QCOMPARE(picker.widget->get_selected_test_ids(), QList<qint64>{picker.ids.at(0)});

        picker.widget->resize(1400, 300);
        picker.set_area_width(1400);
        QTRY_COMPARE(cut->shown_text(), cut->text());
        QVERIFY(cut->toolTip().isEmpty());
        // The width a box asks for holds its whole name.
        cut->resize(cut->sizeHint());
        QCOMPARE(cut->shown_text(), cut->text());
    }

    void a_full_catalogue_fills_the_height_it_is_given()
    {
        QStringList names;
        for (int i = 0; i < 157; ++i) names << QStringLiteral("Test %1").arg(i, 3, 10, QLatin1Char('0'));
        Picker picker(names);
        picker.widget->resize(420, 700);
        QTest::qWait(20);
        const QCheckBox* first = picker.widget->checkboxes.value(picker.ids.first());
        // Whole division drops a row that shows only in part. Twelve rows have to fit into what
        // the picker's other parts leave of 700 px.
        const int shown_rows = picker.widget->scroll_area->viewport()->height() / first->height();
        QVERIFY2(shown_rows >= 12, qPrintable(QString::number(shown_rows)));
    }

    void filter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("small letters") << "lipid" << QStringList{"Lipid Profile"};
        QTest::newRow("capitals, inside the name") << "PROFILE" << QStringList{"Lipid Profile"};
        QTest::newRow("blanks only") << "   " << kSeven;
        QTest::newRow("no match") << "zzz" << QStringList{};
        QTest::newRow("quote") << "' OR 1=1" << QStringList{};
    }
    void filter()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        Picker picker(kSeven);
        // CBC is ticked and then hidden by searches such as "lipid": a filter must change neither
        // the selection nor the count.
        picker.widget->checkboxes.value(picker.ids.at(0))->setChecked(true);
        QTest::keyClicks(picker.widget->search_input, text);
        QCOMPARE(picker.visible_names(), names);
        QCOMPARE(picker.widget->get_selected_test_ids(), QList<qint64>{picker.ids.at(0)});
        QCOMPARE(picker.widget->selected_label->text(), QStringLiteral("1 test selected"));
    }

    // What a search finds starts at the top of the list, however few: a click where the first
    // row should be ticks the first found test.
    void found_tests_start_at_the_top_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("one found") << "widal" << QStringList{"Widal"};
        QTest::newRow("two found") << "ft" << QStringList{"LFT", "KFT"};
    }
    void found_tests_start_at_the_top()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        Picker picker(kSeven);
        // One column, so the found tests stand one under the other in the catalogue's order.
        picker.widget->resize(320, 360);
        picker.set_area_width(300);
        QCOMPARE(picker.widget->column_count(), 1);
        // Keys sent to a window go to the widget that has the focus, so the window has to be
        // active and the search field clicked before typing.
        QApplication::setActiveWindow(picker.widget.get());
        QVERIFY(QTest::qWaitForWindowActive(picker.widget.get()));
        QWindow* window = picker.widget->windowHandle();
        QLineEdit* search = picker.widget->search_input;
        QTest::mouseClick(window, Qt::LeftButton, {}, search->mapTo(picker.widget.get(), search->rect().center()));
        for (const QChar letter : typed) QTest::keyClick(window, letter.toLatin1());
        QCOMPARE(picker.visible_names(), found);
        QTest::qWait(20);
        picker.widget->grab().save(shot_path(QStringLiteral("test_picker_found_") + QTest::currentDataTag()));

        // The first row of a full list: its height and place in the grid's margins.
        const QMargins margins = picker.widget->checkbox_grid->contentsMargins();
        // The hint is used and not the present height, as a box stretched over free space would
        // move its own middle away from the first row.
        const int row_height = picker.widget->checkboxes.value(picker.ids.first())->sizeHint().height();
        QWidget* viewport = picker.widget->scroll_area->viewport();
        const QPoint first_row(margins.left() + 20, margins.top() + row_height / 2);
        // The click goes to the window and not to a box, so Qt itself picks what lies under the
        // point; a found test standing lower than the first row would be missed. For "ft" the box
        // hit must be LFT, which comes before KFT.
        QTest::mouseClick(window, Qt::LeftButton, {}, viewport->mapTo(picker.widget.get(), first_row));
        QCOMPARE(picker.widget->get_selected_test_ids().size(), 1);
        const qint64 ticked = picker.widget->get_selected_test_ids().first();
        QCOMPARE(picker.widget->checkboxes.value(ticked)->text(), found.first());
    }

    // "&" in a name is shown, not taken as the mark of a shortcut letter, and the search finds it.
    void an_ampersand_shows_as_written()
    {
        Picker picker({"HIV I & II", "Urine Culture & Sensitivity", "CBC"});
        for (const qint64 id : picker.ids) {
            const QCheckBox* box = picker.widget->checkboxes.value(id);
            QVERIFY2(QKeySequence::mnemonic(box->text()).isEmpty(), qPrintable(box->text()));
        }
        // One typed "&" has to match the doubled one in the box's text. "HIV I & II" stays out
        // because an "I" follows its blank.
        QTest::keyClicks(picker.widget->search_input, QStringLiteral("& s"));
        QCOMPARE(picker.visible_names(), QStringList{"Urine Culture & Sensitivity"});
    }

    void a_later_test_arrives_after_the_pause()
    {
        Picker picker(kSeven);
        const qint64 added = picker.db.add_test(QStringLiteral("Vitamin D"), 900);
        QTest::keyClicks(picker.widget->search_input, QStringLiteral("vit"));
        // The test was added after the widget had read the catalogue. Typing alone must not bring
        // it in at once; it has two seconds to appear, and the search still in the field then
        // applies to it.
        QVERIFY(!picker.widget->checkboxes.contains(added));
        QVERIFY(QTest::qWaitFor([&] { return picker.widget->checkboxes.contains(added); }, 2000));
        QCOMPARE(picker.widget->box_order.last(), added);
        QVERIFY(!picker.widget->checkboxes.value(added)->isChecked());
        QCOMPARE(picker.visible_names(), QStringList{"Vitamin D"});
        // The new test has index 7: in three columns that is column 7 % 3 = 1 and row 7 / 3 = 2.
        QCOMPARE(picker.cell_of(added), QPoint(7 % picker.widget->column_count(), 7 / picker.widget->column_count()));
    }

    void selection_by_ids()
    {
        Picker picker(kSeven);
        QSignalSpy changes(picker.widget.get(), &TestMultiSelectWidget::selection_changed);
        // The ids are given out of order and with one that the catalogue does not have. What comes
        // back follows the catalogue's order, and 99999 is dropped.
        picker.widget->set_selected_test_ids({picker.ids.at(2), picker.ids.at(0), 99999});
        QCOMPARE(picker.widget->get_selected_test_ids(), (QList<qint64>{picker.ids.at(0), picker.ids.at(2)}));
        QCOMPARE(picker.widget->selected_label->text(), QStringLiteral("2 tests selected"));
        QCOMPARE(changes.last().first().value<QList<qint64>>(), (QList<qint64>{picker.ids.at(0), picker.ids.at(2)}));
        picker.widget->set_selected_test_ids({});
        QCOMPARE(picker.widget->selected_label->text(), QStringLiteral("0 tests selected"));
        QVERIFY(changes.last().first().value<QList<qint64>>().isEmpty());
    }

    // The rebuilt boxes follow the search still in the box.
    void refresh_keeps_ticks_of_tests_still_listed()
    {
        Picker picker(kSeven);
        picker.widget->set_selected_test_ids({picker.ids.at(1), picker.ids.at(3)});
        // ESR and LFT are ticked, then LFT leaves the database. After the refresh ESR stays ticked
        // though the search "cbc" hides it.
        picker.db.conn().execute(QStringLiteral("DELETE FROM diagnostic_tests WHERE id = ?"), {picker.ids.at(3)});
        picker.db.conn().commit();
        QTest::keyClicks(picker.widget->search_input, QStringLiteral("cbc"));
        picker.widget->refresh_tests();
        QCoreApplication::processEvents();
        QCOMPARE(picker.widget->get_selected_test_ids(), QList<qint64>{picker.ids.at(1)});
        QCOMPARE(picker.visible_names(), QStringList{QStringLiteral("CBC")});
        picker.widget->search_input->clear();
        // With the search cleared, the seven names less LFT make six.
        QCOMPARE(picker.visible_names().size(), kSeven.size() - 1);
    }
};

QTEST_MAIN(TestTestMultiSelect)
#include "test_test_multi_select.moc"
