/*
 * Checks that typing one letter into the ribbon's search box filters a list without reading a
 * row's text more than once. A page with a fixed list counts how often its name column is asked
 * for its text; the test opens it, zeroes the count, types, and compares both the rows left and
 * the count.
 */
#include "pages/base/list_page.h"
#include "support/page_desk.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

constexpr int kRows = 300;

// A list page of kRows numbered rows, "Row 1" to "Row 300", that counts the reads of its name
// column's text.
class CountingListPage : public ListPage {
public:
    explicit CountingListPage(Services& services)
        : ListPage(services.patients, QStringLiteral("patients"), QStringLiteral("Counting")),
          _rows(new RowListModel<QString>(
              {ListColumn<QString>({QStringLiteral("ID"), 60, QStringLiteral("right")},
                                   [](const QString& id) { return id; }),
               ListColumn<QString>({QStringLiteral("Name"), 200, QStringLiteral("left")},
                                   [this](const QString& id) {
                                       ++name_reads;
                                       return QStringLiteral("Row ") + id;
                                   }),
               ListColumn<QString>({QStringLiteral("Actions"), 80, QStringLiteral("left")})}))
    {
        table = new ListTable(_rows);
        list_layout()->addWidget(table);
        set_table(table);
    }

    ListTable* table;
    // Declared before the model whose column function raises it, so it is already zero when that
    // model is built.
    int name_reads = 0;

protected:
    LoadJob list_read(const QString&) const override
    {
        // Captures nothing, so it can run away from the page's thread.
        return [] {
            QStringList ids;
            for (int id = 1; id <= kRows; ++id) ids << QString::number(id);
            return QVariant(ids);
        };
    }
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

}  // namespace

class TestListPageSearch : public QObject {
    Q_OBJECT

private slots:
    // A keystroke goes over the rows once: each row's name is read once to find the text, which
    // none holds, and once more for none of them.
    void a_keystroke_reads_each_row_once_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shown");
        QTest::newRow("found nowhere") << QStringLiteral("z") << 0;
        QTest::newRow("found in the name") << QStringLiteral("w") << kRows;
        // The digit 7 occurs in 19 of the numbers 1 to 99, in 19 of 100 to 199 and in 19 of 200 to
        // 299; 300 has none, which makes 57.
        QTest::newRow("found in the id of some") << QStringLiteral("7") << 57;
    }
    void a_keystroke_reads_each_row_once()
    {
        QFETCH(QString, typed);
        QFETCH(int, shown);
        PageDesk<CountingListPage> desk;
        CountingListPage& page = desk.open();
        QCOMPARE(desk.row_count(), kRows);
        // Opening and filling the list may read names too; those reads must not count against the
        // keystroke.
        page.name_reads = 0;
        QTest::keyClick(desk.ribbon.nav_bar->search_input, typed.at(0).toLatin1());
        // Checked with no wait in between, so the filter has to be applied within the key click.
        // Column 0 is the ID, whose text does not raise the count.
        QCOMPARE(desk.visible(0).size(), shown);
        // An upper bound, since a row found by its ID need not have its name read. A second pass
        // over all the names would give 600.
        QVERIFY2(page.name_reads <= kRows, qPrintable(QString::number(page.name_reads)));
    }
};

QTEST_MAIN(TestListPageSearch)
#include "test_list_page_search.moc"
