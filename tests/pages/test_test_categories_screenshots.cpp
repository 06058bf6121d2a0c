/*
 * Saves pictures of the test categories page, one of the list and one of the form, for each theme
 * row that add_theme_rows() supplies. The three categories are committed and the user is signed in
 * before the page exists; on_page_shown() then has the page fill its list. Both pictures come from
 * the same window, so the list is saved before add_category() opens the form.
 */
#include "data/connection.h"
#include "operations/test_categories/test_categories_service.h"
#include "pages/test_categories/category_form_widget.h"
#include "pages/test_categories/test_categories_page.h"
#include "permissions/guards.h"
#include "support/repo_database.h"
#include "support/shot_window.h"
#include "support/signed_in_user.h"
#include "ui/icon_combo_box.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/list_table.h"

#include <QApplication>
#include <QDir>
#include <QVBoxLayout>
#include <QtTest>

class TestCategoriesScreenshots : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each theme row, even when a failed check has left the test early, so
    // no row's theme outlasts it.
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void list_and_form_data() { add_theme_rows(); }

    void list_and_form()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        RepoDatabase db;
        TestCategoriesService categories(db.conn());
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        db.conn().execute(
            QStringLiteral("INSERT INTO test_categories (name, description) VALUES "
                           "('HAEMATOLOGY', 'Blood counts, coagulation and typing'), ('Serology', NULL), "
                           "('Biochemistry — ಜೈವಿಕ', '<b>markup</b> stays text')"));
        db.conn().commit();

        ShotWindow window;
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        auto* page = new TestCategoriesPage(categories);
        set_auth_manager(page, user.auth());
        window.stack(page, 1);
        window.show();
        page->on_page_shown(ribbon->nav_bar.get());
        QTest::qWait(50);
        // Waiting runs the event loop, so loading can finish; the count of three matches the rows
        // inserted above.
        QVERIFY(QTest::qWaitFor([page] { return !page->is_loading() && page->list_table->row_count() == 3; }, 5000));
        page->list_table->set_row_checked(1, true);
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("categories_%1_list").arg(theme)));

        page->add_category();
        CategoryFormWidget* form = page->form_widget;
        form->template_combo->setCurrentIndex(2);
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("categories_%1_form").arg(theme)));
    }
};

QTEST_MAIN(TestCategoriesScreenshots)
#include "test_test_categories_screenshots.moc"
