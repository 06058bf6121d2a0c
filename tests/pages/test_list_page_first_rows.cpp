#include "pages/base/list_page.h"
#include "support/page_desk.h"

#include <QSemaphore>
#include <QVBoxLayout>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

constexpr int kWaitMs = 5000;

const QStringList kFirstRows{QStringLiteral("9"), QStringLiteral("8")};
const QStringList kWholeList{QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("7"), QStringLiteral("18")};

// A read that waits until the test lets it go, and counts the reads that ended.
struct GatedRead {
    QStringList rows;
    std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>();
    std::shared_ptr<std::atomic<int>> ended = std::make_shared<std::atomic<int>>(0);

    LoadJob job() const
    {
        return [rows = rows, gate = gate, ended = ended] {
            gate->acquire();
            ++*ended;
            return QVariant(rows);
        };
    }
    void let_go(int reads = 1) const { gate->release(reads); }
};

// A list page of bare ids whose whole list and first rows are read only when the test says.
class GatedListPage : public ListPage {
public:
    explicit GatedListPage(Services& services)
        : ListPage(services.patients, QStringLiteral("patients"), QStringLiteral("Gated")),
          _rows(new RowListModel<QString>(
              {ListColumn<QString>({QStringLiteral("ID"), 60, QStringLiteral("right")},
                                   [](const QString& id) { return id; }),
               ListColumn<QString>({QStringLiteral("Actions"), 80, QStringLiteral("left")})}))
    {
        table = new ListTable(_rows);
        list_layout()->addWidget(table);
        set_table(table);
    }
    ~GatedListPage() override
    {
        // No read may stay waiting on the pool once the test is over.
        whole.let_go(100);
        first.let_go(100);
    }

    ListTable* table;
    GatedRead whole{kWholeList};
    GatedRead first{kFirstRows};

protected:
    LoadJob list_read(const QString&) const override { return whole.job(); }
    LoadJob first_rows_read() const override { return first.job(); }
    void fill_table(const QVariant& result) override
    {
        _rows->set_rows(result.toStringList(), {});
        show_rows();
    }
    QString search_placeholder() const override { return QStringLiteral("Search..."); }
    int date_column() const override { return -1; }
    void add_record() override {}
    void _close_form() override {}

private:
    RowListModel<QString>* _rows;
};

struct GatedDesk : PageDesk<GatedListPage> {
    // Shown as the window shows it, its first load asked for and waiting at the gates.
    GatedListPage& open_waiting()
    {
        page = std::make_unique<GatedListPage>(services);
        set_auth_manager(page.get(), user.auth());
        page->show();
        page->on_page_shown(ribbon.nav_bar.get());
        // The first load and the showing's own have been asked for.
        QTest::qWait(30);
        if (!page->is_loading()) QTest::qFail("no load asked for", __FILE__, __LINE__);
        return *page;
    }
};

}  // namespace

class TestListPageFirstRows : public QObject {
    Q_OBJECT

private slots:
    void the_first_rows_show_until_the_whole_list_comes()
    {
        GatedDesk desk;
        GatedListPage& page = desk.open_waiting();
        page.first.let_go();
        QTRY_VERIFY_WITH_TIMEOUT(page.first_rows_showing(), kWaitMs);
        QCOMPARE(desk.visible(0), kFirstRows);
        QVERIFY(page.is_loading());
        // Typed while only the first rows are in: the whole list comes filtered by it.
        desk.search(QStringLiteral("8"));
        QCOMPARE(desk.visible(0), QStringList{QStringLiteral("8")});

        // The window's showing asks for a load of its own behind the first.
        page.whole.let_go(2);
        QTRY_VERIFY_WITH_TIMEOUT(!page.is_loading(), kWaitMs);
        QVERIFY(!page.first_rows_showing());
        QCOMPARE(desk.row_count(), kWholeList.size());
        QCOMPARE(desk.visible(0), (QStringList{QStringLiteral("8"), QStringLiteral("18")}));
    }

    void first_rows_read_after_the_whole_list_are_not_shown()
    {
        GatedDesk desk;
        GatedListPage& page = desk.open_waiting();
        page.whole.let_go(2);
        QTRY_VERIFY_WITH_TIMEOUT(!page.is_loading(), kWaitMs);
        page.first.let_go();
        QTRY_COMPARE_WITH_TIMEOUT(page.first.ended->load(), 1, kWaitMs);
        // Time for the late delivery to reach the page.
        QTest::qWait(100);
        QVERIFY(!page.first_rows_showing());
        QCOMPARE(desk.visible(0), kWholeList);
    }

    void later_loads_read_the_whole_list_alone()
    {
        GatedDesk desk;
        GatedListPage& page = desk.open_waiting();
        page.first.let_go(10);
        page.whole.let_go(10);
        desk.settle();
        const int whole_reads = page.whole.ended->load();
        page.refresh_data();
        desk.settle();
        QCOMPARE(page.whole.ended->load(), whole_reads + 1);
        QCOMPARE(page.first.ended->load(), 1);
        QCOMPARE(desk.visible(0), kWholeList);
    }
};

QTEST_MAIN(TestListPageFirstRows)
#include "test_list_page_first_rows.moc"
