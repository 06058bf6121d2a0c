/*
 * Puts the ribbon and the samples page into a window of a chosen size and saves pictures of the
 * list, the form and the empty list, while checking that nothing is cut off at small widths. The
 * desk supplies data, services and the signed-in user, but the page is built by hand here so that
 * it can be stacked in the window. The order is fixed: create the page, give it the auth manager,
 * stack it, show the window, then call on_page_shown() and settle(). Before a test ends, ribbon
 * and page are taken out again, because the desk owns them.
 */
#include "sample_desk.h"
#include "support/shot_window.h"

#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/test_multi_select.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

// Grabs the samples list and the sample form in both themes, for a person to look at.
class TestSamplesScreenshots : public QObject {
    Q_OBJECT

private slots:
    // The theme is shared by the whole process, so it is put back after each test and each data
    // row, even one that failed under the dark theme.
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void page_and_form_data() { add_theme_rows(); }

    void page_and_form()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        SampleDesk desk;
        Db& conn = desk.conn();
        // The rows vary on purpose: all three statuses, a long note and an empty one, a sample
        // without a centre, and ids of different lengths and shapes.
        const QList<QVariantList> samples = {
            {"SMP-1A2B3C4D", desk.center, "Kiran Das", "2026-03-04", "pending",
             "Fasting since 8 pm, patient on metformin"},
            {"SMP-77", QVariant(), "Walk-in Ravi", "2026-03-03", "processed", ""},
            {"LAB/2026/0042", desk.center, "Kiran Das", "2026-03-01", "completed", "Repeat"},
        };
        for (const QVariantList& row : samples) {
            conn.execute(
                QStringLiteral("INSERT INTO samples (sample_id, patient_id, center_id, collected_by, collection_date, "
                               "status, notes) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {row[0], desk.patient, row[1], row[2], row[3], row[4], row[5]});
        }
        // The literal ids 1 and 3 rely on a fresh table that numbers the rows above in the order
        // of insertion. The second sample is left without tests, so the list also shows that case.
        conn.execute(QStringLiteral("INSERT INTO sample_tests (sample_id, test_id) VALUES (1, ?), (1, ?), (3, ?)"),
                     {desk.cbc, desk.lipid, desk.sugar});
        conn.commit();

        ShotWindow window;
        window.stack(&desk.ribbon);
        desk.page = std::make_unique<SamplesPage>(desk.services, nullptr, &desk_today);
        set_auth_manager(desk.page.get(), desk.user.auth());
        window.stack(desk.page.get(), 1);
        window.show();
        desk.page->on_page_shown(desk.ribbon.nav_bar.get());
        desk.settle();
        // The list may fill after settle() returns, so the picture waits up to 5 seconds for the
        // three rows and is not taken of a half-filled table.
        QVERIFY(QTest::qWaitFor([&] { return desk.page->table->row_count() == 3; }, 5000));
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("samples_%1_list").arg(theme)));

        desk.click_new();
        SampleFormWidget& form = desk.form();
        SampleDesk::pick(form.patient_combo, QStringLiteral("Asha"));
        desk.tick(desk.cbc);
        desk.tick(desk.sugar);
        QTest::keyClicks(form.notes_input, QStringLiteral("Fasting since 8 pm"));
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("samples_%1_form").arg(theme)));
        // The window is declared after the desk and so is destroyed first. A Qt parent deletes its
        // children, so the ribbon and the page must leave it before then or they would be deleted
        // twice.
        window.unstack(&desk.ribbon);
        window.unstack(desk.page.get());
    }
    // An empty list beside the open sidebar of a maximised 1366 x 768 window, and beside the shut
    // one of a 1024 x 768 window: every column lies within the view, none behind a sideways
    // scroll bar.
    void the_empty_list_fits_the_view_data()
    {
        QTest::addColumn<int>("page_width");
        // These are page widths with the sidebar already taken off: 1366 - 240 = 1126 beside the
        // open one, and 1024 - 72 = 952 beside the shut one.
        QTest::newRow("1366") << 1126;
        QTest::newRow("1024 sidebar shut") << 1024 - 72;
    }
    void the_empty_list_fits_the_view()
    {
        QFETCH(int, page_width);
        use_theme(QStringLiteral("light"));
        SampleDesk desk;
        ShotWindow window;
        window.stack(&desk.ribbon);
        desk.page = std::make_unique<SamplesPage>(desk.services, nullptr, &desk_today);
        set_auth_manager(desk.page.get(), desk.user.auth());
        window.stack(desk.page.get(), 1);
        window.resize(page_width, 768);
        window.show();
        desk.page->on_page_shown(desk.ribbon.nav_bar.get());
        desk.settle();
        QTest::qWait(50);
        const ListTable* table = desk.page->table;
        QCOMPARE(table->row_count(), 0);
        int columns = 0;
        // Adds up the real column widths. The sum may equal the viewport's width but not exceed
        // it: at 952 pixels of viewport, columns totalling 953 would fail.
        for (int col = 0; col < table->model()->columnCount(); ++col) columns += table->columnWidth(col);
        QVERIFY2(columns <= table->viewport()->width(),
                 qPrintable(QStringLiteral("%1 in %2").arg(columns).arg(table->viewport()->width())));
        QVERIFY(!table->horizontalScrollBar()->isVisible());
        QVERIFY(window.save(QStringLiteral("samples_light_empty_%1").arg(page_width)));
        window.unstack(&desk.ribbon);
        window.unstack(desk.page.get());
    }

    // Beside the open sidebar of a 1366 x 768 window: the test picker shows long names whole,
    // each box at least as wide as it asks, and never scrolls sideways.
    void the_test_picker_keeps_names_whole_at_1366()
    {
        use_theme(QStringLiteral("light"));
        SampleDesk desk;
        // Six long names, added before the page is built so that the form's picker lists them when
        // it opens.
        for (const char* name :
             {"Complete Blood Count (CBC)", "Thyroid Stimulating Hormone (TSH)", "Glycated Haemoglobin (HbA1c)",
              "Erythrocyte Sedimentation Rate (ESR)", "Liver Function Test (LFT)", "Kidney Function Test (KFT)"}) {
            desk.db.add_test(QString::fromLatin1(name), 300);
        }
        ShotWindow window;
        window.stack(&desk.ribbon);
        desk.page = std::make_unique<SamplesPage>(desk.services, nullptr, &desk_today);
        set_auth_manager(desk.page.get(), desk.user.auth());
        window.stack(desk.page.get(), 1);
        window.resize(1126, 768);
        window.show();
        desk.page->on_page_shown(desk.ribbon.nav_bar.get());
        desk.settle();
        desk.click_new();
        SampleFormWidget& form = desk.form();
        QTest::qWait(100);
        TestMultiSelectWidget* picker = form.test_widget;
        // The form fits the page, the window keeping its width, and the pickers' hints read whole.
        QCOMPARE(window.width(), 1126);
        // The casts give the four boxes one common pointer type, which the braced list needs for
        // its element type to be deduced.
        for (QComboBox* combo :
             {static_cast<QComboBox*>(form.patient_combo), static_cast<QComboBox*>(form.doctor_combo),
              static_cast<QComboBox*>(form.collector_combo), static_cast<QComboBox*>(form.center_combo)}) {
            QLineEdit* text = combo->lineEdit();
            // Compares the hint's width in the box's own font, plus 4 pixels of margin, with the
            // room in the line edit. A hint 200 pixels wide thus needs at least 204.
            QVERIFY2(text->fontMetrics().horizontalAdvance(text->placeholderText()) + 4 <= text->width(),
                     qPrintable(text->placeholderText() + QStringLiteral(" in %1").arg(text->width())));
        }
        QVERIFY(window.save(QStringLiteral("samples_light_form_1366")));
        // At least six and not exactly six, because the desk brings tests of its own.
        QVERIFY(picker->checkboxes.size() >= 6);
        QVERIFY(!picker->scroll_area->horizontalScrollBar()->isVisible());
        for (QCheckBox* box : picker->checkboxes) {
            QVERIFY2(
                box->width() >= box->sizeHint().width(),
                qPrintable(box->text() + QStringLiteral(": %1 of %2").arg(box->width()).arg(box->sizeHint().width())));
            // Maps the box's right edge into the viewport. A box can be as wide as it asks and
            // still stick out if it starts too far right, which the width check alone would miss.
            QVERIFY2(box->mapTo(picker->scroll_area->viewport(), QPoint(box->width(), 0)).x()
                         <= picker->scroll_area->viewport()->width(),
                     qPrintable(box->text()));
        }
        window.unstack(&desk.ribbon);
        window.unstack(desk.page.get());
    }
};

QTEST_MAIN(TestSamplesScreenshots)
#include "test_samples_screenshots.moc"
