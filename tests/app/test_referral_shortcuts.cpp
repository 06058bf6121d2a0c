// Ctrl+H and Ctrl+D in the real main window over the program's own hospitals and doctors pages.
#include "app/main_window.h"
#include "app/page_table.h"
#include "auth/auth_manager.h"
#include "pages/clinics/clinic_form_widget.h"
#include "pages/clinics/clinics_page.h"
#include "pages/doctors/doctor_form_widget.h"
#include "pages/doctors/doctors_page.h"
#include "support/loopback_probe_targets.h"
#include "support/modal_answer.h"
#include "support/recording_services.h"
#include "support/shown_box.h"
#include "support/signed_in_user.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_toolbar.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

namespace {

// The members are declared in the order they depend on each other: hub is taken from services, and
// the constructor body builds window last. Destruction runs the other way, so the window goes
// while the user, the services and the hub it was given still exist. Keep window as the last
// member.
struct OpenWindow {
    explicit OpenWindow(const QString& role = QStringLiteral("super_admin"),
                        const QString& permissions = QStringLiteral("{}"))
    {
        // A failed QVERIFY would only return from this constructor and let the test run on with a
        // null window, so a broken setup ends the program instead.
        if (!user.sign_in(QStringLiteral("amna"), role, permissions)) qFatal("the test account could not sign in");
        window = std::make_unique<MainWindow>(*user.auth(), default_page_table(), hub, refused_probe_targets());
        window->show();
        QApplication::setActiveWindow(window.get());
        // Shortcuts fire only in an active window, so a key pressed before this point could be
        // lost.
        if (!QTest::qWaitForWindowActive(window.get())) qFatal("the main window did not become active");
    }

    // Gives null while there is no page under the id, or when it is of another type, so a test can
    // poll this until the page appears.
    template <typename Page>
    Page* page(const QString& id) const
    {
        return qobject_cast<Page*>(window->pages.value(id));
    }

    void press(Qt::Key key) { QTest::keyClick(window.get(), key, Qt::ControlModifier); }

    SignedInUser user;
    RecordingServices services;
    ServiceHub hub = services.hub();
    std::unique_ptr<MainWindow> window;
};

}  // namespace

class TestReferralShortcuts : public QObject {
    Q_OBJECT

private slots:
    void ctrl_h_opens_a_new_hospital_and_back_closes_it()
    {
        OpenWindow open;
        open.press(Qt::Key_H);
        QTRY_VERIFY(open.page<ClinicsPage>(QStringLiteral("clinics")));
        ClinicsPage* page = open.page<ClinicsPage>(QStringLiteral("clinics"));
        QTRY_COMPARE(page->stacked_widget->currentWidget(), page->form_widget);
        QCOMPARE(page->form_widget->header_label->text(), QStringLiteral("Add New Hospital"));
        QVERIFY(!open.window->ribbon->nav_bar->search_input->isVisible());

        // Back closes the form and stays on the page.
        emit open.window->ribbon->back_requested();
        // Index 0 is the page's own view, the one under the form.
        QCOMPARE(page->stacked_widget->currentIndex(), 0);
        QCOMPARE(open.window->_current_page, QStringLiteral("clinics"));
        QVERIFY(open.window->ribbon->nav_bar->search_input->isVisible());
        QCOMPARE(open.window->ribbon->nav_bar->search_input->placeholderText(), QStringLiteral("Search hospitals..."));
    }

    void ctrl_d_opens_a_new_doctor()
    {
        OpenWindow open;
        open.press(Qt::Key_D);
        QTRY_VERIFY(open.page<DoctorsPage>(QStringLiteral("doctors")));
        DoctorsPage* page = open.page<DoctorsPage>(QStringLiteral("doctors"));
        QTRY_COMPARE(page->stacked_widget->currentWidget(), page->form_widget);
        QCOMPARE(page->form_widget->header_label->text(), QStringLiteral("Add New Doctor"));
        emit open.window->ribbon->back_requested();
        QCOMPARE(page->stacked_widget->currentIndex(), 0);
        QCOMPARE(open.window->_current_page, QStringLiteral("doctors"));
    }

    // The account may read doctors but not create them, so the key still opens the page and only
    // the new record is refused.
    void ctrl_d_without_the_create_right_is_denied()
    {
        OpenWindow open(QStringLiteral("staff"), R"({"doctors": ["read"]})");
        // Shared with the handler, which keeps its own hold on the box even if a failed check
        // leaves this function early.
        auto denied = std::make_shared<ShownBox>();
        // The answer has to be arranged before the key press, because a modal box can hold up the
        // code that opened it.
        answer_next_modal([denied](QDialog* box) {
            *denied = read_box(box);
            click_button(box, QStringLiteral("OK"));
        });
        open.press(Qt::Key_D);
        QTRY_VERIFY(!denied->labels.isEmpty());
        QVERIFY(denied->labels.contains(QStringLiteral("Access Denied")));
        QCOMPARE(denied->message, QStringLiteral("You don't have local staff permission to add in Doctors."));
        DoctorsPage* page = open.page<DoctorsPage>(QStringLiteral("doctors"));
        QVERIFY(page);
        // A form opened late would escape a check made at once, so the events get 200 ms to run
        // first.
        QTest::qWait(200);
        QCOMPARE(page->stacked_widget->currentIndex(), 0);
    }
};

QTEST_MAIN(TestReferralShortcuts)
#include "test_referral_shortcuts.moc"
