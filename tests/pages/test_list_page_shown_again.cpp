#include "data/connection.h"
#include "pages/patients/patients_page.h"
#include "support/page_desk.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"

#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

using Write = std::function<void(PageDesk<PatientsPage>&)>;

void create_patient(Db& conn, const QString& first_name)
{
    conn.execute(QStringLiteral("INSERT INTO patients (first_name, last_name) VALUES (?, 'Iyer')"), {first_name});
}

// Another page takes the ribbon, then the patients page is shown again, as a sidebar click does.
void leave_and_come_back(PageDesk<PatientsPage>& desk)
{
    desk.ribbon.nav_bar->clear_action_buttons();
    desk.ribbon.nav_bar->add_action_button(new QPushButton(QStringLiteral("Other")));
    desk.page->on_page_shown(desk.ribbon.nav_bar.get());
}

QStringList shown_names(const PageDesk<PatientsPage>& desk) { return desk.visible(1); }

}  // namespace

Q_DECLARE_METATYPE(Write)

class TestListPageShownAgain : public QObject {
    Q_OBJECT

private slots:
    void a_page_shown_again_shows_what_was_written_meanwhile_data()
    {
        QTest::addColumn<Write>("write");
        QTest::newRow("a save of another page") << Write([](PageDesk<PatientsPage>& desk) {
            create_patient(desk.conn(), QStringLiteral("Meera"));
            desk.conn().commit();
        });
        QTest::newRow("a background job's own connection") << Write([](PageDesk<PatientsPage>& desk) {
            const auto other = desk.db.other_connection();
            create_patient(*other, QStringLiteral("Meera"));
            other->commit();
        });
        // The load of the showing in between cannot see the write; its commit moves nothing the
        // page can compare, so the rows must not count as current.
        QTest::newRow("a write committed after a showing") << Write([](PageDesk<PatientsPage>& desk) {
            create_patient(desk.conn(), QStringLiteral("Meera"));
            leave_and_come_back(desk);
            desk.settle();
            desk.conn().commit();
        });
    }

    void a_page_shown_again_shows_what_was_written_meanwhile()
    {
        QFETCH(Write, write);
        PageDesk<PatientsPage> desk;
        desk.db.add_patient(QStringLiteral("Asha"), QStringLiteral("Rao"));
        desk.open();
        QVERIFY(desk.page->rows_current());
        write(desk);
        QVERIFY(!desk.page->rows_current());
        leave_and_come_back(desk);
        desk.settle();
        QTRY_VERIFY(desk.page->rows_current());
        QVERIFY(shown_names(desk).contains(QStringLiteral("Meera Iyer")));
        QVERIFY(shown_names(desk).contains(QStringLiteral("Asha Rao")));
    }

    void a_page_shown_again_without_a_write_keeps_its_rows()
    {
        PageDesk<PatientsPage> desk;
        desk.db.add_patient(QStringLiteral("Asha"), QStringLiteral("Rao"));
        PatientsPage& page = desk.open();
        // A refill would put new rows in the model.
        QSignalSpy refills(page.table->rows(), &QAbstractItemModel::modelReset);
        // Reads elsewhere change nothing.
        desk.db.other_connection()->query(QStringLiteral("SELECT * FROM patients"));
        leave_and_come_back(desk);
        QTest::qWait(50);
        QVERIFY(!page.is_loading());
        QVERIFY(page.rows_current());
        QCOMPARE(refills.count(), 0);
        QCOMPARE(shown_names(desk), QStringList{QStringLiteral("Asha Rao")});
        // An explicit reload still reads again.
        page.refresh_data();
        QVERIFY(page.is_loading());
        desk.settle();
    }

    // A save that closes its form shows the list and asks for the rows it wrote: they are read
    // and filled once, not again by the showing.
    void a_save_that_shows_the_list_reads_it_once()
    {
        PageDesk<PatientsPage> desk;
        desk.db.add_patient(QStringLiteral("Asha"), QStringLiteral("Rao"));
        PatientsPage& page = desk.open();
        QSignalSpy refills(page.table->rows(), &QAbstractItemModel::modelReset);
        create_patient(desk.conn(), QStringLiteral("Meera"));
        desk.conn().commit();
        leave_and_come_back(desk);
        page.refresh_data();
        for (int turn = 0; turn < 3; ++turn) {
            QTest::qWait(30);
            desk.settle();
        }
        QCOMPARE(refills.count(), 1);
        QVERIFY(page.rows_current());
        QVERIFY(shown_names(desk).contains(QStringLiteral("Meera Iyer")));
    }
};

QTEST_MAIN(TestListPageShownAgain)
#include "test_list_page_shown_again.moc"
