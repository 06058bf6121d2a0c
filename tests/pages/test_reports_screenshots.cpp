/*
 * Takes pictures of the reports page for each theme row: the list, the dialogs that preview and
 * download open, the edit form and the quick view. A fresh database is seeded, a user signs in,
 * and the page is shown in a window below its ribbon. A single test then drives that one page from
 * state to state, so each step has to close what it opened before the next begins.
 */
#include "data/connection.h"
#include "operations/common/services.h"
#include "operations/reports/reports_service.h"
#include "pages/reports/report_quick_view.h"
#include "pages/reports/reports_page.h"
#include "permissions/guards.h"
#include "support/clinical_rows.h"
#include "support/modal_answer.h"
#include "support/repo_database.h"
#include "support/shot_window.h"
#include "support/signed_in_user.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/list_table.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Stores one report per person, and the page test waits for exactly three rows: a name added to
// the list here needs that count changed too.
void seed(Db& conn)
{
    const qint64 doctor = add_doctor(conn, QStringLiteral("Mehta"), add_clinic(conn, QStringLiteral("City Clinic")));
    const qint64 pathologist = add_pathologist(conn, QStringLiteral("Dr. Iyer"));
    const QList<QStringList> people = {{"Mrs.", "Asha", "Rao"}, {"", "Meera", "Iyer"}, {"Mr.", "Ravi", "Shankar"}};
    const qint64 cbc = add_test(conn, QStringLiteral("Complete Blood Count (CBC)"));
    const qint64 lipid = add_test(conn, QStringLiteral("Lipid Profile"));
    int label = 0;
    for (const QStringList& person : people) {
        const qint64 patient = add_patient(conn, person[1], person[2], person[0]);
        // WBC carries no parameter_group, so the pictures show grouped and ungrouped rows
        // together.
        const QVariantList params{
            QVariantMap{{"parameter_name", "Haemoglobin"},
                        {"result_value", "13.2"},
                        {"reference_range", "12 - 16"},
                        {"parameter_group", "Red cells"}},
            QVariantMap{{"parameter_name", "RBC"},
                        {"result_value", "4.6"},
                        {"reference_range", "4.2 - 5.4"},
                        {"parameter_group", "Red cells"}},
            QVariantMap{{"parameter_name", "WBC"}, {"result_value", "7200"}, {"reference_range", "4000 - 11000"}}};
        // Both tests are put on the report, but results are given for the CBC alone. The counter
        // goes up before use, so the samples run LAB-1, LAB-2, LAB-3.
        ReportsService(conn).create(
            report_entry_from_record(
                {{"patient_id", patient},
                 {"test_ids", QVariantList{cbc, lipid}},
                 {"report_date", "2026-03-05"},
                 {"result_text", "<p>Fasting sample.</p>"},
                 {"referral_doctor_id", doctor},
                 {"pathologist_ids", QVariantList{pathologist}},
                 {"sample_id", add_sample(conn, patient, QStringLiteral("LAB-%1").arg(++label))},
                 {"test_groups",
                  QVariantList{QVariantMap{
                      {"test_id", cbc}, {"test_name", "Complete Blood Count (CBC)"}, {"params", params}}}}}),
            QVariant());
    }
}

}  // namespace

class TestReportsScreenshots : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this after each data row, a failed one included, so the dark theme does not leak
    // into what follows.
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void page_preview_and_quick_view_data() { add_theme_rows(); }

    void page_preview_and_quick_view()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        RepoDatabase db;
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        seed(db.conn());
        Services services(db.conn());

        // Declared after the database, user and services, so it is destroyed before them.
        ShotWindow window;
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        auto* page = new ReportsPage(services);
        set_auth_manager(page, user.auth());
        window.stack(page, 1);
        window.show();
        page->on_page_shown(ribbon->nav_bar.get());
        QTest::qWait(50);
        QVERIFY(QTest::qWaitFor([page] { return !page->is_loading() && page->table->row_count() == 3; }, 5000));
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("reports_%1_list").arg(theme)));

        // The answer has to be armed before the call below: a modal dialog holds its caller until
        // it is closed, so nothing after that call could close it.
        answer_next_modal([theme](QDialog* dialog) {
            QTest::qWait(50);
            dialog->grab().save(shot_path(QStringLiteral("reports_%1_preview").arg(theme)));
            dialog->reject();
        });
        page->generate_report(page->reports_list().first());

        answer_next_modal([theme](QDialog* dialog) {
            QTest::qWait(50);
            dialog->grab().save(shot_path(QStringLiteral("reports_%1_question").arg(theme)));
            dialog->reject();
        });
        page->download_pdf(page->reports_list().first());

        // No dialog is answered here, since the form opens inside the page and is taken with the
        // whole window.
        page->edit_report(page->reports_list().first());
        QTest::qWait(500);
        QVERIFY(window.save(QStringLiteral("reports_%1_edit_form").arg(theme)));
        page->_close_form();

        // The pointer owns the dialog and, as the last local, deletes it before the window goes.
        const std::unique_ptr<QDialog> quick =
            make_report_quick_view(page, ReportsService(db.conn()), page->reports_list().first().id);
        quick->show();
        QTest::qWait(50);
        QVERIFY(quick->grab().save(shot_path(QStringLiteral("reports_%1_quick_view").arg(theme))));
    }
};

QTEST_MAIN(TestReportsScreenshots)
#include "test_reports_screenshots.moc"
