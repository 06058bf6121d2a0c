/*
 * Checks what a list page does when a commit lands while its load is under way. Each write runs
 * between opening the page and settling it, so the load that was asked for brings rows already out
 * of date, and the page has to load again by itself. A page whose own load commits a patient then
 * shows that this repeat comes once and does not go round for ever.
 */
#include "data/connection.h"
#include "operations/common/off_thread_read.h"
#include "pages/patients/patients_page.h"
#include "support/page_desk.h"

#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>

namespace {

using Write = std::function<void(PageDesk<PatientsPage>&)>;

// Leaves the insert uncommitted: the caller picks the moment of the commit, which is where the
// cases differ. The fixed last name makes "Meera" show as "Meera Iyer".
void create_patient(Db& conn, const QString& first_name)
{
    conn.execute(QStringLiteral("INSERT INTO patients (first_name, last_name) VALUES (?, 'Iyer')"), {first_name});
}

// Every load of its list commits one more patient from the load's own connection once it has
// read the rows: a writer that never stops.
class SteadilyWrittenPatientsPage : public PatientsPage {
public:
    SteadilyWrittenPatientsPage(Services& services, QString database_file)
        : PatientsPage(services), database_file_(std::move(database_file))
    {}

    const std::shared_ptr<std::atomic<int>> loads = std::make_shared<std::atomic<int>>(0);

protected:
    LoadJob list_read(const QString& search) const override
    {
        // The job holds copies of all it needs and never touches the page, so it can run on
        // another thread; the counter is shared so that the test sees its increments.
        return [read = PatientsPage::list_read(search), loads = loads, path = database_file_] {
            ++*loads;
            // Read before the insert below, so the returned rows lack the patient this same load
            // adds.
            const QVariant rows = read();
            const std::unique_ptr<Db> conn = Db::open(path);
            create_patient(*conn, QStringLiteral("Steady"));
            conn->commit();
            return rows;
        };
    }

private:
    const QString database_file_;
};

}  // namespace

Q_DECLARE_METATYPE(Write)

class TestListPageOvertakenLoad : public QObject {
    Q_OBJECT

private slots:
    // Each write lands after the load took its stamp and before it was delivered: with no
    // timing in it, the first load's rows can never count as current.
    void a_list_whose_load_a_write_overtook_loads_once_more_data()
    {
        QTest::addColumn<Write>("write");
        QTest::newRow("a commit on another connection") << Write([](PageDesk<PatientsPage>& desk) {
            desk.page->refresh_data();
            const auto other = desk.db.other_connection();
            create_patient(*other, QStringLiteral("Meera"));
            other->commit();
        });
        QTest::newRow("a commit on the page's connection") << Write([](PageDesk<PatientsPage>& desk) {
            desk.page->refresh_data();
            create_patient(desk.conn(), QStringLiteral("Meera"));
            desk.conn().commit();
        });
        // The insert is open but uncommitted when the load is asked for, so other connections
        // cannot see it until the commit on the last line.
        QTest::newRow("a write under way when the load was asked") << Write([](PageDesk<PatientsPage>& desk) {
            create_patient(desk.conn(), QStringLiteral("Meera"));
            desk.page->refresh_data();
            desk.conn().commit();
        });
    }

    void a_list_whose_load_a_write_overtook_loads_once_more()
    {
        QFETCH(Write, write);
        PageDesk<PatientsPage> desk;
        desk.db.add_patient(QStringLiteral("Asha"), QStringLiteral("Rao"));
        desk.open();
        write(desk);
        desk.settle();
        QVERIFY(desk.page->rows_current());
        QCOMPARE(desk.visible(1), (QStringList{QStringLiteral("Meera Iyer"), QStringLiteral("Asha Rao")}));
    }

    // A hidden list catches up when it is shown again instead.
    void a_steady_writer_gets_one_more_load_of_a_shown_list_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("loads");
        // The load asked for plus one repeat; the hidden page makes no repeat.
        QTest::newRow("shown") << true << 2;
        QTest::newRow("hidden") << false << 1;
    }

    void a_steady_writer_gets_one_more_load_of_a_shown_list()
    {
        QFETCH(bool, shown);
        QFETCH(int, loads);
        PageDesk<PatientsPage> desk;
        auto& page = desk.open<SteadilyWrittenPatientsPage>(desk.db.path());
        page.setVisible(shown);
        // Drops the loads made by opening the page, so the count starts at the refresh below.
        page.loads->store(0);
        page.refresh_data();
        desk.settle();
        // Time for a third load to start, if one were coming.
        QTest::qWait(50);
        QVERIFY(!page.is_loading());
        QCOMPARE(page.loads->load(), loads);
        // The last load committed after its own read, so even at rest the rows are behind the
        // database.
        QVERIFY(!page.rows_current());
    }
};

QTEST_MAIN(TestListPageOvertakenLoad)
#include "test_list_page_overtaken_load.moc"
