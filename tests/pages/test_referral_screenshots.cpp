/*
 * Saves pictures of the hospital and doctor lists, their forms and the new-doctor dialog in each
 * theme, and checks that the forms cut off no field hints at three widths. Each test signs a user
 * in, adds three hospitals and three doctors, and opens a page through `open_page`, which waits
 * for exactly those three rows. The rows must therefore be committed before the page is opened.
 * The theme is shared by the whole program, so it is put back after each test.
 */
#include "data/connection.h"
#include "operations/common/services.h"
#include "pages/clinics/clinic_form_widget.h"
#include "pages/clinics/clinics_page.h"
#include "pages/doctors/doctor_form_widget.h"
#include "pages/doctors/doctors_page.h"
#include "pages/doctors/new_doctor_dialog.h"
#include "permissions/guards.h"
#include "support/cut_hints.h"
#include "support/modal_answer.h"
#include "support/repo_database.h"
#include "support/shot_window.h"
#include "support/signed_in_user.h"
#include "ui/icon_combo_box.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/list_table.h"

#include <QDoubleSpinBox>
#include <QtTest>

namespace {

// Adds three rows to each table, the count `open_page` waits for; change both together. The
// doctors point to hospitals 1 and 2, so the clinics go in first and into an empty table.
void add_rows(Db& conn)
{
    // The rows differ where a list can go wrong: a full one, one with NULLs, and one with
    // non-Latin letters, markup that must show as plain text, and an empty number in place of a
    // NULL.
    conn.execute(QStringLiteral(
        "INSERT INTO clinics (name, address, contact_number) VALUES ('City Care Hospital', '12 Ring Road, Pune', "
        "'+91 98765 43210'), ('Apex Diagnostics', NULL, NULL), ('Zen Clinic — ಜೈವಿಕ', '<b>markup</b> stays text', "
        "'')"));
    // Covers a doctor with nothing but a name, a name with blanks around it, and a commission with
    // more than two decimals.
    conn.execute(QStringLiteral(
        "INSERT INTO doctors (name, education, clinic_id, contact_number, email, commission_percent) VALUES "
        "('Farah Khan', 'MBBS, MD', 1, '+91 98450 12345', 'farah@citycare.in', 12.5), "
        "('Dr.Rao', NULL, NULL, NULL, NULL, 0), ('  Anil Mehta  ', 'MS (Ortho)', 2, '', 'anil@apex.in', 33.333)"));
    conn.commit();
}

int list_rows(const RecordListPage& page) { return page.list_table->row_count(); }

// The page on its service (or its connection) under the ribbon, loaded, in a 1366 x 768 window.
template <typename Page, typename Source>
Page* open_page(ShotWindow& window, Source& source, SignedInUser& user)
{
    // The ribbon is stacked before the page, and the page gets its login before it is shown, so
    // its first load already runs for the signed-in user.
    auto* ribbon = new RibbonToolbar;
    window.stack(ribbon);
    auto* page = new Page(source);
    set_auth_manager(page, user.auth());
    window.stack(page, 1);
    window.show();
    page->on_page_shown(ribbon->nav_bar.get());
    QTest::qWait(50);
    // Both conditions are needed: a page that has not begun to load is not loading either, and
    // only the row count tells it from a finished one. After five seconds it only warns and still
    // returns the page.
    if (!QTest::qWaitFor([page] { return !page->is_loading() && list_rows(*page) == 3; }, 5000))
        qWarning("the list did not fill");
    return page;
}

}  // namespace

class TestReferralScreenshots : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test, failed ones included, so a dark theme does not carry over into the
    // next.
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void hospitals_data() { add_theme_rows(); }
    void hospitals()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        RepoDatabase db;
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        add_rows(db.conn());
        Services services(db.conn());
        ShotWindow window;
        ClinicsPage* page = open_page<ClinicsPage>(window, services, user);
        QCOMPARE(page->list_table->row_count(), 3);
        // Ticks the second row, so that the picture shows a checked row beside unchecked ones.
        page->list_table->set_row_checked(1, true);
        QVERIFY(window.save(QStringLiteral("hospitals_%1_list").arg(theme)));

        // Takes the id from the page's own list, so the form opens on whichever hospital stands
        // second there.
        page->edit_clinic(page->clinics_list.at(1).id);
        QVERIFY(window.save(QStringLiteral("hospitals_%1_form").arg(theme)));
    }

    void doctors_data() { add_theme_rows(); }
    void doctors()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        RepoDatabase db;
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        add_rows(db.conn());
        ShotWindow window;
        Services services(db.conn());
        DoctorsPage* page = open_page<DoctorsPage>(window, services, user);
        QCOMPARE(list_rows(*page), 3);
        QVERIFY(window.save(QStringLiteral("doctors_%1_list").arg(theme)));

        page->edit_doctor(page->doctors_list().last().id);
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("doctors_%1_form").arg(theme)));

        page->add_doctor();
        DoctorFormWidget* form = page->form_widget;
        // Typing starts the search; the wait below outlasts its pause by 100 ms, so the picture
        // shows the result and not the full list.
        QTest::keyClicks(form->clinic_combo->lineEdit(), QStringLiteral("c"));
        QTest::qWait(DoctorFormWidget::CLINIC_SEARCH_PAUSE_MS + 100);
        QVERIFY(window.save(QStringLiteral("doctors_%1_form_search").arg(theme)));

        // The same form in the dialog a sample or report form opens.
        answer_next_modal([theme](QDialog* dialog) {
            auto* doctor = dialog->findChild<DoctorFormWidget*>();
            QTest::keyClicks(doctor->name_input, QStringLiteral("Farah Khan"));
            QTest::qWait(50);
            QVERIFY(dialog->grab().save(shot_path(QStringLiteral("doctors_%1_dialog").arg(theme))));
            dialog->reject();
        });
        add_doctor_in_dialog(services, page);
    }

    // Beside the open sidebar at 1920 and 1366 and the shut one at 1024, the forms' fields show their
    // hints whole ("Contact Number", not "Contac…").
    void the_forms_show_their_hints_whole_data()
    {
        QTest::addColumn<int>("width");
        // The widths come to 1670, 1116 and 952. Only the first is above the 1500 at which the
        // test expects three columns.
        QTest::newRow("1920") << 1920 - 250;
        QTest::newRow("1366") << 1366 - 250;
        QTest::newRow("1024") << 1024 - 72;
    }
    void the_forms_show_their_hints_whole()
    {
        QFETCH(int, width);
        use_theme(QStringLiteral("light"));
        RepoDatabase db;
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        add_rows(db.conn());
        {
            // The inner block closes the doctors' window before the hospitals' window opens.
            ShotWindow window;
            window.resize(width, 768 - 40);
            Services services(db.conn());
            DoctorsPage* page = open_page<DoctorsPage>(window, services, user);
            page->add_doctor();
            QTest::qWait(50);
            QVERIFY(window.save(QStringLiteral("doctors_form_%1").arg(width)));
            // Three columns where they have room, two where they have not.
            DoctorFormWidget* form = page->form_widget;
            // Education stands on the same line as the name only when there are three columns.
            // Both positions are mapped to the form, since the fields' own coordinates may belong
            // to different parents. The comparison works both ways, so three columns at 1116 would
            // fail as well.
            QCOMPARE(form->education_input->mapTo(form, QPoint()).y() == form->name_input->mapTo(form, QPoint()).y(),
                     width > 1500);
            // An empty result means every hint fits; otherwise the cut ones are named in the
            // failure text.
            QVERIFY2(cut_hints(page->form_widget).isEmpty(), qPrintable(cut_hints(page->form_widget).join(", ")));
        }
        Services services(db.conn());
        ShotWindow window;
        window.resize(width, 768 - 40);
        ClinicsPage* page = open_page<ClinicsPage>(window, services, user);
        // The hospital form gets the same width and hint check, but no check of its columns.
        page->add_clinic();
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("hospitals_form_%1").arg(width)));
        QVERIFY2(cut_hints(page->form_widget).isEmpty(), qPrintable(cut_hints(page->form_widget).join(", ")));
    }
};

QTEST_MAIN(TestReferralScreenshots)
#include "test_referral_screenshots.moc"
