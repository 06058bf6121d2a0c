// The real main window, driven as a user would: pages, refusals, history, the window-wide
// shortcuts, the network pill, the background services and the theme reload.
#include "app/app_controller.h"
#include "app/backup_notice.h"
#include "app/main_window.h"
#include "app/overlay_widget.h"
#include "app/page_table.h"
#include "app/window_geometry.h"
#include "auth/auth_manager.h"
#include "data/local_db.h"
#include "data/repositories/settings.h"
#include "data/repositories/system_settings.h"
#include "fakes/silent_tcp_server.h"
#include "operations/common/services.h"
#include "operations/patients/patient_columns.h"
#include "pages/base/list_page.h"
#include "pages/forms/new_report_wizard_form.h"
#include "pages/forms/patient_form_widget.h"
#include "pages/page_hooks.h"
#include "pages/patients/patients_page.h"
#include "pages/settings/settings_page.h"
#include "pages/settings/software_update_card.h"
#include "services/backend/backend_config.h"
#include "services/backup/backup_locations.h"
#include "services/drive/program_drive.h"
#include "services/service_hub.h"
#include "services/sync_desk.h"
#include "sidebar/sidebar.h"
#include "sidebar/sidebar_button.h"
#include "support/captured_log.h"
#include "support/committed.h"
#include "support/known_account.h"
#include "support/loopback_probe_targets.h"
#include "support/program_style.h"
#include "support/recording_services.h"
#include "support/shot_path.h"
#include "support/sign_in_fixture.h"
#include "support/signed_in_user.h"
#include "support/toast_texts.h"
#include "ui/custom_title_bar/custom_title_bar.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/list_table.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStringList>
#include <QWidget>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

// A list page with one form: the page operations the shortcuts start open the form empty and
// are noted in `calls`; typing into the form counts as an unsaved edit. Its new-record operation
// is the one the real page of its id has.
class FakeListPage : public QWidget, public RibbonPage, public FormStackPage, public NewRecordPage {
    Q_OBJECT

public:
    // Index 0 of the stack stands for the list and index 1 for the form, so a current index above
    // 0 means a form is open. The connection uses textEdited, which fires for typing but not for
    // clear() or setText(); that lets open_form empty the field without marking it edited.
    explicit FakeListPage(const QString& new_record_operation) : new_record_operation_(new_record_operation)
    {
        stack = new QStackedWidget(this);
        stack->addWidget(new QWidget());
        form_field = new QLineEdit();
        form_field->setObjectName(QStringLiteral("form_field"));
        stack->addWidget(form_field);
        connect(form_field, &QLineEdit::textEdited, this, [this] { edited = true; });
    }

    QStackedWidget* form_stack() const override { return stack; }
    // Notes the call and goes back to the list. The typed text and `edited` stay as they are until
    // open_form resets them.
    void _close_form() override
    {
        calls << QStringLiteral("_close_form");
        stack->setCurrentIndex(0);
    }
    bool has_unsaved_edits() const override { return edited; }
    // Counts every showing, which lets a test tell a page shown twice from one shown once. Making
    // the search box visible gives the tests a state that a page without a ribbon row has to undo.
    void on_page_shown(NavBarAccessor& nav_bar) override
    {
        ++times_shown;
        nav_bar.set_search_visible(true);
    }

    // Lets a test open the form directly, without the shortcut and its checks, which reach the
    // page through start_new_record.
    void add_patient_wizard() { open_form(QStringLiteral("add_patient_wizard")); }
    void start_new_record() override { open_form(new_record_operation_); }

    // Each opening starts clean: the field is emptied and `edited` is dropped, so leaving the form
    // at once asks nothing. The operation's name goes into `calls` even if the form was open
    // already, which is how a second start is seen.
    void open_form(const QString& operation)
    {
        calls << operation;
        form_field->clear();
        edited = false;
        stack->setCurrentIndex(1);
    }

    // The stack is a child of the page, and addWidget makes the form field a child of the stack,
    // so Qt deletes both with the page. After a rebuild of the window these pointers must not be
    // used again.
    QStackedWidget* stack;
    QLineEdit* form_field;
    QStringList calls;
    bool edited = false;
    int times_shown = 0;

private:
    QString new_record_operation_;
};

// The program's page table with every data-entry page a FakeListPage.
inline PageTable fake_list_pages()
{
    // Page id to the name its new-record operation is noted under. An id that is not listed gives
    // an empty name, so a data-entry page whose shortcut is tested needs a row here.
    const QHash<QString, QString> operations{
        {QStringLiteral("clinics"), QStringLiteral("add_clinic")},
        {QStringLiteral("doctors"), QStringLiteral("add_doctor")},
        {QStringLiteral("patients"), QStringLiteral("add_patient_wizard")},
        {QStringLiteral("samples"), QStringLiteral("add_sample")},
        {QStringLiteral("reports"), QStringLiteral("create_report")},
        {QStringLiteral("advance_payments"), QStringLiteral("show_create_dialog")},
        {QStringLiteral("receipts"), QStringLiteral("show_create_dialog")},
    };
    // Starting from the program's table keeps the ids and whatever else an entry holds as in the
    // program; only the maker of data-entry pages is replaced. The dashboard, settings and other
    // pages without that mark remain the real ones.
    PageTable table = default_page_table();
    for (PageEntry& entry : table) {
        if (!entry.data_entry) continue;
        const QString operation = operations.value(entry.id);
        // The name is captured by value because the maker is called long after this loop has
        // ended.
        entry.make = [operation](Services&, AuthManager&) -> QWidget* { return new FakeListPage(operation); };
    }
    return table;
}

namespace {

// A signed-in user and their main window over the fake list pages and recording services.
struct OpenWindow {
    // Failures end the run with qFatal because a constructor cannot leave the calling test as
    // QVERIFY would, and a test that went on without a user or a window would fail somewhere
    // misleading.
    explicit OpenWindow(const QString& role = QStringLiteral("super_admin"),
                        const QString& permissions = QStringLiteral("{}"),
                        const NetworkProbeTargets& probe_targets = refused_probe_targets())
    {
        if (!user.sign_in(QStringLiteral("amna"), role, permissions, QStringLiteral("Amna Rao"))) {
            qFatal("the test account could not sign in");
        }
        // Some tests replace entries of `hub` after this line and expect the window to use them,
        // so the hub has to stay in place for as long as the window lives.
        window = std::make_unique<MainWindow>(*user.auth(), fake_list_pages(), hub, probe_targets);
        window->show();
        // Keyboard shortcuts fire only in an active window; without the wait the simulated key
        // presses could be lost.
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get())) qFatal("the main window did not become active");
    }

    // Null when the page has not been built yet or is not a FakeListPage, such as the settings
    // page.
    FakeListPage* page(const QString& id) const { return qobject_cast<FakeListPage*>(window->pages.value(id)); }
    QWidget* shown() const { return window->content_area->currentWidget(); }

    // The order matters: members are destroyed from last to first, so the window goes before the
    // hub, the services and the user it refers to.
    SignedInUser user;
    RecordingServices services;
    ServiceHub hub = services.hub();
    std::unique_ptr<MainWindow> window;
};

// The backup at close runs until `released` is set, as a long upload holds it.
void hold_backup_at_close(RecordingServices& services, std::atomic<bool>& released)
{
    // With this set the close has a backup to wait for and shows its notice;
    // closing_with_the_backup_off_shows_no_notice covers the opposite.
    services.schedule.sync_on_close = true;
    // The flag is held by reference, so it has to outlive the backup, and a test must set it or
    // the close never finishes. It is atomic because the hook runs beside the window's thread,
    // which goes on painting meanwhile.
    services.on_sync_on_close = [&released] {
        while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
}

// A signed-in super administrator and the main window over the program's own pages.
struct RealPagesWindow {
    // The same start as OpenWindow, but without a choice of role or pages: for tests that need the
    // real forms, lists or settings.
    RealPagesWindow()
    {
        if (!user.sign_in(QStringLiteral("amna"), QStringLiteral("super_admin"))) qFatal("no sign-in");
        window = std::make_unique<MainWindow>(*user.auth(), default_page_table(), hub, refused_probe_targets());
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get())) qFatal("the main window did not become active");
    }

    // As in OpenWindow, the window comes last so that it is destroyed first.
    SignedInUser user;
    RecordingServices services;
    ServiceHub hub = services.hub();
    std::unique_ptr<MainWindow> window;
};

// Answers the next box with `button` and returns what it showed.
ShownBox answer_box(const QString& button, const std::function<void()>& action)
{
    // Stays at its defaults if no box appears, so a caller's comparison with the expected text
    // fails instead of the test hanging.
    ShownBox shown;
    // Must be set up before `action` runs: a modal box runs its own event loop, and `action` does
    // not return until the box is answered. The box is read before the click because the click
    // closes it.
    answer_next_modal([&shown, button](QDialog* box) {
        shown = read_box(box);
        click_button(box, button);
    });
    action();
    if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; })) qWarning("a box stayed open");
    return shown;
}

// Kind, title and message joined by bars, the form in which box_texts gives a box.
const QString kModuleRefusal =
    QStringLiteral("warning | Access Denied | You don't have permission to access this module.");

}  // namespace

// Each test builds a window and database of its own, so nothing carries over through them. A slot
// ending in _data supplies the rows for the slot of the same name. Most tests run over
// FakeListPage to watch what the window itself does; those about forms, lists, settings and
// restores use RealPagesWindow.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opens_on_home_centred_on_the_screen()
    {
        OpenWindow open;
        MainWindow& window = *open.window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Home - Corvun"));
        QCOMPARE(window.title_bar->_page_title, QStringLiteral("Home"));
        QCOMPARE(window._current_page, QStringLiteral("dashboard"));
        // The page shown at start is not one that was left, so Back has nowhere to go yet.
        QVERIFY(window._nav_history.isEmpty());
        // Pages are built when first needed; at the start only the home page exists.
        QCOMPARE(window.pages.keys(), QStringList{QStringLiteral("dashboard")});
        // The expected place comes from the same function the window's code offers for it, so the
        // test holds on a screen of any size.
        QCOMPARE(window.geometry(), main_window_geometry(QGuiApplication::primaryScreen()->geometry().size()));
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(window.content_area->objectName(), QStringLiteral("ContentArea"));
        QCOMPARE(window.content_wrapper->objectName(), QStringLiteral("ContentWrapper"));
    }

    void a_switch_shows_the_page_under_its_title_data()
    {
        QTest::addColumn<QString>("page_id");
        QTest::addColumn<QString>("title");
        QTest::newRow("one word") << "clinics"
                                  << "Clinics - Corvun";
        QTest::newRow("two words") << "diagnostic_tests"
                                   << "Diagnostic Tests - Corvun";
        QTest::newRow("the shortcuts sheet") << "shortcuts"
                                             << "Shortcuts - Corvun";
        QTest::newRow("receipts, a second billing page") << "receipts"
                                                         << "Receipts - Corvun";
    }
    void a_switch_shows_the_page_under_its_title()
    {
        QFETCH(QString, page_id);
        QFETCH(QString, title);
        OpenWindow open;
        // Goes through the sidebar's signal and not through switch_page, so the connection between
        // the two is tested as well.
        open.window->sidebar->emit_page_change(page_id);
        QCOMPARE(open.window->windowTitle(), title);
        QCOMPARE(open.shown(), open.window->pages.value(page_id));
        // The window marks each page with its id. For the receipts row this has to be "receipts",
        // although it is a billing page too.
        QCOMPARE(open.shown()->property("page_module_id").toString(), page_id);
        QCOMPARE(open.window->_nav_history, QStringList{QStringLiteral("dashboard")});
    }

    void billing_and_receipts_are_two_pages()
    {
        OpenWindow open;
        open.window->switch_page(QStringLiteral("billing"));
        open.window->switch_page(QStringLiteral("receipts"));
        // Both ids are served by billing pages, so one could wrongly be handed out for the other.
        QVERIFY(open.page("billing") != open.page("receipts"));
        QCOMPARE(open.page("billing")->property("page_module_id").toString(), QStringLiteral("billing"));
    }

    void a_page_the_user_may_not_open_is_refused_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<QString>("page_id");
        QTest::newRow("staff without the module") << "staff"
                                                  << R"({"clinics": ["read"]})"
                                                  << "doctors";
        QTest::newRow("staff without any module") << "staff"
                                                  << "{}"
                                                  << "reports";
        QTest::newRow("user management for staff") << "staff"
                                                   << "{}"
                                                   << "user_management";
    }
    void a_page_the_user_may_not_open_is_refused()
    {
        QFETCH(QString, role);
        QFETCH(QString, permissions);
        QFETCH(QString, page_id);
        OpenWindow open(role, permissions);
        // The refusal is modal and switch_page returns only after it is answered, hence the call
        // inside answer_box.
        const ShownBox shown = answer_box(QStringLiteral("OK"), [&] { open.window->switch_page(page_id); });
        QCOMPARE(box_texts({shown}), QStringList{kModuleRefusal});
        // A refusal has to leave no trace: the page is not built, the history does not grow and
        // the title stays. A half-made switch would show up in one of these four checks.
        QCOMPARE(open.window->_current_page, QStringLiteral("dashboard"));
        QVERIFY(!open.window->pages.contains(page_id));
        QVERIFY(open.window->_nav_history.isEmpty());
        QCOMPARE(open.window->windowTitle(), QStringLiteral("Home - Corvun"));
    }

    void nobody_signed_in_opens_no_page()
    {
        OpenWindow open;
        // The window is already open when the user goes. The refusal that follows shows that
        // rights are looked up at each switch and not remembered from the start.
        open.user.auth()->logout();
        const ShownBox shown =
            answer_box(QStringLiteral("OK"), [&] { open.window->switch_page(QStringLiteral("patients")); });
        QCOMPARE(box_texts({shown}), QStringList{kModuleRefusal});
        QVERIFY(!open.window->pages.contains(QStringLiteral("patients")));
    }

    void an_unknown_page_does_nothing()
    {
        OpenWindow open(QStringLiteral("staff"));
        // The id matches no entry of the page table. Unlike a page that exists but is forbidden,
        // it brings no box, so the call is made without answer_box.
        open.window->switch_page(QStringLiteral("nowhere'; DROP TABLE users; --"));
        QCOMPARE(open.window->_current_page, QStringLiteral("dashboard"));
        QCOMPARE(open.window->pages.size(), 1);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void the_contact_box_names_the_support_settings()
    {
        OpenWindow open;
        Db& conn = open.user.database().get_connection();
        set_setting(committed(conn), QStringLiteral("support_phone"), QStringLiteral("+91 80 4000 1234"));
        conn.commit();
        const ShownBox box = answer_box(QStringLiteral("OK"), [&] { open.window->show_contact_info(); });
        QVERIFY(box.labels.contains(QStringLiteral("Contact Us")));
        // Only the phone was stored. The missing e-mail reads "Not set", while the working hours
        // have a default text of their own.
        QCOMPARE(box.message, QStringLiteral("\U0001F4DE Support Helpline: +91 80 4000 1234\n\U0001F4E7 Email: Not "
                                             "set\n\U0001F550 Working Hours: 9 AM - 6 PM (Mon-Sat)"));
    }

    void user_management_is_never_built_for_staff_with_module_access()
    {
        // The stored permissions do name the module, so this user gets past the check that stops
        // staff without it. The page is still not built, and no box has to be answered.
        OpenWindow open(QStringLiteral("staff"), R"({"user_management": ["read"]})");
        open.window->switch_page(QStringLiteral("user_management"));
        QVERIFY(!open.window->pages.contains(QStringLiteral("user_management")));
        QCOMPARE(open.window->_current_page, QStringLiteral("dashboard"));
    }

    void back_walks_the_history_and_then_stays_home()
    {
        OpenWindow open;
        MainWindow& window = *open.window;
        window.switch_page(QStringLiteral("patients"));
        window.switch_page(QStringLiteral("samples"));
        // The history holds the pages that were left, oldest first; the current page, "samples",
        // is not in it.
        QCOMPARE(window._nav_history, (QStringList{"dashboard", "patients"}));
        // The first step back comes from the ribbon's signal to test its connection, the later
        // ones call the slot directly.
        emit window.ribbon->back_requested();
        QCOMPARE(window._current_page, QStringLiteral("patients"));
        // Going back takes the page from the history and does not add the one just left; otherwise
        // Back would swing between two pages for ever.
        QCOMPARE(window._nav_history, QStringList{QStringLiteral("dashboard")});
        window._go_back();
        QCOMPARE(window._current_page, QStringLiteral("dashboard"));
        QVERIFY(window._nav_history.isEmpty());
        // With an empty history Back does nothing.
        window._go_back();
        QCOMPARE(window._current_page, QStringLiteral("dashboard"));
        QVERIFY(window._nav_history.isEmpty());
    }

    void back_closes_an_open_form_first()
    {
        OpenWindow open;
        MainWindow& window = *open.window;
        window.switch_page(QStringLiteral("patients"));
        // The form opens without any typing, so Back may close it without a question.
        open.page("patients")->add_patient_wizard();
        window._go_back();
        QCOMPARE(window._current_page, QStringLiteral("patients"));
        QCOMPARE(open.page("patients")->stack->currentIndex(), 0);
        // The first Back was spent on the form, so the history is untouched and the second one
        // leads home.
        QCOMPARE(window._nav_history, QStringList{QStringLiteral("dashboard")});
        window._go_back();
        QCOMPARE(window._current_page, QStringLiteral("dashboard"));
    }

    // An empty `typed` leaves the form untouched, and an empty `answer` means that no box may
    // appear. `leave` is either the window's Back or the form's own button, since both ways out
    // have to ask the same question.
    void back_asks_before_it_drops_typed_input_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("form_stays");
        QTest::newRow("edit, Back, No keeps the form") << "edit"
                                                       << "Back"
                                                       << "Asha Devi"
                                                       << "No" << true;
        QTest::newRow("edit, Back, Yes drops the input") << "edit"
                                                         << "Back"
                                                         << "Asha Devi"
                                                         << "Yes" << false;
        QTest::newRow("edit, Close, No keeps the form") << "edit"
                                                        << "Close"
                                                        << "Asha Devi"
                                                        << "No" << true;
        QTest::newRow("edit untouched closes at once") << "edit"
                                                       << "Back"
                                                       << ""
                                                       << "" << false;
        QTest::newRow("wizard, Back, No keeps the step") << "wizard"
                                                         << "Back"
                                                         << "Ravi"
                                                         << "No" << true;
        QTest::newRow("wizard, Cancel, Yes drops the input") << "wizard"
                                                             << "Close"
                                                             << "Ravi"
                                                             << "Yes" << false;
        QTest::newRow("wizard untouched closes at once") << "wizard"
                                                         << "Close"
                                                         << ""
                                                         << "" << false;
    }
    void back_asks_before_it_drops_typed_input()
    {
        QFETCH(QString, form);
        QFETCH(QString, leave);
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(bool, form_stays);
        RealPagesWindow open;
        MainWindow& window = *open.window;
        Db& conn = open.user.database().get_connection();
        // Exactly one patient is stored, so the final check can compare all first names in the
        // table with the single text "Asha".
        conn.execute(
            QStringLiteral("INSERT INTO patients (first_name, last_name, age, gender) "
                           "VALUES ('Asha', 'Rao', 34, 'Female')"));
        conn.commit();
        window.switch_page(QStringLiteral("patients"));
        auto* page = qobject_cast<PatientsPage*>(window.pages.value(QStringLiteral("patients")));
        QVERIFY(page);
        QLineEdit* name = nullptr;
        QPushButton* close = nullptr;
        if (form == QLatin1String("edit")) {
            // The edit form is filled from the stored row, so it opens with "Asha" in the name
            // field; the wizard opens empty.
            page->edit_patient(patient_from_record(conn.query_one(QStringLiteral("SELECT * FROM patients")).value()));
            name = page->registration_form()->fname_input;
            close = page->registration_form()->btn_cancel;
        } else {
            page->add_patient_wizard();
            name = page->new_report_wizard()->fname_input;
            close = page->new_report_wizard()->btn_cancel1;
        }
        // Kept as a function because it is run in two ways: directly when no question is expected,
        // or inside answer_box, which must be ready before the box opens.
        const auto leave_form = [&] {
            if (leave == QLatin1String("Back")) {
                window._go_back();
            } else {
                close->click();
            }
        };
        // Remembered before leaving, because the two forms need not share an index. Anything above
        // 0 is a form, 0 is the list.
        const int form_view = page->stacked_widget->currentIndex();
        QVERIFY(form_view > 0);
        if (!typed.isEmpty()) {
            // Selecting first makes the typing replace the old name. Otherwise the keys would be
            // added to "Asha" and the later comparison with `typed` would fail.
            name->selectAll();
            QTest::keyClicks(name, typed);
        }
        if (answer.isEmpty()) {
            // If the form asked here by mistake, nothing would answer the box; the untouched rows
            // rely on it closing at once.
            leave_form();
            QVERIFY(QApplication::activeModalWidget() == nullptr);
        } else {
            const ShownBox shown = answer_box(answer, leave_form);
            QCOMPARE(shown.kind, QStringLiteral("question"));
            QVERIFY(shown.labels.contains(QStringLiteral("Discard unsaved changes?")));
        }
        QCOMPARE(page->stacked_widget->currentIndex(), form_stays ? form_view : 0);
        QCOMPARE(window._current_page, QStringLiteral("patients"));
        // After No the typed text must still be there: a form that stayed open but was reset would
        // have lost the user's work just the same.
        if (form_stays) QCOMPARE(name->text(), typed);
        // Nothing typed was stored, whatever the answer.
        QCOMPARE(conn.scalar(QStringLiteral("SELECT group_concat(first_name) FROM patients")).toString(),
                 QStringLiteral("Asha"));
    }

    void the_history_keeps_the_last_fifty_pages()
    {
        OpenWindow open;
        MainWindow& window = *open.window;
        const QStringList cycle{"patients", "samples", "reports"};
        // Step 0 leaves "dashboard" and each later step leaves the page before it. After step 50
        // the window is on "reports", since 50 % 3 is 2.
        for (int step = 0; step < 51; ++step) window.switch_page(cycle.at(step % cycle.size()));
        QCOMPARE(window._nav_history.size(), MainWindow::kHistoryLimit);
        // 51 pages were left; the first of them, "dashboard", fell out.
        QCOMPARE(window._nav_history.first(), QStringLiteral("patients"));
        // The last page left is that of step 49, and 49 % 3 is 1: "samples".
        QCOMPARE(window._nav_history.last(), cycle.at(49 % cycle.size()));
        // Switching to the page already shown must not push it into the history, nor drop another
        // old entry from a full one.
        window.switch_page(*window._current_page);
        QCOMPARE(window._nav_history.size(), MainWindow::kHistoryLimit);
    }

    void the_same_page_again_adds_no_history_but_shows_it_again()
    {
        OpenWindow open;
        open.window->switch_page(QStringLiteral("clinics"));
        // The page is told of its showing from the event loop, after switch_page has returned, so
        // the count is waited for.
        QTRY_COMPARE(open.page("clinics")->times_shown, 1);
        open.window->switch_page(QStringLiteral("clinics"));
        QTRY_COMPARE(open.page("clinics")->times_shown, 2);
        QCOMPARE(open.window->_nav_history, QStringList{QStringLiteral("dashboard")});
    }

    // Two things are checked: that the search box disappears, and that the filter of the page left
    // behind is let go. A filter that stayed bound would go on filtering a page nobody sees.
    void a_page_without_a_ribbon_row_leaves_the_search_box_hidden_and_unbound()
    {
        OpenWindow open;
        NavBarAccessor& nav_bar = *open.window->ribbon->nav_bar;
        open.window->switch_page(QStringLiteral("patients"));
        // The wait makes sure the page's on_page_shown has run, which is what shows the box; a
        // late run would otherwise disturb the checks below.
        QTRY_VERIFY(nav_bar.search_input->isVisible());
        int filtered = 0;
        nav_bar.set_search_filter(open.page("patients"), [&filtered](const QString&) { ++filtered; });
        open.window->switch_page(QStringLiteral("shortcuts"));
        QTRY_VERIFY(!nav_bar.search_input->isVisible());
        // setText sends the change signal even while the box is hidden, so a filter still bound
        // would be counted here.
        nav_bar.search_input->setText(QStringLiteral("anna"));
        QCOMPARE(filtered, 0);
    }

    void logout_signs_out_and_closes()
    {
        OpenWindow open(QStringLiteral("staff"));
        // "logout" goes through the same entry point as the pages but ends the session instead of
        // showing one.
        open.window->switch_page(QStringLiteral("logout"));
        QVERIFY(!open.window->isVisible());
        QVERIFY(!open.user.auth()->get_current_user());
    }

    void pre_creation_builds_only_pages_the_user_may_open()
    {
        OpenWindow open(QStringLiteral("staff"), R"({"patients": ["read"], "user_management": ["read"]})");
        MainWindow& window = *open.window;
        // This fills the queue, and each _precreate_next takes from it. Calling that in a loop
        // builds everything at once instead of waiting for the window to do it.
        window._precreate_pages();
        while (!window._precreate_queue.isEmpty()) window._precreate_next();
        QStringList built = window.pages.keys();
        // Sorted so that the comparison does not depend on the order in which the container gives
        // its keys.
        built.sort();
        // "profile" and "shortcuts" are built although the permissions do not name them.
        // "user_management" is missing although they do.
        QCOMPARE(built, (QStringList{"dashboard", "patients", "profile", "shortcuts"}));
        // Building ahead must not change what the user is looking at.
        QCOMPARE(window.content_area->currentWidget(), window.pages.value(QStringLiteral("dashboard")));
    }

    // A hidden page keeps its children's resize events and their polish until it is shown or
    // drawn; the first drop shadow drawn in the window then delivered every page's resize events
    // at once, and the first showing matched every widget against the application sheet.
    void pages_built_ahead_are_laid_out_while_hidden()
    {
        OpenWindow open;
        MainWindow& window = *open.window;
        window._precreate_pages();
        while (!window._precreate_queue.isEmpty()) window._precreate_next();
        QWidget* dashboard = window.pages.value(QStringLiteral("dashboard"));
        QCOMPARE(window.content_area->currentWidget(), dashboard);
        QVERIFY(window.pages.contains(QStringLiteral("shortcuts")));
        for (auto page = window.pages.cbegin(); page != window.pages.cend(); ++page) {
            // The dashboard is the page on show and gets its events in the normal way.
            if (page.value() == dashboard) continue;
            QVERIFY2(!page.value()->isVisible(), qPrintable(page.key()));
            QList<QWidget*> widgets = page.value()->findChildren<QWidget*>();
            widgets.prepend(page.value());
            for (QWidget* widget : widgets) {
                // Parts that the page itself keeps hidden would not appear when it is shown, so
                // they are not held to the rule. isVisibleTo answers as if the page were visible,
                // which isVisible could not do here.
                if (widget != page.value() && !widget->isVisibleTo(page.value())) continue;
                const QString named = page.key() + QStringLiteral(": ") + widget->metaObject()->className();
                // Qt sets this attribute when a hidden widget changes size and clears it once the
                // resize event has been delivered.
                QVERIFY2(!widget->testAttribute(Qt::WA_PendingResizeEvent), qPrintable(named));
                // Set once the widget has been polished, that is, once the style sheet has been
                // matched against it.
                QVERIFY2(widget->testAttribute(Qt::WA_WState_Polished), qPrintable(named));
            }
        }
    }

    // The operation names are those fake_list_pages gives each id. The letter does not always
    // match the page's first one: Ctrl+B opens "receipts", not "billing".
    void each_shortcut_opens_its_page_and_a_new_record_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("page_id");
        QTest::addColumn<QString>("operation");
        QTest::newRow("Ctrl+H") << int(Qt::Key_H) << "clinics"
                                << "add_clinic";
        QTest::newRow("Ctrl+D") << int(Qt::Key_D) << "doctors"
                                << "add_doctor";
        QTest::newRow("Ctrl+P") << int(Qt::Key_P) << "patients"
                                << "add_patient_wizard";
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << "samples"
                                << "add_sample";
        QTest::newRow("Ctrl+R") << int(Qt::Key_R) << "reports"
                                << "create_report";
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << "advance_payments"
                                << "show_create_dialog";
        QTest::newRow("Ctrl+B") << int(Qt::Key_B) << "receipts"
                                << "show_create_dialog";
    }
    void each_shortcut_opens_its_page_and_a_new_record()
    {
        QFETCH(int, key);
        QFETCH(QString, page_id);
        QFETCH(QString, operation);
        OpenWindow open;
        QTest::keyClick(open.window.get(), Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(open.window->_current_page, page_id);
        // The page is switched at once, but the new record is started later from the event loop. A
        // window that began starting it during the key press would fail here.
        QVERIFY(open.page(page_id)->calls.isEmpty());
        QTRY_COMPARE(open.page(page_id)->calls, QStringList{operation});
        QCOMPARE(open.page(page_id)->stack->currentIndex(), 1);
    }

    // `shown_page` tells at which check the user was stopped. Without access to the module the
    // window stays on "dashboard"; with access but without the create right the page opens and
    // only the new record is refused.
    void a_shortcut_checks_access_and_the_create_right_data()
    {
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("page_id");
        QTest::addColumn<QString>("shown_page");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no access to the module") << R"({"doctors": ["read"]})" << int(Qt::Key_H) << "clinics"
                                                 << "dashboard" << kModuleRefusal;
        QTest::newRow("may open but not create")
            << R"({"advance_payments": ["read"]})" << int(Qt::Key_A) << "advance_payments"
            << "advance_payments"
            << "warning | Access Denied | You don't have local staff permission to add in Advance Payments.";
        // Here the user may create in "receipts" and is refused all the same: the page takes its
        // create right from "billing", which is also the name the message gives.
        QTest::newRow("receipts need billing's create right")
            << R"({"receipts": ["read", "create"]})" << int(Qt::Key_B) << "receipts"
            << "receipts"
            << "warning | Access Denied | You don't have local staff permission to add in Billing.";
    }
    void a_shortcut_checks_access_and_the_create_right()
    {
        QFETCH(QString, permissions);
        QFETCH(int, key);
        QFETCH(QString, page_id);
        QFETCH(QString, shown_page);
        QFETCH(QString, refusal);
        OpenWindow open(QStringLiteral("staff"), permissions);
        const ShownBox shown = answer_box(
            QStringLiteral("OK"), [&] { QTest::keyClick(open.window.get(), Qt::Key(key), Qt::ControlModifier); });
        QCOMPARE(box_texts({shown}), QStringList{refusal});
        QCOMPARE(open.window->_current_page, shown_page);
        // A new record is started with a delay, so an empty list right after the box would prove
        // nothing. The wait gives a wrongly started one time to show up.
        QTest::qWait(150);
        // The page is null in the row where access was refused, as it was never built.
        if (FakeListPage* page = open.page(page_id)) QVERIFY(page->calls.isEmpty());
    }

    void a_staff_user_with_the_create_right_gets_the_form()
    {
        // The counterpart of the refused receipts row: "billing" carries the create right, while
        // "receipts" needs no more than read.
        OpenWindow open(QStringLiteral("staff"), R"({"billing": ["read", "create"], "receipts": ["read"]})");
        QTest::keyClick(open.window.get(), Qt::Key_B, Qt::ControlModifier);
        QTRY_COMPARE(open.page("receipts")->calls, QStringList{QStringLiteral("show_create_dialog")});
    }

    // `operations` counts the records started in all. The first Ctrl+D makes it 1; No leaves it
    // there with the text kept, Yes makes it 2 with an emptied field.
    void a_shortcut_asks_before_it_drops_unsaved_edits_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("kept_text");
        QTest::addColumn<int>("operations");
        QTest::newRow("No keeps the form") << "No"
                                           << "Dr Sen" << 1;
        QTest::newRow("Yes starts a new record") << "Yes"
                                                 << "" << 2;
    }
    void a_shortcut_asks_before_it_drops_unsaved_edits()
    {
        QFETCH(QString, answer);
        QFETCH(QString, kept_text);
        QFETCH(int, operations);
        OpenWindow open;
        QTest::keyClick(open.window.get(), Qt::Key_D, Qt::ControlModifier);
        FakeListPage* doctors = open.page("doctors");
        // The form must be open before the typing: open_form clears the field, so a late start
        // would wipe the text and the mark that it was edited.
        QTRY_COMPARE(doctors->calls.size(), 1);
        QTest::keyClicks(doctors->form_field, QStringLiteral("Dr Sen"));
        const ShownBox shown =
            answer_box(answer, [&] { QTest::keyClick(open.window.get(), Qt::Key_D, Qt::ControlModifier); });
        QCOMPARE(shown.kind, QStringLiteral("question"));
        QVERIFY(shown.labels.contains(QStringLiteral("Unsaved Changes")));
        QTest::qWait(150);
        // The fake notes _close_form in the same list, so a count of 2 after Yes also says that
        // the window started the new record without closing the form first.
        QCOMPARE(doctors->calls.size(), operations);
        QCOMPARE(doctors->form_field->text(), kept_text);
    }

    void a_shortcut_without_edits_resets_the_open_form_without_asking()
    {
        OpenWindow open;
        QTest::keyClick(open.window.get(), Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(open.page("samples")->calls.size(), 1);
        QTest::keyClick(open.window.get(), Qt::Key_S, Qt::ControlModifier);
        // No box is answered in this test, so the second key press has to go through by itself.
        // The page was current already and the history does not grow.
        QTRY_COMPARE(open.page("samples")->calls.size(), 2);
        QCOMPARE(open.window->_nav_history, QStringList{QStringLiteral("dashboard")});
    }

    void the_network_pill_changes_only_with_the_state()
    {
        OpenWindow open;
        MainWindow& window = *open.window;
        QLabel* pill = window.ribbon->_net_label;
        // The text before any probe has answered. The test feeds the answers in by hand through
        // _on_net_check_result.
        QCOMPARE(pill->text(), QStringLiteral("Checking..."));
        window._on_net_check_result(false);
        QCOMPARE(pill->text(), QStringLiteral("Offline"));
        // The first answer after start is no change: the pill shows it, no toast announces it.
        QVERIFY(toast_texts().isEmpty());
        // A text the window would not write itself. It survives the second "offline", which shows
        // that a repeated state does not touch the pill.
        pill->setText(QStringLiteral("marker"));
        window._on_net_check_result(false);
        QCOMPARE(pill->text(), QStringLiteral("marker"));
        window._on_net_check_result(true);
        QCOMPARE(pill->text(), QStringLiteral("Online"));
        QCOMPARE(window._last_net_online, true);
        // This is a real change, from offline to online, so it is announced.
        QVERIFY(toast_texts().contains(QStringLiteral("Back online")));
    }

    void a_poll_while_a_probe_runs_starts_no_second_one()
    {
        // The test needs a probe that is still running when the second poll comes, so it aims at a
        // local server that accepts the connection but does not answer.
        const SilentTcpServer silent;
        const QPair<QHostAddress, quint16> target{QHostAddress::LocalHost, silent.port()};
        OpenWindow open(QStringLiteral("super_admin"), QStringLiteral("{}"),
                        {QHostAddress::LocalHost, silent.port(), {target}, 500});
        MainWindow& window = *open.window;
        window._poll_network_status();
        // A guarded pointer, because the worker belongs to the window, which may delete it once
        // the probe is over.
        const QPointer<_NetworkCheckWorker> running = window._net_worker;
        window._poll_network_status();
        QCOMPARE(window._net_worker, running);
        QTRY_COMPARE(window.ribbon->_net_label->text(), QStringLiteral("Offline"));
        // The pill can change a little before the thread has ended, so the end is waited for
        // separately; a poll in between would still count as one during a probe.
        QTRY_VERIFY(!running->isRunning());
        window._poll_network_status();
        // Once the old probe is over, a poll must start a new one, or the pill would stay at its
        // first answer.
        QVERIFY(window._net_worker != running);
    }

    void services_start_in_order_and_stop_at_close()
    {
        OpenWindow open;
        std::atomic<bool> released{false};
        // Declared after `open` but used by the backup, so it has to be set to true before the
        // test ends.
        hold_backup_at_close(open.services, released);
        open.window->_init_saas_services();
        // The recording services note each call by name, so this one comparison checks both which
        // services were started and in what order.
        QCOMPARE(open.services.calls, (QStringList{"backup_scheduler", "sync.start", "updater",
                                                   "start_periodic_check 6", "reconnect_monitor", "monitor.start"}));
        // Emptied so that the comparison at the end holds nothing but the calls made by the close.
        open.services.calls.clear();
        open.window->close();
        // The backup holds the close while the window keeps painting the notice's progress.
        QVERIFY(open.window->isVisible());
        BackupNotice* notice = nullptr;
        // The search is repeated inside the wait, since the notice may not exist yet at the first
        // try.
        QTRY_VERIFY((notice = open.window->findChild<BackupNotice*>()) && notice->isVisible());
        QTRY_COMPARE(notice->progress_text(), QStringLiteral("Uploading to Google Drive... (50%)"));
        QDir().mkpath(QStringLiteral("screenshots"));
        // Shot as the program shows it, in the application sheet.
        style_as_the_program(QStringLiteral("light"));
        notice->grab().save(QStringLiteral("screenshots/backup_notice.png"));
        // The style belongs to the whole application; left in place it would also apply to the
        // tests that follow.
        drop_program_style();
        // An impatient second close must neither get past the wait nor start another backup. The
        // list below, with "sync_on_app_close" in it once, confirms the latter.
        open.window->close();
        QVERIFY(open.window->isVisible());
        released = true;
        QTRY_VERIFY(!open.window->isVisible());
        // The periodic check and the network monitor are stopped before the backup begins, and the
        // sync service is stopped after it.
        QCOMPARE(open.services.calls,
                 (QStringList{"stop_periodic_check", "get_config", "monitor.stop", "sync_on_app_close", "sync.stop"}));
        // The pointer may be stale if the window has deleted the notice. It is read only when the
        // window still has a notice, as the first half of the condition decides.
        QVERIFY(open.window->findChildren<BackupNotice*>().isEmpty() || !notice->isVisible());
    }

    // The window starts its services on a timer of its own: a second start, or one that comes
    // while the close waits for the backup, starts nothing.
    void services_start_once_and_not_while_closing()
    {
        OpenWindow open;
        std::atomic<bool> released{false};
        hold_backup_at_close(open.services, released);
        open.window->_init_saas_services();
        open.window->_init_saas_services();
        // Both starts ran in full before this line, so a second "sync.start" would already be in
        // the list.
        QCOMPARE(open.services.calls.count(QStringLiteral("sync.start")), 1);
        open.services.calls.clear();
        open.window->close();
        // Waits until the backup is really running. A start attempted earlier would not test the
        // case of a close in progress.
        QTRY_VERIFY(open.services.calls.contains(QStringLiteral("sync_on_app_close")));
        open.window->_init_saas_services();
        released = true;
        QTRY_VERIFY(!open.window->isVisible());
        // No start call appears among the stops, so the start attempted during the close was
        // ignored.
        QCOMPARE(open.services.calls,
                 (QStringList{"stop_periodic_check", "get_config", "monitor.stop", "sync_on_app_close", "sync.stop"}));
    }

    void the_monitor_is_said_started_only_when_it_runs_data()
    {
        QTest::addColumn<bool>("runs");
        QTest::newRow("runs") << true;
        QTest::newRow("not configured") << false;
    }

    void the_monitor_is_said_started_only_when_it_runs()
    {
        QFETCH(bool, runs);
        OpenWindow open;
        // Set before the services start, as the window asks for the monitor's state while starting
        // it.
        open.services.monitor_runs = runs;
        const CapturedLog log;
        open.window->_init_saas_services();
        QVERIFY(open.services.calls.contains(QStringLiteral("monitor.start")));
        // The monitor is asked to start in both rows, but the log may claim that it runs only in
        // the first.
        QCOMPARE(log.text().contains(QStringLiteral("Network reconnect monitor started.")), runs);
    }

    void a_failing_service_neither_stops_the_others_nor_the_close()
    {
        OpenWindow open;
        // Two of these fail at the start and one at the close, so a single run covers both halves
        // of the rule.
        open.services.failing = QStringList{"sync.start", "updater", "sync_on_app_close"};
        open.window->_init_saas_services();
        // The monitor comes last in the starting order, after both failures, so reaching it shows
        // that neither ended the sequence.
        QVERIFY(open.services.calls.contains(QStringLiteral("monitor.start")));
        // The service is kept even though starting it failed.
        QVERIFY(open.window->_sync_service);
        open.services.calls.clear();
        open.window->close();
        QTRY_VERIFY(!open.window->isVisible());
        // Compared with a normal close, "stop_periodic_check" and "sync.stop" are missing. The
        // failed backup is noted, and the window closes all the same.
        QCOMPARE(open.services.calls, (QStringList{"get_config", "monitor.stop", "sync_on_app_close"}));
    }

    void closing_waits_for_a_slow_drive_upload_and_paints_its_progress()
    {
        OpenWindow open;
        // Made second, so that the backup finds the program's database in its data folder.
        SyncDesk desk;
        desk.service->update_config(false, SCHEDULE_DAILY, std::nullopt, true);
        // Slows the upload down so that the notice can be caught while it shows the upload's
        // progress.
        desk.drive.drive.set_chunk_pause_ms(1500);
        // Replaced before the services start, so the close runs a real scheduler against the
        // desk's drive instead of the recording one.
        open.hub.backup_scheduler = [&desk]() -> BackupScheduler& { return *desk.service; };
        open.window->_init_saas_services();
        open.window->close();
        // Guarded, because the window may delete the notice when the backup ends; the conditions
        // below test it before each use.
        const QPointer<BackupNotice> notice = open.window->findChild<BackupNotice*>();
        QVERIFY(notice && notice->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(
            notice && notice->progress_text().startsWith(QStringLiteral("Uploading to Google Drive...")), 20000);
        QDir().mkpath(QStringLiteral("screenshots"));
        // Shot as the program shows it, in the application sheet.
        style_as_the_program(QStringLiteral("light"));
        notice->grab().save(QStringLiteral("screenshots/backup_notice_uploading.png"));
        drop_program_style();
        QVERIFY(open.window->isVisible());
        // Asks again during the upload. That exactly one backup is on the drive at the end shows
        // that this second close did not start another.
        open.window->close();
        QTRY_VERIFY_WITH_TIMEOUT(!open.window->isVisible(), 30000);
        QCOMPARE(desk.backups().size(), 1);
        QCOMPARE(desk.service->get_config().last_sync_status, QStringLiteral("success"));
    }

    void closing_with_the_backup_off_shows_no_notice()
    {
        OpenWindow open;
        open.services.schedule.sync_on_close = false;
        open.window->_init_saas_services();
        open.services.calls.clear();
        open.window->close();
        // Checked directly after close(), while a notice shown for a moment would still be there.
        QVERIFY(open.window->findChildren<BackupNotice*>().isEmpty());
        QTRY_VERIFY(!open.window->isVisible());
        // The scheduler is asked to sync on close even with the setting off; the window leaves the
        // decision to it and merely omits the notice.
        QCOMPARE(open.services.calls,
                 (QStringList{"stop_periodic_check", "get_config", "monitor.stop", "sync_on_app_close", "sync.stop"}));
    }

    // With no server to back up to, the program's own scheduler makes nothing at close, and the
    // log says so rather than that a backup ran.
    void closing_without_a_server_logs_that_the_backup_was_skipped()
    {
        OpenWindow open;
        // Reads the configuration again so that nothing loaded by an earlier test counts. The next
        // line makes sure that the premise of the test holds.
        BackendConfig::reload();
        QVERIFY(!drive_is_configured());
        const ServiceHub& program = program_services();
        // The program's own scheduler and monitor take the place of the recording ones, because
        // the log lines under test are written by real code.
        open.hub.backup_scheduler = program.backup_scheduler;
        open.hub.reconnect_monitor = program.reconnect_monitor;
        open.window->_init_saas_services();
        // Begins after the services have started, so that the text holds what was logged from the
        // close onwards.
        const CapturedLog log;
        open.window->close();
        QTRY_VERIFY(!open.window->isVisible());
        QVERIFY(open.window->findChildren<BackupNotice*>().isEmpty());
        QVERIFY2(log.text().contains(QStringLiteral("On-close sync skipped: the Corvun server is not configured "
                                                    "(set \"base_url\" and \"hmac_secret\" in api_config.json).")),
                 qPrintable(log.text()));
        // The reason for skipping is not enough: a log that also said the sync ran or completed
        // would contradict it.
        for (const QString& claim :
             {QStringLiteral("Running on-close sync..."), QStringLiteral("On-close sync completed.")})
            QVERIFY2(!log.text().contains(claim), qPrintable(log.text()));
    }

    // With the server set but Drive not connected, the backup on close stays on this computer,
    // and the log says the upload was skipped and why before it says the sync completed.
    void closing_without_drive_logs_that_the_upload_was_skipped()
    {
        OpenWindow open;
        // Made second, so that the backup finds the program's database in its data folder.
        SyncDesk desk;
        desk.service->update_config(false, SCHEDULE_DAILY, std::nullopt, true);
        // Done after the desk is set up, so that the missing Drive connection is the reason for
        // skipping and not a missing server.
        desk.drive.service->disconnect();
        open.hub.backup_scheduler = [&desk]() -> BackupScheduler& { return *desk.service; };
        open.window->_init_saas_services();
        const CapturedLog log;
        open.window->close();
        QTRY_VERIFY_WITH_TIMEOUT(!open.window->isVisible(), 30000);
        // The two checks belong together: one backup file in the local folder, none on the drive.
        QCOMPARE(QDir(backup_dir()).entryList({QStringLiteral("*.corvun_backup")}, QDir::Files).size(), 1);
        QVERIFY(desk.backups().isEmpty());
        const QString text = log.text();
        const qsizetype running = text.indexOf(QStringLiteral("Running on-close sync..."));
        const qsizetype skipped = text.indexOf(QStringLiteral(
            "Drive upload skipped: Google Drive is not connected; the backup is kept on this computer only."));
        const qsizetype completed = text.indexOf(QStringLiteral("On-close sync completed."));
        // indexOf gives -1 for a missing text. With the first position at 0 or more and each next
        // one greater, all three lines must be present and in this order.
        QVERIFY2(running >= 0 && running < skipped && skipped < completed, qPrintable(text));
    }

    void a_known_update_is_announced()
    {
        OpenWindow open;
        const QList<ShownBox> shown = boxes_shown_by([&] {
            open.window->_init_saas_services();
            // A check that found nothing shows nothing; a later one that found the update does,
            // though it finished on another thread long after the start.
            std::thread([&open] {
                // Sent from another thread, the signals reach the window through its event loop
                // and in the order they were sent. The empty result comes first, to show that it
                // brings no box.
                emit open.services.updater().check_finished({});
                emit open.services.updater().check_finished({{"version_name", "2.1.0"}, {"is_mandatory", true}});
            }).join();
            // Long enough for the signals to be delivered and for the window to show its box.
            QTest::qWait(3200);
        });
        // Two results came in and one box was shown, so the empty one stayed silent.
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().labels.contains(QStringLiteral("Software Update")));
        // The heading depends on "is_mandatory"; the version is given with a "v" in front.
        QVERIFY(shown.first().message.startsWith(QStringLiteral("⚠️ REQUIRED Update Available: v2.1.0\n")));
    }

    // The job runs a second after the window is built, off the window's thread; a rebuilt frame
    // (a theme switch) does not run it again.
    void the_retention_job_runs_once_per_start()
    {
        OpenWindow open;
        Db& conn = open.user.database().get_connection();
        const auto add_old_patient = [&conn] {
            // A date in 2000 is far past the limit of 30 days set below, whatever day the test
            // runs on.
            conn.execute(
                QStringLiteral("INSERT INTO patients (first_name, last_name, created_at) "
                               "VALUES ('Old', 'One', '2000-01-01 00:00:00')"));
            conn.commit();
        };
        const auto patients = [&conn] { return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM patients")).toInt(); };
        add_old_patient();
        update_system_settings(committed(conn), {{QStringLiteral("auto_delete_enabled"), 1},
                                                 {QStringLiteral("delete_patients_after_days"), 30}});

        // The job runs late and on another thread, so the deletion is waited for. Its success also
        // shows that the settings stored after the window was built were still read in time.
        QTRY_COMPARE_WITH_TIMEOUT(patients(), 0, 5000);
        // A second old patient is the probe: if the job ran again, this one would vanish too.
        add_old_patient();
        // build_frame hands the finished frame to its caller, who has to delete it. Here it is
        // built just to see whether that starts the job again.
        delete open.window->build_frame();
        open.window->switch_page(QStringLiteral("settings"));
        // Longer than the job's delay of one second, so that a second run would have happened by
        // now.
        QTest::qWait(1500);
        QCOMPARE(patients(), 1);
    }

    void a_theme_reload_rebuilds_the_frame_and_keeps_the_page()
    {
        // Declared first so that the data folder outlives the controller, whose database file lies
        // in it.
        TempAppData data;
        AppController controller(std::make_unique<LocalDatabase>(data.root() + QStringLiteral("/lab.db")));
        add_known_account(controller.db->get_connection(), QStringLiteral("root"), QStringLiteral("super_admin"),
                          QStringLiteral("{}"));
        QVERIFY(controller.auth_manager->login(QStringLiteral("root"), kKnownPassword));
        controller.soft_reload_main_window();  // no main window yet: nothing happens
        RecordingServices services;
        const ServiceHub hub = services.hub();
        // The window has to use the controller's own auth manager, where the user signed in above.
        controller.main_window =
            std::make_unique<MainWindow>(*controller.auth_manager, fake_list_pages(), hub, refused_probe_targets());
        MainWindow& window = *controller.main_window;
        window.switch_page(QStringLiteral("patients"));
        window.switch_page(QStringLiteral("reports"));
        // Gives the pill a state other than its starting text, so that the check after the reload
        // can tell a carried-over state from a fresh one.
        window._on_net_check_result(false);
        // Kept for comparison alone: the page is replaced by the reload, so this pointer must not
        // be followed afterwards.
        QWidget* old_reports = window.pages.value(QStringLiteral("reports"));
        const QPointer<RibbonToolbar> old_ribbon = window.ribbon;

        controller.soft_reload_main_window();

        QVERIFY(window.ribbon != old_ribbon.data());
        QCOMPARE(window._current_page, QStringLiteral("reports"));
        // Of the pages open before, the reload rebuilds just the one on show. "patients" is built
        // anew when the user goes back to it.
        QCOMPARE(window.pages.keys(), QStringList{QStringLiteral("reports")});
        QVERIFY(window.pages.value(QStringLiteral("reports")) != old_reports);
        QCOMPARE(window.content_area->currentWidget(), window.pages.value(QStringLiteral("reports")));
        QCOMPARE(window.ribbon->_net_label->text(), QStringLiteral("Offline"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Reports - Corvun"));
        // The old ribbon is deleted through the event loop and not during the call.
        QTRY_VERIFY(!old_ribbon);
        // The history belongs to the window and not to the frame, so it survives the reload.
        window._go_back();
        QCOMPARE(window._current_page, QStringLiteral("patients"));
        // The sidebar is a new object; its signal has to be connected again for a click to switch
        // the page.
        emit window.sidebar->page_changed(QStringLiteral("clinics"));
        QCOMPARE(window._current_page, QStringLiteral("clinics"));
    }
    void a_theme_switch_drops_the_frame_before_restyling()
    {
        TempAppData data;
        AppController controller(std::make_unique<LocalDatabase>(data.root() + QStringLiteral("/lab.db")));
        add_known_account(controller.db->get_connection(), QStringLiteral("root"), QStringLiteral("super_admin"),
                          QStringLiteral("{}"));
        QVERIFY(controller.auth_manager->login(QStringLiteral("root"), kKnownPassword));
        RecordingServices services;
        const ServiceHub hub = services.hub();
        controller.main_window =
            std::make_unique<MainWindow>(*controller.auth_manager, fake_list_pages(), hub, refused_probe_targets());
        MainWindow& window = *controller.main_window;
        window.switch_page(QStringLiteral("patients"));
        window.switch_page(QStringLiteral("reports"));
        // One hidden and one shown page are watched, since a hidden page still in the window would
        // be restyled as well.
        const QPointer<QWidget> hidden = window.pages.value(QStringLiteral("patients"));
        const QPointer<QWidget> shown = window.pages.value(QStringLiteral("reports"));
        const QPointer<RibbonToolbar> old_ribbon = window.ribbon;
        // Gives the application a style sheet first, so that the theme switch below really has
        // something to replace.
        apply_global_styles(qApp);
        // Wired as start-up wires it, the frame's checks between the controller and the sheet.
        bool old_frame_gone_at_restyle = false;
        // Qt calls the slots of a signal in the order they were connected. This one has to be
        // connected before the restyling so that it sees the state just before the new sheet is
        // applied.
        const QMetaObject::Connection check = connect(ThemeManager::signal(), &ThemeSignal::theme_changed, [&] {
            // The guarded pointers turn null when their objects are deleted. Being hidden or taken
            // out of the window would not be enough.
            old_frame_gone_at_restyle = !hidden && !shown && !old_ribbon;
        });
        const QMetaObject::Connection restyle =
            connect(ThemeManager::signal(), &ThemeSignal::theme_changed, qApp, &reapply_global_styles);
        // The new frame is built after the sheet has been applied, so its widgets are matched
        // against the new theme from the start.
        const QMetaObject::Connection reload = connect(style_signal(), &StyleSignal::styles_reapplied, &controller,
                                                       &AppController::soft_reload_main_window);

        ThemeManager::set_theme(QStringLiteral("dark"));
        // Removed before the switch back to light, so that the value checked next comes from the
        // first switch alone.
        disconnect(check);
        QVERIFY(old_frame_gone_at_restyle);
        QCOMPARE(qApp->styleSheet(), build_global_style_sheet(DARK_THEME));
        // Restores the theme for the tests that follow, and takes the window through a second
        // rebuild before the checks at the end.
        ThemeManager::set_theme(QStringLiteral("light"));
        // The theme signal outlives this test. Left connected, it would go on restyling the
        // application in later ones.
        disconnect(restyle);
        disconnect(reload);

        QVERIFY(window.ribbon);
        QCOMPARE(window._current_page, QStringLiteral("reports"));
        // Two rebuilds later the window holds the shown page and nothing else, as after a plain
        // reload.
        QCOMPARE(window.pages.keys(), QStringList{QStringLiteral("reports")});
        QCOMPARE(window.content_area->currentWidget(), window.pages.value(QStringLiteral("reports")));
        QCOMPARE(window.windowTitle(), QStringLiteral("Reports - Corvun"));
        window._go_back();
        QCOMPARE(window._current_page, QStringLiteral("patients"));
        QVERIFY(window.pages.value(QStringLiteral("patients")));
    }
    void the_periodic_update_check_follows_the_stored_wish_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("checks");
        // A null string stands for a setting that was never stored, which counts as on.
        QTest::newRow("no row") << QString() << true;
        QTest::newRow("on") << QStringLiteral("1") << true;
        QTest::newRow("off") << QStringLiteral("0") << false;
    }
    void the_periodic_update_check_follows_the_stored_wish()
    {
        QFETCH(QString, stored);
        QFETCH(bool, checks);
        OpenWindow open;
        Db& conn = open.user.database().get_connection();
        // isNull, not isEmpty: what matters is whether there is a row at all.
        if (!stored.isNull()) {
            set_setting(committed(conn), QStringLiteral("auto_check_updates"), stored);
            conn.commit();
        }
        open.window->_init_saas_services();
        // The updater is fetched in every row, so a check started by hand still has one to use;
        // the setting decides about the periodic check alone.
        QVERIFY(open.services.calls.contains(QStringLiteral("updater")));
        QCOMPARE(open.services.calls.contains(QStringLiteral("start_periodic_check 6")), checks);
    }

    // The check the updater runs by itself reaches the settings card, open already or opened later.
    void the_updater_s_own_check_shows_on_the_settings_card_data()
    {
        QTest::addColumn<bool>("open_first");
        QTest::newRow("card opened later") << false;
        QTest::newRow("card already open") << true;
    }
    void the_updater_s_own_check_shows_on_the_settings_card()
    {
        QFETCH(bool, open_first);
        RealPagesWindow open;
        // Gives null until the settings page has been built, so it is asked after the page was
        // opened.
        const auto settings_card = [&open]() -> SoftwareUpdateCard* {
            auto* settings = qobject_cast<SettingsPage*>(open.window->pages.value(QStringLiteral("settings")));
            return settings ? settings->update_settings : nullptr;
        };
        // An open card has to take the result as it arrives. One opened later missed the signal
        // and must get the result from what was kept of it.
        if (open_first) open.window->switch_page(QStringLiteral("settings"));
        const QList<ShownBox> shown = boxes_shown_by([&] {
            open.window->_init_saas_services();
            // join ends the thread before the lambda goes on, so the window cannot be gone while
            // the signal is being sent.
            std::thread([&open] {
                emit open.services.updater().check_finished(
                    {{"version_name", "9.9.9"}, {"changelog", "Faster reports"}, {"is_mandatory", false}});
            }).join();
            QTest::qWait(3200);
        });
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().labels.contains(QStringLiteral("Software Update")));
        if (!open_first) open.window->switch_page(QStringLiteral("settings"));
        SoftwareUpdateCard* card = settings_card();
        QVERIFY(card);
        const QString status = card->update_status_label->text();
        // Both rows must show a time of checking. "Never" would mean that the updater's own check
        // did not count.
        QVERIFY2(status.startsWith(QStringLiteral("Last checked: ")) && status != QLatin1String("Last checked: Never"),
                 qPrintable(status));
        // With an update waiting, the status must not claim that the program is current.
        QVERIFY(!status.contains(QStringLiteral("up to date")));
        // Asks whether the part would show within the card, whatever the state of the page around
        // it.
        QVERIFY(card->update_info_widget->isVisibleTo(card));
        QCOMPARE(card->update_new_version_label->text(), QStringLiteral("New Version Available: v9.9.9"));
        QCOMPARE(card->update_changelog_label->text(), QStringLiteral("Faster reports"));
    }

    void the_settings_box_starts_and_stops_the_periodic_check()
    {
        RealPagesWindow open;
        open.window->switch_page(QStringLiteral("settings"));
        auto* settings = qobject_cast<SettingsPage*>(open.window->pages.value(QStringLiteral("settings")));
        QVERIFY(settings);
        // Cleared after the page is open, so calls made while building it do not count.
        open.services.calls.clear();
        // The box starts out checked, as no setting is stored. setChecked signals a change and not
        // a repeat, so it has to be switched off first for both directions to be seen.
        settings->update_settings->auto_check_updates->setChecked(false);
        settings->update_settings->auto_check_updates->setChecked(true);
        // The updater is fetched anew for each change, which is why it appears twice.
        QCOMPARE(open.services.calls,
                 (QStringList{"updater", "stop_periodic_check", "updater", "start_periodic_check 6"}));
    }

    // The ribbon's actions over the page, as the user sees them once the rows are current (the
    // network pill beside them changes on its own).
    static QImage list_as_shown(MainWindow& window, const QString& page_id)
    {
        // QtTest runs slots without parameters, so this helper is not taken for a test although it
        // stands among them. A null image means that the entry was missing or the list did not
        // become current in time.
        SidebarButton* entry = window.sidebar->button(page_id);
        if (!entry) return {};
        entry->click();
        auto* page = qobject_cast<ListPage*>(window.pages.value(page_id));
        // Not loading is not enough: a list with outdated rows may be idle for a moment before it
        // reads again, so its rows must also be current.
        if (!page || !QTest::qWaitFor([page] { return !page->is_loading() && page->rows_current(); }, 10000)) return {};
        QTest::qWait(50);
        const QImage actions = window.ribbon->_action_container->grab().toImage();
        const QImage content = window.content_wrapper->grab().toImage();
        // The actions go above the content. Images of 900 by 60 and 1100 by 700 give one of 1100
        // by 760.
        QImage both(qMax(actions.width(), content.width()), actions.height() + content.height(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels. The strip beside the narrower image has to be
        // filled, or two equal views could compare as different.
        both.fill(Qt::black);
        QPainter painter(&both);
        painter.drawImage(0, 0, actions);
        painter.drawImage(0, actions.height(), content);
        return both;
    }

    void a_list_opened_again_looks_as_it_did_and_shows_new_rows()
    {
        RealPagesWindow open;
        MainWindow& window = *open.window;
        Db& conn = open.user.database().get_connection();
        conn.execute(QStringLiteral("INSERT INTO patients (first_name, last_name) VALUES ('Asha', 'Rao')"));
        conn.commit();
        const QImage first = list_as_shown(window, QStringLiteral("patients"));
        // Checked first, because two null images would be equal and the comparison below would
        // prove nothing.
        QVERIFY(!first.isNull());
        first.save(shot_path(QStringLiteral("patients_first_open")));
        // Leaves the page so that the next opening is a real second showing.
        window.sidebar->button(QStringLiteral("samples"))->click();
        const QImage again = list_as_shown(window, QStringLiteral("patients"));
        again.save(shot_path(QStringLiteral("patients_opened_again")));
        // Compares pixel by pixel, so even a changed scroll position, selection or button state
        // would be noticed.
        QVERIFY(again == first);

        window.sidebar->button(QStringLiteral("dashboard"))->click();
        // Stored behind the page's back while the dashboard is on show; the list has to find the
        // new row by itself when it is opened again.
        conn.execute(QStringLiteral("INSERT INTO patients (first_name, last_name) VALUES ('Meera', 'Iyer')"));
        conn.commit();
        QVERIFY(!list_as_shown(window, QStringLiteral("patients")).isNull());
        auto* page = qobject_cast<PatientsPage*>(window.pages.value(QStringLiteral("patients")));
        QStringList names;
        // Column 1 holds the full name.
        for (int row = 0; row < page->table->row_count(); ++row) names << page->table->text(row, 1);
        // The patient added last comes first, so the new row is not just present but in its place.
        QCOMPARE(names, (QStringList{"Meera Iyer", "Asha Rao"}));
    }

    void after_a_restore_every_page_is_rebuilt_and_the_dashboard_shows()
    {
        RealPagesWindow open;
        open.window->switch_page(QStringLiteral("patients"));
        // Settings is left open as the page on show, so the test also covers leaving it for the
        // dashboard.
        open.window->switch_page(QStringLiteral("settings"));
        const QPointer<QWidget> old_patients = open.window->pages.value(QStringLiteral("patients"));
        const QPointer<QWidget> old_settings = open.window->pages.value(QStringLiteral("settings"));
        const QPointer<QWidget> old_dashboard = open.window->pages.value(QStringLiteral("dashboard"));
        QVERIFY(old_patients && old_settings);
        static_cast<PageHost&>(*open.window).rebuild_after_restore();
        // Queued: the asking page is still there when the call returns.
        QVERIFY(old_settings);
        // All three old pages must be deleted, the dashboard included, because each may still show
        // what was read before the restore.
        QTRY_VERIFY(!old_settings && !old_patients && !old_dashboard);
        QCOMPARE(open.window->_current_page, QStringLiteral("dashboard"));
        QCOMPARE(open.window->pages.keys(), QStringList{QStringLiteral("dashboard")});
        QCOMPARE(open.window->content_area->currentWidget(), open.window->pages.value(QStringLiteral("dashboard")));
        // The other pages are not rebuilt ahead; opening one builds it from the restored data.
        open.window->switch_page(QStringLiteral("patients"));
        QVERIFY(open.window->pages.value(QStringLiteral("patients")));
    }

    void a_restore_without_the_signed_in_account_signs_out()
    {
        RealPagesWindow open;
        // Set up before the rebuild so that the signal cannot be missed.
        QSignalSpy gone(open.window.get(), &MainWindow::account_gone_after_restore);
        Db& conn = open.user.database().get_connection();
        // Removing the user's row leaves the database as a restored one that does not know the
        // account.
        conn.execute(QStringLiteral("DELETE FROM users WHERE username = ?"), {QStringLiteral("amna")});
        conn.commit();
        static_cast<PageHost&>(*open.window).rebuild_after_restore();
        // The rebuild is queued, so the signal arrives after the call has returned. It must come
        // once, not once for each page.
        QTRY_COMPARE(gone.size(), 1);
        QVERIFY(!open.user.auth()->get_current_user());
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
