/*
 * Drives a dashboard page through a DashboardDesk, which holds the database, the user and the host
 * window, and compares what the widgets then show. A typical test seeds rows, calls open(), lets
 * settle() bring the background read to its end, and reads cards, buttons and charts through the
 * helpers below. Tests about the time before the first show put the page into the host's layout by
 * hand, because there the moment of show() matters. Checks placed before settle() concern what a
 * call does at once, those after it the delivered figures, so moving a seeding line or a check
 * across a read changes what is tested.
 */
#include "dashboard_desk.h"
#include "pages/commissions/doctor_commission_table.h"
#include "pages/dashboard/chart_card.h"
#include "support/shown_box.h"
#include "ui/theme.h"
#include "ui/widgets/cards.h"

#include <QGridLayout>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The page's three buttons that are not hidden, by text.
QStringList shown_buttons(const DashboardPage& page)
{
    // isHidden() asks for the button's own flag, so the answer also holds while the page is not on
    // screen, where isVisible() would be false for all three. The texts come in the order of the
    // list below, and expected lists must keep that order.
    QStringList texts;
    for (const QPushButton* button : {page.btn_new_report, page.btn_new_payment, page.btn_advance_payment}) {
        if (!button->isHidden()) texts << button->text().trimmed();
    }
    return texts;
}

QStringList shown_cards(const DashboardPage& page)
{
    // Sorted so that the result does not depend on the order in which the map is walked: expected
    // lists have to be alphabetical, as in {"advance_payments", "doctors"}.
    QStringList ids;
    for (auto it = page.cards.cbegin(); it != page.cards.cend(); ++it) {
        if (!it.value()->isHidden()) ids << it.key();
    }
    ids.sort();
    return ids;
}

QStringList chart_titles(const DashboardPage& page)
{
    QStringList titles;
    // Titles come in layout order. An item without a widget gives null, and qobject_cast turns
    // null or another kind of widget into null, so spacers and other contents are skipped.
    for (int i = 0; i < page.charts_grid->count(); ++i) {
        if (auto* card = qobject_cast<ChartCard*>(page.charts_grid->itemAt(i)->widget())) titles << card->title();
    }
    return titles;
}

// Sorted like the result of shown_cards(), so that the two compare directly. A new card on the
// dashboard needs its id here too, or the super administrator's row of what_each_user_sees fails.
const QStringList kAllCards = [] {
    QStringList ids{"patients",          "clinics",          "doctors",         "pathologists", "collection_centers",
                    "sample_collectors", "diagnostic_tests", "test_categories", "samples",      "reports",
                    "receipts",          "advance_payments"};
    ids.sort();
    return ids;
}();

}  // namespace

// QtTest runs the private slots one after another; a slot ending in _data fills the table from
// which the slot of the same name is run once per row. Every test makes its own desk, so rows and
// pages do not carry over. The theme and the environment belong to the whole process, so a test
// that changes them puts them back.
class DashboardPageTest : public QObject {
    Q_OBJECT

private slots:
    // Three patients, one test and one report priced 12345.4 are seeded, so four cards show
    // something: 3, 1, 1 and the revenue without its decimals, grouped as ₹12,345. The other eight
    // have nothing to count and must stay blank rather than show 0.
    void cards_show_their_counts_in_their_cells()
    {
        DashboardDesk desk;
        const qint64 patient = desk.db.add_patient();
        desk.db.add_patient(QStringLiteral("Meera"));
        desk.db.add_patient(QStringLiteral("Ravi"));
        desk.add_report_now(patient, desk.db.add_test(QStringLiteral("Full panel"), 12345.4));
        desk.open();
        desk.settle();

        struct Expected {
            const char* page_id;
            const char* title;
            int row;
            int column;
            const char* value;  // empty: no number shown
        };
        const Expected expected[] = {
            {"patients", "Patients", 0, 0, "3"},
            {"clinics", "Hospitals", 0, 1, ""},
            {"doctors", "Doctors", 0, 2, ""},
            {"pathologists", "Pathologists", 0, 3, ""},
            {"collection_centers", "Centers", 1, 0, ""},
            {"sample_collectors", "Collectors", 1, 1, ""},
            {"diagnostic_tests", "Tests", 1, 2, "1"},
            {"test_categories", "Categories", 1, 3, ""},
            {"samples", "Samples", 2, 0, ""},
            {"reports", "Reports", 2, 1, "1"},
            {"receipts", "Receipts", 2, 2, "₹12,345"},
            {"advance_payments", "Advance Pay.", 2, 3, ""},
        };
        for (const Expected& card : expected) {
            const QString id = QLatin1String(card.page_id);
            StatCard* shown = desk.page->cards.value(id);
            // value() gives null for an id the page has no card for. QVERIFY2 then leaves the
            // test, naming the id, before the pointer is used below.
            QVERIFY2(shown, card.page_id);
            // Starting from -1 keeps a card that is missing from the grid from passing as one in
            // cell 0, 0.
            int row = -1, column = -1, row_span = 0, column_span = 0;
            desk.page->stats_grid->getItemPosition(desk.page->stats_grid->indexOf(shown), &row, &column, &row_span,
                                                   &column_span);
            QCOMPARE(QPair(row, column), QPair(card.row, card.column));
            // The expected texts are UTF-8 because of the rupee sign, so fromUtf8() is needed
            // here; the ids are plain ASCII and QLatin1String does for them.
            QCOMPARE(shown->title_lbl->text(), QString::fromUtf8(card.title));
            QCOMPARE(desk.value_of(id), QString::fromUtf8(card.value));

            // Each card asks for the page it counts, whichever card was made last.
            desk.host.asked.clear();
            QTest::mouseClick(shown, Qt::LeftButton);
            QCOMPARE(desk.host.asked, QStringList{QStringLiteral("open ") + id});
        }
    }

    // Money and counts treat zero differently: with one patient and no report the revenue card
    // reads ₹0, while the reports card stays blank.
    void revenue_of_nothing_shows_the_sign_and_zero()
    {
        DashboardDesk desk;
        desk.db.add_patient();
        desk.open();
        desk.settle();
        QCOMPARE(desk.value_of(QStringLiteral("receipts")), QStringLiteral("₹0"));
        QCOMPARE(desk.value_of(QStringLiteral("reports")), QString());
    }

    void what_each_user_sees_data()
    {
        QTest::addColumn<bool>("signed_in");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<QStringList>("buttons");
        // Written in alphabetical order, to match shown_cards(). Besides choosing the welcome
        // message, an empty list tells the test to expect no read and no cached figures.
        QTest::addColumn<QStringList>("cards");  // empty: the welcome message instead of the figures
        QTest::addColumn<bool>("commission_card");
        QTest::addColumn<QStringList>("charts");

        const QStringList all_charts{"Daily Revenue",   "Monthly Reports", "Reports by Test",
                                     "Test Categories", "Income Trend",    "Growth Trend"};
        QTest::newRow("super administrator")
            << true << "super_admin"
            << "{}" << QStringList{"New Report", "New Payment", "Advance Payment"} << kAllCards << true << all_charts;
        // The create rights alone decide the buttons: patients brings New Report and billing
        // brings New Payment. Both areas can also be read here, yet without the dashboard right no
        // card, chart or commission card follows.
        QTest::newRow("no dashboard read: only the buttons")
            << true << "staff"
            << R"({"patients": ["read", "create"], "billing": ["read", "create"]})"
            << QStringList{"New Report", "New Payment"} << QStringList() << false << QStringList();
        QTest::newRow("reports and patients, no money")
            << true << "staff"
            << R"({"dashboard": ["read"], "patients": ["read"], "reports": ["read"]})" << QStringList()
            << QStringList{"patients", "reports"} << false << QStringList{"Monthly Reports", "Reports by Test"};
        // The revenue charts come without any right to billing or reports, while the charts that
        // count reports stay away. This is also the one staff row that expects the commission
        // card.
        QTest::newRow("advance payments alone bring the revenue charts")
            << true << "staff"
            << R"({"dashboard": ["read"], "advance_payments": ["read", "create"], "doctors": ["read"]})"
            << QStringList{"Advance Payment"} << QStringList{"advance_payments", "doctors"} << true
            << QStringList{"Daily Revenue", "Income Trend", "Growth Trend"};
        QTest::newRow("catalogue only") << true << "staff"
                                        << R"({"dashboard": ["read"], "diagnostic_tests": ["read"]})" << QStringList()
                                        << QStringList{"diagnostic_tests"} << false << QStringList{"Test Categories"};
        QTest::newRow("nobody signed in") << false << ""
                                          << "{}" << QStringList() << QStringList() << false << QStringList();
    }
    // The same rows are seeded for every user, so a card or chart that differs between two data
    // rows differs because of rights and not because of missing data. One report is dated
    // 2026-05-10 and one now; CBC has a category and Hb has none.
    void what_each_user_sees()
    {
        QFETCH(bool, signed_in);
        QFETCH(QString, role);
        QFETCH(QString, permissions);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, cards);
        QFETCH(bool, commission_card);
        QFETCH(QStringList, charts);
        DashboardDesk desk(signed_in ? role : QString(), permissions);
        const qint64 patient = desk.db.add_patient();
        const qint64 cbc =
            desk.db.add_test(QStringLiteral("CBC"), 100.0, desk.db.add_category(QStringLiteral("Blood")));
        const qint64 hb = desk.db.add_test(QStringLiteral("Hb"), 50.0);
        desk.db.add_report(patient, cbc, QStringLiteral("2026-05-10"), QStringLiteral("2026-05-10 06:00:00"));
        desk.add_report_now(patient, hb);
        int fetches = 0;
        desk.open([](QWidget*) {});
        // Connected after open(), so only later switches count. currentChanged fires when the
        // index really changes, so this counts arrivals at index 1: one for a user with figures,
        // none for a user who gets the welcome message.
        connect(desk.page->charts_stack, &QStackedWidget::currentChanged, this, [&](int index) {
            if (index == 1) ++fetches;
        });
        desk.settle();

        QCOMPARE(shown_buttons(*desk.page), buttons);
        const bool figures = !cards.isEmpty();
        // For a user without figures the whole container is hidden, which the next check covers;
        // the flags of the single cards inside it are then not compared.
        if (figures) QCOMPARE(shown_cards(*desk.page), cards);
        QCOMPARE(desk.page->stats_container->isHidden(), !figures);
        QCOMPARE(desk.page->charts_stack->isHidden(), !figures);
        QCOMPARE(desk.page->welcome_msg->isHidden(), figures);
        QCOMPARE(desk.page->welcome_msg->text(),
                 QStringLiteral("Welcome!\n\nYou currently do not have permissions to view dashboard analytics."));
        QCOMPARE(desk.page->doc_card->isHidden(), !commission_card);
        QCOMPARE(chart_titles(*desk.page), charts);
        QCOMPARE(fetches, figures ? 1 : 0);
        // Nothing may be read on behalf of a user who cannot see it: without figures on screen the
        // page must hold no cached result either.
        QCOMPARE(desk.page->_cached_result.has_value(), figures);
    }

    // Rights are asked again at every refresh: a right taken away shows at the next one.
    void rights_are_asked_at_every_refresh()
    {
        DashboardDesk desk(QStringLiteral("staff"), R"({"dashboard": ["read"], "patients": ["read", "create"]})");
        desk.open();
        desk.settle();
        QCOMPARE(shown_cards(*desk.page), QStringList{QStringLiteral("patients")});
        QVERIFY(!desk.page->btn_new_report->isHidden());
        // The right is taken away in the stored user row, with no new sign-in, so only a page that
        // asks again can notice. The new rights lack both the dashboard and the create right,
        // which is why the welcome message appears and New Report goes.
        desk.user.database().get_connection().execute(
            QStringLiteral("UPDATE users SET permissions_json = ? WHERE username = 'desk'"),
            {QStringLiteral(R"({"patients": ["read"]})")});
        desk.user.database().get_connection().commit();
        // No settle() follows: the rights have to take effect within refresh_stats() itself,
        // before any figures arrive.
        desk.page->refresh_stats();
        QVERIFY(!desk.page->welcome_msg->isHidden());
        QVERIFY(desk.page->btn_new_report->isHidden());
    }

    // The main window builds the page while nobody is signed in: until it is shown it offers no
    // quick actions and reads no commissions; at its show it offers those of who signed in since.
    void a_page_built_before_the_sign_in_waits_for_its_show()
    {
        // Braces, because DashboardDesk desk(QString()) would declare a function instead of an
        // object. The empty role stands for nobody being signed in, as in what_each_user_sees.
        DashboardDesk desk{QString()};
        desk.db.add_doctor(QStringLiteral("Dr. Farah Khan"));
        desk.page = new DashboardPage(desk.dashboard, desk.user.auth(), [](QWidget*) {});
        desk.host.layout()->addWidget(desk.page);
        QCOMPARE(shown_buttons(*desk.page), QStringList());
        // Three steps give an unwanted read the chance to show itself: the wait lets a delayed
        // start happen, waitForDone() ends the worker, and processEvents() delivers its result.
        // Without them a count of 0 could just mean that the doctor has not arrived yet.
        QTest::qWait(50);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(desk.page->doctor_commission_table->tree->topLevelItemCount(), 0);

        QVERIFY(desk.user.sign_in(QStringLiteral("desk"), QStringLiteral("staff"),
                                  R"({"patients": ["create", "read"], "advance_payments": ["create"]})"));
        desk.host.show();
        // Checked straight after show(), so the buttons are there from the first moment. New
        // Payment is missing because the user has no billing right. The extra parentheses keep the
        // comma inside the braces from splitting the macro's arguments.
        QCOMPARE(shown_buttons(*desk.page), (QStringList{"New Report", "Advance Payment"}));
        QTRY_COMPARE(desk.page->doctor_commission_table->tree->topLevelItemCount(), 1);
    }

    // Figures read during the sign-in are taken at the first show, with no read of its own, by a
    // user who may see every group; anybody else never sees them: the show reads the user's own.
    void figures_read_ahead_reach_only_who_may_see_them_all_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("permissions");
        // True when the figures read ahead may be put on screen at the show. False covers two
        // outcomes, told apart by the charts column: a read of the user's own, or no figures at
        // all.
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QStringList>("charts");
        QTest::newRow("super administrator")
            << "super_admin"
            << "{}" << true << QStringList{"Daily Revenue",   "Monthly Reports", "Reports by Test",
                                           "Test Categories", "Income Trend",    "Growth Trend"};
        QTest::newRow("reports and patients, no money")
            << "staff"
            << R"({"dashboard": ["read"], "patients": ["read"], "reports": ["read"]})" << false
            << QStringList{"Monthly Reports", "Reports by Test"};
        QTest::newRow("no dashboard read") << "staff"
                                           << R"({"patients": ["read"]})" << false << QStringList();
    }
    // The patient count tells which read is on screen. The read ahead counts 1, and a second
    // patient is then added. The super administrator sees 1 at the show and still 1 after
    // settle(); the user with some rights sees a blank first and then 2 from the read of their
    // own; the user without the dashboard right sees a blank both times.
    void figures_read_ahead_reach_only_who_may_see_them_all()
    {
        QFETCH(QString, role);
        QFETCH(QString, permissions);
        QFETCH(bool, taken);
        QFETCH(QStringList, charts);
        DashboardDesk desk(role, permissions);
        const qint64 patient = desk.db.add_patient();
        const qint64 cbc =
            desk.db.add_test(QStringLiteral("CBC"), 100.0, desk.db.add_category(QStringLiteral("Blood")));
        desk.db.add_report(patient, cbc, QStringLiteral("2026-05-10"), QStringLiteral("2026-05-10 06:00:00"));
        desk.add_report_now(patient, cbc);
        desk.page = new DashboardPage(desk.dashboard, desk.user.auth(), [](QWidget*) {});
        desk.host.layout()->addWidget(desk.page);
        desk.page->read_figures_ahead();
        // Keeps the event loop running until the figures are delivered, for ten seconds at most.
        // Going on earlier would test a read still under way, which is the case of the next test.
        QVERIFY(QTest::qWaitFor([&] { return !desk.page->is_loading(); }, 10000));
        // A read at the show would count this one too.
        desk.db.add_patient(QStringLiteral("Meera"));

        desk.host.resize(1280, 900);
        desk.host.show();
        // These two checks have to stand before settle(): at this point no read started by the
        // show has been delivered, so what is on screen can only come from the read ahead.
        QCOMPARE(chart_titles(*desk.page), taken ? charts : QStringList());
        QCOMPARE(desk.value_of(QStringLiteral("patients")), taken ? QStringLiteral("1") : QString());
        desk.settle();
        QCOMPARE(chart_titles(*desk.page), charts);
        const bool figures = !charts.isEmpty();
        QCOMPARE(desk.value_of(QStringLiteral("patients")),
                 figures ? (taken ? QStringLiteral("1") : QStringLiteral("2")) : QString());
        QCOMPARE(desk.page->welcome_msg->isHidden(), figures);
        if (figures) QCOMPARE(desk.page->charts_stack->currentWidget(), desk.page->charts_container);
    }

    // A read ahead still running at the first show is that show's read: its figures go on screen
    // when they arrive; the commissions, which wait for them, are read from the show on.
    void figures_read_ahead_arriving_after_the_show_are_shown()
    {
        DashboardDesk desk;
        desk.add_report_now(desk.db.add_patient(), desk.db.add_test(QStringLiteral("CBC"), 100.0));
        desk.db.add_doctor(QStringLiteral("Dr. Farah Khan"));
        desk.page = new DashboardPage(desk.dashboard, desk.user.auth(), [](QWidget*) {});
        desk.host.layout()->addWidget(desk.page);
        desk.page->read_figures_ahead();
        desk.host.resize(1280, 900);
        desk.host.show();
        // Still loading because nothing has run the event loop to deliver the result since
        // read_figures_ahead(). Waiting before the show would turn this into the case where the
        // figures are already in hand.
        QVERIFY(desk.page->is_loading());
        QCOMPARE(desk.page->charts_stack->currentWidget(), desk.page->_chart_loading_overlay);
        const DoctorCommissionTable& table = *desk.page->doctor_commission_table;
        // The refresh button is the table's sign of being busy: disabled here while the
        // commissions wait for the figures, enabled again once the doctor's row is in the tree.
        QVERIFY(!table.refresh_btn->isEnabled());
        desk.settle();
        QCOMPARE(desk.value_of(QStringLiteral("patients")), QStringLiteral("1"));
        QCOMPARE(desk.page->charts_stack->currentWidget(), desk.page->charts_container);
        QVERIFY(!chart_titles(*desk.page).isEmpty());
        QTRY_COMPARE(table.tree->topLevelItemCount(), 1);
        QVERIFY(table.refresh_btn->isEnabled());
    }

    // The commissions read after the figures during the sign-in are the first show's: the tree
    // holds them from the show on, and the show reads none of its own.
    void commissions_read_ahead_are_taken_at_the_first_show()
    {
        DashboardDesk desk;
        desk.db.add_doctor(QStringLiteral("Dr. Farah Khan"));
        desk.page = new DashboardPage(desk.dashboard, desk.user.auth(), [](QWidget*) {});
        desk.host.layout()->addWidget(desk.page);
        desk.page->read_figures_ahead();
        const DoctorCommissionTable& table = *desk.page->doctor_commission_table;
        // Both conditions are needed: an enabled button alone could be seen before the commissions
        // are read, and one row alone does not say that the read has ended.
        QVERIFY(QTest::qWaitFor([&] { return table.refresh_btn->isEnabled() && table.tree->topLevelItemCount() == 1; },
                                10000));
        // A read at the show would find this one too.
        desk.db.add_doctor(QStringLiteral("Dr. Meera Rao"));

        desk.host.resize(1280, 900);
        desk.host.show();
        QCOMPARE(table.tree->topLevelItemCount(), 1);
        QVERIFY(table.refresh_btn->isEnabled());
        // Leaves time for a read wrongly started by the show to begin, end and be delivered. Such
        // a read would find both doctors and turn the 1 below into 2.
        QTest::qWait(200);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(table.tree->topLevelItemCount(), 1);
    }

    // A refresh asked for while another is running must not be dropped. The first read ends with a
    // count of 1 and the second request comes before that result is delivered, so the page has to
    // read once more to reach 2.
    void a_change_made_during_a_read_shows_after_it()
    {
        DashboardDesk desk;
        desk.db.add_patient();
        desk.open();
        desk.settle();
        desk.page->refresh_stats();
        QVERIFY(desk.page->is_loading());
        // The running read has counted one patient; its figures wait to be delivered.
        QThreadPool::globalInstance()->waitForDone();
        desk.db.add_patient(QStringLiteral("Meera"));
        desk.page->refresh_stats();
        desk.settle();
        QCOMPARE(desk.value_of(QStringLiteral("patients")), QStringLiteral("2"));
    }

    // Passing means getting to the end without a crash. The page is deleted with its read under
    // way; waitForDone() then lets the worker finish, and the wait runs the event loop so that a
    // result sent to the deleted page would be delivered now.
    void a_page_gone_before_its_figures_arrive_is_left_alone()
    {
        DashboardDesk desk;
        desk.db.add_patient();
        desk.open();
        desk.page->refresh_stats();
        delete desk.page;
        desk.page = nullptr;
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(50);
    }

    // Drawing the charts is most of a refresh: the same figures in the same theme keep those on
    // screen; new figures or another theme draw them again.
    void the_charts_are_drawn_again_only_for_new_figures_or_another_theme()
    {
        DashboardDesk desk;
        const qint64 lipid = desk.db.add_test(QStringLiteral("Lipid Profile"), 200);
        desk.db.add_report(desk.db.add_patient(), lipid);
        desk.open();
        desk.settle();
        // Returns a QPointer, which becomes null when the widget is destroyed. Comparing it later
        // tells a kept chart from a new one with the same title, which the titles alone cannot do.
        const auto first_chart = [&] {
            for (int i = 0; i < desk.page->charts_grid->count(); ++i) {
                if (auto* card = qobject_cast<ChartCard*>(desk.page->charts_grid->itemAt(i)->widget()))
                    return QPointer<QWidget>(card);
            }
            return QPointer<QWidget>();
        };
        const QPointer<QWidget> drawn = first_chart();
        QVERIFY(drawn);
        const QStringList titles = chart_titles(*desk.page);

        desk.page->refresh_stats();
        desk.settle();
        QCOMPARE(first_chart(), drawn);
        QCOMPARE(chart_titles(*desk.page), titles);

        desk.db.add_report(desk.db.add_patient(QStringLiteral("Ravi"), QStringLiteral("Kumar")), lipid);
        desk.page->refresh_stats();
        desk.settle();
        // Widgets given to deleteLater() may outlive the processing of ordinary events inside a
        // test function. Sending the deferred deletions by hand makes sure that the replaced chart
        // is gone before its pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!drawn);
        QCOMPARE(desk.value_of(QStringLiteral("patients")), QStringLiteral("2"));

        const QPointer<QWidget> redrawn = first_chart();
        // A copy of the name, taken before the switch, because current_theme describes the other
        // theme afterwards.
        const QString theme = current_theme.name;
        ThemeManager::set_theme(theme == QLatin1String("dark") ? QStringLiteral("light") : QStringLiteral("dark"));
        desk.page->refresh_stats();
        desk.settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Restored before the checks below: a failing QVERIFY returns from the function at once
        // and would leave the wrong theme to the tests that follow.
        ThemeManager::set_theme(theme);
        QVERIFY(!redrawn);
        QVERIFY(first_chart());
    }

    void a_failed_read_keeps_the_figures_it_had()
    {
        DashboardDesk desk;
        desk.db.add_patient();
        desk.open();
        desk.settle();
        const QStringList before = chart_titles(*desk.page);
        // A copy, so the last comparison is with the figures as they were before the failing read
        // and not with whatever the page holds by then.
        const DashboardFigures cached = *desk.page->_cached_result;
        // With foreign keys on, SQLite deletes a table's rows before dropping it and checks the
        // constraints, which could stop the drop. Losing the table is what makes the next read
        // fail.
        desk.conn().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        desk.conn().execute(QStringLiteral("DROP TABLE report_tests"));
        desk.conn().commit();
        desk.page->refresh_stats();
        QCOMPARE(desk.page->charts_stack->currentWidget(), desk.page->_chart_loading_overlay);
        desk.settle();
        // A failed read must also end the loading state: the overlay seen just after
        // refresh_stats() gives way to the old charts.
        QCOMPARE(desk.page->charts_stack->currentWidget(), desk.page->charts_container);
        QCOMPARE(desk.value_of(QStringLiteral("patients")), QStringLiteral("1"));
        QCOMPARE(chart_titles(*desk.page), before);
        QCOMPARE(*desk.page->_cached_result, cached);
    }

    // The count is blank after the first read, as there was no patient yet. The patient added
    // before the mark must stay unseen while the window is hidden, even after 300 ms for a delayed
    // refresh, and appear as 1 once it is shown again.
    void a_mark_refreshes_only_a_shown_page()
    {
        DashboardDesk desk;
        desk.open();
        desk.settle();
        desk.db.add_patient();
        desk.host.hide();
        desk.page->mark_data_dirty();
        QTest::qWait(300);
        QVERIFY(!desk.page->is_loading());
        QCOMPARE(desk.value_of(QStringLiteral("patients")), QString());
        desk.host.show();
        desk.settle();
        QCOMPARE(desk.value_of(QStringLiteral("patients")), QStringLiteral("1"));
    }

    // One minute's timer, started once however often it is asked for; each tick reads the figures
    // again while the page is shown.
    void the_auto_refresh_runs_one_timer_that_reads_while_shown()
    {
        DashboardDesk desk;
        desk.open();
        desk.settle();
        // The timer is recognised by its interval of 60000 ms among the page's direct children;
        // timers inside nested widgets are left out.
        const auto minute_timers = [&desk] {
            QList<QTimer*> found;
            for (QTimer* timer : desk.page->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (timer->interval() == 60000) found << timer;
            }
            return found;
        };
        QVERIFY(minute_timers().isEmpty());
        desk.page->_start_auto_refresh();
        desk.page->_start_auto_refresh();
        const QList<QTimer*> timers = minute_timers();
        QCOMPARE(timers.size(), 1);
        QVERIFY(timers.first()->isActive());
        QVERIFY(!timers.first()->isSingleShot());

        // Shortens the minute so that the test need not wait for it. minute_timers() no longer
        // finds the timer after this, which is why the list was taken before.
        timers.first()->setInterval(20);
        desk.db.add_patient();
        QTRY_COMPARE(desk.value_of(QStringLiteral("patients")), QStringLiteral("1"));
        // A tick may have started a read just before the hide: let it end first.
        desk.host.hide();
        desk.settle();
        desk.db.add_patient();
        // At 20 ms a tick there is time for about ten ticks while the page is hidden. The second
        // patient must not be counted, so the cached figure stays at 1.
        QTest::qWait(200);
        QVERIFY(!desk.page->is_loading());
        QCOMPARE(desk.page->_cached_result->counts.value(QStringLiteral("patients")), 1);
    }

    // The movie runs only while the overlay covers the charts: stopped after open(), running from
    // refresh_stats() on, stopped again when the figures are in. The second half gives the page an
    // empty assets folder, where there is no picture to play and a text takes its place.
    void the_loading_picture_or_its_text()
    {
        {
            DashboardDesk desk;
            desk.open();
            QVERIFY(desk.page->_chart_movie);
            QCOMPARE(desk.page->_chart_movie->state(), QMovie::NotRunning);
            desk.page->refresh_stats();
            QCOMPARE(desk.page->charts_stack->currentWidget(), desk.page->_chart_loading_overlay);
            QCOMPARE(desk.page->_chart_movie->state(), QMovie::Running);
            desk.settle();
            QCOMPARE(desk.page->_chart_movie->state(), QMovie::NotRunning);
        }
        QTemporaryDir empty_assets;
        const QByteArray saved = qgetenv("CORVUN_ASSETS_DIR");
        qputenv("CORVUN_ASSETS_DIR", empty_assets.path().toUtf8());
        DashboardDesk desk;
        desk.open();
        // The variable is put back right after open(), ahead of the checks, so that a failing one
        // cannot leave the empty folder to later tests.
        qputenv("CORVUN_ASSETS_DIR", saved);
        QVERIFY(!desk.page->_chart_movie);
        QCOMPARE(desk.page->_chart_gif_lbl->text(), QStringLiteral("Preparing charts..."));
        QStringList overlay_texts;
        for (const QLabel* label : desk.page->_chart_loading_overlay->findChildren<QLabel*>())
            overlay_texts << label->text();
        QCOMPARE(overlay_texts, (QStringList{"Preparing charts...", "Preparing your analytics..."}));
        desk.settle();
    }

    void quick_actions_go_through_the_window_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("asked");
        QTest::newRow("New Report") << "New Report"
                                    << "new patients";
        QTest::newRow("New Payment") << "New Payment"
                                     << "new receipts";
    }
    // The page opens nothing by itself here: it asks its host window, which records the request.
    // The list is compared as a whole, so a click that asked twice would fail too.
    void quick_actions_go_through_the_window()
    {
        QFETCH(QString, button);
        QFETCH(QString, asked);
        DashboardDesk desk;
        desk.open();
        QPushButton* pressed =
            button == QLatin1String("New Report") ? desk.page->btn_new_report : desk.page->btn_new_payment;
        QTest::mouseClick(pressed, Qt::LeftButton);
        QCOMPARE(desk.host.asked, QStringList{asked});
        desk.settle();
    }

    void the_advance_payment_dialog_needs_the_create_right_data()
    {
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<bool>("opens");
        QTest::newRow("create") << R"({"dashboard": ["read"], "advance_payments": ["read", "create"]})" << true;
        QTest::newRow("read only") << R"({"dashboard": ["read"], "advance_payments": ["read"]})" << false;
    }
    // Calls the handler directly, so it is tested even when its button is hidden: the handler has
    // to check the create right on its own. With the right it passes the page to the callback as
    // parent; without it the callback is not reached and a message says Access Denied.
    void the_advance_payment_dialog_needs_the_create_right()
    {
        QFETCH(QString, permissions);
        QFETCH(bool, opens);
        DashboardDesk desk(QStringLiteral("staff"), permissions);
        QList<QWidget*> parents;
        desk.open([&](QWidget* parent) { parents << parent; });
        desk.settle();
        QCOMPARE(desk.page->btn_advance_payment->isHidden(), !opens);
        std::shared_ptr<ShownBox> box;
        // Set up before the handler runs, so that it is in place when the message appears.
        if (!opens) box = answer_box();
        desk.page->_on_new_advance_payment();
        if (opens) {
            QCOMPARE(parents, QList<QWidget*>{desk.page});
        } else {
            QTRY_VERIFY(!box->message.isEmpty());
            QVERIFY(box->labels.contains(QStringLiteral("Access Denied")));
            QVERIFY(parents.isEmpty());
        }
        QVERIFY(desk.host.asked.isEmpty());
    }

    void quick_action_labels_are_not_cut()
    {
        // open() gets a callback, though an empty one, because without it the page hides the
        // Advance Payment button, as the next test shows.
        DashboardDesk desk;
        desk.open([](QWidget*) {});
        for (const QPushButton* button :
             {desk.page->btn_new_report, desk.page->btn_new_payment, desk.page->btn_advance_payment}) {
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
            QCOMPARE(button->height(), 40);
        }
        desk.settle();
    }

    void without_a_dialog_there_is_no_advance_payment_button()
    {
        DashboardDesk desk;
        desk.open();
        QVERIFY(desk.page->btn_advance_payment->isHidden());
        QVERIFY(!desk.page->btn_new_report->isHidden());
        desk.settle();
    }
};

QTEST_MAIN(DashboardPageTest)
#include "test_dashboard_page.moc"
