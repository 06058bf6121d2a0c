// The program's own start-up on a fresh data folder, in this process: splash, registration of
// the first account, the main window on Home, and a switch to the dark theme. Each screen is
// captured for review.
#include "app/app_controller.h"
#include "app/application.h"
#include "app/login/auth_input.h"
#include "app/login/loading_button.h"
#include "app/login/registration_window.h"
#include "app/main_window.h"
#include "support/loopback_probe_targets.h"
#include "support/temp_app_data.h"
#include "ui/message_box.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/splash_screen.h"
#include "ui/styles.h"
#include "ui/theme.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

namespace {

// Takes the CorvunApp that main builds through its first run. The slots run in declaration order
// and share corvun_, each picking up where the last stopped: first the splash, then the controller
// with its registration window, then the main window. BoxCloser dismisses dialogs from a timer
// while the registering slot waits, and capture() saves each screen below the working directory.
// Reordering the slots breaks them, since the later ones dereference windows that the earlier ones
// waited for.
void capture(QWidget* window, const QString& name)
{
    QDir().mkpath(QStringLiteral("screenshots"));
    QVERIFY(window->grab().save(QStringLiteral("screenshots/") + name + QStringLiteral(".png")));
}

// Closes every box the registration opens: message boxes with OK, the reset-key prompt unsaved.
class BoxCloser {
public:
    BoxCloser()
    {
        // The timer also fires inside the nested event loop of a modal box, so a box can be closed
        // while the click that opened it has not returned yet.
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            seen << dialog->metaObject()->className();
            dialog->reject();
        });
        poll_.start(20);
    }
    QStringList seen;

private:
    QTimer poll_;
};

}  // namespace

class StartupFlowTest : public QObject {
    Q_OBJECT

public:
    explicit StartupFlowTest(CorvunApp& corvun) : corvun_(corvun) {}

private slots:
    void the_splash_shows_first()
    {
        QVERIFY(corvun_.splash);
        QVERIFY(corvun_.splash->isVisible());
        // The worker's result waits for the event loop, which has not run yet.
        QCOMPARE(corvun_.splash->_status_lbl->text(), QStringLiteral("Loading core modules..."));
        // This holds only while no event loop has run, so nothing that waits may come before it.
        QVERIFY(!corvun_.controller);
        capture(corvun_.splash, QStringLiteral("startup_splash"));
    }

    void a_fresh_data_folder_leads_to_the_registration()
    {
        QTRY_VERIFY_WITH_TIMEOUT(corvun_.controller && corvun_.controller->registration_window, 20000);
        // Start-up has tied the controller to the restyling of a theme switch: a disconnect finds it.
        QVERIFY(QObject::disconnect(style_signal(), &StyleSignal::styles_reapplied, corvun_.controller.get(),
                                    &AppController::soft_reload_main_window));
        QObject::connect(style_signal(), &StyleSignal::styles_reapplied, corvun_.controller.get(),
                         &AppController::soft_reload_main_window);
        QTRY_VERIFY(!corvun_.splash);
        RegistrationWindow* registration = corvun_.controller->registration_window;
        QVERIFY(QTest::qWaitForWindowExposed(registration));
        capture(registration, QStringLiteral("startup_registration"));
    }

    void registering_opens_home()
    {
        RegistrationWindow* registration = corvun_.controller->registration_window;
        QTest::keyClicks(registration->fullname_input->input_field, QStringLiteral("amna rao"));
        QTest::keyClicks(registration->username_input->input_field, QStringLiteral("amna"));
        QTest::keyClicks(registration->password_input->input_field, QStringLiteral("Str0ng-pass"));
        QTest::keyClicks(registration->confirm_input->input_field, QStringLiteral("Str0ng-pass"));
        // The sign-in windows' fields keep what was typed.
        QCOMPARE(registration->fullname_input->input_field->text(), QStringLiteral("amna rao"));
        // Has to exist before the click, because a modal box opened by the click would otherwise
        // block with nobody to close it.
        BoxCloser closer;
        QTest::mouseClick(registration->create_btn, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(corvun_.controller->main_window, 20000);
        MainWindow& window = *corvun_.controller->main_window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Home - Corvun"));
        QTRY_VERIFY(!corvun_.controller->registration_window);
        QTest::qWait(100);
        capture(&window, QStringLiteral("startup_home"));
    }

    void a_theme_switch_keeps_the_page()
    {
        MainWindow& window = *corvun_.controller->main_window;
        window.switch_page(QStringLiteral("shortcuts"));
        // A QPointer turns null when its object is deleted, so a new ribbon at the old one's
        // address still compares as different.
        const QPointer<RibbonToolbar> light_ribbon = window.ribbon;
        // No wait follows, so the ribbon has to be replaced before set_theme() returns.
        ThemeManager::set_theme(QStringLiteral("dark"));
        QVERIFY(window.ribbon != light_ribbon.data());
        QCOMPARE(window._current_page, QStringLiteral("shortcuts"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Shortcuts - Corvun"));
        QTest::qWait(100);
        capture(&window, QStringLiteral("startup_shortcuts_dark"));
        ThemeManager::set_theme(QStringLiteral("light"));
    }

private:
    CorvunApp& corvun_;
};

int main(int argc, char** argv)
{
    // Declared first so the data folder exists before the program starts and is destroyed after
    // it.
    TempAppData data;
    std::unique_ptr<CorvunApp> corvun = create_app(argc, argv, refused_probe_targets());
    StartupFlowTest test(*corvun);
    return QTest::qExec(&test, argc, argv);
}

#include "test_startup_flow.moc"
