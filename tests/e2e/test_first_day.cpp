// A new laboratory's first day, through the program's own start-up and windows on one data
// folder that outlives every run: the first start registers the super administrator, who adds a
// data-entry account and signs out; the staff member signs in and meets only their pages; the
// administrator registers a patient; the patient's report is downloaded and read back from
// outside; a last start finds everything again. Each step runs in order on what the one before
// left, so a failed step skips the rest. Screens go to screenshots/first_day_*.png.
#include "app/app_controller.h"
#include "app/application.h"
#include "app/main_window.h"
#include "auth/auth_manager.h"
#include "core/config.h"
#include "data/connection.h"
#include "data/repositories/report_links.h"
#include "data/repositories/report_parameters.h"
#include "data/repositories/reports.h"
#include "data/repositories/samples.h"
#include "data/repositories/tests.h"
#include "pages/forms/patient_form_widget.h"
#include "pages/patients/patients_page.h"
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
#include "ui/login/auth_input.h"
#include "ui/login/loading_button.h"
#include "ui/login/login_window.h"
#include "ui/login/registration_window.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_button.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/splash_screen.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/row_actions.h"
#include "ui/widgets/row_actions_delegate.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QThreadPool>
#include <QtTest>

#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

constexpr int kStartTimeoutMs = 30000;

const QString kAdminName = QStringLiteral("Amna Rao");
const QString kAdminUser = QStringLiteral("amna");
const QString kAdminPassword = QStringLiteral("Str0ng-pass");
const QString kStaffName = QStringLiteral("Sana Iqbal");
const QString kStaffUser = QStringLiteral("sana");
const QString kStaffPassword = QStringLiteral("Desk-2026");

void capture(QWidget* window, const QString& name)
{
    QDir().mkpath(QStringLiteral("screenshots"));
    QVERIFY(window->grab().save(QStringLiteral("screenshots/first_day_") + name + QStringLiteral(".png")));
}

// The ids of `entries` (id, widget) whose widget is not hidden, in their order.
template <typename Entries>
QStringList shown_ids(const Entries& entries)
{
    QStringList ids;
    for (const auto& [id, widget] : entries) {
        if (!widget->isHidden()) ids << id;
    }
    return ids;
}

// Answers the next box with `button` after noting what it showed.
std::shared_ptr<ShownBox> answer_box(const QString& button)
{
    auto shown = std::make_shared<ShownBox>();
    answer_next_modal([shown, button](QDialog* box) {
        *shown = read_box(box);
        click_button(box, button);
    });
    return shown;
}

}  // namespace

class FirstDayTest : public QObject {
    Q_OBJECT

public:
    FirstDayTest(int& argc, char** argv) : argc_(argc), argv_(argv) {}

private slots:
    void init()
    {
        if (broken_) QSKIP("an earlier step failed; this one builds on it");
    }

    void cleanup()
    {
        if (QTest::currentTestFailed()) broken_ = true;
    }

    void cleanupTestCase() { corvun_.reset(); }

    void the_first_start_registers_the_super_administrator()
    {
        start_program();
        QVERIFY(corvun_->splash && corvun_->splash->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(controller().registration_window, kStartTimeoutMs);
        RegistrationWindow* registration = controller().registration_window;
        QVERIFY(QTest::qWaitForWindowExposed(registration));
        QTRY_VERIFY(!corvun_->splash);
        QCOMPARE(stored_count(QStringLiteral("SELECT COUNT(*) FROM users")), 0);

        QTest::keyClicks(registration->fullname_input->input_field, kAdminName);
        QTest::keyClicks(registration->username_input->input_field, kAdminUser);
        QTest::keyClicks(registration->password_input->input_field, kAdminPassword);
        QTest::keyClicks(registration->confirm_input->input_field, kAdminPassword);
        capture(registration, QStringLiteral("registration"));
        auto created = std::make_shared<ShownBox>();
        auto reset_key = std::make_shared<QString>();
        answer_next_modal([created, reset_key](QDialog* box) {
            *created = read_box(box);
            answer_next_modal([reset_key](QDialog* prompt) {
                *reset_key = prompt->windowTitle();
                click_button(prompt, QStringLiteral("Skip"));
            });
            click_button(box, QStringLiteral("OK"));
        });
        QTest::mouseClick(registration->create_btn, Qt::LeftButton);

        MainWindow* shown = await_main_window();
        QVERIFY(shown);
        MainWindow& window = *shown;
        QVERIFY(created->labels.contains(QStringLiteral("Account Created")));
        QCOMPARE(created->message, QStringLiteral("Super Admin 'amna' registered successfully!\nYou can now sign in."));
        QCOMPARE(*reset_key, QStringLiteral("Save Password Reset Key"));
        QCOMPARE(window.ribbon->_user_name_label->text(), kAdminName);
        QCOMPARE(window.ribbon->_user_role_label->text(), QStringLiteral("Super Admin"));
        QCOMPARE(stored_rows(QStringLiteral("SELECT username, role, full_name FROM users")),
                 QStringList{QStringLiteral("amna|super_admin|Amna Rao")});
        QCOMPARE(stored_rows(QStringLiteral("SELECT username, action FROM activity_log ORDER BY id")),
                 QStringList{QStringLiteral("amna|login")});
        capture(&window, QStringLiteral("admin_home"));
    }

    void the_administrator_adds_a_data_entry_account_and_signs_out()
    {
        AuthManager& auth = *controller().auth_manager;
        QVERIFY(auth.is_super_admin());
        const std::optional<qint64> staff = auth.create_user(kStaffUser, kStaffPassword, kStaffName, ROLE_STAFF, QString(),
                                                             QString(), get_data_entry_permissions());
        QVERIFY(staff);
        const QStringList stored = stored_rows(QStringLiteral("SELECT username, role, active, permissions_json FROM users "
                                                              "WHERE id = ?"),
                                               {*staff});
        QCOMPARE(stored.size(), 1);
        QVERIFY2(stored.first().startsWith(QStringLiteral("sana|staff|1|")), qPrintable(stored.first()));
        const Record written{{QStringLiteral("role"), ROLE_STAFF},
                             {QStringLiteral("permissions_json"), stored.first().section(QLatin1Char('|'), 3)}};
        QCOMPARE(PermissionManager::parse_permissions(written), get_data_entry_permissions());

        sign_out();
        QCOMPARE(stored_rows(QStringLiteral("SELECT username, action FROM activity_log ORDER BY id")),
                 (QStringList{QStringLiteral("amna|login"), QStringLiteral("amna|logout")}));
        close_program();
    }

    void staff_sign_in_and_meet_only_their_pages()
    {
        start_program();
        LoginWindow* login = await_login_window();
        QVERIFY(login);
        QVERIFY(!login->register_link);
        capture(login, QStringLiteral("sign_in"));
        MainWindow* signed_in = sign_in(kStaffUser, kStaffPassword, QStringLiteral("staff"));
        QVERIFY(signed_in);
        MainWindow& window = *signed_in;
        QCOMPARE(window.ribbon->_user_name_label->text(), kStaffName);
        QCOMPARE(window.ribbon->_user_role_label->text(), QStringLiteral("Staff"));

        QCOMPARE(shown_ids(window.sidebar->buttons),
                 (QStringList{"dashboard", "patients", "samples", "reports", "billing", "advance_payments", "clinics",
                              "doctors", "pathologists", "test_categories", "diagnostic_tests", "collection_centers",
                              "profile"}));
        QVERIFY(!window.sidebar->logout_btn->isHidden());
        QCOMPARE(shown_ids(window.ribbon->_ribbon_buttons),
                 (QStringList{"dashboard", "shortcuts", "clinics", "doctors", "pathologists", "collection_centers",
                              "patients", "diagnostic_tests", "test_categories", "samples", "reports", "receipts",
                              "advance_payments", "profile", "logout"}));
        capture(&window, QStringLiteral("staff_home"));

        QTest::mouseClick(window.sidebar->button(QStringLiteral("patients")), Qt::LeftButton);
        QCOMPARE(window.windowTitle(), QStringLiteral("Patients - Corvun"));
        QVERIFY(qobject_cast<PatientsPage*>(window.content_area->currentWidget()));

        const auto refusal = answer_box(QStringLiteral("OK"));
        emit window.sidebar->page_changed(QStringLiteral("settings"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(refusal->labels.contains(QStringLiteral("Access Denied")));
        QCOMPARE(refusal->message, QStringLiteral("You don't have permission to access this module."));
        QCOMPARE(window._current_page, QStringLiteral("patients"));
        QVERIFY(!window.pages.contains(QStringLiteral("settings")));
        QCOMPARE(window.windowTitle(), QStringLiteral("Patients - Corvun"));

        sign_out();
        QCOMPARE(stored_rows(QStringLiteral("SELECT username, action FROM activity_log WHERE username = 'sana' ORDER BY id")),
                 (QStringList{QStringLiteral("sana|login"), QStringLiteral("sana|logout")}));
        close_program();
    }

    void the_administrator_registers_a_patient_on_the_patients_page()
    {
        start_program();
        MainWindow* signed_in = sign_in(kAdminUser, kAdminPassword, QStringLiteral("admin"));
        QVERIFY(signed_in);
        MainWindow& window = *signed_in;
        PatientsPage* patients = open_patients_page(window);
        QVERIFY(patients);
        PatientsPage& page = *patients;
        QCOMPARE(page.table->rowCount(), 0);

        QPushButton* new_button = ribbon_action(window, QStringLiteral("New"));
        QVERIFY(new_button);
        QTest::mouseClick(new_button, Qt::LeftButton);
        QCOMPARE(page.stacked_widget->currentIndex(), 1);
        PatientFormWidget* form = page.registration_form;
        QCOMPARE(form->header_label->text(), QStringLiteral("Add New Patient"));
        QTest::keyClicks(form->fname_input, QStringLiteral("Meera"));
        QTest::keyClicks(form->lname_input, QStringLiteral("Iyer"));
        QTest::keyClicks(form->age_input, QStringLiteral("34"));
        form->title_combo->setCurrentIndex(form->title_combo->findText(QStringLiteral("Mrs.")));
        form->gender_combo->setCurrentIndex(form->gender_combo->findText(QStringLiteral("Female")));
        QTest::keyClicks(form->phone_input, QStringLiteral("9845012345"));
        capture(&window, QStringLiteral("patient_form"));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);

        QCOMPARE(stored_rows(QStringLiteral("SELECT title, first_name, last_name, age, gender, phone FROM patients")),
                 QStringList{QStringLiteral("Mrs.|Meera|Iyer|34|Female|+91 9845012345")});
        QCOMPARE(page.stacked_widget->currentIndex(), 0);
        QTRY_COMPARE(page.table->rowCount(), 1);
        QCOMPARE(page.table->item(0, 1)->text(), QStringLiteral("Mrs. Meera Iyer"));
        capture(&window, QStringLiteral("patients"));
        close_program();
    }

    // The report is written into the file while the program is closed, as no window writes one
    // yet; the patients page then downloads it like any other.
    void the_patients_report_downloads_and_reads_back()
    {
        const qint64 report = write_report_for(QStringLiteral("Meera"));
        QVERIFY(report > 0);
        start_program();
        MainWindow* signed_in = sign_in(kAdminUser, kAdminPassword, QStringLiteral("admin"));
        QVERIFY(signed_in);
        MainWindow& window = *signed_in;
        PatientsPage* patients = open_patients_page(window);
        QVERIFY(patients);
        PatientsPage& page = *patients;
        QTRY_COMPARE(page.table->rowCount(), 1);

        auto done = std::make_shared<ShownBox>();
        answer_next_modal([done](QDialog* question) {
            QCOMPARE(question->windowTitle(), QStringLiteral("Download PDF"));
            answer_next_modal([done](QDialog* box) {
                *done = read_box(box);
                click_button(box, QStringLiteral("OK"));
            });
            click_button(question, QStringLiteral("Yes (With Header/Footer)"));
        });
        press_row_button(page, 0, QStringLiteral("PDF"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        const QString pdf = QDir(REPORTS_DIR()).filePath(QStringLiteral("Meera Iyer - Complete Blood Count (CBC).pdf"));
        QVERIFY2(done->labels.contains(QStringLiteral("Done")), qPrintable(done->labels.join(QStringLiteral(" | "))));
        QCOMPARE(done->message, QStringLiteral("PDF automatically saved to:\n") + pdf);

        const PdfReadBack read = read_back_pdf(pdf, QDir::current().filePath(QStringLiteral("first_day_pdf")));
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.pages, 1);
        QCOMPARE(read.page_images.size(), 1);
        QVERIFY2(read.all_pages_a4(), qPrintable(QStringLiteral("%1 x %2 pt").arg(read.page_sizes.value(0).width()).arg(read.page_sizes.value(0).height())));
        const QStringList printed{QStringLiteral("Meera Iyer"), QStringLiteral("Complete Blood Count"),
                                  QStringLiteral("Hemoglobin"), QStringLiteral("9.1"), QStringLiteral("Platelet Count"),
                                  QStringLiteral("520000")};
        QVERIFY2(read.missing(printed).isEmpty(),
                 qPrintable(QStringLiteral("not read: %1\nread:\n%2").arg(read.missing(printed).join(QStringLiteral(", ")), read.text)));
        // A word that is not on the page is not read either.
        QCOMPARE(read.missing({QStringLiteral("Urine Routine")}), QStringList{QStringLiteral("Urine Routine")});
        QCOMPARE(read.codes,
                 QStringList{QStringLiteral("Patient: Mrs. Meera Iyer\nAge/Gender: 34/Female\nSample ID: SMP-FIRSTDAY\n"
                                            "Phone: +91 9845012345\nTest: Complete Blood Count (CBC)\nDate: 2026-12-21")});
        close_program();
    }

    void a_new_start_finds_the_accounts_and_the_patient()
    {
        start_program();
        MainWindow* signed_in = sign_in(kAdminUser, kAdminPassword, QStringLiteral("admin"));
        QVERIFY(signed_in);
        MainWindow& window = *signed_in;
        PatientsPage* patients = open_patients_page(window);
        QVERIFY(patients);
        PatientsPage& page = *patients;
        QTRY_COMPARE(page.table->rowCount(), 1);
        QCOMPARE(page.table->item(0, 1)->text(), QStringLiteral("Mrs. Meera Iyer"));
        QCOMPARE(stored_rows(QStringLiteral("SELECT username, role FROM users ORDER BY id")),
                 (QStringList{QStringLiteral("amna|super_admin"), QStringLiteral("sana|staff")}));
        QCOMPARE(stored_count(QStringLiteral("SELECT COUNT(*) FROM reports")), 1);
        close_program();
    }

private:
    AppController& controller() { return *corvun_->controller; }

    // The program's own start-up, as its entry point runs it; the network probes stay on this machine.
    void start_program()
    {
        corvun_ = create_app(argc_, argv_, refused_probe_targets());
        QTRY_VERIFY_WITH_TIMEOUT(corvun_->controller, kStartTimeoutMs);
    }

    // The title bar's close button, then the end of the run.
    void close_program()
    {
        MainWindow* window = controller().main_window.get();
        QVERIFY(window);
        QTest::mouseClick(window->title_bar->btn_close, Qt::LeftButton);
        QVERIFY(!window->isVisible());
        // The list loads still running finish and hand their objects back before the run ends.
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(50);
        corvun_.reset();
    }

    // The sign-in window once start-up has shown it; null when it did not come.
    LoginWindow* await_login_window()
    {
        if (!QTest::qWaitFor([this] { return controller().login_window != nullptr; }, kStartTimeoutMs)) return nullptr;
        LoginWindow* login = controller().login_window;
        return QTest::qWaitForWindowExposed(login) ? login : nullptr;
    }

    // The main window once it is up on Home; null when it did not come.
    MainWindow* await_main_window()
    {
        if (!QTest::qWaitFor([this] { return controller().main_window != nullptr; }, kStartTimeoutMs)) return nullptr;
        MainWindow* window = controller().main_window.get();
        if (!QTest::qWaitForWindowExposed(window) || window->windowTitle() != QLatin1String("Home - Corvun")) return nullptr;
        return window;
    }

    // Types the name and password into the sign-in window, the role button pressed first; the
    // main window when the account is signed in and the sign-in window gone, else null.
    MainWindow* sign_in(const QString& username, const QString& password, const QString& role)
    {
        LoginWindow* login = await_login_window();
        if (!login) return nullptr;
        QTest::mouseClick(role == QLatin1String("staff") ? login->btn_staff : login->btn_admin, Qt::LeftButton);
        QTest::keyClicks(login->username_input->input_field, username);
        QTest::keyClicks(login->password_input->input_field, password);
        QTest::mouseClick(login->login_btn, Qt::LeftButton);
        MainWindow* window = await_main_window();
        if (!window || !QTest::qWaitFor([this] { return controller().login_window == nullptr; })) return nullptr;
        const std::optional<Record>& user = controller().auth_manager->get_current_user();
        return user && user->value(QStringLiteral("username")).toString() == username ? window : nullptr;
    }

    // The sidebar's Logout entry: the user is signed out and the main window closes.
    void sign_out()
    {
        MainWindow* window = controller().main_window.get();
        QVERIFY(window);
        QTest::mouseClick(window->sidebar->logout_btn, Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QVERIFY(!controller().auth_manager->get_current_user());
    }

    // The sidebar's Patients entry; the page once its list is loaded, else null.
    PatientsPage* open_patients_page(MainWindow& window)
    {
        QTest::mouseClick(window.sidebar->button(QStringLiteral("patients")), Qt::LeftButton);
        auto* page = qobject_cast<PatientsPage*>(window.content_area->currentWidget());
        if (!page || window.windowTitle() != QLatin1String("Patients - Corvun")) return nullptr;
        return QTest::qWaitFor([page] { return !page->is_loading(); }) ? page : nullptr;
    }

    // The button of the page's action area in the ribbon that shows `text`, once the page has
    // put it there; null when none comes.
    static QPushButton* ribbon_action(MainWindow& window, const QString& text)
    {
        QPushButton* found = nullptr;
        const bool came = QTest::qWaitFor([&] {
            for (QPushButton* button : window.ribbon->_action_container->findChildren<QPushButton*>()) {
                if (button->text() == text) found = button;
            }
            return found != nullptr;
        });
        return came ? found : nullptr;
    }

    void press_row_button(PatientsPage& page, int row, const QString& tooltip)
    {
        const QTableWidgetItem* cell = page.table->item(row, static_cast<int>(PatientsPage::COLUMNS.size()) - 1);
        QVERIFY(cell);
        const RowActions buttons = cell->data(RowActionsDelegate::ACTIONS_ROLE).value<RowActions>();
        for (const TableAction& action : buttons.actions()) {
            if (action.tooltip == tooltip) return action.callback();
        }
        QFAIL(qPrintable(QStringLiteral("no %1 button on row %2").arg(tooltip).arg(row)));
    }

    // The database file as another program sees it.
    std::unique_ptr<Db> open_file() { return Db::open(data_.db_path()); }

    QStringList stored_rows(const QString& sql, const QVariantList& params = {})
    {
        QStringList lines;
        for (const Row& row : open_file()->rows(sql, params)) {
            QStringList values;
            for (int i = 0; i < row.size(); ++i) values << row.value(i).toString();
            lines << values.join(QLatin1Char('|'));
        }
        return lines;
    }

    qint64 stored_count(const QString& sql) { return open_file()->scalar(sql).toLongLong(); }

    // A CBC report with a low haemoglobin and a high platelet count for the named patient, on
    // sample SMP-FIRSTDAY, dated 2026-12-21.
    qint64 write_report_for(const QString& first_name)
    {
        const std::unique_ptr<Db> conn = open_file();
        const QVariant patient = conn->scalar(QStringLiteral("SELECT id FROM patients WHERE first_name = ?"), {first_name});
        const QVariant test = conn->scalar(QStringLiteral("SELECT id FROM diagnostic_tests WHERE name = ?"),
                                           {QStringLiteral("Complete Blood Count (CBC)")});
        if (!patient.isValid() || !test.isValid()) return 0;
        NewSampleOptions options;
        options.sample_id = QStringLiteral("SMP-FIRSTDAY");
        const qint64 sample = create_sample(*conn, patient.toLongLong(), QStringLiteral("Ravi"), QStringLiteral("2026-12-21"), options);
        const qint64 report = create_report(*conn, {{QStringLiteral("patient_id"), patient},
                                                    {QStringLiteral("test_id"), test},
                                                    {QStringLiteral("report_date"), QStringLiteral("2026-12-21")}});
        const QList<QPair<QString, QString>> results{{QStringLiteral("Hemoglobin (Hb)"), QStringLiteral("9.1")},
                                                     {QStringLiteral("Platelet Count"), QStringLiteral("520000")}};
        for (const auto& [parameter, value] : results) {
            create_report_parameter(*conn, report, {{QStringLiteral("parameter_name"), parameter},
                                                    {QStringLiteral("result_value"), value},
                                                    {QStringLiteral("test_id"), test},
                                                    {QStringLiteral("test_name"), QStringLiteral("Complete Blood Count (CBC)")}});
        }
        assign_tests(*conn, report, {test});
        assign_samples(*conn, report, {sample});
        conn->commit();
        return report;
    }

    int& argc_;
    char** argv_;
    TempAppData data_;
    std::unique_ptr<CorvunApp> corvun_;
    bool broken_ = false;
};

int main(int argc, char** argv)
{
    // Dates on screen and on paper follow the zone; every run of the test uses the same one.
    qputenv("TZ", "Asia/Kolkata");
    tzset();
    FirstDayTest test(argc, argv);
    return QTest::qExec(&test, argc, argv);
}

#include "test_first_day.moc"
