// The controller's routing between splash, sign-in, registration and the main window, with the
// account services recorded.
#include "app/app_controller.h"
#include "app/login/login_window.h"
#include "app/login/registration_window.h"
#include "app/main_window.h"
#include "auth/auth_manager.h"
#include "data/local_db.h"
#include "fakes/silent_tcp_server.h"
#include "pages/commissions/doctor_commission_table.h"
#include "pages/dashboard/dashboard_page.h"
#include "pages/page_hooks.h"
#include "services/backend/google_signin_service.h"
#include "services/backend/http_session.h"
#include "services/backend/tls_trust.h"
#include "services/backend/token_store.h"
#include "sidebar/sidebar.h"
#include "sidebar/sidebar_button.h"
#include "support/backend_fixture.h"
#include "support/clinical_rows.h"
#include "support/held_write.h"
#include "support/known_account.h"
#include "support/loopback_probe_targets.h"
#include "support/recording_services.h"
#include "support/shown_box.h"
#include "support/sign_in_fixture.h"
#include "support/temp_app_data.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/splash_screen.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QThreadPool>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

// One test's world: a fresh data folder, the recorded services and a controller over `lab.db` in
// that folder. Built with a flag, it is open at once; built with no argument, `controller` stays
// null until `open()`, which lets a test prepare the file first.
struct Controller {
    explicit Controller(bool with_account)
    {
        if (with_account) add_account();
        open();
    }
    void add_account()
    {
        // The setup connection lives only in this function, so it is closed again before `open()`
        // or a test touches the same file.
        LocalDatabase setup(path());
        add_known_account(setup.get_connection(), QStringLiteral("root"), QStringLiteral("super_admin"),
                          QStringLiteral("{}"));
    }
    void open()
    {
        // The factory captures `this` and reads `hub` whenever the controller builds a window, so
        // the fixture has to stay in place for as long as the controller lives.
        controller =
            std::make_unique<AppController>(std::make_unique<LocalDatabase>(path()), hub, [this](AuthManager& auth) {
                return std::make_unique<MainWindow>(auth, default_page_table(), hub, refused_probe_targets());
            });
    }
    Controller() = default;
    QString path() const { return data.root() + QStringLiteral("/lab.db"); }

    // The order of these members matters. `hub` is made from `services`, so it comes after it, and
    // members are destroyed in reverse, so the controller goes while the hub, the services and the
    // data folder still exist.
    TempAppData data;
    RecordingServices services;
    ServiceHub hub = services.hub();
    std::unique_ptr<AppController> controller;
};

// Lists clinics over many pages, then spoils the header of the leaf page holding one of them
// (its cell count) the way a failing disk would: the file still opens, and the start-up does
// not read that table.
void damage_a_clinics_page(const QString& path)
{
    {
        LocalDatabase setup(path);
        Db& conn = setup.get_connection();
        // Three thousand rows spread the table over many leaf pages, so spoiling one leaves the
        // rest of the file readable. The number is padded to four digits, which makes each name
        // the same length and "Clinic number 1500" a text that can be searched for.
        for (int i = 0; i < 3000; ++i)
            conn.execute(QStringLiteral("INSERT INTO clinics (name) VALUES (?)"),
                         {QStringLiteral("Clinic number %1").arg(i, 4, 10, QLatin1Char('0'))});
        conn.commit();
        // The checkpoint moves the committed rows from the write-ahead log into the main file. The
        // search below reads only that file and would not find rows still waiting in the log.
        conn.rows(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QByteArray bytes = file.readAll();
    const qsizetype at = bytes.indexOf("Clinic number 1500");
    QVERIFY(at > 0);
    // The SQLite header holds the page size at bytes 16 and 17, high byte first: 0x10 0x00 gives
    // 4096. The casts to `uchar` keep a byte of 0x80 or more from turning negative where `char` is
    // signed.
    const qint64 page_size = (static_cast<uchar>(bytes[16]) << 8) | static_cast<uchar>(bytes[17]);
    // Whole-number division drops the offset within the page. A name found at 10000 with pages of
    // 4096 gives 2 * 4096 = 8192, the start of its page.
    const qint64 page_start = at / page_size * page_size;
    QCOMPARE(bytes[page_start], char(0x0d));  // a table leaf page
    // The cell count is the two bytes at offset 3 of the page header. Writing 0xffff claims 65535
    // cells, more than the page can hold, so reading the table fails while the file header stays
    // intact.
    QVERIFY(file.seek(page_start + 3));
    QCOMPARE(file.write(QByteArray(2, char(0xff))), qint64(2));
}

// Every box shown while it lives, each closed as it opens.
class BoxesShown {
public:
    // A modal box runs its own event loop inside the call that opened it, so the test's next line
    // is not reached while it is open. The timer still fires in that inner loop, which is what
    // lets the box be read and closed from here. The connection needs no context object because
    // the sender, `poll_`, is a member and ends with this object.
    BoxesShown()
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            // The box is read before `reject()`, since closing it lets the code that opened it go
            // on and possibly destroy it.
            boxes.append(read_box(dialog));
            dialog->reject();
        });
        poll_.start(5);
    }
    QList<ShownBox> boxes;

private:
    QTimer poll_;
};

// The main window the controller builds ahead of the sign-in, once it is there.
MainWindow* main_window_built_ahead()
{
    // The controller's own `main_window` stays null until the sign-in, so the window is looked up
    // among the application's top-level widgets, hidden ones included. The first match is
    // returned, so this is only clear-cut while a single MainWindow exists.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<MainWindow*>(widget)) return window;
    }
    return nullptr;
}

// The quick actions Home shows, by label.
QStringList quick_actions(const DashboardPage& home)
{
    QStringList shown;
    // `isHidden()` tells whether the button itself was hidden, whatever the state of its window.
    // `isVisible()` would be false for each button of a window not yet shown and could not tell
    // the two cases apart.
    for (const QPushButton* button : {home.btn_new_report, home.btn_new_payment, home.btn_advance_payment}) {
        if (!button->isHidden()) shown << button->text().trimmed();
    }
    return shown;
}

// What the window's first paint shows: laid out as the event loop would before painting, and
// nothing else of what waits in the loop (the figures read in the background) let in.
QImage first_picture(QWidget& window)
{
    // Only layout requests are delivered. Running the whole event loop would also deliver the
    // background results, and two pictures could then differ by timing alone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Hidden windows count too, so one that was hidden rather than deleted is noticed. `inherits()`
// goes by the class name in the meta-object and also matches subclasses.
int count_windows(const char* class_name)
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) count += widget->inherits(class_name) ? 1 : 0;
    return count;
}

}  // namespace

// The tests play the user by emitting the signals of the sign-in and registration windows
// themselves, after calling `auth_manager->login()` where a signed-in user is needed.
// `account_checked` marks the end of the background session restore, so tests that care about its
// outcome wait for that signal.
class AppControllerTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test and each data row. The short wait lets deferred deletions happen, so
    // windows left by one test are not found by the next one that searches the top-level widgets.
    void cleanup() { QTest::qWait(10); }

    void the_start_routes_by_whether_an_account_exists_data()
    {
        QTest::addColumn<bool>("with_account");
        QTest::addColumn<bool>("sign_in");
        QTest::newRow("empty users table") << false << false;
        QTest::newRow("an account exists") << true << true;
    }
    void the_start_routes_by_whether_an_account_exists()
    {
        QFETCH(bool, with_account);
        QFETCH(bool, sign_in);
        Controller fixture(with_account);
        // The pointer turns null when the splash is deleted, which is how the test sees below that
        // it was destroyed and not merely hidden.
        QPointer<CorvunSplashScreen> splash = new CorvunSplashScreen();
        splash->show();
        // The spy is in place before `start()`, so the signal is counted however early it comes.
        QSignalSpy checked(fixture.controller.get(), &AppController::account_checked);
        fixture.controller->start(splash);
        QCOMPARE(splash->_status_lbl->text(), QStringLiteral("Loading UI..."));
        QCOMPARE(bool(fixture.controller->login_window), sign_in);
        QCOMPARE(bool(fixture.controller->registration_window), !sign_in);
        QTRY_COMPARE(checked.size(), 1);
        QCOMPARE(checked.first().first().toBool(), false);
        QTRY_VERIFY(!splash);
        // The calls are compared in order: the service is obtained, then asked. With no stored
        // session, no token is handed to the API client.
        QCOMPARE(fixture.services.calls, (QStringList{"account_sign_in", "is_authenticated"}));
    }

    void a_stored_session_is_restored_in_the_background()
    {
        Controller fixture(true);
        // The flag has to be set before `start()`, which sets off the background check that reads
        // it.
        fixture.services.authenticated = true;
        auto* splash = new CorvunSplashScreen();
        QSignalSpy checked(fixture.controller.get(), &AppController::account_checked);
        fixture.controller->start(splash);
        QVERIFY(fixture.controller->login_window);
        QTRY_COMPARE(checked.size(), 1);
        QCOMPARE(checked.first().first().toBool(), true);
        QCOMPARE(fixture.services.calls,
                 (QStringList{"account_sign_in", "is_authenticated", "inject_jwt_into_api_client"}));
    }

    void a_failing_session_restore_is_discarded_data()
    {
        QTest::addColumn<QString>("failing");
        // The two rows fail at different depths, once while obtaining the service and once while
        // asking it. Both must still end in `account_checked(false)`; without the signal, whoever
        // waits for the outcome would wait on.
        QTest::newRow("the service cannot be made") << QStringLiteral("account_sign_in");
        QTest::newRow("the check fails") << QStringLiteral("is_authenticated");
    }
    void a_failing_session_restore_is_discarded()
    {
        QFETCH(QString, failing);
        Controller fixture(false);
        fixture.services.failing = QStringList{failing};
        QSignalSpy checked(fixture.controller.get(), &AppController::account_checked);
        fixture.controller->start();
        QVERIFY(fixture.controller->registration_window);
        QTRY_COMPARE(checked.size(), 1);
        QCOMPARE(checked.first().first().toBool(), false);
    }

    void the_sign_in_shows_while_the_backend_does_not_answer()
    {
        // Expired stored tokens: the restore asks the backend for new ones, at a port that
        // never completes a connection.
        SilentTcpServer silent;
        BackendFixture backend(QStringLiteral("http://127.0.0.1:%1").arg(silent.port()));
        HttpSession session(program_tls_configuration());
        const auto make_service = [&] {
            GoogleSignInService::Options options;
            options.session = &session;
            options.device_id = [] { return QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0"); };
            return std::make_unique<GoogleSignInService>(options);
        };
        // A short-lived service stores the tokens, and the one the restore uses is made later
        // without being given any. The tokens are stored before the clock moves, because moving it
        // by 3600 seconds afterwards is what makes them expired.
        make_service()->set_jwt_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        backend.now = backend.now + 3600;
        std::unique_ptr<GoogleSignInService> restored;
        ServiceHub hub = program_services();
        hub.account_sign_in = [&]() -> AccountSignIn& {
            // The service is made on the first request and kept, so the returned reference stays
            // valid. `restored` is declared before the controller and therefore outlives it.
            if (!restored) restored = make_service();
            return *restored;
        };
        const QString db_path = backend.app_data.root() + QStringLiteral("/lab.db");
        {
            LocalDatabase setup(db_path);
            add_known_account(setup.get_connection(), QStringLiteral("root"), QStringLiteral("super_admin"),
                              QStringLiteral("{}"));
        }
        AppController controller(std::make_unique<LocalDatabase>(db_path), hub, [&hub](AuthManager& auth) {
            return std::make_unique<MainWindow>(auth, default_page_table(), hub, refused_probe_targets());
        });
        QSignalSpy checked(&controller, &AppController::account_checked);
        controller.start();
        QVERIFY(controller.login_window);
        QVERIFY(controller.login_window->isVisible());
        // `start()` has returned with the window visible and no outcome yet, which shows that the
        // restore did not hold up the interface.
        QCOMPARE(checked.size(), 0);
        QCOMPARE(TokenStore::get_access_token(), QString());
        // The restore ends only once the unanswered connection is given up, which may take longer
        // than the five seconds `QTRY_COMPARE` allows by default.
        QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 1, 30000);
        QCOMPARE(checked.first().first().toBool(), false);
        QVERIFY(controller.login_window);
    }

    void registration_is_refused_while_an_account_exists()
    {
        Controller fixture(true);
        fixture.controller->start();
        // The signal stands for the user asking to register. The refusal must leave the sign-in
        // window in place and open no registration window beside it.
        const QList<ShownBox> shown =
            boxes_shown_by([&] { emit fixture.controller->login_window->registerRequested(); });
        QCOMPARE(box_texts(shown),
                 QStringList{"warning | Registration Closed | An admin account already exists. Please login."});
        QVERIFY(fixture.controller->login_window);
        QVERIFY(!fixture.controller->registration_window);
    }

    void going_back_and_forth_leaves_one_sign_in_window()
    {
        Controller fixture(false);
        fixture.controller->start();
        // Each round goes to the sign-in and back, so the loop ends at the registration. The one
        // further signal after it makes the sign-in the last window, hence the expected counts of
        // one and zero once the event loop has had time to delete the others.
        for (int round = 0; round < 3; ++round) {
            emit fixture.controller->registration_window->signInRequested();
            QVERIFY(fixture.controller->login_window);
            emit fixture.controller->login_window->registerRequested();
            QVERIFY(fixture.controller->registration_window);
        }
        emit fixture.controller->registration_window->signInRequested();
        QTest::qWait(10);
        QCOMPARE(count_windows("LoginWindow"), 1);
        QCOMPARE(count_windows("RegistrationWindow"), 0);
    }

    void a_first_registration_opens_home_without_template_sync()
    {
        Controller fixture(false);
        fixture.controller->start();
        // The pointer is fetched before the account is added, and it must not be used after the
        // signal below, because the controller lets go of the window while handling it.
        RegistrationWindow* registration = fixture.controller->registration_window;
        // What the registration window does before it reports success.
        add_known_account(fixture.controller->db->get_connection(), QStringLiteral("root"),
                          QStringLiteral("super_admin"), QStringLiteral("{}"));
        QVERIFY(fixture.controller->auth_manager->login(QStringLiteral("root"), kKnownPassword));
        // `true` reports that the new account is already signed in, so the controller goes
        // straight to the main window. With `false`, as in the next test, it shows the sign-in
        // instead.
        emit registration->registrationSuccess(true);
        QVERIFY(fixture.controller->main_window);
        QCOMPARE(fixture.controller->main_window->windowTitle(), QStringLiteral("Home - Corvun"));
        QVERIFY(!fixture.controller->registration_window);
        QVERIFY(!fixture.services.calls.contains(QStringLiteral("template_sync")));
    }

    void a_registration_whose_sign_in_failed_shows_the_sign_in()
    {
        Controller fixture(false);
        fixture.controller->start();
        emit fixture.controller->registration_window->registrationSuccess(false);
        QVERIFY(!fixture.controller->main_window);
        QVERIFY(fixture.controller->login_window);
        QVERIFY(!fixture.controller->registration_window);
    }

    void a_sign_in_opens_home_and_syncs_templates_once()
    {
        Controller fixture(true);
        fixture.controller->start();
        QVERIFY(fixture.controller->auth_manager->login(QStringLiteral("root"), kKnownPassword));
        emit fixture.controller->login_window->loginSuccess();
        QVERIFY(fixture.controller->main_window);
        QVERIFY(fixture.controller->main_window->isVisible());
        QVERIFY(!fixture.controller->login_window);
        // The count is exact: a second sync started by the same sign-in would fail here just as a
        // missing one would.
        QCOMPARE(fixture.services.calls.count(QStringLiteral("sync_in_background")), 1);
        // The sync outlives its object, so it opens its own connection to the file.
        QCOMPARE(fixture.services.sync_db_path, fixture.path());
    }

    // While the sign-in window waits for the user, the main window's frame is built hidden; only
    // the sign-in decides what of it the user gets.
    void the_main_window_is_built_ahead_and_filled_at_the_sign_in()
    {
        Controller fixture(true);
        // A clerk who may only read patients gets a different sidebar from an administrator, so
        // the checks can tell a frame still waiting for its user from one filled for this user.
        add_known_account(fixture.controller->db->get_connection(), QStringLiteral("clerk"), QStringLiteral("staff"),
                          QStringLiteral(R"({"patients": ["read"]})"));
        fixture.controller->start();
        // Built as the start routes to the sign-in, before its window is painted.
        QVERIFY(main_window_built_ahead());
        QVERIFY(QTest::qWaitForWindowExposed(fixture.controller->login_window));
        // The window is remembered here and compared after the sign-in, which proves that the
        // controller shows this very object and does not build another.
        const QPointer<MainWindow> ahead = main_window_built_ahead();
        QVERIFY(!ahead->isVisible());
        QVERIFY(!fixture.controller->main_window);
        // Before the sign-in the frame knows no user: it has no registered pages, runs no network
        // polling, shows the placeholder name "User", and has not yet hidden the button for
        // managing users.
        QVERIFY(ahead->pages.isEmpty());
        QVERIFY(!ahead->_current_page);
        QVERIFY(!ahead->_net_poll_timer);
        QCOMPARE(ahead->ribbon->_user_name_label->text(), QStringLiteral("User"));
        QVERIFY(!ahead->sidebar->button(QStringLiteral("user_management"))->isHidden());

        QVERIFY(fixture.controller->auth_manager->login(QStringLiteral("clerk"), kKnownPassword));
        emit fixture.controller->login_window->loginSuccess();
        QCOMPARE(fixture.controller->main_window.get(), ahead.data());
        QVERIFY(ahead->isVisible());
        QCOMPARE(ahead->windowTitle(), QStringLiteral("Home - Corvun"));
        QCOMPARE(ahead->ribbon->_user_name_label->text(), QStringLiteral("clerk"));
        QVERIFY(!ahead->sidebar->button(QStringLiteral("patients"))->isHidden());
        QVERIFY(ahead->sidebar->button(QStringLiteral("user_management"))->isHidden());
        QVERIFY(ahead->_net_poll_timer && ahead->_net_poll_timer->isActive());
        QCOMPARE(count_windows("MainWindow"), 1);
    }

    void home_is_built_ahead_as_it_would_be_at_the_sign_in_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<QStringList>("actions");
        // The administrator's row uses the account the fixture already has; the other rows add a
        // clerk with the given permissions. "New Report" depends on the right to create patients,
        // and a clerk who may only read gets no quick action at all.
        QTest::newRow("super administrator") << "root"
                                             << "{}" << QStringList{"New Report", "New Payment", "Advance Payment"};
        QTest::newRow("staff who may register patients")
            << "clerk"
            << R"({"patients": ["create", "read"]})" << QStringList{"New Report"};
        QTest::newRow("staff who may only read") << "clerk"
                                                 << R"({"patients": ["read"]})" << QStringList();
    }

    // Home is built with the frame while the sign-in waits, unseen and reading nothing; the user
    // who signs in then sees what a Home built at the sign-in shows.
    void home_is_built_ahead_as_it_would_be_at_the_sign_in()
    {
        QFETCH(QString, username);
        QFETCH(QString, permissions);
        QFETCH(QStringList, actions);
        const auto sign_in = [&](Controller& fixture) {
            QVERIFY(fixture.controller->auth_manager->login(username, kKnownPassword));
            emit fixture.controller->login_window->loginSuccess();
        };
        const auto prepare = [&](Controller& fixture) {
            Db& conn = fixture.controller->db->get_connection();
            if (username != QLatin1String("root"))
                add_known_account(conn, username, QStringLiteral("staff"), permissions);
            // One doctor gives the commission table exactly one row, so the row count tells
            // whether Home has read its figures: 0 before the sign-in, 1 after.
            add_doctor(conn, QStringLiteral("Dr. Farah Khan"));
            fixture.controller->start();
        };

        Controller ahead(true);
        prepare(ahead);
        QVERIFY(QTest::qWaitForWindowExposed(ahead.controller->login_window));
        QTRY_VERIFY(main_window_built_ahead());
        MainWindow* window = main_window_built_ahead();
        const QPointer<DashboardPage> home = window->findChild<DashboardPage*>();
        QVERIFY(home);
        // The page already exists as a child of the window but is not yet in `pages`; the sign-in
        // enters the same object there.
        QVERIFY(!window->pages.contains(QStringLiteral("dashboard")));
        QCOMPARE(quick_actions(*home), QStringList());
        // A read started too early would pass through three stages: being queued, running on a
        // pool thread, and delivering its result to this thread. The three waits give each stage
        // its turn, so an empty table means that nothing was read.
        QTest::qWait(100);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(home->doctor_commission_table->tree->topLevelItemCount(), 0);

        sign_in(ahead);
        QCOMPARE(ahead.controller->main_window.get(), window);
        QCOMPARE(window->pages.value(QStringLiteral("dashboard")), home.data());
        QCOMPARE(window->content_area->currentWidget(), home.data());
        QCOMPARE(quick_actions(*home), actions);
        // The picture is taken before the next line runs the event loop and lets the figures
        // arrive. The other window is pictured at the same stage, so the two can be equal.
        const QImage seen_ahead = first_picture(*window);
        QTRY_COMPARE(home->doctor_commission_table->tree->topLevelItemCount(), 1);

        Controller at_sign_in(true);
        prepare(at_sign_in);
        // This sign-in follows `start()` directly, with no turn of the event loop between them.
        // From here on two main windows exist, so the second is taken from its controller and not
        // searched for.
        sign_in(at_sign_in);
        MainWindow& built_then = *at_sign_in.controller->main_window;
        QCOMPARE(count_windows("MainWindow"), 2);
        QVERIFY(built_then.pages.value(QStringLiteral("dashboard")) != home.data());
        QVERIFY(seen_ahead == first_picture(built_then));
    }

    // An account gone between its sign-in and the window's opening gets no Home built ahead.
    void home_built_ahead_goes_with_an_account_gone_at_the_sign_in()
    {
        Controller fixture(true);
        fixture.controller->start();
        QTRY_VERIFY(main_window_built_ahead());
        MainWindow* window = main_window_built_ahead();
        const QPointer<DashboardPage> home = window->findChild<DashboardPage*>();
        QVERIFY(home);
        QVERIFY(fixture.controller->auth_manager->login(QStringLiteral("root"), kKnownPassword));
        Db& conn = fixture.controller->db->get_connection();
        // The row is deleted after a successful login and before `loginSuccess`, so the auth
        // manager has a signed-in user whom the database no longer knows when the window is about
        // to open.
        conn.execute(QStringLiteral("DELETE FROM users WHERE username = ?"), {QStringLiteral("root")});
        conn.commit();

        // The answer is arranged before the signal because the box can open while the signal is
        // being handled. The shared result is filled in later, so its labels are awaited below.
        const std::shared_ptr<ShownBox> shown = answer_box();
        emit fixture.controller->login_window->loginSuccess();
        QTRY_VERIFY(shown->labels.contains(QStringLiteral("Access Denied")));
        QVERIFY(!home);
        QVERIFY(window->pages.isEmpty());
        QCOMPARE(window->content_area->count(), 0);
    }

    // Another program in the middle of a long save: an up-to-date database opens without
    // waiting for its lock, and its save still goes through.
    void a_start_under_another_writers_lock_reaches_the_sign_in()
    {
        Controller fixture;
        fixture.add_account();
        // The account is written before the lock is taken, since adding it needs the write lock
        // too. The controller is opened only after that, so its whole start runs under the lock.
        HeldWrite other(fixture.path(), QStringLiteral("INSERT INTO clinics (name) VALUES ('written elsewhere')"),
                        12000);
        fixture.open();
        fixture.controller->start();
        QVERIFY(fixture.controller->login_window);
        QVERIFY(fixture.controller->login_window->isVisible());
        // The other write is still open at the end, so the start reached the sign-in without
        // waiting for it to finish.
        QVERIFY(!other.committed());
    }

    void a_damaged_database_is_reported_after_the_start_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("sound file") << false;
        QTest::newRow("a page overwritten") << true;
    }

    void a_damaged_database_is_reported_after_the_start()
    {
        QFETCH(bool, damaged);
        Controller fixture;
        fixture.add_account();
        if (damaged) damage_a_clinics_page(fixture.path());
        // The bytes are read after the damage is done and before the controller opens the file, so
        // the comparison at the end covers only what the program itself does.
        const QByteArray before = read_file(fixture.path());

        // Watching begins before the database is opened, so a box from any stage of the start is
        // caught and cannot block the test.
        BoxesShown shown;
        fixture.open();
        fixture.controller->start();
        QVERIFY(fixture.controller->login_window);
        QVERIFY(fixture.controller->login_window->isVisible());
        // This waits for the check on its pool thread. Its result still has to reach this thread
        // and the box still has to be polled, which is why the count below is retried.
        QThreadPool::globalInstance()->waitForDone();
        if (damaged) {
            QTRY_COMPARE(shown.boxes.size(), 1);
            const ShownBox& box = shown.boxes.first();
            QCOMPARE(box.kind, QStringLiteral("warning"));
            QVERIFY(box.labels.contains(QStringLiteral("Database Damaged")));
            QVERIFY2(box.message.contains(QDir::toNativeSeparators(fixture.path())), qPrintable(box.message));
            QVERIFY2(box.message.contains(QStringLiteral("restore your latest backup")), qPrintable(box.message));
        } else {
            // With a sound file there is no event to wait for, so the loop runs for a while to
            // give an unwanted box time to appear.
            QTest::qWait(200);
            QCOMPARE(shown.boxes.size(), 0);
        }
        // The check only reads.
        fixture.controller.reset();
        // The controller is gone by now, so the comparison also covers anything written while the
        // database was being closed.
        QVERIFY(read_file(fixture.path()) == before);
    }

    void a_failing_template_sync_does_not_stop_the_sign_in()
    {
        Controller fixture(true);
        fixture.services.failing = QStringList{"template_sync"};
        fixture.controller->start();
        QVERIFY(fixture.controller->auth_manager->login(QStringLiteral("root"), kKnownPassword));
        emit fixture.controller->login_window->loginSuccess();
        QVERIFY(fixture.controller->main_window);
        QVERIFY(!fixture.controller->login_window);
    }
    // A restore whose data lacks the signed-in account: the window goes and the sign-in says why.
    void a_restore_without_the_account_returns_to_the_sign_in()
    {
        Controller fixture(true);
        fixture.controller->start();
        QVERIFY(fixture.controller->auth_manager->login(QStringLiteral("root"), kKnownPassword));
        emit fixture.controller->login_window->loginSuccess();
        // The controller gives up its pointer during the restore, while the window itself is
        // deleted a little later through the event loop, as the method that set this off still
        // runs on it. The guarded pointer lets the test wait for that.
        const QPointer<MainWindow> window = fixture.controller->main_window.get();
        Db& conn = fixture.controller->db->get_connection();
        conn.execute(QStringLiteral("DELETE FROM users WHERE username = ?"), {QStringLiteral("root")});
        conn.commit();

        const std::shared_ptr<ShownBox> shown = answer_box();
        static_cast<PageHost&>(*window).rebuild_after_restore();
        QTRY_VERIFY(shown->labels.contains(QStringLiteral("Signed Out")));
        QCOMPARE(shown->message, QStringLiteral("The restored data does not hold your account. Please sign in again."));
        QVERIFY(fixture.controller->login_window && fixture.controller->login_window->isVisible());
        QVERIFY(!fixture.controller->main_window);
        QTRY_VERIFY(!window);
    }
};

// Supplies `main()` with a QApplication, which the widgets need. The included moc output is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AppControllerTest)
#include "test_app_controller.moc"
