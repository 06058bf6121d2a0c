// The busiest lists in the real main window at the screen sizes the front desk uses: every date,
// phone, number, status, header and button of a kept-width column is shown whole, as is a
// sample's label, and the names and other texts share what is left.
#include "data/connection.h"
#include "pages/base/list_page.h"
#include "support/cell_text_width.h"
#include "support/clinical_rows.h"
#include "support/desk_window.h"
#include "support/shot_path.h"
#include "support/signed_in_user.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/list_header.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/row_actions.h"
#include "ui/widgets/row_actions_delegate.h"
#include "ui/widgets/table_action_buttons.h"
#include "ui/widgets/two_lines.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QtTest>

#include <memory>

namespace {

// Both the samples and the lists take their size from this one loop: each pass adds one patient,
// one sample, one report and one doctor, so each of the four pages under test lists six rows. The
// test waits for exactly that count, so the two numbers must change together.
void seed(Db& conn)
{
    const qint64 center = add_center(conn, QStringLiteral("North Wing Collection Centre"));
    const qint64 collector = add_collector(conn, QStringLiteral("Ravi"), QStringLiteral("Kumar"), center);
    const qint64 cbc = add_test(conn, QStringLiteral("Complete Blood Count (CBC)"));
    // A usual sample of the front desk carries three tests.
    const QList<qint64> sample_tests{cbc, add_test(conn, QStringLiteral("Thyroid Stimulating Hormone (TSH)")),
                                     add_test(conn, QStringLiteral("Lipid Profile"))};
    // The number starts at 1000 so that it keeps four digits: the labels run from SMP-2026-12-1000
    // to SMP-2026-12-1005 and are all equally long.
    for (int i = 0; i < 6; ++i) {
        const qint64 patient = add_patient(conn, QStringLiteral("Lakshmi %1").arg(i),
                                           QStringLiteral("Narayanan Venkataraman"), QStringLiteral("Smt."));
        // The values are long on purpose: a three-digit age, a phone number with country code, and
        // a day and month of two digits each. The bound values follow the order of the
        // placeholders, collector first and patient last.
        conn.execute(QStringLiteral("UPDATE patients SET age = 105, gender = 'Female', phone = '+91 98765 43210', "
                                    "address = 'Flat 4B, Lake View Apartments, Ring Road', collector_id = ?, "
                                    "created_at = '2026-12-27 18:45:00' WHERE id = ?"),
                     {collector, patient});
        const qint64 sample = add_sample(conn, patient, QStringLiteral("SMP-2026-12-%1").arg(1000 + i),
                                         QStringLiteral("2026-12-27"), center);
        const qint64 report = add_report(conn, patient, cbc);
        // A fixed timestamp keeps the row's date independent of the day the test runs.
        conn.execute(QStringLiteral("UPDATE reports SET created_at = '2026-12-27 18:45:00' WHERE id = ?"), {report});
        conn.execute(QStringLiteral("INSERT INTO report_samples (report_id, sample_id) VALUES (?, ?)"),
                     {report, sample});
        for (const qint64 test : sample_tests)
            conn.execute(QStringLiteral("INSERT INTO sample_tests (sample_id, test_id) VALUES (?, ?)"), {sample, test});
        const qint64 doctor = add_doctor(conn, QStringLiteral("Dr. Chandrasekharan Ramaswamy %1").arg(i));
        conn.execute(QStringLiteral("UPDATE doctors SET contact_number = '+91 94440 98765', "
                                    "email = 'c.ramaswamy@narayanahealth.example', "
                                    "education = 'MBBS, MD (General Medicine), DM (Cardiology)' WHERE id = ?"),
                     {doctor});
    }
    // Committed here, before the caller builds the window, so that the page finds the rows
    // whichever connection it reads through.
    conn.commit();
}

}  // namespace

// Each data row signs in a user and seeds the data again. The row counts are compared exactly, so
// the tests rely on the lists starting empty. Theme and application style outlive a single row,
// which is why both tests set them first.
class ListColumnsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, then runs the test of the same name for each row added here: 4
    // pages, 2 screen sizes and 2 themes make 16 runs.
    void kept_columns_show_their_values_whole_data()
    {
        QTest::addColumn<QString>("page_id");
        QTest::addColumn<QStringList>("whole");
        // The texts that read whole on two lines at most beside those.
        QTest::addColumn<QStringList>("two_lines");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("theme");
        // Each entry holds the page id, the columns that must fit on one line and those that may
        // take two. A name takes effect only where it equals the name of a ColumnDef exactly,
        // since the test looks the columns up with contains().
        const QList<std::tuple<QString, QStringList, QStringList>> pages{
            {QStringLiteral("patients"), {"ID", "Age", "Gender", "Phone", "Registered", "Actions"}, {}},
            {QStringLiteral("samples"), {"ID", "Sample ID", "Collection Date", "Status", "Actions"}, {"Patient", "Test", "Center"}},
            {QStringLiteral("reports"), {"ID", "Date", "Status", "Actions"}, {}},
            {QStringLiteral("doctors"), {"ID", "Contact", "Commission", "Actions"}, {}},
        };
        for (const auto& [page, whole, two_lines] : pages) {
            for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
                for (const QString& theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
                    // The values must be streamed in the order in which the columns were added.
                    // The row name, such as "patients 1366x768 light", tells the runs apart in the
                    // results.
                    QTest::addRow("%s %dx%d %s", qPrintable(page), size.width(), size.height(), qPrintable(theme))
                        << page << whole << two_lines << size << theme;
                }
            }
        }
    }
    void kept_columns_show_their_values_whole()
    {
        QFETCH(QString, page_id);
        QFETCH(QStringList, whole);
        QFETCH(QStringList, two_lines);
        QFETCH(QSize, screen);
        QFETCH(QString, theme);
        // Theme and style are set before the window exists, so every width below is measured in
        // the look under test.
        ThemeManager::set_theme(theme);
        apply_global_styles(qApp);
        // Declared before the window, which refers to its auth object: locals are destroyed in
        // reverse order, so the window goes first.
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("amna"), QStringLiteral("super_admin")));
        seed(user.database().get_connection());
        DeskWindow desk(*user.auth(), screen);
        MainWindow& window = desk.window;
        window.switch_page(page_id);
        // An id missing from the pages gives a null pointer, which the cast passes on, so the
        // check below catches both a missing page and one that is no ListPage.
        auto* page = dynamic_cast<ListPage*>(window.pages.value(page_id));
        QVERIFY(page);
        auto* table = page->findChild<ListTable*>();
        QVERIFY(table);
        const QList<ColumnDef> column_defs = table->column_defs;
        // Loading runs through the event loop, so this polls instead of checking once. The row
        // count is needed as well, because a page that has not begun to load could also report
        // that it is not loading. A sample with three tests still counts as one row.
        QTRY_VERIFY(!page->is_loading() && table->model()->rowCount() == 6);
        // Lets pending layout and resize events run before anything is measured.
        QTest::qWait(50);
        // The picture is taken ahead of the width checks, so a run that fails one of them still
        // leaves its picture. Page, size and theme in the name keep the runs from overwriting each
        // other.
        QVERIFY(window.grab().save(shot_path(QStringLiteral("list_columns_%1_%2x%3_%4")
                                                 .arg(page_id)
                                                 .arg(screen.width())
                                                 .arg(screen.height())
                                                 .arg(theme))));

        // Nothing hides behind a horizontal scroll bar.
        QVERIFY(!table->horizontalScrollBar()->isVisible());
        QHeaderView* header = table->horizontalHeader();
        for (int col = 0; col < table->model()->columnCount(); ++col) {
            const ColumnDef& def = column_defs.at(col);
            const int width = table->columnWidth(col);
            // Every header reads whole, on two lines where the header wraps; the other columns' long
            // texts may wrap or end in "…".
            const auto* list_header = static_cast<const ListHeader*>(header);
            // A wrapping header needs less width than its one-line hint asks for, hence the two
            // sources. This check covers every column of the page, including those in neither
            // list. The static cast is unchecked and relies on the table having a ListHeader.
            const int header_need = list_header->is_wrapping() ? list_header->wrapped_size_hint(col)
                                                               : header->sectionSizeHint(col);
            QVERIFY2(header_need <= width, qPrintable(QStringLiteral("%1 header needs %2, has %3")
                                                          .arg(def.name)
                                                          .arg(header_need)
                                                          .arg(width)));
            // The name test sits in the loop condition, so the body never runs for a column
            // outside the two-line list.
            for (int row = 0; two_lines.contains(def.name) && row < table->model()->rowCount(); ++row) {
                const QModelIndex cell = table->model()->index(row, col);
                // The item lays out a line separator as a break.
                const auto width_of = [&](QString text) {
                    // The text is taken by value because replace() changes the string in place.
                    return cell_text_width(table, cell, text.replace(QLatin1Char('\n'), QChar::LineSeparator));
                };
                // The same measure serves twice: split_in_two_lines receives it for its work on
                // the text, and the outer call then measures the result.
                const int needed = width_of(split_in_two_lines(cell.data().toString(), width_of));
                QVERIFY2(needed <= width, qPrintable(QStringLiteral("%1 \"%2\" needs %3 on two lines, has %4")
                                                         .arg(def.name, cell.data().toString())
                                                         .arg(needed)
                                                         .arg(width)));
            }
            // Columns outside the one-line list are done here; the text and button checks below
            // are for the kept-width ones.
            if (!whole.contains(def.name)) continue;
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                const int needed = cell_text_width(table, table->model()->index(row, col));
                QVERIFY2(needed <= width,
                         qPrintable(QStringLiteral("%1 \"%2\" needs %3, has %4")
                                        .arg(def.name, table->model()->index(row, col).data().toString())
                                        .arg(needed)
                                        .arg(width)));
            }
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                const RowActions actions =
                    table->model()->index(row, col).data(RowActionsDelegate::ACTIONS_ROLE).value<RowActions>();
                // Cells without actions yield an empty RowActions, so text columns pass through
                // this loop untouched. Skipping them also keeps the index of the last button from
                // becoming -1.
                if (actions.actions().isEmpty()) continue;
                // The rectangle starts at x = 0, so a button's right edge compares directly with
                // the column width. QRect::right() is the last pixel inside: in a column 120 wide,
                // a button ending at 119 fits and one ending at 120 does not.
                const QRect cell_rect(0, 0, width, 48);
                QVERIFY2(
                    RowActionsDelegate::button_rect(cell_rect, static_cast<int>(actions.actions().size()) - 1).right()
                        < width,
                    qPrintable(def.name));
            }
        }
    }

    // The front desk's samples at the smallest screen it uses: generated labels beside the names
    // of patients and centres, a sample without a centre among them. The names read whole.
    void sample_names_read_whole_at_1366_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("light") << QStringLiteral("light");
        QTest::newRow("dark") << QStringLiteral("dark");
    }
    // Here Patient and Center are measured on one line, without the split the other test allows
    // them.
    void sample_names_read_whole_at_1366()
    {
        QFETCH(QString, theme);
        ThemeManager::set_theme(theme);
        apply_global_styles(qApp);
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("amna"), QStringLiteral("super_admin")));
        Db& conn = user.database().get_connection();
        const qint64 cbc = add_test(conn, QStringLiteral("Complete Blood Count (CBC)"));
        const qint64 lipid = add_test(conn, QStringLiteral("Lipid Profile"));
        // A null center marks a sample that belongs to no centre.
        const struct {
            const char* title;
            const char* first;
            const char* last;
            const char* label;
            const char* center;
        } samples[] = {
            {"Mr.", "Sara", "Khan", "SMP-3F9A2C1B", nullptr},
            {"Ms.", "Asha", "Rao", "SMP-B07D4E2A", "City Lab"},
            {"Ms.", "Neha", "Jain", "SMP-0C5E9D31", "Lakeside Lab"},
            {"Mr.", "Imran", "Ali", "SMP-7A1F0B6C", nullptr},
        };
        for (const auto& row : samples) {
            const qint64 patient = add_patient(conn, QString::fromUtf8(row.first), QString::fromUtf8(row.last),
                                               QString::fromUtf8(row.title));
            // The null pointer is tested before the conversion, because fromUtf8() would turn it
            // into an empty string and a centre with an empty name would be added.
            const QVariant center = row.center ? QVariant(add_center(conn, QString::fromUtf8(row.center))) : QVariant();
            const qint64 sample =
                add_sample(conn, patient, QString::fromUtf8(row.label), QStringLiteral("2026-12-27"), center);
            for (const qint64 test : {cbc, lipid})
                conn.execute(QStringLiteral("INSERT INTO sample_tests (sample_id, test_id) VALUES (?, ?)"),
                             {sample, test});
        }
        conn.commit();
        DeskWindow desk(*user.auth(), QSize(1366, 768));
        desk.window.switch_page(QStringLiteral("samples"));
        auto* page = dynamic_cast<ListPage*>(desk.window.pages.value(QStringLiteral("samples")));
        QVERIFY(page);
        auto* table = page->findChild<ListTable*>();
        QVERIFY(table);
        // One row per sample is expected, although the 4 samples have 8 entries in sample_tests.
        QTRY_VERIFY(!page->is_loading() && table->row_count() == 4);
        QTest::qWait(50);
        QVERIFY(desk.window.grab().save(shot_path(QStringLiteral("sample_names_1366_%1").arg(theme))));

        QVERIFY(!table->horizontalScrollBar()->isVisible());
        // Collects the 12 texts of three columns and four rows, so that the end of the test can
        // tell that real values were measured.
        QStringList shown;
        for (const char* name : {"Sample ID", "Patient", "Center"}) {
            // Finds the column by name, so the test does not depend on the column order. The name
            // must exist in column_defs, as the loop has no other end.
            int col = 0;
            while (table->column_defs.at(col).name != QLatin1String(name)) ++col;
            for (int row = 0; row < table->row_count(); ++row) {
                const QString text = table->text(row, col);
                shown << text;
                const int needed = cell_text_width(table, table->model()->index(row, col));
                QVERIFY2(needed <= table->columnWidth(col), qPrintable(QStringLiteral("%1 \"%2\" needs %3, has %4")
                                                                           .arg(QLatin1String(name), text)
                                                                           .arg(needed)
                                                                           .arg(table->columnWidth(col))));
            }
        }
        // Expects title, first and last name joined into one text.
        QVERIFY(shown.contains(QStringLiteral("Mr. Sara Khan")));
        // Expected in place of a name for the samples stored without a centre.
        QVERIFY(shown.contains(QStringLiteral("Not Specified")));
    }
};

// Supplies main() with the application object that qApp refers to. The moc file is included below
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(ListColumnsTest)
#include "test_list_columns.moc"
