// The lists in the real main window at the size it opens on the front desk's small screens, in
// both themes: the tests list gives the test name the largest share and shows a lab's usual names
// whole, and an empty samples list fits its view, its row buttons' column in it.
#include "app/window_geometry.h"
#include "data/connection.h"
#include "pages/base/list_page.h"
#include "support/desk_window.h"
#include "support/shot_path.h"
#include "support/signed_in_user.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/list_table.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QtTest>

namespace {

const QStringList kUsualNames{QStringLiteral("Complete Blood Count (CBC)"), QStringLiteral("Lipid Profile"),
                              QStringLiteral("Liver Function Test (LFT)"),
                              QStringLiteral("Thyroid Profile (T3, T4, TSH)")};

// What the cell needs to show its text on one line, as the table's own style lays it out.
int needed_width(const QTableView* table, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    option.initFrom(table->viewport());
    option.widget = table;
    option.font = table->font();
    option.fontMetrics = table->fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    return table->itemDelegateForIndex(index)->sizeHint(option, index).width();
}

int column_named(const ListTable* table, const QString& name)
{
    for (int col = 0; col < table->model()->columnCount(); ++col) {
        if (table->model()->headerData(col, Qt::Horizontal).toString() == name) return col;
    }
    return -1;
}

}  // namespace

class ListsInTheDefaultWindowTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void the_lists_fit_the_window_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("theme");
        for (const QSize size : {QSize(1366, 768), QSize(1024, 768)}) {
            for (const char* theme : {"light", "dark"})
                QTest::addRow("%dx%d %s", size.width(), size.height(), theme) << size << QString::fromLatin1(theme);
        }
    }
    void the_lists_fit_the_window()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, theme);
        ThemeManager::set_theme(theme);
        apply_global_styles(qApp);
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        Db& conn = user.database().get_connection();
        conn.execute(QStringLiteral("DELETE FROM diagnostic_tests"));
        conn.execute(QStringLiteral("INSERT OR IGNORE INTO test_categories (name) VALUES ('HEMATOLOGY')"));
        for (const QString& name : kUsualNames) {
            conn.execute(QStringLiteral("INSERT INTO diagnostic_tests (name, price, category_id) VALUES (?, 450, "
                                        "(SELECT id FROM test_categories WHERE name = 'HEMATOLOGY'))"),
                         {name});
        }
        conn.commit();
        const QSize opened = main_window_geometry(screen).size();
        DeskWindow desk(*user.auth(), opened);
        MainWindow& window = desk.window;
        const QString size_tag = QStringLiteral("%1x%2_%3").arg(opened.width()).arg(opened.height()).arg(theme);

        window.switch_page(QStringLiteral("diagnostic_tests"));
        auto* tests_page = dynamic_cast<ListPage*>(window.pages.value(QStringLiteral("diagnostic_tests")));
        QVERIFY(tests_page);
        const ListTable* tests = tests_page->findChild<ListTable*>();
        QTRY_VERIFY(!tests_page->is_loading() && tests->model()->rowCount() == kUsualNames.size());
        QTest::qWait(50);
        QVERIFY(window.grab().save(shot_path(QStringLiteral("default_window_tests_") + size_tag)));
        const int name_col = column_named(tests, QStringLiteral("Test Name"));
        QVERIFY(name_col >= 0);
        for (int col = 0; col < tests->model()->columnCount(); ++col) {
            const QString header = tests->model()->headerData(col, Qt::Horizontal).toString();
            QVERIFY2(tests->columnWidth(col) >= tests->horizontalHeader()->sectionSizeHint(col), qPrintable(header));
            if (col != name_col)
                QVERIFY2(tests->columnWidth(name_col) > tests->columnWidth(col),
                         qPrintable(QStringLiteral("Test Name %1 beside %2 %3")
                                        .arg(tests->columnWidth(name_col))
                                        .arg(header)
                                        .arg(tests->columnWidth(col))));
        }
        // On the larger screen each name reads on one line; on the smaller one a long name wraps.
        for (int row = 0; screen.width() >= 1366 && row < tests->model()->rowCount(); ++row) {
            const QModelIndex name = tests->model()->index(row, name_col);
            QVERIFY2(needed_width(tests, name) <= tests->columnWidth(name_col), qPrintable(name.data().toString()));
        }
        QVERIFY(!tests->horizontalScrollBar()->isVisible());

        window.switch_page(QStringLiteral("samples"));
        auto* samples_page = dynamic_cast<ListPage*>(window.pages.value(QStringLiteral("samples")));
        QVERIFY(samples_page);
        const ListTable* samples = samples_page->findChild<ListTable*>();
        QTRY_VERIFY(!samples_page->is_loading());
        QCOMPARE(samples->model()->rowCount(), 0);
        QTest::qWait(50);
        QVERIFY(window.grab().save(shot_path(QStringLiteral("default_window_empty_samples_") + size_tag)));
        int columns = 0;
        for (int col = 0; col < samples->model()->columnCount(); ++col) columns += samples->columnWidth(col);
        QVERIFY2(columns <= samples->viewport()->width(),
                 qPrintable(QStringLiteral("%1 in %2").arg(columns).arg(samples->viewport()->width())));
        QVERIFY(!samples->horizontalScrollBar()->isVisible());
    }
};

QTEST_MAIN(ListsInTheDefaultWindowTest)
#include "test_lists_in_the_default_window.moc"
