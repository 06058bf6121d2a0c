// A search in a list's box does not outlive its text: once another page has taken the ribbon and
// the list is shown again, the box reads empty and every row shows, in the real main window at
// the sizes the front desk's screens open it, in both themes.
#include "app/window_geometry.h"
#include "data/connection.h"
#include "pages/base/list_page.h"
#include "support/clinical_rows.h"
#include "support/desk_window.h"
#include "support/shot_path.h"
#include "support/signed_in_user.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/list_table.h"

#include <QLineEdit>
#include <QtTest>

namespace {

const QStringList kFirstNames{QStringLiteral("Priya"), QStringLiteral("Asha"), QStringLiteral("Meera")};

// The rows of `table` the filter lets show.
int shown_rows(const ListTable* table)
{
    int shown = 0;
    for (int row = 0; row < table->row_count(); ++row) shown += table->is_row_shown(row) ? 1 : 0;
    return shown;
}

// Opens `name` as the sidebar does; the page takes the ribbon once the event loop runs again.
ListPage* open_list(MainWindow& window, const QString& name)
{
    window.switch_page(name);
    QTest::qWait(20);
    return dynamic_cast<ListPage*>(window.pages.value(name));
}

}  // namespace

class SearchAcrossPageSwitchesTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void a_list_shown_again_shows_every_row_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("searched");  // the page searched
        QTest::addColumn<QString>("between");   // the page opened in between
        QTest::newRow("patients, samples between, 1366 light") << QSize(1366, 768) << "light"
                                                               << "patients"
                                                               << "samples";
        QTest::newRow("patients, samples between, 1024 dark") << QSize(1024, 768) << "dark"
                                                              << "patients"
                                                              << "samples";
        QTest::newRow("samples, patients between, 1366 dark") << QSize(1366, 768) << "dark"
                                                              << "samples"
                                                              << "patients";
        QTest::newRow("samples, reports between, 1024 light") << QSize(1024, 768) << "light"
                                                              << "samples"
                                                              << "reports";
    }

    void a_list_shown_again_shows_every_row()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, theme);
        QFETCH(QString, searched);
        QFETCH(QString, between);
        ThemeManager::set_theme(theme);
        apply_global_styles(qApp);
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        Db& conn = user.database().get_connection();
        for (int i = 0; i < kFirstNames.size(); ++i) {
            const qint64 patient = add_patient(conn, kFirstNames[i], QStringLiteral("Sharma"));
            add_sample(conn, patient, QStringLiteral("SMP-00%1").arg(i + 1), QStringLiteral("2026-12-27"));
        }
        conn.commit();
        const QSize opened = main_window_geometry(screen).size();
        DeskWindow desk(*user.auth(), opened);
        MainWindow& window = desk.window;
        QLineEdit* box = window.ribbon->nav_bar->search_input;

        ListPage* page = open_list(window, searched);
        QVERIFY(page);
        const ListTable* table = page->findChild<ListTable*>();
        QTRY_VERIFY(!page->is_loading() && table->row_count() == kFirstNames.size());
        QTest::keyClicks(box, QStringLiteral("Priya"));
        QCOMPARE(shown_rows(table), 1);

        ListPage* other = open_list(window, between);
        QVERIFY(other);
        QTRY_VERIFY(!other->is_loading());
        QVERIFY(box->text().isEmpty());

        QCOMPARE(open_list(window, searched), page);
        QTRY_VERIFY(!page->is_loading());
        QTest::qWait(50);
        QVERIFY(window.grab().save(shot_path(QStringLiteral("search_after_a_switch_%1_%2x%3_%4")
                                                 .arg(searched)
                                                 .arg(opened.width())
                                                 .arg(opened.height())
                                                 .arg(theme))));
        QVERIFY(box->isVisible());
        QVERIFY(box->text().isEmpty());
        QCOMPARE(shown_rows(table), kFirstNames.size());
        // The box filters again from there.
        QTest::keyClicks(box, QStringLiteral("Meera"));
        QCOMPARE(shown_rows(table), 1);
    }
};

QTEST_MAIN(SearchAcrossPageSwitchesTest)
#include "test_search_across_page_switches.moc"
