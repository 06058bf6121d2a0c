/*
 * Builds the diagnostic tests page over rows each case stores, shows it below a ribbon, then
 * measures the layout and saves pictures of it. The order is the same in each case: theme, rows
 * and signed-in user, service and page, auth manager, show, on_page_shown, then a wait until the
 * list has stopped loading and holds the expected number of rows. Widths, button rectangles and
 * tool tips are read after that wait, because they depend on the rows. The theme outlives a single
 * case, so it is put back to light after each one.
 */
#include "data/connection.h"
#include "operations/diagnostic_tests/diagnostic_tests_service.h"
#include "pages/diagnostic_tests/diagnostic_tests_page.h"
#include "pages/diagnostic_tests/group_widget.h"
#include "pages/diagnostic_tests/parameter_input_row.h"
#include "pages/diagnostic_tests/report_type_sections/pos_neg_section.h"
#include "pages/diagnostic_tests/test_form_widget.h"
#include "permissions/guards.h"
#include "support/repo_database.h"
#include "support/shot_window.h"
#include "support/signed_in_user.h"
#include "ui/icon_combo_box.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/row_actions_delegate.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>
#include "ui/widgets/cards.h"

class DiagnosticTestsScreenshots : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after every data row, also when a check has returned early from the case,
    // so a dark row cannot leave its theme to the next one.
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    // The rows must fill a QString column named "theme", since that is what the case fetches.
    void list_and_form_data() { add_theme_rows(); }

    // One page goes through the list, a new form, three report types and the edit of a stored
    // test, so each picture starts from the state the step before it left.
    void list_and_form()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        RepoDatabase db;
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        const qint64 category = db.add_category(QStringLiteral("HEMATOLOGY"));
        db.add_category(QStringLiteral("SEROLOGY & IMMUNOLOGY"));
        db.add_test(QStringLiteral("Complete Blood Count (CBC)"), 300, category);
        // A negative price, no category and a name in Latin and Kannada script put unusual cell
        // contents beside the plain CBC row. The id is kept for the edit at the end of the case.
        const qint64 culture = db.add_test(QStringLiteral("Urine Culture — ಮೂತ್ರ"), -5);
        db.conn().execute(
            QStringLiteral("UPDATE diagnostic_tests SET report_type = 'culture_sensitivity' WHERE id = ?"), {culture});
        db.conn().execute(
            QStringLiteral("INSERT INTO test_parameters (test_id, parameter_name, reference_low, reference_high, "
                           "parameter_group) VALUES (?, 'Organism', 'Nil', '', 'Culture')"),
            {culture});
        // Committed before the page exists, so that the rows are visible to any connection that
        // reads them.
        db.conn().commit();

        DiagnosticTestsService tests(db.conn());
        ShotWindow window;
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        auto* page = new DiagnosticTestsPage(tests);
        set_auth_manager(page, user.auth());
        window.stack(page, 1);
        window.show();
        page->on_page_shown(ribbon->nav_bar.get());
        QTest::qWait(50);
        // Both conditions are needed: before a load has begun the page may not be loading either,
        // but its table is still without the two tests added above.
        QVERIFY(QTest::qWaitFor([page] { return !page->is_loading() && page->list_table->row_count() == 2; }, 5000));
        // Rows count from 0, so this checks the second one, and the picture shows a checked row
        // beside an unchecked one.
        page->list_table->set_row_checked(1, true);
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("tests_%1_list").arg(theme)));

        page->add_test();
        TestFormWidget* form = page->form_widget();
        // Groups 1 and 3 are read below, so the form must have at least four groups once this
        // template is chosen.
        form->test_template_combo->setCurrentIndex(form->test_template_combo->findData(QStringLiteral("cbc")));
        form->group_widgets.at(1)->_toggle_collapse();
        // The first form of the process takes a while to lay its rows out.
        QTRY_VERIFY(form->group_widgets.at(3)->isVisible()
                    && form->sections_stack->height() >= form->sections_stack->minimumSizeHint().height());
        // The wait above ends as soon as its condition holds; these 100 ms let the remaining
        // layout and paint events run before the picture is taken.
        QTest::qWait(100);
        QVERIFY(window.save(QStringLiteral("tests_%1_form").arg(theme)));

        for (const QString& type :
             {QStringLiteral("pos_neg"), QStringLiteral("titration"), QStringLiteral("descriptive")}) {
            form->_on_type_selected(type);
            // Only this section is given a row by hand; the other two are pictured as the choice
            // of type leaves them.
            if (type == QStringLiteral("pos_neg")) form->pos_neg_widget->add_row();
            QTest::qWait(30);
            QVERIFY(window.save(QStringLiteral("tests_%1_form_%2").arg(theme, type)));
        }

        // Reuses the form after it served a new test. The stored type, culture_sensitivity, is
        // none of the three chosen above, so it has to come from the database row.
        page->edit_test(culture);
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("tests_%1_form_kept_design").arg(theme)));
    }

    // Beside the open sidebar of a maximised 1366 x 768 window (1126 px for the page): the name
    // column shows each of three long variants of one test whole, and the price takes little room.
    // (Narrower, the name yields first to the headers beside it, as the case below shows.)
    void variant_names_read_apart_data()
    {
        QTest::addColumn<int>("page_width");
        QTest::addColumn<QString>("shot");
        // The picture is named after the 1366 px screen, not after the 1126 px page. A char
        // literal streamed into a row is stored as a QString, as the column declares.
        QTest::newRow("maximised") << 1126 << "tests_light_list_1366";
    }
    // Lays each name out again with metrics matching the cell's font and compares the result with
    // the real row height and column width, so a name that would be cut fails without anyone
    // looking at the picture.
    void variant_names_read_apart()
    {
        QFETCH(int, page_width);
        QFETCH(QString, shot);
        use_theme(QStringLiteral("light"));
        RepoDatabase db;
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        const qint64 category = db.add_category(QStringLiteral("HEMATOLOGY"));
        // The names are the same up to the dash, so a cut at the end would make the three rows
        // look alike.
        const QStringList names{QStringLiteral("Erythrocyte Sedimentation Rate (ESR) - Westergren"),
                                QStringLiteral("Erythrocyte Sedimentation Rate (ESR) - Wintrobe"),
                                QStringLiteral("Erythrocyte Sedimentation Rate (ESR) - Automated")};
        for (const QString& name : names) db.add_test(name, 150, category);
        DiagnosticTestsService tests(db.conn());
        ShotWindow window;
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        auto* page = new DiagnosticTestsPage(tests);
        set_auth_manager(page, user.auth());
        window.stack(page, 1);
        // Sized before it is shown, so the first layout already works with the width under test.
        window.resize(page_width, 768);
        window.show();
        page->on_page_shown(ribbon->nav_bar.get());
        QVERIFY(QTest::qWaitFor([page] { return !page->is_loading() && page->list_table->row_count() == 3; }, 5000));
        QTest::qWait(50);
        const ListTable* table = page->list_table;
        // The cells' text is 14 px, padded 20 px on either side; a name may wrap within its row.
        QFont cell_font = table->font();
        cell_font.setPixelSize(14);
        const QFontMetrics cell(cell_font);
        for (int row = 0; row < table->row_count(); ++row) {
            const QString shown = table->text(row, 2);
            // The 1000 px height leaves the text free to wrap as often as it must. A 400 px column
            // gives it 360 px a line, after 20 px of padding on each side.
            const QRect laid =
                cell.boundingRect(QRect(0, 0, table->columnWidth(2) - 40, 1000), Qt::TextWordWrap, shown);
            // Word wrap does not break a single long word, so the laid out text can come back
            // wider than the room given; that is why width is checked as well as height.
            QVERIFY2(laid.height() <= table->rowHeight(row) - 12 && laid.width() <= table->columnWidth(2) - 40,
                     qPrintable(shown + QStringLiteral(" in %1").arg(table->columnWidth(2))));
            // Category and price are measured on one line, without wrapping, with the same 40 px
            // of padding added.
            for (int column : {1, 4}) {
                const QString text = table->text(row, column);
                QVERIFY2(cell.horizontalAdvance(text) + 40 <= table->columnWidth(column), qPrintable(text));
            }
        }
        // The price must stay under half the name's width: beside a 400 px name column it has to
        // be below 200 px.
        QVERIFY(table->columnWidth(4) * 2 < table->columnWidth(2));
        QVERIFY(!table->horizontalScrollBar()->isVisible());
        QVERIFY(window.save(shot));
    }

    // Beside the open sidebar of the window a 1366 x 768 screen opens with (842 px for the page)
    // and of a maximised one, in both themes: every header reads whole beside long test names,
    // the row's buttons are in view or a drag away; a name or category cut to "…" shows whole in
    // its tip.
    void the_headers_read_whole_beside_long_names_data()
    {
        QTest::addColumn<int>("page_width");
        QTest::addColumn<QString>("theme");
        // Crosses widths and themes into four rows, from "842 light" to "1126 dark".
        for (const int width : {842, 1126}) {
            for (const char* theme : {"light", "dark"})
                QTest::addRow("%d %s", width, theme) << width << QString::fromLatin1(theme);
        }
    }
    void the_headers_read_whole_beside_long_names()
    {
        QFETCH(int, page_width);
        QFETCH(QString, theme);
        use_theme(theme);
        RepoDatabase db;
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        const qint64 blood = db.add_category(QStringLiteral("HEMATOLOGY"));
        db.add_test(QStringLiteral("Complete Blood Count with Differential Leucocyte Count and Peripheral Smear"),
                    450, blood);
        // The five-digit price and the long names compete for the same width, which is what could
        // squeeze the headers.
        db.add_test(QStringLiteral("Erythrocyte Sedimentation Rate (ESR) - Westergren"), 99999, blood);
        DiagnosticTestsService tests(db.conn());
        ShotWindow window;
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        auto* page = new DiagnosticTestsPage(tests);
        set_auth_manager(page, user.auth());
        window.stack(page, 1);
        window.resize(page_width, 768);
        window.show();
        page->on_page_shown(ribbon->nav_bar.get());
        QVERIFY(QTest::qWaitFor([page] { return !page->is_loading() && page->list_table->row_count() == 2; }, 5000));
        QTest::qWait(50);
        // Saved before the checks, so a failing width still leaves its picture, for example
        // tests_dark_list_headers_842.
        QVERIFY(window.save(QStringLiteral("tests_%1_list_headers_%2").arg(theme).arg(page_width)));
        const ListTable* table = page->list_table;
        // sectionSizeHint is the width a header needs for its own text and margins; a column
        // narrower than that would cut it. Equal widths pass.
        for (int col = 0; col < table->model()->columnCount(); ++col) {
            QVERIFY2(table->columnWidth(col) >= table->horizontalHeader()->sectionSizeHint(col),
                     qPrintable(QStringLiteral("%1: %2 < %3")
                                    .arg(table->model()->headerData(col, Qt::Horizontal).toString())
                                    .arg(table->columnWidth(col))
                                    .arg(table->horizontalHeader()->sectionSizeHint(col))));
        }
        // What the headers cannot leave in view is a drag of the scroll bar away.
        QScrollBar* sideways = table->horizontalScrollBar();
        if (sideways->isVisible()) {
            // The press must land on the handle, which rests at the left end, since a press on the
            // bare groove picks nothing up. On an 800 px bar it goes from x 200 to x 799, far
            // enough for the value to stop at its maximum.
            QTest::mousePress(sideways, Qt::LeftButton, {}, QPoint(sideways->width() / 4, sideways->height() / 2));
            QTest::mouseMove(sideways, QPoint(sideways->width() - 1, sideways->height() / 2));
            QTest::mouseRelease(sideways, Qt::LeftButton, {}, QPoint(sideways->width() - 1, sideways->height() / 2));
            QCOMPARE(sideways->value(), sideways->maximum());
        }
        const int actions = table->model()->columnCount() - 1;
        // visualRect is in viewport coordinates and follows the scroll position, so it has to be
        // taken after the drag.
        const QRect cell = table->visualRect(table->model()->index(0, actions));
        QVERIFY(table->viewport()->rect().contains(RowActionsDelegate::button_rect(cell, 1)));
        for (int row = 0; row < table->row_count(); ++row) {
            // The tip must equal the cell's whole text in every row, whether or not the column
            // happens to cut it.
            for (const int col : {1, 2})
                QCOMPARE(table->model()->index(row, col).data(Qt::ToolTipRole).toString(), table->text(row, col));
        }
    }
};

// The moc include has to follow the class, because a Q_OBJECT class declared in a .cpp needs its
// generated code in the same translation unit.
QTEST_MAIN(DiagnosticTestsScreenshots)
#include "test_diagnostic_tests_screenshots.moc"
