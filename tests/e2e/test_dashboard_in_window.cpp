// The dashboard inside the real main window: its quick actions and cards take the window's own
// guarded paths, the same as the keyboard shortcuts and the sidebar.
#include "app/main_window.h"
#include "app/page_table.h"
#include "operations/common/services.h"
#include "pages/dashboard/dashboard_page.h"
#include "pages/page_hooks.h"
#include "support/loopback_probe_targets.h"
#include "support/recording_services.h"
#include "support/signed_in_user.h"
#include "ui/widgets/stat_card.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include <memory>
#include <utility>

// A page that notes the new-record operation started on it, under the name of the page's own.
class NotingPage : public QWidget, public NewRecordPage {
    Q_OBJECT

public:
    explicit NotingPage(QString operation) : operation_(std::move(operation)) {}
    // Appends on each call, so a form started twice before the check leaves two entries and fails
    // the comparison with a one-entry list.
    void start_new_record() override { calls << operation_; }
    QStringList calls;

private:
    QString operation_;
};

namespace {

// Starts from the program's own table and swaps just the factories of two entries, so the rest of
// the table stays as the program has it. The names noted here have to match the operation column
// of the test's data rows.
PageTable noting_pages()
{
    PageTable table = default_page_table();
    for (PageEntry& entry : table) {
        if (entry.id == QLatin1String("patients"))
            entry.make = [](Services&, AuthManager&) -> QWidget* {
                return new NotingPage(QStringLiteral("add_patient_wizard"));
            };
        if (entry.id == QLatin1String("receipts"))
            entry.make = [](Services&, AuthManager&) -> QWidget* {
                return new NotingPage(QStringLiteral("show_create_dialog"));
            };
    }
    return table;
}

// The window is declared last, so it is destroyed first, while the user, the services and the hub
// it was built on still exist.
struct OpenWindow {
    OpenWindow()
    {
        // A QVERIFY here would merely return from the constructor and let the test go on with a
        // half-built fixture, so a refused sign-in ends the program.
        if (!user.sign_in(QStringLiteral("amna"), QStringLiteral("super_admin"))) qFatal("sign-in refused");
        window = std::make_unique<MainWindow>(*user.auth(), noting_pages(), hub, refused_probe_targets());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) qFatal("the main window was not shown");
    }

    DashboardPage* dashboard() const
    {
        // Null when the window's map holds no such page or the page is of another type; a missing
        // key gives a null pointer, which the cast passes on.
        return qobject_cast<DashboardPage*>(window->pages.value(QStringLiteral("dashboard")));
    }
    NotingPage* page(const QString& id) const { return qobject_cast<NotingPage*>(window->pages.value(id)); }

    SignedInUser user;
    RecordingServices services;
    ServiceHub hub = services.hub();
    std::unique_ptr<MainWindow> window;
};

}  // namespace

class DashboardInWindowTest : public QObject {
    Q_OBJECT

private slots:
    void quick_actions_open_their_page_and_then_its_form_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("operation");
        QTest::newRow("New Report") << "New Report"
                                    << "patients"
                                    << "add_patient_wizard";
        QTest::newRow("New Payment") << "New Payment"
                                     << "receipts"
                                     << "show_create_dialog";
    }
    void quick_actions_open_their_page_and_then_its_form()
    {
        QFETCH(QString, button);
        QFETCH(QString, page);
        QFETCH(QString, operation);
        OpenWindow open;
        DashboardPage* dashboard = open.dashboard();
        QVERIFY(dashboard);
        QPushButton* pressed =
            button == QLatin1String("New Report") ? dashboard->btn_new_report : dashboard->btn_new_payment;
        QTest::mouseClick(pressed, Qt::LeftButton);
        QCOMPARE(open.window->_current_page, page);
        // The click has returned and the page is current, yet the form is not started: that is
        // left to a later turn of the event loop.
        QVERIFY(open.page(page)->calls.isEmpty());  // the form follows the page
        // The retrying compare runs the event loop, which is what lets the deferred start happen.
        QTRY_COMPARE(open.page(page)->calls, QStringList{operation});
        QCOMPARE(open.window->_nav_history, QStringList{QStringLiteral("dashboard")});
    }

    void a_card_opens_the_page_it_counts()
    {
        OpenWindow open;
        QTest::mouseClick(open.dashboard()->cards.value(QStringLiteral("patients")), Qt::LeftButton);
        QCOMPARE(open.window->_current_page, QStringLiteral("patients"));
        QCOMPARE(open.window->content_area->currentWidget(), open.page(QStringLiteral("patients")));
        // An absence needs time to prove: 150 ms of running event loop would let a deferred start
        // like that of the quick actions come through, so the empty list means a card opens its
        // page and no form.
        QTest::qWait(150);
        QVERIFY(open.page(QStringLiteral("patients"))->calls.isEmpty());
    }
};

QTEST_MAIN(DashboardInWindowTest)
#include "test_dashboard_in_window.moc"
