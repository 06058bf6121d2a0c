/*
 * Fills the patient, sample and report lists with more rows than a list page loads, then checks
 * that searching still finds rows beyond the cut. On a cut list the search goes to the database
 * after a pause in typing, and clearing it brings the newest rows back; a list below the cut is
 * filtered in place. The helpers fill the patients table, type a search and wait for the exact
 * rows shown.
 */
#include "data/connection.h"
#include "pages/patients/patients_page.h"
#include "pages/reports/reports_page.h"
#include "pages/samples/samples_page.h"
#include "support/modal_answer.h"
#include "support/page_desk.h"
#include "support/shown_box.h"
#include "support/toast_texts.h"
#include "ui/widgets/list_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// Must stay above `ListPage::LIST_CUT`, or nothing is cut. With the 500 named in the notice, the
// 100 oldest rows are left out.
constexpr int kRows = 600;
constexpr int kWaitMs = 5000;

// kRows patients, oldest first: Zenobia Oldest (the first), Zenith Older and Zeno Old, then
// "Patient 004" and on. Returns their ids in that order.
QList<qint64> add_patients(Db& conn)
{
    const QStringList oldest{QStringLiteral("Zenobia Oldest"), QStringLiteral("Zenith Older"),
                             QStringLiteral("Zeno Old")};
    QList<qint64> ids;
    for (int n = 1; n <= kRows; ++n) {
        // Both branches give two parts, first and last name. For n = 4 the number is padded to
        // three digits: "Patient" and "004".
        const QStringList name = n <= oldest.size() ? oldest.at(n - 1).split(QLatin1Char(' '))
                                                    : QStringList{QStringLiteral("Patient"),
                                                                  QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'))};
        conn.execute(QStringLiteral("INSERT INTO patients (first_name, last_name) VALUES (?, ?)"),
                     {name.at(0), name.at(1)});
        ids << conn.last_insert_id();
    }
    conn.commit();
    return ids;
}

// The ids of the rows the search leaves shown.
template <typename Page>
QStringList shown_ids(const PageDesk<Page>& desk)
{
    // Column 0 holds the row's id.
    return desk.visible(0);
}

// Types `text` as the user does, checks that no keystroke started a query on its own, and
// waits for the rows the search shows to be `expected`.
template <typename Page>
void search_and_wait(PageDesk<Page>& desk, const QString& text, const QStringList& expected)
{
    desk.search(text);
    QVERIFY(!desk.page->is_loading());
    // The comparison includes the order, so `expected` must list the ids as the table shows them,
    // newest first.
    QTRY_COMPARE_WITH_TIMEOUT(shown_ids(desk), expected, kWaitMs);
}

bool notice_shown(const ListPage& page)
{
    // `isVisible` is true only while the page itself is on screen, so the page must be shown
    // before this is asked.
    return page.cut_notice()->isVisible()
           && page.cut_notice()->text() == QStringLiteral("Showing the 500 newest \u2014 search to find older ones");
}

}  // namespace

class TestListPageCut : public QObject {
    Q_OBJECT

private slots:
    void a_cut_list_finds_an_older_patient_and_returns_to_the_newest()
    {
        PageDesk<PatientsPage> desk;
        const QList<qint64> ids = add_patients(desk.conn());
        PatientsPage& page = desk.open();
        QCOMPARE(page.table->row_count(), ListPage::LIST_CUT);
        QVERIFY(notice_shown(page));
        // -1 means no such row: the oldest patient isn't in the table at all, so filtering the
        // loaded rows could not find her.
        QCOMPARE(desk.row_where(0, QString::number(ids.first())), -1);

        search_and_wait(desk, QStringLiteral("Zenobia"), {QString::number(ids.first())});
        // The table itself now has one row, so it was filled anew from the database and not just
        // filtered.
        QCOMPARE(page.table->row_count(), 1);
        QVERIFY(!page.cut_notice()->isVisible());

        desk.ribbon.nav_bar->search_input->clear();
        QTRY_COMPARE_WITH_TIMEOUT(page.table->row_count(), ListPage::LIST_CUT, kWaitMs);
        QCOMPARE(desk.page->table->text(0, 0), QString::number(ids.last()));
        // The last row is the oldest one inside the cut. With a cut of 500 that is index 600 - 500
        // = 100, the 101st patient added.
        QCOMPARE(desk.page->table->text(ListPage::LIST_CUT - 1, 0),
                 QString::number(ids.at(kRows - ListPage::LIST_CUT)));
        QCOMPARE(shown_ids(desk).size(), ListPage::LIST_CUT);
        QVERIFY(notice_shown(page));
    }

    void typing_reaches_the_database_only_after_a_pause()
    {
        PageDesk<PatientsPage> desk;
        const QList<qint64> ids = add_patients(desk.conn());
        PatientsPage& page = desk.open();
        for (const QChar key : QStringLiteral("zenobia")) {
            QTest::keyClick(desk.ribbon.nav_bar->search_input, key.toLatin1());
            // Each key comes well within the pause and has to restart it. Seven keys take over two
            // pauses in all, so a timer that ran on from the first key would query in the middle
            // of the word and fail the checks below.
            QTest::qWait(ListPage::SEARCH_PAUSE_MS / 3);
            QVERIFY(!page.is_loading());
            QCOMPARE(page.table->row_count(), ListPage::LIST_CUT);
        }
        QTRY_COMPARE_WITH_TIMEOUT(shown_ids(desk), QStringList{QString::number(ids.first())}, kWaitMs);
    }

    void a_search_typed_before_the_first_load_still_reaches_the_database()
    {
        PageDesk<PatientsPage> desk;
        const QList<qint64> ids = add_patients(desk.conn());
        // Builds the page by hand in place of `desk.open()`, so the search text can go in straight
        // after `on_page_shown`, before the first rows have been waited for.
        desk.page = std::make_unique<PatientsPage>(desk.services);
        set_auth_manager(desk.page.get(), desk.user.auth());
        desk.page->show();
        desk.page->on_page_shown(desk.ribbon.nav_bar.get());
        desk.search(QStringLiteral("zenobia"));
        QTRY_COMPARE_WITH_TIMEOUT(shown_ids(desk), QStringList{QString::number(ids.first())}, kWaitMs);
        QCOMPARE(desk.page->table->row_count(), 1);
    }

    void a_bulk_delete_of_found_rows_goes_on_past_a_refused_one()
    {
        PageDesk<PatientsPage> desk;
        const QList<qint64> ids = add_patients(desk.conn());
        // Makes the database refuse to delete Zenith Older. `RAISE(ABORT)` undoes only the failing
        // statement, so deletions made earlier in the same transaction stand. The id is written
        // into the text because SQLite allows no bound parameters inside a trigger.
        desk.conn().execute(QStringLiteral("CREATE TRIGGER keep_one BEFORE DELETE ON patients WHEN old.id = %1 "
                                           "BEGIN SELECT RAISE(ABORT, 'kept'); END")
                                .arg(ids.at(1)));
        desk.conn().commit();
        PatientsPage& page = desk.open();
        // The refused patient is the middle row of the three, so a deletion is still due after the
        // failure whichever end the page starts from.
        search_and_wait(desk, QStringLiteral("zen"),
                        {QString::number(ids.at(2)), QString::number(ids.at(1)), QString::number(ids.at(0))});
        for (int row = 0; row < page.table->row_count(); ++row) page.table->set_row_checked(row, true);

        // Both answers have to be set up before the call, since the delete opens modal boxes that
        // would otherwise block the test. The first meets the question, the second the error
        // report.
        const auto question = answer_box(QStringLiteral("Yes"));
        const auto failure = answer_box();
        page._delete_selected_patients();
        QCOMPARE(question->message, QStringLiteral("Delete 3 selected patient(s)?\n\nThis cannot be undone."));
        QVERIFY(failure->labels.contains(QStringLiteral("Partial Error")));
        QCOMPARE(failure->message, QStringLiteral("1 deletion(s) failed."));
        // An open transaction here would mean that the two successful deletions were never
        // committed.
        QVERIFY(!desk.conn().in_transaction());
        // Two of the three are gone: 600 - 2 = 598 remain.
        QCOMPARE(desk.db.count(QStringLiteral("patients")), kRows - 2);
        QVERIFY(!toast_texts().contains(QStringLiteral("3 patient(s) deleted")));
        // The reload looks for the same text.
        desk.settle();
        QCOMPARE(shown_ids(desk), QStringList{QString::number(ids.at(1))});
        QCOMPARE(page.table->row_count(), 1);
    }

    void the_samples_page_finds_an_older_sample()
    {
        PageDesk<SamplesPage> desk;
        const qint64 patient = desk.db.add_patient(QStringLiteral("Asha"), QStringLiteral("Rao"));
        QList<qint64> ids;
        for (int n = 1; n <= kRows; ++n) {
            // The nth sample is collected n days after 2024-01-01, so dates and ids rise together
            // and the first sample is the oldest by either. Only that one is called SMP-FIRST; the
            // others run from SMP-0002.
            desk.conn().execute(
                QStringLiteral("INSERT INTO samples (sample_id, patient_id, collected_by, collection_date) "
                               "VALUES (?, ?, 'Kiran', date('2024-01-01', ?))"),
                {n == 1 ? QStringLiteral("SMP-FIRST") : QStringLiteral("SMP-%1").arg(n, 4, 10, QLatin1Char('0')),
                 patient, QStringLiteral("+%1 days").arg(n)});
            ids << desk.conn().last_insert_id();
        }
        desk.conn().commit();
        SamplesPage& page = desk.open();
        QCOMPARE(page.table->row_count(), ListPage::LIST_CUT);
        QVERIFY(notice_shown(page));
        search_and_wait(desk, QStringLiteral("smp-first"), {QString::number(ids.first())});
        // Every sample is Asha's: the search finds more than the cut again.
        desk.search(QStringLiteral("asha"));
        // The table still holds the single row of the search before, so the test waits for it to
        // fill up and for the load to end before it looks at the notice.
        QTRY_VERIFY_WITH_TIMEOUT(page.table->row_count() == ListPage::LIST_CUT && !page.is_loading(), kWaitMs);
        QVERIFY(notice_shown(page));
    }

    void the_reports_page_finds_an_older_report()
    {
        PageDesk<ReportsPage> desk;
        const qint64 oldest_patient = desk.db.add_patient(QStringLiteral("Zenobia"), QStringLiteral("Oldest"));
        const qint64 patient = desk.db.add_patient(QStringLiteral("Asha"), QStringLiteral("Rao"));
        const qint64 test = desk.db.add_test(QStringLiteral("CBC"), 100);
        QList<qint64> ids;
        for (int n = 1; n <= kRows; ++n) {
            // All reports share one date and one test. Only the patient sets the first apart, so
            // the search has to match on the patient's name.
            desk.conn().execute(
                QStringLiteral("INSERT INTO reports (patient_id, test_id, report_date) VALUES (?, ?, '2026-01-10')"),
                {n == 1 ? oldest_patient : patient, test});
            ids << desk.conn().last_insert_id();
        }
        desk.conn().commit();
        ReportsPage& page = desk.open();
        QCOMPARE(page.table->row_count(), ListPage::LIST_CUT);
        QVERIFY(notice_shown(page));
        search_and_wait(desk, QStringLiteral("zenobia"), {QString::number(ids.first())});
    }

    void an_uncut_list_keeps_searching_the_texts_it_shows_over_a_reload()
    {
        PageDesk<SamplesPage> desk;
        const qint64 patient = desk.db.add_patient(QStringLiteral("Asha"), QStringLiteral("Rao"));
        // "urgent" stands only in the notes, so a search that left them out would show no row.
        desk.conn().execute(QStringLiteral("INSERT INTO samples (sample_id, patient_id, collected_by, "
                                           "collection_date, notes) VALUES ('SMP-1', ?, 'Kiran', '2026-03-01', "
                                           "'fasting urgent')"),
                            {patient});
        desk.conn().commit();
        SamplesPage& page = desk.open();
        QVERIFY(!page.cut_notice()->isVisible());
        desk.search(QStringLiteral("urgent"));
        // Checked without waiting: on an uncut list the filter must act at once on the loaded
        // rows.
        QCOMPARE(shown_ids(desk).size(), 1);
        // The reload must apply the typed text again in the same way. If it searched fewer texts
        // than the filter does, the row would vanish here.
        page.refresh_data();
        desk.settle();
        QCOMPARE(shown_ids(desk).size(), 1);
    }
};

QTEST_MAIN(TestListPageCut)
#include "test_list_page_cut.moc"
