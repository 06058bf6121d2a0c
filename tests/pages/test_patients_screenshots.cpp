/*
 * Drives the patients page as a signed-in user and saves pictures of its list, its registration
 * form and the collector quick-add dialog, once per theme row. A second test opens the form at
 * several page widths and fails if a field's hint is cut. Both build the page from services on
 * their own database, attach the sign-in's auth manager and stack the page under a ribbon in a
 * shot window. Both wait until the page has stopped loading before they open the form.
 */
#include "data/connection.h"
#include "operations/common/services.h"
#include "pages/forms/patient_form_widget.h"
#include "pages/forms/quick_add_dialogs.h"
#include "pages/patients/patients_page.h"
#include "permissions/guards.h"
#include "support/clinical_rows.h"
#include "support/cut_hints.h"
#include "support/modal_answer.h"
#include "support/repo_database.h"
#include "support/shot_window.h"
#include "support/signed_in_user.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/list_table.h"

#include <QApplication>
#include <QDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Fills the list with uneven rows: a missing title, an age of 0 beside an absent one, patients
// without phone, address or collector, and a long surname. The page test waits for exactly four
// rows, so a change in their number must be made there too.
void seed(Db& conn)
{
    const qint64 center = add_center(conn, QStringLiteral("North Lab"));
    const qint64 ravi = add_collector(conn, QStringLiteral("Ravi"), QStringLiteral("Kumar"), center);
    const qint64 test = add_test(conn, QStringLiteral("CBC"));
    const QList<QVariantList> rows = {
        {"Dr.", "Asha", "Rao", 42, "Female", "+91 98450 12345", "12 MG Road, Bengaluru", ravi},
        {"", "Meera", "Iyer", 0, "Female", QVariant(), QVariant(), QVariant()},
        {"Mr.", "Ravi", "Shankar", QVariant(), "Male", "+44 20 7946 0958", "5 Hill St", ravi},
        {"Smt", "Lakshmi", "Narayanan Venkataraman", 67, "Female", "9845012345", "Flat 4B, Lake View Apartments",
         QVariant()},
    };
    for (const QVariantList& row : rows) {
        conn.execute(QStringLiteral("INSERT INTO patients (title, first_name, last_name, age, gender, phone, address, "
                                    "collector_id, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '2026-03-05 10:20:30')"),
                     row);
    }
    conn.commit();
    // Ids 1 and 3 stand for the first and third rows above, Asha and Ravi, counted from 1 in
    // insertion order. Reordering the rows would move the reports to other patients.
    add_report(conn, 1, test);
    add_report(conn, 3, test);
}

}  // namespace

class TestPatientsScreenshots : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after every data row, failed ones included, so the theme set by one row
    // does not carry over to the next.
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void page_form_and_quick_add_data() { add_theme_rows(); }

    void page_form_and_quick_add()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        RepoDatabase db;
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        seed(db.conn());

        ShotWindow window;
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        Services services(db.conn());
        auto* page = new PatientsPage(services);
        set_auth_manager(page, user.auth());
        window.stack(page, 1);
        window.show();
        page->on_page_shown(ribbon->nav_bar.get());
        QTest::qWait(50);
        // A page that has not begun to load is idle too, so the row count is part of the
        // condition.
        QVERIFY(QTest::qWaitFor([page] { return !page->is_loading() && page->table->row_count() == 4; }, 5000));
        page->table->set_row_checked(1, true);
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("patients_%1_list").arg(theme)));

        page->add_patient();
        PatientFormWidget* form = page->registration_form();
        QTest::keyClicks(form->fname_input, QStringLiteral("Meera"));
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("patients_%1_form").arg(theme)));

        // The handler is set before the call that opens the dialog, because a modal dialog keeps
        // that call from returning until it is closed.
        answer_next_modal([theme](QDialog* dialog) {
            QTest::qWait(50);
            dialog->grab().save(shot_path(QStringLiteral("patients_%1_quick_add_collector").arg(theme)));
            dialog->reject();
        });
        form->on_quick_add_collector();
    }

    // Beside the open sidebar at 1920 and 1366 and the shut one at 1024, the registration form's
    // fields show their hints whole.
    void the_form_shows_its_hints_whole_data()
    {
        QTest::addColumn<int>("width");
        // The page gets what the sidebar leaves: 1670, 1116 and 952 pixels. These results, not the
        // screen widths in the row names, go into the picture names, as in patients_form_1670.
        QTest::newRow("1920") << 1920 - 250;
        QTest::newRow("1366") << 1366 - 250;
        QTest::newRow("1024") << 1024 - 72;
    }
    void the_form_shows_its_hints_whole()
    {
        QFETCH(int, width);
        use_theme(QStringLiteral("light"));
        RepoDatabase db;
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        Services services(db.conn());
        ShotWindow window;
        window.resize(width, 768 - 40);
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        auto* page = new PatientsPage(services);
        set_auth_manager(page, user.auth());
        window.stack(page, 1);
        window.show();
        page->on_page_shown(ribbon->nav_bar.get());
        QVERIFY(QTest::qWaitFor([page] { return !page->is_loading(); }, 5000));
        page->add_patient();
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("patients_form_%1").arg(width)));
        // The picture is saved before this check, so a width that fails still leaves one to look
        // at.
        const QStringList cut = cut_hints(page->registration_form());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
    }
};

QTEST_MAIN(TestPatientsScreenshots)
#include "test_patients_screenshots.moc"
