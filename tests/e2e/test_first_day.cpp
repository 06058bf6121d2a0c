// A new laboratory's first day, through the program's own start-up and windows on one data
// folder that outlives every run: the first start registers the super administrator, who adds a
// data-entry account and signs out; the staff member signs in and meets only their pages; the
// administrator registers a patient on the patients page, then a second one with a sample,
// three tests and their results through the new-report wizard; the report is found, previewed
// and downloaded on the reports page and its PDF read back from outside; a last start finds
// everything again. Each step runs on what the one before left, so a failed step skips the rest.
// Screens go to screenshots/first_day_*.png, the PDF's page images to first_day_pdf/.
#include "app/login/auth_input.h"
#include "app/login/loading_button.h"
#include "app/login/login_window.h"
#include "app/login/registration_window.h"
#include "e2e/program_run.h"
#include "e2e/wizard_inputs.h"
#include "pages/forms/new_report_wizard_form.h"
#include "pages/forms/patient_form_widget.h"
#include "pages/forms/quick_add_dialogs.h"
#include "pages/page_design/pagination_engine/a4_page_widget.h"
#include "pages/patients/patients_page.h"
#include "pages/reports/parameter_result_row.h"
#include "pages/reports/reports_page.h"
#include "pages/reports/result_section.h"
#include "pages/reports/titration_result_table.h"
#include "permissions/permission_manager.h"
#include "sidebar/sidebar.h"
#include "sidebar/sidebar_button.h"
#include "support/loopback_probe_targets.h"
#include "support/modal_answer.h"
#include "support/pdf_read_back.h"
#include "support/shown_box.h"
#include "support/temp_app_data.h"
#include "ui/custom_title_bar/custom_title_bar.h"
#include "ui/icon_combo_box.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_button.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/splash_screen.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/icon_date_edit.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/row_actions.h"
#include "ui/widgets/row_actions_delegate.h"
#include "ui/widgets/test_multi_select.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QThreadPool>
#include <QtTest>

#include <ctime>
#include <memory>

namespace {

// Accounts made in the first two steps and signed in to again in later ones. Several expected rows
// spell the names out, such as amna|super_admin|Amna Rao, so a change here has to be made there
// too.
const QString kAdminName = QStringLiteral("Amna Rao");
const QString kAdminUser = QStringLiteral("amna");
const QString kAdminPassword = QStringLiteral("Str0ng-pass");
const QString kStaffName = QStringLiteral("Sana Iqbal");
const QString kStaffUser = QStringLiteral("sana");
const QString kStaffPassword = QStringLiteral("Desk-2026");

// The names serve twice: to tick the tests in the wizard and to compare with the stored rows. The
// query sorts by name, so the expected list relies on C, U, W being alphabetical.
const QString kCbc = QStringLiteral("Complete Blood Count (CBC)");
const QString kUrine = QStringLiteral("Urine Routine Examination");
const QString kWidal = QStringLiteral("Widal Test (Typhoid)");
const QString kSampleLabel = QStringLiteral("LAB-2026-0001");
// Both dates are set in the wizard, so nothing printed depends on the day the test runs.
const QDate kReportDay(2026, 12, 21);
// Typed on the wizard's third step: a high haemoglobin (12 - 16), a low platelet count
// (150000 - 450000), a normal red cell count (4.0 - 5.5) and a positive nitrite (Negative).
const QList<std::pair<QString, QString>> kTypedResults{
    {QStringLiteral("Hemoglobin (Hb)"), QStringLiteral("17.9")},
    {QStringLiteral("Platelet Count"), QStringLiteral("95000")},
    {QStringLiteral("RBC Count"), QStringLiteral("4.8")},
    {QStringLiteral("Nitrite"), QStringLiteral("Positive")},
};
// Used both to find the cell in the titration grid and as the parameter_name under which its value
// is stored.
const QString kTitreCell = QStringLiteral("S. Typhi O (1/160)");
// What the report's QR Code carries, as its template names it: the patient, the sample, the
// tests in catalogue order, the report date and the referring doctor. Only the first page shows
// the patient block with the code.
const QString kReportCode = QStringLiteral(
    "Patient: Ms. Kavya Menon\nAge/Gender: 29/Female\nSample ID: LAB-2026-0001\n"
    "Phone: +91 9876501234\n"
    "Test: Complete Blood Count (CBC), Widal Test (Typhoid), Urine Routine Examination\n"
    "Date: 2026-12-21\nDoctor: Farah Khan");

void capture(QWidget* widget, const QString& name) { save_screenshot(widget, QStringLiteral("first_day_") + name); }

}  // namespace

// Qt Test runs the private slots in the order of their declaration, and the steps depend on it:
// the patient list is expected empty, then with one row, then with two. A new step has to stand
// where its data already exists, and any record it adds shifts the counts of the steps after it.
class FirstDayTest : public QObject {
    Q_OBJECT

public:
    FirstDayTest(int& argc, char** argv) : run_(argc, argv) {}

private slots:
    void init()
    {
        // A skip in init() keeps the step's body from running, so one failure is reported once and
        // the steps after it show as skipped.
        if (broken_) QSKIP("an earlier step failed; this one builds on it");
    }

    void cleanup()
    {
        // Still true here for the step that has just run. The flag is set and never cleared, so
        // the first failure holds for the rest of the run.
        if (QTest::currentTestFailed()) broken_ = true;
    }

    // A failed check returns before the step reaches its close(), so the program can still be up
    // at the end. It is dropped here, while the run and the data folder exist.
    void cleanupTestCase() { run_.corvun.reset(); }

    void the_first_start_registers_the_super_administrator()
    {
        run_.start();
        QVERIFY(run_.corvun->splash && run_.corvun->splash->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(controller().registration_window, ProgramRun::kStartTimeoutMs);
        QVERIFY(QTest::qWaitForWindowExposed(controller().registration_window));
        // The splash pointer itself has to become null; a splash that is merely hidden would not
        // pass.
        QTRY_VERIFY(!run_.corvun->splash);
        // Showing the window must not create an account: the table is empty here and holds exactly
        // one row after the registration below.
        QCOMPARE(stored_count(data_, QStringLiteral("SELECT COUNT(*) FROM users")), 0);

        // The callback gets the registration window for a picture. The result carries the main
        // window that follows, the box that was shown and the title of the reset key's dialog; the
        // window is checked before it is dereferenced.
        const ProgramRun::Registration registered = run_.register_super_admin(
            kAdminName, kAdminUser, kAdminPassword,
            [this](RegistrationWindow* filled) { capture(filled, QStringLiteral("registration")); });
        QVERIFY(registered.window);
        MainWindow& window = *registered.window;
        QVERIFY(registered.created->labels.contains(QStringLiteral("Account Created")));
        // The escapes are Unicode's first strong isolate and pop directional isolate. They
        // surround the user name without being visible, so a plain 'amna' would look the same on
        // screen and still fail the comparison.
        QCOMPARE(registered.created->message,
                 QStringLiteral("Super Admin '\u2068amna\u2069' registered successfully!\nYou can now sign in."));
        QCOMPARE(*registered.reset_key_title, QStringLiteral("Save Password Reset Key"));
        QCOMPARE(window.ribbon->_user_name_label->text(), kAdminName);
        QCOMPARE(window.ribbon->_user_role_label->text(), QStringLiteral("Super Admin"));
        // Each row comes back as one string with its columns joined by bars, in the order of the
        // SELECT; comparing the whole list also proves that there is no second account.
        QCOMPARE(stored_rows(data_, QStringLiteral("SELECT username, role, full_name FROM users")),
                 QStringList{QStringLiteral("amna|super_admin|Amna Rao")});
        // Registering has to leave one login in the log; a second sign-in on the way to the main
        // window would make the list two long.
        QCOMPARE(stored_rows(data_, QStringLiteral("SELECT username, action FROM activity_log ORDER BY id")),
                 QStringList{QStringLiteral("amna|login")});
        capture(&window, QStringLiteral("admin_home"));
    }

    void the_administrator_adds_a_data_entry_account_and_signs_out()
    {
        // This step goes on in the program the first step left running, with the super
        // administrator signed in, and calls the manager directly instead of going through a page.
        AuthManager& auth = *controller().auth_manager;
        QVERIFY(auth.is_super_admin());
        const std::optional<qint64> staff = auth.create_user(kStaffUser, kStaffPassword, kStaffName, ROLE_STAFF,
                                                             QString(), QString(), get_data_entry_permissions());
        QVERIFY(staff);
        // Read from the database rather than from the manager, so it shows what was written and
        // not what is held in memory.
        const QStringList stored =
            stored_rows(data_,
                        QStringLiteral("SELECT username, role, active, permissions_json FROM users "
                                       "WHERE id = ?"),
                        {*staff});
        QCOMPARE(stored.size(), 1);
        // The first three columns are fixed text. The permissions after the third bar are JSON,
        // which is parsed below instead of being compared as text.
        QVERIFY2(stored.first().startsWith(QStringLiteral("sana|staff|1|")), qPrintable(stored.first()));
        // section() from field 3 on returns everything after the third bar, so a bar inside the
        // JSON would not cut it short. For sana|staff|1|{...} that leaves {...}.
        const Record written{{QStringLiteral("role"), ROLE_STAFF},
                             {QStringLiteral("permissions_json"), stored.first().section(QLatin1Char('|'), 3)}};
        QCOMPARE(PermissionManager::parse_permissions(written), get_data_entry_permissions());

        run_.sign_out();
        // The log runs on from the first step, so the earlier login is still its first entry and
        // the sign-out adds one row.
        QCOMPARE(stored_rows(data_, QStringLiteral("SELECT username, action FROM activity_log ORDER BY id")),
                 (QStringList{QStringLiteral("amna|login"), QStringLiteral("amna|logout")}));
        run_.close();
    }

    void staff_sign_in_and_meet_only_their_pages()
    {
        run_.start();
        LoginWindow* login = run_.await_login_window();
        QVERIFY(login);
        // The sign-in window has no registration link at all now that accounts exist: the pointer
        // is null, not a hidden widget.
        QVERIFY(!login->register_link);
        capture(login, QStringLiteral("sign_in"));
        MainWindow* signed_in = run_.sign_in(kStaffUser, kStaffPassword, QStringLiteral("staff"));
        QVERIFY(signed_in);
        MainWindow& window = *signed_in;
        QCOMPARE(window.ribbon->_user_name_label->text(), kStaffName);
        QCOMPARE(window.ribbon->_user_role_label->text(), QStringLiteral("Staff"));

        // Lists are compared in order, so an extra page, a missing one and a moved one all fail.
        // The settings page is not among them, which the refusal further down builds on.
        QCOMPARE(shown_ids(window.sidebar->buttons),
                 (QStringList{"dashboard", "patients", "samples", "reports", "billing", "advance_payments", "clinics",
                              "doctors", "pathologists", "test_categories", "diagnostic_tests", "collection_centers",
                              "profile"}));
        QVERIFY(!window.sidebar->logout_btn->isHidden());
        // The ribbon's ids are not the sidebar's: it has receipts where the sidebar has billing,
        // and shortcuts and logout count as buttons, so the two lists cannot share one constant.
        QCOMPARE(shown_ids(window.ribbon->_ribbon_buttons),
                 (QStringList{"dashboard", "shortcuts", "clinics", "doctors", "pathologists", "collection_centers",
                              "patients", "diagnostic_tests", "test_categories", "samples", "reports", "receipts",
                              "advance_payments", "profile", "logout"}));
        capture(&window, QStringLiteral("staff_home"));

        QTest::mouseClick(window.sidebar->button(QStringLiteral("patients")), Qt::LeftButton);
        QCOMPARE(window.windowTitle(), QStringLiteral("Patients - Corvun"));
        QVERIFY(qobject_cast<PatientsPage*>(window.content_area->currentWidget()));

        // The answer has to be armed before the signal is sent, because a modal box holds up the
        // emit until it is closed.
        const auto refusal = answer_box(QStringLiteral("OK"));
        // Staff are shown no settings button to click, so the signal is emitted by hand. This
        // reaches the window's own permission check, which must hold even when the sidebar does
        // not hide the way in.
        emit window.sidebar->page_changed(QStringLiteral("settings"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(refusal->labels.contains(QStringLiteral("Access Denied")));
        QCOMPARE(refusal->message, QStringLiteral("You don't have permission to access this module."));
        // A refused switch must change nothing: the current page and the title stay, and the
        // settings page is not even built.
        QCOMPARE(window._current_page, QStringLiteral("patients"));
        QVERIFY(!window.pages.contains(QStringLiteral("settings")));
        QCOMPARE(window.windowTitle(), QStringLiteral("Patients - Corvun"));

        run_.sign_out();
        // Narrowed to the one user, because the log also holds the administrator's rows from the
        // steps before.
        QCOMPARE(
            stored_rows(
                data_, QStringLiteral("SELECT username, action FROM activity_log WHERE username = 'sana' ORDER BY id")),
            (QStringList{QStringLiteral("sana|login"), QStringLiteral("sana|logout")}));
        run_.close();
    }

    void the_administrator_registers_a_patient_on_the_patients_page()
    {
        run_.start();
        // The third argument is admin here although the stored role is super_admin; staff pass
        // staff.
        MainWindow* signed_in = run_.sign_in(kAdminUser, kAdminPassword, QStringLiteral("admin"));
        QVERIFY(signed_in);
        MainWindow& window = *signed_in;
        PatientsPage* patients = open_patients_page(window);
        QVERIFY(patients);
        PatientsPage& page = *patients;
        QCOMPARE(page.table->row_count(), 0);

        QPushButton* new_button = ribbon_action(window, QStringLiteral("New"));
        QVERIFY(new_button);
        QTest::mouseClick(new_button, Qt::LeftButton);
        // Index 0 of the stack is the list and index 1 the form; the step checks the way there
        // and, after saving, the way back.
        QCOMPARE(page.stacked_widget->currentIndex(), 1);
        PatientFormWidget* form = page.registration_form();
        QCOMPARE(form->header_label->text(), QStringLiteral("Add New Patient"));
        QTest::keyClicks(form->fname_input, QStringLiteral("Meera"));
        QTest::keyClicks(form->lname_input, QStringLiteral("Iyer"));
        QTest::keyClicks(form->age_input, QStringLiteral("34"));
        // findText() gives -1 for a text the box lacks, and index -1 clears the choice. A missing
        // title would therefore go unnoticed here and show in the stored row compared below.
        form->title_combo->setCurrentIndex(form->title_combo->findText(QStringLiteral("Mrs.")));
        form->gender_combo->setCurrentIndex(form->gender_combo->findText(QStringLiteral("Female")));
        // Ten digits are typed without a country code; the stored row has +91 and a space in front
        // of them, so the expected phone differs from the typed one.
        QTest::keyClicks(form->phone_input, QStringLiteral("9845012345"));
        capture(&window, QStringLiteral("patient_form"));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);

        // Read without waiting: the save has to be complete when the click returns. The list may
        // be reloaded later, which is why its row count is retried below.
        QCOMPARE(
            stored_rows(data_, QStringLiteral("SELECT title, first_name, last_name, age, gender, phone FROM patients")),
            QStringList{QStringLiteral("Mrs.|Meera|Iyer|34|Female|+91 9845012345")});
        QCOMPARE(page.stacked_widget->currentIndex(), 0);
        QTRY_COMPARE(page.table->row_count(), 1);
        QCOMPARE(page.table->text(0, 1), QStringLiteral("Mrs. Meera Iyer"));
        capture(&window, QStringLiteral("patients"));
        run_.close();
    }

    void the_administrator_registers_a_report_through_the_wizard()
    {
        run_.start();
        MainWindow* signed_in = run_.sign_in(kAdminUser, kAdminPassword, QStringLiteral("admin"));
        QVERIFY(signed_in);
        MainWindow& window = *signed_in;
        // A window shortcut fires in the active window, so the key must not be sent before the
        // window is known to be active.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The shortcut has two effects at different times: the title and the page have changed
        // when the key event returns, while the wizard may follow a little later and is waited
        // for.
        QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(window.windowTitle(), QStringLiteral("Patients - Corvun"));
        auto* page = qobject_cast<PatientsPage*>(window.content_area->currentWidget());
        QVERIFY(page);
        NewReportWizardForm& wizard = *page->new_report_wizard();
        QTRY_COMPARE(page->stacked_widget->currentWidget(), &wizard);
        QCOMPARE(wizard.wizard_stack->currentIndex(), 0);

        // Step 1: the patient, with a collector and the collector's centre added on the way.
        wizard.title_combo->setCurrentIndex(wizard.title_combo->findText(QStringLiteral("Ms.")));
        QTest::keyClicks(wizard.fname_input, QStringLiteral("Kavya"));
        QTest::keyClicks(wizard.lname_input, QStringLiteral("Menon"));
        QTest::keyClicks(wizard.age_input, QStringLiteral("29"));
        wizard.gender_combo->setCurrentIndex(wizard.gender_combo->findText(QStringLiteral("Female")));
        QTest::keyClicks(wizard.phone_input, QStringLiteral("9876501234"));
        // A click that opens a modal dialog does not return until the dialog is closed, so each
        // answer is armed before its click. The centre's dialog opens from inside the collector's,
        // hence the second answer armed within the first.
        answer_next_modal([](QDialog* dialog) {
            auto* collector = qobject_cast<QuickAddCollectorDialog*>(dialog);
            QVERIFY(collector);
            QTest::keyClicks(collector->fname_input, QStringLiteral("Ravi"));
            QTest::keyClicks(collector->lname_input, QStringLiteral("Kumar"));
            answer_next_modal([](QDialog* nested) {
                auto* center = qobject_cast<QuickAddCenterDialog*>(nested);
                QVERIFY(center);
                QTest::keyClicks(center->name_input, QStringLiteral("North Lab"));
                click_button(center, QStringLiteral("Save"));
            });
            // The add button is found by its place: a push button that is a direct child of the
            // widget holding the centre's combo box. Moving it into another layout widget breaks
            // this lookup.
            QPushButton* add_center =
                collector->center_combo->parentWidget()->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(add_center);
            QTest::mouseClick(add_center, Qt::LeftButton);
            // The nested dialog has been answered by now, and the new centre has to be the chosen
            // one without a further pick.
            QCOMPARE(collector->center_combo->currentText(), QStringLiteral("North Lab"));
            click_button(collector, QStringLiteral("Save"));
        });
        QTest::mouseClick(wizard.btn_add_collector, Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Only the name is looked for, so the entry's text may carry more than that. The actual
        // text is printed on failure.
        QVERIFY2(wizard.collector_combo->currentText().contains(QStringLiteral("Ravi Kumar")),
                 qPrintable(wizard.collector_combo->currentText()));
        // The join yields a row just when the collector points at the new centre, so it checks the
        // link as well as both names.
        QCOMPARE(stored_rows(data_, QStringLiteral("SELECT c.first_name, c.last_name, n.name FROM sample_collectors c "
                                                   "JOIN collection_centers n ON n.id = c.center_id")),
                 QStringList{QStringLiteral("Ravi|Kumar|North Lab")});
        QTest::mouseClick(wizard.btn_next, Qt::LeftButton);
        QCOMPARE(wizard.wizard_stack->currentIndex(), 1);

        // Step 2: the sample, a referring doctor added on the way, and three tests.
        QTest::keyClicks(wizard.sample_id_input, kSampleLabel);
        wizard.date_input->setDate(kReportDay);
        answer_next_modal([](QDialog* dialog) {
            auto* doctor = qobject_cast<QuickAddDoctorDialog*>(dialog);
            QVERIFY(doctor);
            QTest::keyClicks(doctor->name_input, QStringLiteral("Farah Khan"));
            click_button(doctor, QStringLiteral("Save"));
        });
        QTest::mouseClick(wizard.btn_add_doctor, Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY2(wizard.doctor_combo->currentText().contains(QStringLiteral("Farah Khan")),
                 qPrintable(wizard.doctor_combo->currentText()));
        // The ticking order is blood count, urine, Widal, while the QR Code is expected to list
        // Widal before urine. The difference shows that the report follows the catalogue and not
        // the order of picking.
        for (const QString& test : {kCbc, kUrine, kWidal}) {
            tick_test(data_, wizard, test);
            // A check that fails inside a helper returns from the helper alone, so the failure has
            // to be passed on here before the wizard goes on with a test missing.
            if (QTest::currentTestFailed()) return;
        }
        QTest::mouseClick(wizard.btn_next2, Qt::LeftButton);
        QCOMPARE(wizard.wizard_stack->currentIndex(), 2);

        // Step 3: a high, a low and a normal count, a positive nitrite and a positive titre.
        wizard.report_date_input->setDate(kReportDay);
        for (const auto& [parameter, value] : kTypedResults) {
            // A null box means the ticked tests brought no such parameter; the message then names
            // it.
            QLineEdit* box = result_box(wizard, parameter);
            QVERIFY2(box, qPrintable(parameter));
            QTest::keyClicks(box, value);
        }
        QComboBox* titre = titration_cell(wizard, kTitreCell);
        QVERIFY(titre);
        // Typing adds to the text already in the line edit, so it is emptied first to make the
        // value exactly +.
        titre->lineEdit()->clear();
        QTest::keyClicks(titre->lineEdit(), QStringLiteral("+"));
        capture(&window, QStringLiteral("wizard_results"));
        QTest::mouseClick(wizard.btn_finish, Qt::LeftButton);

        // Finish saves the report and moves the window to the reports page; the retry covers the
        // time this takes, and the rows below are read after it.
        QTRY_COMPARE(window.windowTitle(), QStringLiteral("Reports - Corvun"));
        // The patient of the step before has no collector, so the inner join leaves that row out
        // and the list holds just the wizard's patient.
        QCOMPARE(stored_rows(
                     data_,
                     QStringLiteral("SELECT p.title, p.first_name, p.last_name, p.age, p.gender, p.phone, c.first_name "
                                    "FROM patients p JOIN sample_collectors c ON c.id = p.collector_id")),
                 QStringList{QStringLiteral("Ms.|Kavya|Menon|29|Female|+91 9876501234|Ravi")});
        QCOMPARE(stored_rows(data_, QStringLiteral("SELECT s.sample_id, s.collection_date, d.name FROM samples s JOIN "
                                                   "doctors d ON d.id = s.doctor_id")),
                 QStringList{kSampleLabel + QStringLiteral("|2026-12-21|Farah Khan")});
        QCOMPARE(
            stored_rows(
                data_,
                QStringLiteral(
                    "SELECT t.name FROM report_tests rt JOIN diagnostic_tests t ON t.id = rt.test_id ORDER BY t.name")),
            (QStringList{kCbc, kUrine, kWidal}));
        // Both lists are built in the same order, five entries such as Hemoglobin (Hb)|17.9. Each
        // parameter is asked for on its own, so one that was stored twice or not at all changes
        // the length of the stored list and fails.
        QStringList typed;
        for (const auto& [parameter, value] : kTypedResults) typed << parameter + QLatin1Char('|') + value;
        typed << kTitreCell + QStringLiteral("|+");
        QStringList stored;
        for (const auto& [parameter, value] : kTypedResults) {
            stored << stored_rows(
                data_,
                QStringLiteral("SELECT parameter_name, result_value FROM report_parameters WHERE parameter_name = ?"),
                {parameter});
        }
        stored << stored_rows(
            data_,
            QStringLiteral("SELECT parameter_name, result_value FROM report_parameters WHERE parameter_name = ?"),
            {kTitreCell});
        QCOMPARE(stored, typed);
        // The program is not closed after this check: the next step takes over the window on the
        // reports page.
        QCOMPARE(stored_rows(data_, QStringLiteral("SELECT report_date FROM reports")),
                 QStringList{QStringLiteral("2026-12-21")});
    }

    void the_report_is_found_previewed_and_downloaded_on_the_reports_page()
    {
        // Takes over the window the wizard left open, so there is no start and no sign-in; run
        // alone, this step has nothing to work on.
        MainWindow* window = controller().main_window.get();
        QVERIFY(window);
        auto* page = qobject_cast<ReportsPage*>(window->content_area->currentWidget());
        QVERIFY(page);
        // Both parts are needed: a page that is not loading may still be empty, and rows may be
        // there while a load is still running.
        QTRY_VERIFY(!page->is_loading() && page->table->row_count() == 1);
        QLineEdit* search = window->ribbon->nav_bar->search_input;
        QVERIFY(search->isVisible());
        // There is a single report, so one shown row for kavya proves little by itself. A text
        // that matches nothing first shows that the search really filters.
        QTest::keyClicks(search, QStringLiteral("zzz"));
        QCOMPARE(shown_rows(*page->table), 0);
        search->clear();
        QTest::keyClicks(search, QStringLiteral("kavya"));
        QCOMPARE(shown_rows(*page->table), 1);
        QCOMPARE(page->table->text(0, 2), QStringLiteral("Ms. Kavya Menon"));
        capture(window, QStringLiteral("reports"));

        int preview_pages = 0;
        // Shared, since it is filled by the innermost of three callbacks and read here afterwards.
        auto done = std::make_shared<ShownBox>();
        // Three modal dialogs follow each other: the preview, the question about the header and
        // the box that names the file. Each callback arms the next one before it clicks the button
        // that opens it; arming after the click would be too late.
        answer_next_modal([&preview_pages, done, this](QDialog* preview) {
            // Counted while the preview is open, to be compared with the PDF's pages once the
            // dialog is gone.
            preview_pages = static_cast<int>(preview->findChildren<A4PageWidget*>().size());
            capture(preview, QStringLiteral("preview"));
            answer_next_modal([done](QDialog* question) {
                QCOMPARE(question->windowTitle(), QStringLiteral("Download PDF"));
                answer_next_modal([done](QDialog* box) {
                    *done = read_box(box);
                    click_button(box, QStringLiteral("OK"));
                });
                click_button(question, QStringLiteral("Yes (With Header/Footer)"));
            });
            click_button(preview, QStringLiteral("Download PDF"));
        });
        press_row_button(*page->table, 0, QStringLiteral("Generate"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Zero would mean that the preview never appeared or showed no page, and the page counts
        // below would have nothing to be measured against.
        QVERIFY(preview_pages >= 1);
        QVERIFY2(done->labels.contains(QStringLiteral("Done")), qPrintable(done->labels.join(QStringLiteral(" | "))));
        const QString prefix = QStringLiteral("PDF automatically saved to:\n");
        QVERIFY2(done->message.startsWith(prefix), qPrintable(done->message));
        // What follows the prefix is the path, so the file checked is the very one the user was
        // told about.
        const QString pdf = done->message.mid(prefix.size());
        QVERIFY2(QFileInfo(pdf).fileName().startsWith(QStringLiteral("Kavya Menon - ")), qPrintable(pdf));

        // The page images go under the working directory and not into the data folder.
        const PdfReadBack read = read_back_pdf(pdf, QDir::current().filePath(QStringLiteral("first_day_pdf")));
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        // The file must have as many pages as the preview showed, and each has to have been turned
        // into an image.
        QCOMPARE(read.pages, preview_pages);
        QCOMPARE(read.page_images.size(), preview_pages);
        // The message gives the first page's size. value(0) yields an empty size when no page was
        // read, so building the text cannot fail on an empty list.
        QVERIFY2(read.all_pages_a4(), qPrintable(QStringLiteral("%1 x %2 pt")
                                                     .arg(read.page_sizes.value(0).width())
                                                     .arg(read.page_sizes.value(0).height())));
        // Parts of the names are enough here, such as the blood count without its (CBC). The typed
        // values 17.9, 95000, 4.8 and Positive join the list below.
        QStringList printed{QStringLiteral("Kavya Menon"), QStringLiteral("Complete Blood Count"),
                            QStringLiteral("Urine Routine Examination"), QStringLiteral("Widal Test"),
                            QStringLiteral("Farah Khan")};
        for (const auto& [parameter, value] : kTypedResults) printed << value;
        QVERIFY2(read.missing(printed).isEmpty(),
                 qPrintable(QStringLiteral("not read: %1\nread:\n%2")
                                .arg(read.missing(printed).join(QStringLiteral(", ")), read.text)));
        // A name that is on no page is not read either.
        QCOMPARE(read.missing({QStringLiteral("Meera Iyer")}), QStringList{QStringLiteral("Meera Iyer")});
        QCOMPARE(read.codes, QStringList{kReportCode});
        run_.close();
    }

    void a_new_start_finds_the_accounts_the_patients_and_the_report()
    {
        run_.start();
        MainWindow* signed_in = run_.sign_in(kAdminUser, kAdminPassword, QStringLiteral("admin"));
        QVERIFY(signed_in);
        MainWindow& window = *signed_in;
        PatientsPage* patients = open_patients_page(window);
        QVERIFY(patients);
        QTRY_COMPARE(patients->table->row_count(), 2);
        // Kavya was registered second and stands in row 0, so the newer patient comes first.
        QCOMPARE(patients->table->text(0, 1), QStringLiteral("Ms. Kavya Menon"));
        QCOMPARE(patients->table->text(1, 1), QStringLiteral("Mrs. Meera Iyer"));
        // Sorted by id, the accounts come in the order they were made, and the restarts in between
        // have added none.
        QCOMPARE(stored_rows(data_, QStringLiteral("SELECT username, role FROM users ORDER BY id")),
                 (QStringList{QStringLiteral("amna|super_admin"), QStringLiteral("sana|staff")}));

        QTest::mouseClick(window.sidebar->button(QStringLiteral("reports")), Qt::LeftButton);
        auto* reports = qobject_cast<ReportsPage*>(window.content_area->currentWidget());
        QVERIFY(reports);
        QTRY_VERIFY(!reports->is_loading() && reports->table->row_count() == 1);
        QCOMPARE(reports->table->text(0, 2), QStringLiteral("Ms. Kavya Menon"));
        QCOMPARE(reports->table->text(0, ReportsPage::DATE_COLUMN), QStringLiteral("2026-12-21"));
        // The titre went through a grid cell and not a plain result box, so it is checked once
        // more after the restart.
        QCOMPARE(
            stored_rows(data_, QStringLiteral("SELECT result_value FROM report_parameters WHERE parameter_name = ?"),
                        {kTitreCell}),
            QStringList{QStringLiteral("+")});
        run_.close();
    }

private:
    // The sidebar's Patients entry; the page once its list is loaded, else null.
    PatientsPage* open_patients_page(MainWindow& window)
    {
        // The switch has to be complete when the click returns: type and title are checked at
        // once, and only the loading of the list is waited for.
        QTest::mouseClick(window.sidebar->button(QStringLiteral("patients")), Qt::LeftButton);
        auto* page = qobject_cast<PatientsPage*>(window.content_area->currentWidget());
        if (!page || window.windowTitle() != QLatin1String("Patients - Corvun")) return nullptr;
        return QTest::qWaitFor([page] { return !page->is_loading(); }) ? page : nullptr;
    }

    // The titration grid's cell that stands for `parameter`; null when there is none.
    static QComboBox* titration_cell(NewReportWizardForm& wizard, const QString& parameter)
    {
        for (QWidget* entry : wizard.result_section->parameter_rows()) {
            auto* table = qobject_cast<TitrationResultTable*>(entry);
            if (!table) continue;
            // The two lists are read side by side, the data at i describing the input at i. The
            // loop stops at the shorter one, so neither index can run past its end.
            const QList<ResultRow> cells = table->get_data();
            const QList<QWidget*> inputs = table->get_editable_inputs();
            for (qsizetype i = 0; i < cells.size() && i < inputs.size(); ++i) {
                if (cells.at(i).parameter_name == parameter)
                    return qobject_cast<QComboBox*>(inputs.at(i));
            }
        }
        return nullptr;
    }

    AppController& controller() { return run_.controller(); }

    // Declared before run_, so the folder is set up before the program's run and torn down after
    // it.
    TempAppData data_;
    ProgramRun run_;
    bool broken_ = false;
};

int main(int argc, char** argv)
{
    // Dates on screen and on paper follow the zone; every run of the test uses the same one.
    qputenv("TZ", "Asia/Kolkata");
    // Makes the C library take up the zone just set. Both calls come before the test object, and
    // so before its ProgramRun, is constructed.
    tzset();
    // QTEST_MAIN would create an application of its own and a test object without arguments,
    // whereas this class needs argc and argv for its ProgramRun.
    FirstDayTest test(argc, argv);
    return QTest::qExec(&test, argc, argv);
}

#include "test_first_day.moc"
