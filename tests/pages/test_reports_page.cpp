/*
 * Drives the reports page as a user would, with clicks, typed text and answered dialogs, and
 * checks the result in the database, on the screen and in the PDF files. Helpers above the test
 * class store reports through the same service the form uses, find result rows by name and read
 * stored rows back in a comparable shape. Modal dialogs block the call that opens them, so their
 * answer must be armed before the click, and a chain of dialogs is armed from inside the handler
 * of the one before. Many tests take a snapshot of tables, save through the form and compare.
 */
#include "app/window_geometry.h"
#include "data/connection.h"
#include "data/repositories/report_parameters.h"
#include "data/repositories/settings.h"
#include "operations/reports/reports_service.h"
#include "pages/page_design/pagination_engine/a4_page_widget.h"
#include "pages/reports/header_footer_question.h"
#include "pages/reports/parameter_result_row.h"
#include "pages/reports/read_only_test_list_widget.h"
#include "pages/reports/report_form_widget.h"
#include "pages/reports/report_output.h"
#include "pages/reports/reports_page.h"
#include "pages/reports/result_section.h"
#include "pages/reports/test_result_card.h"
#include "sample_desk.h"
#include "support/clinical_rows.h"
#include "support/committed.h"
#include "support/desk_window.h"
#include "support/page_desk.h"
#include "support/program_style.h"
#include "support/screen_process.h"
#include "support/shot_path.h"
#include "support/signed_in_user.h"
#include "support/toast_texts.h"
#include "support/typed_text.h"
#include "ui/icon_combo_box.h"
#include "ui/message_box.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/date_filter_widget.h"
#include "ui/widgets/icon_date_edit.h"
#include "ui/widgets/inputs.h"

#include <QDir>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>

namespace {

using Desk = PageDesk<ReportsPage>;

// Runs a command line tool and blocks until it ends, for at most 120000 ms. Only standard output
// is returned; a program that cannot start gives an empty string, which the callers see as a
// result that does not match.
QString run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the page count from the text pdfinfo prints, so a line "Pages:   3" gives 3. Without such
// a line, as for a file that does not exist, the answer is -1, which no count of preview pages can
// equal.
int pdf_pages(const QString& path)
{
    const QRegularExpressionMatch found =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {path}));
    return found.hasMatch() ? found.captured(1).toInt() : -1;
}

// A report stored as the form stores it: a patient, a sample, the tests (in order) and `rows`
// results under the first test.
qint64 stored_report(Desk& desk, const QString& first, const QString& last, const QStringList& tests,
                     const QString& date = QStringLiteral("2026-03-05"), int rows = 3, const QString& title = {})
{
    Db& conn = desk.conn();
    const qint64 patient = add_patient(conn, first, last, title);
    // Static, so the sample labels run on through the whole process (LAB-1, LAB-2 and so on) and
    // two reports on one desk never share a label.
    static int labels = 0;
    const qint64 sample = add_sample(conn, patient, QStringLiteral("LAB-%1").arg(++labels));
    QVariantList test_ids;
    for (const QString& name : tests) test_ids << add_test(conn, name);
    QVariantList params;
    for (int i = 0; i < rows; ++i) {
        // Values count up from 10 against the range 5 - 20. With the default three rows they are
        // 10, 11 and 12, all inside; from row 11 on (value 21) they lie above it.
        params << QVariantMap{{QStringLiteral("parameter_name"), QStringLiteral("Parameter %1").arg(i)},
                              {QStringLiteral("result_value"), QString::number(10 + i)},
                              {QStringLiteral("reference_range"), QStringLiteral("5 - 20")}};
    }
    // All tests are linked through test_ids, but only the first gets a group with results, so a
    // second name makes a linked test without results. The list of names must not be empty, since
    // its first entry is read here.
    const QVariantMap payload{
        {QStringLiteral("patient_id"), patient},
        {QStringLiteral("test_ids"), test_ids},
        {QStringLiteral("report_date"), date},
        {QStringLiteral("result_text"), QString()},
        {QStringLiteral("test_groups"), QVariantList{QVariantMap{{QStringLiteral("test_id"), test_ids.first()},
                                                                 {QStringLiteral("test_name"), tests.first()},
                                                                 {QStringLiteral("params"), params}}}},
        {QStringLiteral("sample_id"), sample},
    };
    return ReportsService(conn).create(report_entry_from_record(payload), QVariant());
}

// A report stored as the form stores it, of `groups` (each from test_group()) on `sample`.
qint64 create_report(Db& conn, qint64 patient, qint64 sample, const QString& date, const QVariantList& groups)
{
    // The linked tests are taken from the groups themselves, in the same order, so a report made
    // here has a group for each test it links.
    QVariantList test_ids;
    for (const QVariant& group : groups) test_ids << group.toMap().value("test_id");
    return ReportsService(conn).create(report_entry_from_record({{"patient_id", patient},
                                                                 {"test_ids", test_ids},
                                                                 {"report_date", date},
                                                                 {"sample_id", sample},
                                                                 {"test_groups", groups}}),
                                       QVariant());
}

// Builds one entry for create_report(). The name is stored beside the id, which lets a report keep
// the name its test had when it was written.
QVariantMap test_group(qint64 test, const QString& name, const QVariantList& params)
{
    return {{"test_id", test}, {"test_name", name}, {"params", params}};
}

// Adds the signed-in account, as the program's one database holds it beside the reports; its id.
QVariant add_desk_user(Desk& desk)
{
    // Needs a signed-in user, as the result is dereferenced unchecked. The row takes that user's
    // own id, because a report saved through the form records it as created_by. Nothing is
    // committed here; the callers commit after their other rows.
    const QVariant id = desk.user.auth()->get_current_user()->value("id");
    desk.conn().execute(QStringLiteral("INSERT INTO users (id, username, password_hash) VALUES (?, 'desk', 'x')"),
                        {id});
    return id;
}

// A desk whose patient Asha Rao has sample LAB-7 ordered for a "Lipid Profile" of HDL (35 - 60)
// and LDL (0 - 130), its user among the accounts.
struct LipidDesk {
    // The body already works through conn(), which reaches into the desk; that holds because
    // members are built before the body runs. The ids start at 0 and are filled here, and the
    // single commit at the end covers the account too.
    LipidDesk()
    {
        const qint64 patient = add_patient(conn(), QStringLiteral("Asha"), QStringLiteral("Rao"));
        lipid = add_test(conn(), QStringLiteral("Lipid Profile"));
        hdl = add_test_parameter(conn(), lipid, QStringLiteral("HDL"), 35, 60);
        add_test_parameter(conn(), lipid, QStringLiteral("LDL"), 0, 130);
        const qint64 sample = add_sample(conn(), patient, QStringLiteral("LAB-7"));
        desk.db.order_test_on_sample(sample, lipid);
        add_desk_user(desk);
        conn().commit();
    }

    Db& conn() { return desk.conn(); }

    // Ordered by id, so HDL comes before LDL as they were added. Tests compare whole results of
    // this call, which catches a change to a parameter they did not mean to touch.
    Records catalogue()
    {
        return conn().query(QStringLiteral("SELECT * FROM test_parameters WHERE test_id = ? ORDER BY id"), {lipid});
    }

    Desk desk;
    qint64 lipid = 0;
    qint64 hdl = 0;
};

// Every column of `table` but the row id, which a save renews.
Records rows_but_ids(Db& conn, const QString& table)
{
    // A table name cannot be bound as a parameter, so it is put into the text; callers pass fixed
    // names. Ordering by rowid keeps the stored order, so two reads can be compared row by row and
    // a changed order shows as a difference.
    Records rows = conn.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    for (Record& row : rows) row.remove(QStringLiteral("id"));
    return rows;
}

// Walks the rows in display order and returns the first with exactly this name, or null. Entries
// that are not a ParameterResultRow are passed over. Tests look a row up again after the form is
// reopened, since its rows may have been replaced.
ParameterResultRow* result_row(ReportFormWidget& form, const QString& name)
{
    for (QWidget* entry : form.result_section->parameter_rows()) {
        auto* row = qobject_cast<ParameterResultRow*>(entry);
        if (row && row->param_name == name) return row;
    }
    return nullptr;
}

// The value typed into the result row of `name`.
QLineEdit* result_box(ReportFormWidget& form, const QString& name)
{
    // Null both when there is no such row and when its input is something other than a line edit.
    // That makes it fit for polling with QTRY_VERIFY while the form is still loading.
    ParameterResultRow* row = result_row(form, name);
    return row ? qobject_cast<QLineEdit*>(row->result_input) : nullptr;
}

QStringList stored_results(Db& conn, qint64 report_id)
{
    // Packs each row into one text, for example "Hb=13.5@Haemogram", in id order. Name, value and
    // test can then be compared in a single list, and a failure prints readable rows.
    QStringList rows;
    for (const Record& row :
         conn.query(QStringLiteral("SELECT parameter_name, result_value, test_name FROM report_parameters "
                                   "WHERE report_id = ? ORDER BY id"),
                    {report_id})) {
        rows << row.value("parameter_name").toString() + QLatin1Char('=') + row.value("result_value").toString()
                    + QLatin1Char('@') + row.value("test_name").toString();
    }
    return rows;
}

// Opens the header and footer question of the next download or print and answers it.
void answer_question(const QString& title, const QString& answer, std::function<void()> then = {})
{
    answer_next_modal([title, answer, then](QDialog* question) {
        // A small window of its own, not a message box.
        QVERIFY(!qobject_cast<StyledMessageBox*>(question));
        QCOMPARE(question->windowTitle(), title);
        QCOMPARE(question->height(), 180);
        QVERIFY(question->width() >= 450);
        // Has to come before the click: the answer can lead straight to another modal box, and by
        // then the handler for that box must be armed.
        if (then) then();
        click_button(question, answer);
    });
}

}  // namespace

class TestReportsPage : public QObject {
    Q_OBJECT

private slots:
    void the_preview_fits_the_screen_it_opens_on_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1366 x 768") << QSize(1366, 768);
        QTest::newRow("1024 x 768") << QSize(1024, 768);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    }
    void the_preview_fits_the_screen_it_opens_on()
    {
        QFETCH(QSize, screen);
        QString output;
        // Starts this same test program again as a child whose screen has the given size and runs
        // one slot in it. The text "1366x768" is handed over so the child can check that it got
        // the screen it was meant to have.
        const int code = run_test_on_screen(screen.width(), QStringLiteral("preview_on_this_screen"),
                                            QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()), &output,
                                            screen.height());
        QVERIFY2(code == 0, qPrintable(output));
        // An exit code of 0 is not enough, because a skipped test ends with 0 as well. The PASS
        // line proves that the slot really ran in the child.
        QVERIFY2(output.contains(QStringLiteral("PASS   : TestReportsPage::preview_on_this_screen()")),
                 qPrintable(output));
    }

    // Runs in the child processes started above: the preview's buttons are on the screen, and its
    // download says where the file went.
    void preview_on_this_screen()
    {
        // Empty in an ordinary run of the whole class, where the slot skips itself; the parent's
        // call is what sets it.
        const QString screen_size = qEnvironmentVariable("CORVUN_CHILD_ARGUMENT");
        if (screen_size.isEmpty()) QSKIP("runs only in a child process with its own screen");
        Desk desk;
        QTemporaryDir folder;
        set_setting(committed(desk.conn()), QStringLiteral("report_download_path"), folder.path());
        stored_report(desk, QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")},
                      QStringLiteral("2026-03-05"), 40);
        desk.open();
        // The free area must equal the whole screen asked for. If it did not, the checks below
        // would measure against some other size than the row's name says.
        const QRect free_area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(QStringLiteral("%1x%2").arg(free_area.width()).arg(free_area.height()), screen_size);
        // Shared between this function and the nested handlers, which fill it while the press
        // further down is still blocked by the open dialogs.
        auto done = std::make_shared<ShownBox>();
        QStringList off_screen;
        answer_next_modal([&](QDialog* preview) {
            QVERIFY(free_area.contains(preview->geometry()));
            for (const QString& text : {QStringLiteral("Print"), QStringLiteral("Download PDF"),
                                        QStringLiteral("Share"), QStringLiteral("Close")}) {
                for (const QPushButton* button : preview->findChildren<QPushButton*>()) {
                    if (button->text() != text) continue;
                    // The button's rectangle is moved to global coordinates first, as the free
                    // area is in those. contains() asks for the whole rectangle, so a button cut
                    // off at the edge is listed too.
                    const QRect on_screen(button->mapToGlobal(QPoint(0, 0)), button->size());
                    if (!button->isVisible() || !free_area.contains(on_screen)) off_screen << text;
                }
            }
            preview->grab().save(shot_path(QStringLiteral("report_preview_") + screen_size));
            // Three modals follow each other: preview, question, and the box that reports the
            // result. The last two are armed from here, before the click that starts the download.
            answer_question(QStringLiteral("Download PDF"), QStringLiteral("Yes (With Header/Footer)"), [done] {
                answer_next_modal([done](QDialog* box) {
                    *done = read_box(box);
                    click_button(box, QStringLiteral("OK"));
                });
            });
            click_button(preview, QStringLiteral("Download PDF"));
        });
        desk.press(0, QStringLiteral("Generate"));
        // Compared after the press has returned. Gathering the texts in a list makes a failure
        // name the buttons that were out of view.
        QCOMPARE(off_screen, QStringList());
        QVERIFY(done->labels.contains(QStringLiteral("Done")));
        QCOMPARE(done->message, QStringLiteral("PDF automatically saved to:\n")
                                    + folder.filePath(QStringLiteral("Asha Rao - CBC.pdf")));
    }

    void the_list_shows_each_report_as_stored_data()
    {
        // The expected cell joins title, first and last name with single blanks and leaves no gap
        // for an empty part: "Dr." and "Rao" without a first name give "Dr. Rao", and three empty
        // parts give an empty cell.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("patient_cell");
        QTest::newRow("title and names") << "Mrs."
                                         << "Asha"
                                         << "Rao"
                                         << "Mrs. Asha Rao";
        QTest::newRow("no title") << ""
                                  << "Asha"
                                  << "Rao"
                                  << "Asha Rao";
        QTest::newRow("no first name") << "Dr."
                                       << ""
                                       << "Rao"
                                       << "Dr. Rao";
        QTest::newRow("nothing at all") << ""
                                        << ""
                                        << ""
                                        << "";
        QTest::newRow("unicode and markup stay text") << ""
                                                      << "Zoë <b>"
                                                      << "O'Neil"
                                                      << "Zoë <b> O'Neil";
    }

    void the_list_shows_each_report_as_stored()
    {
        QFETCH(QString, title);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, patient_cell);
        Desk desk;
        // Two tests are linked so that the test column has to join names, and one of them carries
        // an abbreviation in brackets.
        const qint64 id = stored_report(desk, first, last,
                                        {QStringLiteral("Complete Blood Count (CBC)"), QStringLiteral("Lipid Profile")},
                                        QStringLiteral("2026-03-05"), 1, title);
        ReportsPage& page = desk.open();
        QCOMPARE(page.table->row_count(), 1);
        const ListTableModel* rows = page.table->rows();
        QCOMPARE(page.table->text(0, 0), QString::number(id));
        QCOMPARE(rows->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
        QCOMPARE(page.table->text(0, 1), QStringLiteral("2026-03-05"));
        QCOMPARE(page.table->text(0, 2), patient_cell);
        // The cell shows short forms: the name with "(CBC)" becomes "CBC" and "Lipid Profile"
        // becomes "Lipid". The tooltip checked next keeps the full names.
        QCOMPARE(page.table->text(0, 3), QStringLiteral("CBC, Lipid"));
        QCOMPARE(rows->index(0, 3).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Complete Blood Count (CBC), Lipid Profile"));
        QCOMPARE(page.table->text(0, 4), QStringLiteral("Generated"));
        QCOMPARE(page.reports_list().size(), 1);
    }

    void the_ribbon_offers_search_date_and_new()
    {
        // Opens the page with no reports at all, so the ribbon is checked on an empty list. The
        // date filter has to start on "all", otherwise reports could be hidden from the first
        // moment.
        Desk desk;
        desk.open();
        QCOMPARE(desk.ribbon.nav_bar->search_input->placeholderText(), QStringLiteral("Search reports..."));
        QVERIFY(desk.page->date_filter);
        QCOMPARE(desk.page->date_filter->mode_combo->currentIndex(), DateFilterWidget::MODE_ALL);
    }

    void row_buttons_follow_the_rights_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<QStringList>("buttons");
        // The super admin gets all buttons although the permissions are empty. For staff, reading
        // gives Generate, Download and Print; Share and Edit come with "update", and Delete comes
        // with "delete" alone.
        QTest::newRow("super admin") << "super_admin"
                                     << "{}" << QStringList{"Generate", "Download", "Print", "Share", "Edit", "Delete"};
        QTest::newRow("read only") << "staff"
                                   << R"({"reports": ["read"]})" << QStringList{"Generate", "Download", "Print"};
        QTest::newRow("update, no delete")
            << "staff"
            << R"({"reports": ["read", "update"]})" << QStringList{"Generate", "Download", "Print", "Share", "Edit"};
        QTest::newRow("delete, no update")
            << "staff"
            << R"({"reports": ["read", "delete"]})" << QStringList{"Generate", "Download", "Print", "Delete"};
    }

    void row_buttons_follow_the_rights()
    {
        QFETCH(QString, role);
        QFETCH(QString, permissions);
        QFETCH(QStringList, buttons);
        Desk desk(role, permissions);
        stored_report(desk, QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")});
        desk.open();
        // The buttons of the row are told apart by their tooltips, and the list is compared in
        // order, so a button in the wrong place fails as well.
        QCOMPARE(desk.tooltips_of(0), buttons);
    }

    void search_and_date_filter_pick_the_rows_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("specific_date");
        QTest::addColumn<QStringList>("patients");
        // The expected order is the reverse of storing, not the order of report dates: the
        // February report was stored second, and it stands between the two of 5 March.
        QTest::newRow("everything") << ""
                                    << "" << QStringList{"Ravi Kumar", "Meera Iyer", "Asha Rao"};
        QTest::newRow("a name, any case") << "MEERA"
                                          << "" << QStringList{"Meera Iyer"};
        // The search ignores case and the blanks around the text, and it looks at the status
        // column too, so all three rows match.
        QTest::newRow("the status, blanks around") << "  GENERATED  "
                                                   << "" << QStringList{"Ravi Kumar", "Meera Iyer", "Asha Rao"};
        QTest::newRow("the abbreviated test") << "lipid"
                                              << "" << QStringList{"Meera Iyer"};
        // The search works on what the cells show. "Lipid Profile" is shown as "Lipid", so "lipid"
        // finds the row and "profile" does not.
        QTest::newRow("a full test name is not shown") << "profile"
                                                       << "" << QStringList{};
        QTest::newRow("the date text") << "2026-02"
                                       << "" << QStringList{"Meera Iyer"};
        QTest::newRow("injection text is text") << "' OR 1=1 --"
                                                << "" << QStringList{};
        QTest::newRow("one date") << ""
                                  << "2026-03-05" << QStringList{"Ravi Kumar", "Asha Rao"};
        QTest::newRow("one date and a name") << "ravi"
                                             << "2026-03-05" << QStringList{"Ravi Kumar"};
        QTest::newRow("a name off the date") << "meera"
                                             << "2026-03-05" << QStringList{};
    }

    void search_and_date_filter_pick_the_rows()
    {
        QFETCH(QString, search);
        QFETCH(QString, specific_date);
        QFETCH(QStringList, patients);
        Desk desk;
        stored_report(desk, QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")},
                      QStringLiteral("2026-03-05"));
        stored_report(desk, QStringLiteral("Meera"), QStringLiteral("Iyer"), {QStringLiteral("Lipid Profile")},
                      QStringLiteral("2026-02-11"));
        stored_report(desk, QStringLiteral("Ravi"), QStringLiteral("Kumar"), {QStringLiteral("LFT")},
                      QStringLiteral("2026-03-05"));
        desk.open();
        // Rows without a date leave the filter on its default mode. The others switch the mode and
        // set the day, and the search is then applied on top, so both filters must agree for a row
        // to stay.
        if (!specific_date.isEmpty()) {
            desk.page->date_filter->mode_combo->setCurrentIndex(DateFilterWidget::MODE_SPECIFIC);
            desk.page->date_filter->from_date->setDate(QDate::fromString(specific_date, Qt::ISODate));
        }
        desk.search(search);
        QCOMPARE(desk.visible(2), patients);
    }

    void the_filters_hold_over_a_reload()
    {
        Desk desk;
        stored_report(desk, QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")});
        desk.open();
        desk.search(QStringLiteral("meera"));
        QCOMPARE(desk.visible(2), QStringList{});
        // Stored after the page was opened, so the list does not know the report until the refresh
        // below.
        stored_report(desk, QStringLiteral("Meera"), QStringLiteral("Iyer"), {QStringLiteral("CBC")});
        desk.page->refresh_data();
        desk.settle();
        // The table holds both reports, while visible() returns only those the filter lets
        // through. Together the two checks show that the reload fetched everything and that the
        // typed search still applied.
        QCOMPARE(desk.page->table->row_count(), 2);
        QCOMPARE(desk.visible(2), QStringList{QStringLiteral("Meera Iyer")});
    }

    void deleting_asks_first_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("no") << "No" << 1;
        QTest::newRow("yes") << "Yes" << 0;
    }

    void deleting_asks_first()
    {
        QFETCH(QString, answer);
        QFETCH(int, left);
        Desk desk;
        const qint64 id = stored_report(desk, QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")});
        desk.open();
        // Armed before the press. The returned box is filled in when the question appears, so it
        // can be read once the press has returned.
        const auto shown = answer_box(answer);
        desk.press(0, QStringLiteral("Delete"));
        QVERIFY(shown->labels.contains(QStringLiteral("Confirm Delete")));
        QCOMPARE(shown->message, QStringLiteral("Delete report #%1 for Asha Rao?\nThis cannot be undone.").arg(id));
        // The desk holds a single report, so any row left in these tables belongs to it. After
        // "Yes" its results, test links and sample links must be gone along with the report; after
        // "No" all four tables must still have rows.
        for (const QString& table : {QStringLiteral("reports"), QStringLiteral("report_parameters"),
                                     QStringLiteral("report_tests"), QStringLiteral("report_samples")}) {
            QCOMPARE(desk.db.count(table) > 0, left > 0);
        }
        // Lets the list load again after the deletion before its rows are counted; the database
        // checks above need no such wait.
        desk.settle();
        QCOMPARE(desk.page->table->row_count(), left);
    }

    void the_preview_shows_every_page_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("one page") << 3;
        QTest::newRow("several pages") << 90;
    }

    void the_preview_shows_every_page()
    {
        QFETCH(int, rows);
        Desk desk;
        stored_report(desk, QStringLiteral("Asha"), QStringLiteral("Rao"),
                      {QStringLiteral("CBC"), QStringLiteral("LFT")}, QStringLiteral("2026-03-05"), rows);
        desk.open();
        // Filled inside the handler and checked after the press, as the preview and its pages no
        // longer serve once it is closed.
        QList<int> tops;
        QString title;
        answer_next_modal([&](QDialog* preview) {
            title = preview->windowTitle();
            for (A4PageWidget* page : preview->findChildren<A4PageWidget*>()) {
                // 794 x 1123 is an A4 sheet at 96 dots per inch: 210 mm gives about 793.7 and 297
                // mm about 1122.5.
                QCOMPARE(page->size(), QSize(794, 1123));
                tops << page->y();
                QVERIFY(!page->is_editable());
            }
            // A stored report's preview is no designer: its empty header band has no upload hint.
            A4PageWidget* first = preview->findChildren<A4PageWidget*>().value(0);
            // Taken before the page is made editable below, so it shows the page as the preview
            // drew it.
            const QImage shown = first->grab().toImage();
            const auto header = std::find_if(first->section_rects().begin(), first->section_rects().end(),
                                             [](const DrawnSection& s) { return s.type == QLatin1String("header"); });
            QVERIFY(header != first->section_rects().end());
            const QRect header_band = header->rect.toRect();
            // Counts the pixels of the hint's grey inside the header band. The band is first cut
            // to the image, so no pixel outside it is asked for.
            const auto hint_pixels = [&](const QImage& image) {
                int found = 0;
                const QRect band = header_band.intersected(image.rect());
                for (int y = band.top(); y <= band.bottom(); ++y)
                    for (int x = band.left(); x <= band.right(); ++x)
                        found += image.pixelColor(x, y) == QColor(QStringLiteral("#BDBDBD"));
                return found;
            };
            // The counter-check comes first: with editing on, the same band must contain the grey.
            // Without it, a count of 0 for the preview could simply mean that the wrong colour or
            // the wrong area was searched.
            first->set_editable(true);
            QVERIFY(hint_pixels(first->grab().toImage()) > 0);
            QCOMPARE(hint_pixels(shown), 0);
            click_button(preview, QStringLiteral("Close"));
        });
        desk.press(0, QStringLiteral("Generate"));
        QCOMPARE(title, QStringLiteral("Preview — \u2068Asha Rao\u2069 — \u2068CBC, LFT\u2069"));
        // Three rows must fit one page and 90 must not, so the comparison holds in both data rows.
        QCOMPARE(tops.size() > 1, rows > 3);
        // Pages stand below each other with a gap of 20 pixels, so one top is 1143 below the last.
        // With a single page the loop has nothing to check.
        for (int i = 1; i < tops.size(); ++i) QCOMPARE(tops[i] - tops[i - 1], 1123 + 20);
    }

    // A long report's preview is laid out off the window's thread, under the busy cursor: the
    // window's timers keep running until the preview opens.
    void the_preview_is_laid_out_while_the_window_keeps_running()
    {
        Desk desk;
        // With 600 rows the layout takes long enough for a timer to fire in the meantime.
        stored_report(desk, QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")},
                      QStringLiteral("2026-03-05"), 600);
        desk.open();
        bool shown = false;
        int ticks_while_laying_out = 0;
        QTimer ticks;
        ticks.setInterval(1);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            // A tick counts only while the wait cursor is set and the preview is not yet open. A
            // layout that blocked the window's thread would leave the timer no chance to fire in
            // that time, and the count would stay 0.
            const QCursor* cursor = QApplication::overrideCursor();
            if (!shown && cursor && cursor->shape() == Qt::WaitCursor) ++ticks_while_laying_out;
        });
        answer_next_modal([&](QDialog* preview) {
            shown = true;
            click_button(preview, QStringLiteral("Close"));
        });
        ticks.start();
        // Returns only after the preview has been closed, so the timer can be stopped and the
        // count read directly afterwards.
        desk.press(0, QStringLiteral("Generate"));
        ticks.stop();
        QVERIFY(shown);
        QVERIFY(ticks_while_laying_out > 0);
    }

    void a_report_gone_since_the_list_has_nothing_to_show()
    {
        Desk desk;
        const qint64 id = stored_report(desk, QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")});
        desk.open();
        // Deleted behind the page's back: the list is not reloaded, so row 0 still offers buttons
        // for a report that no longer exists.
        desk.conn().execute(QStringLiteral("DELETE FROM reports WHERE id = ?"), {id});
        desk.conn().commit();
        const auto preview = answer_box();
        desk.press(0, QStringLiteral("Generate"));
        QVERIFY(preview->labels.contains(QStringLiteral("No Data")));
        QCOMPARE(preview->message, QStringLiteral("Could not generate preview — no content found."));
        // A pointer to a pointer, because the inner box does not exist until the question is
        // answered. If it is still null after the press, the download never reached the question.
        auto download = std::make_shared<std::shared_ptr<ShownBox>>();
        answer_question(QStringLiteral("Download PDF"), QStringLiteral("Yes (With Header/Footer)"),
                        [download] { *download = answer_box(); });
        desk.press(0, QStringLiteral("Download"));
        QVERIFY(*download);
        const auto& warning = *download;
        QVERIFY(warning->labels.contains(QStringLiteral("No Data")));
        QCOMPARE(warning->message, QStringLiteral("Could not generate PDF — no report content found."));
    }

    // The question as a window of its own, 450 x 180 where the font lets its answers read whole:
    // the question, then "Yes (With Header/Footer)" filled, "No (Blank Space)" outlined and, at the
    // right edge, "Cancel". It opens on the first answer; Tab walks the answers, the focused one
    // wears a ring and Return presses it; Escape cancels. Under the program's sheet, both themes.
    void the_header_footer_question_answers_by_keys_data()
    {
        // The first column picks the theme, tabs and key say what is pressed, and the last two say
        // which answer then has the focus and what the call returns. The Tab count also names the
        // saved picture.
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("answer");  // 1 with, 0 without the header and footer, -1 none
        for (const char* theme : {"light", "dark"}) {
            const QString name = QString::fromLatin1(theme);
            QTest::addRow("%s, as it opens", theme) << name << 0 << int(Qt::Key_Return) << "Yes (With Header/Footer)" << 1;
            QTest::addRow("%s, one Tab", theme) << name << 1 << int(Qt::Key_Return) << "No (Blank Space)" << 0;
            QTest::addRow("%s, two Tabs", theme) << name << 2 << int(Qt::Key_Return) << "Cancel" << -1;
            // Escape gives -1 although the focus is still on "Yes", which tells cancelling apart
            // from pressing the focused button.
            QTest::addRow("%s, Escape", theme) << name << 0 << int(Qt::Key_Escape) << "Yes (With Header/Footer)" << -1;
        }
    }

    void the_header_footer_question_answers_by_keys()
    {
        QFETCH(QString, theme);
        QFETCH(int, tabs);
        QFETCH(int, key);
        QFETCH(QString, focused);
        QFETCH(int, answer);
        // The style has to be set before the theme's colours are read on the next line, since the
        // ring and surface colours differ between light and dark.
        style_as_the_program(theme);
        const Theme& look = ThemeManager::current();
        const QColor ring(theme_colors(look).input_focus_border_dark);
        bool asked = false;
        answer_next_modal([&](QDialog* question) {
            QVERIFY(!qobject_cast<StyledMessageBox*>(question));
            // Focus and the ring depend on the window being active, so the handler waits for that
            // before it looks at either.
            QVERIFY(QTest::qWaitForWindowActive(question));
            QCOMPARE(question->height(), 180);
            QVERIFY(question->width() >= 450);
            QVERIFY(question->styleSheet().contains(
                QStringLiteral("QDialog { background-color: %1; border: 1px solid %2; }").arg(look.bg_surface, look.border)));
            auto* label = question->findChild<QLabel*>();
            QVERIFY(label && label->wordWrap());
            QCOMPARE(label->text(), QStringLiteral("Do you want to include the Header and Footer in the output?"));
            QList<QPushButton*> buttons = question->findChildren<QPushButton*>();
            // findChildren() follows the order of the object tree, which need not be the order on
            // the screen, so the buttons are sorted from left to right before their texts and gaps
            // are compared.
            std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
            QStringList texts;
            for (const QPushButton* button : buttons) {
                texts << button->text();
                // Every answer shows its whole text, below the question.
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
                QVERIFY(button->y() >= label->geometry().bottom() + 20);
            }
            QCOMPARE(texts, (QStringList{"Yes (With Header/Footer)", "No (Blank Space)", "Cancel"}));
            QVERIFY(qobject_cast<PrimaryButton*>(buttons[0]));
            QVERIFY(qobject_cast<SecondaryButton*>(buttons[1]));
            QVERIFY(qobject_cast<SecondaryButton*>(buttons[2]));
            // QRect::right() is the last pixel inside, not the one after it, hence the extra 1
            // when measuring the gap of 10. In the same way a question 450 wide has its last
            // button end at pixel 450 - 24 - 1 = 425.
            QCOMPARE(buttons[1]->x() - buttons[0]->geometry().right() - 1, 10);
            QCOMPARE(buttons[2]->geometry().right(), question->width() - 24 - 1);

            // The focused widget is asked for anew in each round, because the Tab before has moved
            // it on. With 0 tabs the loop is skipped and the opening state is what gets checked.
            for (int press = 0; press < tabs; ++press) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto* holder = qobject_cast<QPushButton*>(QApplication::focusWidget());
            QVERIFY(holder);
            QCOMPARE(holder->text(), focused);
            // Return presses the default button, so the default has to move along with the focus;
            // the loop below checks that no other button keeps it.
            QVERIFY(holder->isDefault());
            // Gives the ring time to be painted before the picture is taken, as its pixels are
            // read below.
            QTest::qWait(20);
            const QImage shot = question->grab().toImage();
            shot.save(shot_path(QStringLiteral("header_footer_question_%1_%2").arg(theme).arg(tabs)));
            for (QPushButton* button : buttons) {
                // Ringed: the two outermost pixels in the ring's colour, a gap of the window inside.
                const QPoint edge = button->mapTo(question, QPoint(0, button->height() / 2));
                const bool ringed = shot.pixelColor(edge) == ring && shot.pixelColor(edge + QPoint(1, 0)) == ring
                                    && shot.pixelColor(edge + QPoint(3, 0)) == QColor(look.bg_surface);
                // Works both ways: the focused button must be ringed and the others must not.
                QVERIFY2(ringed == (button == holder), qPrintable(button->text()));
                if (button != holder) QVERIFY2(!button->isDefault(), qPrintable(button->text()));
            }
            QTest::keyClick(holder, static_cast<Qt::Key>(key));
            QTRY_VERIFY(!question->isVisible());
            // Set last, so the check after the call proves that the handler ran to its end and did
            // not leave early at a failed check.
            asked = true;
        });
        // Blocks until the handler above has answered. An empty optional stands for a cancelled
        // question and is turned into -1, so it cannot be mixed up with a "No", which is 0.
        const std::optional<bool> chosen = ask_header_footer(nullptr, QStringLiteral("Download PDF"));
        QVERIFY(asked);
        QCOMPARE(chosen.has_value() ? int(*chosen) : -1, answer);
        // Theme and style sheet belong to the whole application, so they are put back for the
        // tests that run after this one.
        style_as_the_program(QStringLiteral("light"));
        drop_program_style();
    }

    void the_download_matches_the_preview_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("answer");
        QTest::newRow("one page with the header") << 3 << "Yes (With Header/Footer)";
        QTest::newRow("several pages on letterhead") << 90 << "No (Blank Space)";
    }

    void the_download_matches_the_preview()
    {
        QFETCH(int, rows);
        QFETCH(QString, answer);
        Desk desk;
        QTemporaryDir folder;
        // Kept as typed: the blank at the end is part of the folder's name.
        const QString target = folder.filePath(QStringLiteral("out "));
        // The target folder has not been created, so the download has to make it, under exactly
        // this name.
        set_setting(committed(desk.conn()), QStringLiteral("report_download_path"), target);
        stored_report(desk, QStringLiteral("Asha"), QStringLiteral("Rao"),
                      {QStringLiteral("T3/T4"), QStringLiteral("CBC")}, QStringLiteral("2026-03-05"), rows);
        desk.open();

        int preview_pages = 0;
        answer_next_modal([&](QDialog* preview) {
            // Counted while the preview is open, as it closes after the download and its pages can
            // no longer be asked.
            preview_pages = static_cast<int>(preview->findChildren<A4PageWidget*>().size());
            // The download runs from the preview, which closes once it is done.
            answer_question(QStringLiteral("Download PDF"), answer, [] { answer_box(); });
            click_button(preview, QStringLiteral("Download PDF"));
        });
        desk.press(0, QStringLiteral("Generate"));
        QTRY_VERIFY(!QApplication::activeModalWidget());

        // The file name joins patient and tests. The slash in "T3/T4" is dropped, as it would
        // otherwise split the path, which leaves "T3T4, CBC".
        const QString path = QDir(target).filePath(QStringLiteral("Asha Rao - T3T4, CBC.pdf"));
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        QCOMPARE(pdf_pages(path), preview_pages);
        QVERIFY(preview_pages >= 1);
        const QString info = run(QStringLiteral("pdfinfo"), {path});
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
        // One full-page image per page.
        const QStringList images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // pdfimages prints two heading lines before the list, so the number of images is the
        // number of lines less 2, and it must equal the page count.
        QCOMPARE(images.size() - 2, preview_pages);
        for (int i = 2; i < images.size(); ++i) {
            const QStringList fields = images[i].simplified().split(QLatin1Char(' '));
            QCOMPARE(fields[0].toInt(), i - 1);
            // The width is the preview's 794 times 4, and the height checked next is 1123 times 4,
            // so the PDF carries the same page at four times the resolution in each direction.
            QCOMPARE(fields[3], QStringLiteral("3176"));
            QCOMPARE(fields[4], QStringLiteral("4492"));
        }
    }

    void the_download_goes_to_the_desktop_when_no_folder_is_set()
    {
        Desk desk;
        // The names are stored with blanks around them. The file name expected below has none, so
        // they must be trimmed before the name is built.
        stored_report(desk, QStringLiteral("  Asha"), QStringLiteral("Rao "), {QStringLiteral("CBC")});
        desk.open();
        auto done = std::make_shared<ShownBox>();
        answer_question(QStringLiteral("Download PDF"), QStringLiteral("Yes (With Header/Footer)"), [done] {
            answer_next_modal([done](QDialog* box) {
                *done = read_box(box);
                click_button(box, QStringLiteral("OK"));
            });
        });
        desk.press(0, QStringLiteral("Download"));
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        // Checked first, so that a desktop folder outside the home folder fails here with its path
        // instead of in the comparison of the message.
        QVERIFY2(desktop.startsWith(QDir::homePath()), qPrintable(desktop));
        const QString path = QDir(desktop).filePath(QStringLiteral("Corvun/Asha Rao - CBC.pdf"));
        QVERIFY(done->labels.contains(QStringLiteral("Done")));
        QCOMPARE(done->message, QStringLiteral("PDF automatically saved to:\n") + path);
        QCOMPARE(pdf_pages(path), 1);
    }

    void a_second_report_of_the_same_name_gets_its_own_file()
    {
        Desk desk;
        QTemporaryDir folder;
        set_setting(committed(desk.conn()), QStringLiteral("report_download_path"), folder.path());
        stored_report(desk, QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")},
                      QStringLiteral("2026-03-05"));
        stored_report(desk, QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")},
                      QStringLiteral("2026-03-09"), 40);
        desk.open();
        // Downloads the report of one list row and returns the text of the closing box, which
        // contains the path. The box is made anew in each call, so the second message cannot be a
        // leftover of the first.
        const auto download = [&](int row) {
            auto done = std::make_shared<ShownBox>();
            answer_question(QStringLiteral("Download PDF"), QStringLiteral("Yes (With Header/Footer)"), [done] {
                answer_next_modal([done](QDialog* box) {
                    *done = read_box(box);
                    click_button(box, QStringLiteral("OK"));
                });
            });
            desk.press(row, QStringLiteral("Download"));
            return done->message;
        };
        const QString first = folder.filePath(QStringLiteral("Asha Rao - CBC.pdf"));
        const QString second = folder.filePath(QStringLiteral("Asha Rao - CBC (2).pdf"));
        // Row 0 is the report stored last, so the plain name goes to the longer report. The number
        // in brackets follows the order of downloading, not the order of storing.
        QCOMPARE(download(0), QStringLiteral("PDF automatically saved to:\n") + first);
        // Read before the second download, so the comparison below shows whether that download
        // changed the file already there.
        const QByteArray first_bytes = read_file(first);
        QCOMPARE(download(1), QStringLiteral("PDF automatically saved to:\n") + second);
        QVERIFY(read_file(first) == first_bytes);
        QVERIFY(pdf_pages(first) != pdf_pages(second));
    }

    void a_folder_that_is_a_file_fails_the_download()
    {
        Desk desk;
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("taken"));
        // Creates an ordinary file where the setting expects a folder. Nothing can be created
        // beneath a file, so the export has to fail and say so.
        QFile(file).open(QIODevice::WriteOnly);
        set_setting(committed(desk.conn()), QStringLiteral("report_download_path"), file);
        stored_report(desk, QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")});
        desk.open();
        auto failed = std::make_shared<ShownBox>();
        answer_question(QStringLiteral("Download PDF"), QStringLiteral("Yes (With Header/Footer)"), [failed] {
            answer_next_modal([failed](QDialog* box) {
                *failed = read_box(box);
                click_button(box, QStringLiteral("OK"));
            });
        });
        desk.press(0, QStringLiteral("Download"));
        QVERIFY(failed->labels.contains(QStringLiteral("Error")));
        // Only the start of the message is compared, as the rest describes the cause.
        QVERIFY2(failed->message.startsWith(QStringLiteral("PDF export failed: ")), qPrintable(failed->message));
    }

    void cancelling_the_question_does_nothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        // The second column is the title of the question, which names the action it was opened for
        // and is checked by answer_question().
        QTest::newRow("download") << "Download"
                                  << "Download PDF";
        QTest::newRow("print") << "Print"
                               << "Print PDF";
    }

    void cancelling_the_question_does_nothing()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        Desk desk;
        QTemporaryDir folder;
        // The folder does not exist yet. That it still does not exist at the end shows that
        // cancelling came before anything was created, not just before the file was written.
        set_setting(committed(desk.conn()), QStringLiteral("report_download_path"),
                    folder.filePath(QStringLiteral("out")));
        stored_report(desk, QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")});
        desk.open();
        answer_question(title, QStringLiteral("Cancel"));
        desk.press(0, button);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("out"))));
    }

    void a_report_is_created_listed_and_edited_through_the_form()
    {
        Desk desk;
        Db& conn = desk.conn();
        const qint64 patient = add_patient(conn, QStringLiteral("Asha"), QStringLiteral("Rao"));
        const qint64 blood = add_test(conn, QStringLiteral("Haemogram"));
        // Two parameters, of which the first save fills one and the edit the other. That separates
        // storing a result, changing it and adding one later.
        add_test_parameter(conn, blood, QStringLiteral("Hb"), 12, 16);
        add_test_parameter(conn, blood, QStringLiteral("WBC"), 4000, 11000);
        const qint64 sample = add_sample(conn, patient, QStringLiteral("LAB-7"));
        desk.db.order_test_on_sample(sample, blood);
        const QVariant user_id = add_desk_user(desk);
        const qint64 signer = add_pathologist(conn, QStringLiteral("Dr. Iyer"));
        // Makes this pathologist the default one, which the form is expected to tick by itself in
        // a new report; the link is checked again after saving.
        conn.execute(QStringLiteral("UPDATE pathologists SET is_default = 1 WHERE id = ?"), {signer});
        conn.commit();
        // Another report on the same sample, whose rows an edit must leave alone.
        const qint64 liver = add_test(conn, QStringLiteral("LFT"));
        // It has a result under the same name, "Hb", and uses the same sample. An edit that
        // matched rows by name or sample instead of by report would change it.
        const qint64 other = ReportsService(conn).create(
            report_entry_from_record(
                {{"patient_id", patient},
                 {"test_ids", QVariantList{liver}},
                 {"report_date", "2026-03-01"},
                 {"sample_id", sample},
                 {"test_groups",
                  QVariantList{QVariantMap{
                      {"test_id", liver},
                      {"test_name", "LFT"},
                      {"params", QVariantList{QVariantMap{{"parameter_name", "Hb"}, {"result_value", "9.9"}}}}}}}}),
            QVariant());
        const QStringList other_rows = stored_results(conn, other);

        ReportsPage& page = desk.open(nullptr, &desk_today);
        ReportFormWidget* form = page.form_widget();
        QPushButton* new_button = desk.ribbon_button(QStringLiteral("New"));
        QVERIFY(new_button);
        QCOMPARE(new_button->size(), QSize(90, 36));
        QTest::mouseClick(new_button, Qt::LeftButton);
        QCOMPARE(page.stacked_widget->currentIndex(), 1);
        QCOMPARE(form->hdr->text(), QStringLiteral("New Report"));
        QVERIFY(!desk.ribbon.nav_bar->search_input->isVisible());
        // The pathologists are filled in after the form has opened, so this is polled. The form
        // must also count as unedited although it has ticked one by itself.
        QTRY_VERIFY(page.has_unsaved_edits() == false && !form->_pathologist_actions.isEmpty());
        QTRY_VERIFY(form->_pathologist_actions.first()->isChecked());

        // Saving before a sample is chosen is refused and stores nothing.
        const auto refused = answer_box();
        QTest::mouseClick(form->save_btn, Qt::LeftButton);
        QCOMPARE(refused->message, QStringLiteral("Please select a sample and at least one test."));
        // The one report is the other one stored above, so the refused save has added nothing.
        QCOMPARE(desk.db.count(QStringLiteral("reports")), 1);

        form->sample_combo->lineEdit()->setFocus();
        // Picks the sample through the patient's name. The result boxes appear as a consequence of
        // the pick, because the test was ordered on that sample; before it there is no "Hb" box to
        // find.
        SampleDesk::pick(form->sample_combo, QStringLiteral("Asha"));
        QLineEdit* hb = result_box(*form, QStringLiteral("Hb"));
        QVERIFY(hb);
        QTest::keyClicks(hb, QStringLiteral("13.5"));
        QVERIFY(page.has_unsaved_edits());
        QTest::mouseClick(form->save_btn, Qt::LeftButton);
        QCOMPARE(page.stacked_widget->currentIndex(), 0);
        QVERIFY(toast_texts().contains(QStringLiteral("Report saved successfully!")));
        const qint64 created = conn.scalar(QStringLiteral("SELECT MAX(id) FROM reports")).toLongLong();
        const Record stored = *conn.query_one(QStringLiteral("SELECT * FROM reports WHERE id = ?"), {created});
        QCOMPARE(stored.value("created_by"), user_id);
        QCOMPARE(stored.value("test_id").toLongLong(), blood);
        // WBC was left empty, and an empty result is not stored, so a single row is expected.
        QCOMPARE(stored_results(conn, created), QStringList{QStringLiteral("Hb=13.5@Haemogram")});
        QCOMPARE(count_rows(conn, QStringLiteral("report_pathologists"), QStringLiteral("report_id = ?"), {created}),
                 1);
        // Saving a report also moves its sample on to "completed", which the form does not show.
        QCOMPARE(conn.scalar(QStringLiteral("SELECT status FROM samples WHERE id = ?"), {sample}).toString(),
                 QStringLiteral("completed"));
        desk.settle();
        // The newer report comes first although both are on one sample; the other one was stored
        // before the page was opened.
        QCOMPARE(desk.visible(0), (QStringList{QString::number(created), QString::number(other)}));

        // The edit shows what was stored and writes back only the changed value.
        desk.press(desk.row_where(0, QString::number(created)), QStringLiteral("Edit"));
        QCOMPARE(form->hdr->text(), QStringLiteral("Edit Report #%1").arg(created));
        // The stored results arrive after the form has opened, so the box is asked for anew in
        // each round and may still be null at first.
        QTRY_VERIFY(result_box(*form, QStringLiteral("Hb"))
                    && result_box(*form, QStringLiteral("Hb"))->text() == QStringLiteral("13.5"));
        // Loading fills the same boxes a user types in. Typing has to wait until the form counts
        // as unedited again, so that later changes are taken as the user's.
        QTRY_VERIFY(page.has_unsaved_edits() == false);
        // Looked up again instead of using the pointer from the new report, whose rows may be gone
        // since the form was loaded afresh.
        hb = result_box(*form, QStringLiteral("Hb"));
        hb->clear();
        QTest::keyClicks(hb, QStringLiteral("14.1"));
        QTest::keyClicks(result_box(*form, QStringLiteral("WBC")), QStringLiteral("7000"));
        QTest::mouseClick(form->save_btn, Qt::LeftButton);
        QVERIFY(toast_texts().contains(QStringLiteral("Report updated!")));
        QCOMPARE(stored_results(conn, created),
                 (QStringList{QStringLiteral("Hb=14.1@Haemogram"), QStringLiteral("WBC=7000@Haemogram")}));
        QCOMPARE(stored_results(conn, other), other_rows);
        // Two reports, one sample link each: the edit has not added a second link for its report.
        QCOMPARE(count_rows(conn, QStringLiteral("report_samples")), 2);

        // An edit with every test unticked is refused; nothing of the report goes.
        desk.settle();
        desk.press(desk.row_where(0, QString::number(created)), QStringLiteral("Edit"));
        QTRY_VERIFY(result_box(*form, QStringLiteral("Hb")) && page.has_unsaved_edits() == false);
        form->test_widget->set_selected_test_ids({});
        const auto unticked = answer_box();
        QTest::mouseClick(form->save_btn, Qt::LeftButton);
        // The same refusal as for a new report, but here there is something to lose. The checks
        // below show that the form stays open and that the two results and the test link are still
        // stored.
        QCOMPARE(unticked->message, QStringLiteral("Please select a sample and at least one test."));
        QCOMPARE(page.stacked_widget->currentIndex(), 1);
        QCOMPARE(stored_results(conn, created).size(), 2);
        QCOMPARE(count_rows(conn, QStringLiteral("report_tests"), QStringLiteral("report_id = ?"), {created}), 1);

        // A new report after an edit starts empty.
        page.create_report();
        QCOMPARE(form->hdr->text(), QStringLiteral("New Report"));
        QCOMPARE(form->sample_combo->currentIndex(), 0);
        QVERIFY(form->test_widget->get_selected_test_ids().isEmpty());
        QVERIFY(form->result_section->parameter_rows().isEmpty());
        // The day comes from desk_today, which was handed to the page when it opened, so the
        // expected date does not depend on the real calendar.
        QCOMPARE(form->date_input->date(), QDate(2026, 3, 4));
    }

    // A range corrected in the report form reads back as typed: shown again when the report is
    // opened, stored in its rows and printed so; an untouched save of it then changes nothing.
    void a_range_corrected_in_the_form_reads_back_as_typed_data()
    {
        // "typed" goes into the form, "low" and "high" are what the catalogue must hold
        // afterwards, and "shown" is the text the form and the stored report must give back.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a lower limit with its unit") << "≥ 40 mg/dL"
                                                     << "≥ 40 mg/dL"
                                                     << ""
                                                     << "≥ 40 mg/dL";
        QTest::newRow("an upper limit with its unit") << "≤ 5.7 %"
                                                      << ""
                                                      << "≤ 5.7 %"
                                                      << "≤ 5.7 %";
        QTest::newRow("a sign alone") << "≤"
                                      << ""
                                      << "≤"
                                      << "≤";
        QTest::newRow("a negative number") << "-10"
                                           << "-10"
                                           << ""
                                           << "-10";
        // The one case where the catalogue's text differs from the typed one: the limit is stored
        // as "1,000" without its sign, and since there is no upper limit it is shown as "≥ 1,000"
        // again.
        QTest::newRow("a grouped lower limit") << "≥ 1,000"
                                               << "1,000"
                                               << ""
                                               << "≥ 1,000";
    }
    void a_range_corrected_in_the_form_reads_back_as_typed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(QString, shown);
        LipidDesk lipids;
        Desk& desk = lipids.desk;
        Db& conn = lipids.conn();
        const auto report_rows = [&conn] {
            return conn.query(
                QStringLiteral("SELECT parameter_name, result_value, reference_range, unit, test_id, "
                               "test_name, parameter_group, is_abnormal FROM report_parameters "
                               "ORDER BY id"));
        };
        // The expected catalogue is the present one with HDL's limits replaced. Comparing all of
        // it also shows that LDL and the other columns of HDL were left alone.
        Records corrected = lipids.catalogue();
        for (Record& parameter : corrected) {
            if (parameter.value("parameter_name") != QLatin1String("HDL")) continue;
            parameter.insert("reference_low", low);
            parameter.insert("reference_high", high);
        }

        ReportsPage& page = desk.open(nullptr, &desk_today);
        ReportFormWidget* form = page.form_widget();
        QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
        form->sample_combo->lineEdit()->setFocus();
        SampleDesk::pick(form->sample_combo, QStringLiteral("Asha"));
        ParameterResultRow* hdl = result_row(*form, QStringLiteral("HDL"));
        QVERIFY(hdl);
        QPushButton* edit = nullptr;
        // The button sits beside the row in the same parent, not inside the row, so the search
        // starts at the parent. Its text is what tells it apart from the other buttons there.
        for (QPushButton* button : hdl->parentWidget()->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("✏ Edit")) edit = button;
        }
        QVERIFY(edit);
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(edit->text(), QStringLiteral("✔ Done"));
        // The range can be edited between the two clicks; the first click turns the button's text
        // into "✔ Done" and the second turns it back.
        hdl->ref_range_input->clear();
        type_text(hdl->ref_range_input, typed);
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(edit->text(), QStringLiteral("✏ Edit"));
        // Checked before the report is saved: "Done" writes to the catalogue at once,
        // independently of the report.
        QCOMPARE(lipids.catalogue(), corrected);
        QCOMPARE(hdl->ref_range_input->text(), shown);
        QTest::keyClicks(result_box(*form, QStringLiteral("HDL")), QStringLiteral("45"));
        QTest::mouseClick(form->save_btn, Qt::LeftButton);
        QVERIFY(toast_texts().contains(QStringLiteral("Report saved successfully!")));
        const qint64 report = conn.scalar(QStringLiteral("SELECT MAX(id) FROM reports")).toLongLong();
        QCOMPARE(conn.scalar(QStringLiteral("SELECT reference_range FROM report_parameters WHERE parameter_name = "
                                            "'HDL'"))
                     .toString(),
                 shown);
        // Reads the rows through the repository as well as by plain SQL above, since the text must
        // also survive that way of reading.
        for (const Record& printed : list_report_parameters(conn, report)) {
            if (printed.value("parameter_name") == QLatin1String("HDL"))
                QCOMPARE(printed.value("reference_range").toString(), shown);
        }

        desk.settle();
        desk.press(desk.row_where(0, QString::number(report)), QStringLiteral("Edit"));
        QTRY_VERIFY(result_row(*form, QStringLiteral("HDL")) && !page.has_unsaved_edits());
        QCOMPARE(result_row(*form, QStringLiteral("HDL"))->ref_range_input->text(), shown);
        // Taken after the report was reopened but before it is saved again. The query leaves out
        // the row ids, which a save may renew, and lists the columns whose contents must stay.
        const Records rows = report_rows();
        const Record header = *conn.query_one(QStringLiteral("SELECT * FROM reports WHERE id = ?"), {report});
        QTest::mouseClick(form->save_btn, Qt::LeftButton);
        QVERIFY(toast_texts().contains(QStringLiteral("Report updated!")));
        QCOMPARE(report_rows(), rows);
        // The whole report row is compared too, so an untouched save may not change any of its
        // columns either.
        QCOMPARE(*conn.query_one(QStringLiteral("SELECT * FROM reports WHERE id = ?"), {report}), header);
        QCOMPARE(lipids.catalogue(), corrected);
    }

    // A report keeps the ranges and units it was stored with, though the catalogue's have changed
    // since: they show when it is opened, an untouched save writes every row back as it was, also
    // under the name its test had then, and "Done" writes to the catalogue only the range
    // corrected there.
    void a_stored_report_keeps_its_ranges_and_units_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("saved untouched") << "untouched";
        QTest::newRow("saved untouched after its test was renamed") << "renamed";
        QTest::newRow("a range typed in place without Done") << "typed";
        QTest::newRow("a range corrected with Done after reopening") << "done";
    }
    void a_stored_report_keeps_its_ranges_and_units()
    {
        QFETCH(QString, how);
        LipidDesk lipids;
        Desk& desk = lipids.desk;
        Db& conn = lipids.conn();
        const qint64 lipid = lipids.lipid;
        // The parameters were added without a unit, so they get one here, before the report is
        // made. The change further down then has something to differ from.
        conn.execute(QStringLiteral("UPDATE test_parameters SET unit = 'mg/dL' WHERE test_id = ?"), {lipid});
        conn.commit();
        const auto report_rows = [&conn] { return rows_but_ids(conn, QStringLiteral("report_parameters")); };
        // Accepts both texts, because the same button is needed before and during editing and
        // changes its text in between.
        const auto edit_button = [](ParameterResultRow* row) -> QPushButton* {
            for (QPushButton* button : row->parentWidget()->findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("✏ Edit") || button->text() == QStringLiteral("✔ Done"))
                    return button;
            }
            return nullptr;
        };
        // Joins range and unit into one text such as "35 - 60 | mg/dL". The row must exist, as it
        // is used without a check; callers wait for the form to load first.
        const auto shown = [](ReportFormWidget& form, const QString& name) {
            ParameterResultRow* row = result_row(form, name);
            return row->ref_range_input->text() + QStringLiteral(" | ") + row->unit_input->text();
        };

        ReportsPage& page = desk.open(nullptr, &desk_today);
        ReportFormWidget* form = page.form_widget();
        QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
        form->sample_combo->lineEdit()->setFocus();
        SampleDesk::pick(form->sample_combo, QStringLiteral("Asha"));
        QTest::keyClicks(result_box(*form, QStringLiteral("HDL")), QStringLiteral("45"));
        QTest::keyClicks(result_box(*form, QStringLiteral("LDL")), QStringLiteral("100"));
        QString hdl_range = QStringLiteral("35 - 60");
        // Types a range and leaves the row in editing, without the second click. The report has to
        // store "40 - 70", while the catalogue must not hear of it.
        if (how == QLatin1String("typed")) {
            ParameterResultRow* hdl = result_row(*form, QStringLiteral("HDL"));
            QTest::mouseClick(edit_button(hdl), Qt::LeftButton);
            hdl->ref_range_input->clear();
            type_text(hdl->ref_range_input, QStringLiteral("40 - 70"));
            hdl_range = QStringLiteral("40 - 70");
        }
        // Taken after the typing and before the save, so the comparison below shows that saving a
        // report does not write to the catalogue.
        const Records catalogue_then = lipids.catalogue();
        QTest::mouseClick(form->save_btn, Qt::LeftButton);
        QVERIFY(toast_texts().contains(QStringLiteral("Report saved successfully!")));
        const qint64 report = conn.scalar(QStringLiteral("SELECT MAX(id) FROM reports")).toLongLong();
        QCOMPARE(lipids.catalogue(), catalogue_then);

        // The catalogue moves on.
        conn.execute(QStringLiteral("UPDATE test_parameters SET reference_low = 50, reference_high = 80, "
                                    "unit = 'mmol/L' WHERE test_id = ?"),
                     {lipid});
        if (how == QLatin1String("renamed"))
            conn.execute(QStringLiteral("UPDATE diagnostic_tests SET name = 'Lipid Panel' WHERE id = ?"), {lipid});
        conn.commit();
        const Records catalogue_now = lipids.catalogue();
        // Snapshots of the report taken after the catalogue has changed, so a difference found
        // later can only come from opening or saving the report.
        const Records stored = report_rows();
        const Records stored_tests = conn.query(QStringLiteral("SELECT * FROM report_tests ORDER BY rowid"));

        desk.settle();
        desk.press(desk.row_where(0, QString::number(report)), QStringLiteral("Edit"));
        QTRY_VERIFY(result_row(*form, QStringLiteral("HDL")) && !page.has_unsaved_edits());
        // The report still shows 35 - 60 (or the typed 40 - 70) with mg/dL, though the catalogue
        // now says 50 to 80 in mmol/L.
        QCOMPARE(shown(*form, QStringLiteral("HDL")), hdl_range + QStringLiteral(" | mg/dL"));
        QCOMPARE(shown(*form, QStringLiteral("LDL")), QStringLiteral("0 - 130 | mg/dL"));
        if (how == QLatin1String("done")) {
            ParameterResultRow* ldl = result_row(*form, QStringLiteral("LDL"));
            QPushButton* edit = edit_button(ldl);
            QTest::mouseClick(edit, Qt::LeftButton);
            ldl->ref_range_input->clear();
            type_text(ldl->ref_range_input, QStringLiteral("0 - 100"));
            QTest::mouseClick(edit, Qt::LeftButton);
            QCOMPARE(edit->text(), QStringLiteral("✏ Edit"));
            // Correcting one row must not make the form refresh the others: HDL keeps the range
            // and unit from the report.
            QCOMPARE(shown(*form, QStringLiteral("HDL")), QStringLiteral("35 - 60 | mg/dL"));
        }
        QTest::mouseClick(form->save_btn, Qt::LeftButton);
        QVERIFY(toast_texts().contains(QStringLiteral("Report updated!")));
        QCOMPARE(conn.query(QStringLiteral("SELECT * FROM report_tests ORDER BY rowid")), stored_tests);
        // The other three ways end here, with the report rows and the catalogue as they were
        // before the save.
        if (how != QLatin1String("done")) {
            QCOMPARE(report_rows(), stored);
            QCOMPARE(lipids.catalogue(), catalogue_now);
            return;
        }
        // Only the corrected range reached the catalogue; the other row kept what it stored.
        Records corrected = catalogue_now;
        for (Record& parameter : corrected) {
            // Passes over HDL, so only LDL is expected to change, to 0 and 100. Its unit stays
            // mmol/L in the catalogue, although the report shows mg/dL.
            if (parameter.value("id").toLongLong() == lipids.hdl) continue;
            parameter.insert("reference_low", 0);
            parameter.insert("reference_high", 100);
        }
        QCOMPARE(lipids.catalogue(), corrected);
        Records expected = stored;
        // Index 1 is LDL, as the rows come in stored order with HDL first. Its range alone is
        // replaced; the unit and the result stay as they were stored.
        expected[1].insert("reference_range", QStringLiteral("0 - 100"));
        QCOMPARE(report_rows(), expected);
    }

    // Each stored result of a name takes a row of its own: the next row of that name and group,
    // else a custom row; every one of them comes back and an untouched save writes each back.
    void stored_results_of_one_name_each_take_a_row_data()
    {
        // The texts read name/group in the first column and name/group=value in the other two. A
        // "+" in the last column marks a row that was added as a custom one.
        QTest::addColumn<QStringList>("catalogue");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("two rows of the name")
            << QStringList{"Level/", "Level/"} << QStringList{"Level/=1.5", "Level/=1.7"}
            << QStringList{"Level/=1.5", "Level/=1.7"};
        // The catalogue has one "Level" row, which the first stored result takes. The second finds
        // none left and comes back as a custom row at the end.
        QTest::newRow("one row: the second is a custom row")
            << QStringList{"Level/", "Trough/"} << QStringList{"Level/=1.5", "Trough/=3", "Level/=1.9"}
            << QStringList{"Level/=1.5", "Trough/=3", "+Level/=1.9"};
        QTest::newRow("a row in each group")
            << QStringList{"Level/Peak", "Level/Trough"} << QStringList{"Level/Peak=1.5", "Level/Trough=0.4"}
            << QStringList{"Level/Peak=1.5", "Level/Trough=0.4"};
        // The third result is of the group "Peak", whose row is already taken. The free "Trough"
        // row must not be used for it, so it becomes a custom row that keeps its group.
        QTest::newRow("two of one group beside a row of another")
            << QStringList{"Level/Peak", "Level/Trough"}
            << QStringList{"Level/Peak=1.5", "Level/Trough=0.4", "Level/Peak=1.6"}
            << QStringList{"Level/Peak=1.5", "Level/Trough=0.4", "+Level/Peak=1.6"};
    }
    void stored_results_of_one_name_each_take_a_row()
    {
        QFETCH(QStringList, catalogue);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        Desk desk;
        Db& conn = desk.conn();
        const qint64 patient = add_patient(conn, QStringLiteral("Asha"), QStringLiteral("Rao"));
        const qint64 drug = add_test(conn, QStringLiteral("Drug Levels"));
        for (const QString& parameter : std::as_const(catalogue)) {
            const QStringList parts = parameter.split(QLatin1Char('/'));
            // The limits 1 and 2 give the range "1 - 2", the same as in the stored results, so the
            // range plays no part in how the rows are matched.
            add_test_parameter(conn, drug, parts.at(0), 1, 2, parts.at(1));
        }
        const qint64 sample = add_sample(conn, patient, QStringLiteral("LAB-7"));
        desk.db.order_test_on_sample(sample, drug);
        QVariantList params;
        for (const QString& result : std::as_const(stored)) {
            // Splits at both signs: "Level/Peak=1.5" gives the name, the group and the value.
            // "Level/=1.5" still gives three parts, the middle one empty, because empty parts are
            // kept.
            const QStringList parts = result.split(QRegularExpression(QStringLiteral("[/=]")));
            params << QVariantMap{{"parameter_name", parts.at(0)},
                                  {"parameter_group", parts.at(1)},
                                  {"result_value", parts.at(2)},
                                  {"reference_range", "1 - 2"}};
        }
        const qint64 report = create_report(conn, patient, sample, QStringLiteral("2026-03-01"),
                                            {test_group(drug, QStringLiteral("Drug Levels"), params)});
        const auto report_rows = [&conn] { return rows_but_ids(conn, QStringLiteral("report_parameters")); };
        const Records before = report_rows();

        ReportsPage& page = desk.open(nullptr, &desk_today);
        ReportFormWidget* form = page.form_widget();
        desk.press(desk.row_where(0, QString::number(report)), QStringLiteral("Edit"));
        // Both conditions are needed: right after the click there are no rows yet, and then the
        // form would count as unedited too early.
        QTRY_VERIFY(!form->result_section->parameter_rows().isEmpty() && !page.has_unsaved_edits());
        QStringList rows;
        for (QWidget* entry : form->result_section->parameter_rows()) {
            const auto* row = qobject_cast<ParameterResultRow*>(entry);
            if (!row) continue;
            const ResultRow data = row->get_data();
            // Read through get_data(), so the list shows what each row holds for saving and not
            // just the text on the screen.
            rows << (row->is_custom ? QStringLiteral("+") : QString()) + data.parameter_name + QLatin1Char('/')
                        + data.parameter_group + QLatin1Char('=') + data.result_value;
        }
        QCOMPARE(rows, shown);
        QTest::mouseClick(form->save_btn, Qt::LeftButton);
        QVERIFY(toast_texts().contains(QStringLiteral("Report updated!")));
        // Compared in stored order and with all columns but the id, so a custom row must be
        // written back in the same place and with the same contents.
        QCOMPARE(report_rows(), before);
    }

    // Rows an older version stored, in shapes the form does not write itself, go back exactly as
    // stored on an untouched save: a name in other letters than the catalogue's, a group the
    // catalogue no longer has, blanks around a range, no range or unit at all, in a row, a titre
    // cell, or a row that comes back as a custom one; an interpretation stays on the result it
    // was stored with, also when rewritten, and is gone from it when removed.
    void an_untouched_save_writes_older_rows_back_as_stored_data()
    {
        QTest::addColumn<QString>("report_type");
        QTest::addColumn<QStringList>("catalogue");  // name|group
        // Rows of name, group, result, range, unit and, where given, interpretation name and text.
        QTest::addColumn<QVariantList>("stored");
        // Typed over the card's interpretation, or "" for its clear button; null leaves it.
        QTest::addColumn<QString>("interpretation");
        // Bound as a database NULL, which is a different value from an empty text; a save that
        // turned one into the other would fail the comparison.
        const QVariant null;
        // A null string means "leave the interpretation alone", while an empty one, used in a row
        // below, means "remove it". The test tells them apart with isNull().
        const QString untouched;
        const QStringList lipids{"HDL|", "LDL|"};
        // Wraps one row's columns into a list of rows with a single entry. The explicit QVariant
        // keeps the inner list as one element.
        const auto row = [](const QVariantList& columns) { return QVariantList{QVariant(columns)}; };
        QTest::newRow("a name in other letters")
            << "reference_range" << lipids << row({"hdl", "", "45", "35 - 60", "mg/dL"}) << untouched;
        QTest::newRow("a name with a blank after it")
            << "reference_range" << lipids << row({"HDL ", "", "45", "35 - 60", "mg/dL"}) << untouched;
        QTest::newRow("a group the catalogue no longer has")
            << "reference_range" << lipids << row({"HDL", "Lipids", "45", "35 - 60", "mg/dL"}) << untouched;
        QTest::newRow("blanks around the range and unit")
            << "reference_range" << lipids << row({"HDL", "", "45", " 35 - 60 ", " mg/dL "}) << untouched;
        QTest::newRow("no range or unit")
            << "reference_range" << lipids << row({"HDL", "", "45", null, null}) << untouched;
        QTest::newRow("no expected result or method")
            << "pos_neg" << lipids << row({"HDL", "", "Weakly reactive", null, null}) << untouched;
        QTest::newRow("a parameter the catalogue no longer has")
            << "reference_range" << lipids << row({"Gone ", "", "7", " 1 - 9 ", null}) << untouched;
        QTest::newRow("a finding the catalogue no longer has")
            << "descriptive" << lipids << row({"Impression", "", "Looks fine", "as seen", "mm"}) << untouched;
        QTest::newRow("titre cells in other letters, without range or unit")
            << "titration" << QStringList{"O (1/20)|O", "O (1/40)|O"}
            << QVariantList{QVariantList{"o (1/20)", "o", "+", null, null},
                            QVariantList{"O (1/40)", "O", "-", "<1:80", null}}
            << untouched;
        // The interpretation hangs on the second result, not the first, so a save that moved it to
        // the first row of its test would be noticed.
        const QVariantList interpreted_second{
            QVariantList{"HDL", "", "45", "35 - 60", "mg/dL"},
            QVariantList{"LDL", "", "100", "0 - 130", "mg/dL", "Lipids", "Borderline"}};
        QTest::newRow("an interpretation on the second row")
            << "reference_range" << lipids << interpreted_second << untouched;
        QTest::newRow("an interpretation on the second row, rewritten")
            << "reference_range" << lipids << interpreted_second << "Raised";
        QTest::newRow("an interpretation on the second row, removed")
            << "reference_range" << lipids << interpreted_second << "";
        QTest::newRow("an interpretation with blanks around it")
            << "reference_range" << lipids << row({"HDL", "", "45", "35 - 60", "mg/dL", " Lipids ", "Borderline "})
            << untouched;
        QTest::newRow("an interpretation on the second titre cell")
            << "titration" << QStringList{"O (1/20)|O", "O (1/40)|O"}
            << QVariantList{QVariantList{"O (1/20)", "O", "+", null, null},
                            QVariantList{"O (1/40)", "O", "-", null, null, "Widal", "Rising titre"}}
            << untouched;
    }
    void an_untouched_save_writes_older_rows_back_as_stored()
    {
        QFETCH(QString, report_type);
        QFETCH(QStringList, catalogue);
        QFETCH(QVariantList, stored);
        QFETCH(QString, interpretation);
        Desk desk;
        Db& conn = desk.conn();
        const qint64 patient = add_patient(conn, QStringLiteral("Asha"), QStringLiteral("Rao"));
        const qint64 test = add_test(conn, QStringLiteral("Lipid Profile"));
        // Set after the test is made, as add_test() is given only a name. The type decides whether
        // the form shows rows, findings or titre cells.
        conn.execute(QStringLiteral("UPDATE diagnostic_tests SET report_type = ? WHERE id = ?"), {report_type, test});
        // Without bounds, which would seed a finding or a cell: only the stored results are results.
        for (const QString& parameter : std::as_const(catalogue)) {
            const QStringList parts = parameter.split(QLatin1Char('|'));
            add_test_parameter(conn, test, parts.at(0), QVariant(), QVariant(), parts.at(1));
        }
        const qint64 sample = add_sample(conn, patient, QStringLiteral("LAB-7"));
        desk.db.order_test_on_sample(sample, test);
        conn.commit();
        // The report is first made through the service, which also writes its links to sample and
        // test. The seed result is then deleted and replaced by direct inserts, so the odd shapes
        // reach the table without being changed on the way.
        const QVariantList seed{QVariantMap{{"parameter_name", "LDL"}, {"result_value", "100"}}};
        const qint64 report = create_report(conn, patient, sample, QStringLiteral("2026-03-01"),
                                            {test_group(test, QStringLiteral("Lipid Profile"), seed)});
        conn.execute(QStringLiteral("DELETE FROM report_parameters"));
        for (const QVariant& columns : std::as_const(stored)) {
            // Rows with five values have no interpretation and get two empty texts, which makes
            // seven. With the report's id in front and the test's id behind, that fills the nine
            // placeholders.
            QVariantList values = columns.toList();
            while (values.size() < 7) values << QStringLiteral("");  // as the columns' default
            conn.execute(QStringLiteral("INSERT INTO report_parameters (report_id, parameter_name, parameter_group, "
                                        "result_value, reference_range, unit, interpretation_name, "
                                        "interpretation_text, test_id, test_name) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'Lipid Profile')"),
                         QVariantList{report} + values + QVariantList{test});
        }
        conn.commit();
        const auto report_rows = [&conn] { return rows_but_ids(conn, QStringLiteral("report_parameters")); };
        const auto report_tests = [&conn] { return conn.query(QStringLiteral("SELECT * FROM report_tests")); };
        // What the table gives back is the expectation, not the values of the data row, so NULLs
        // and column defaults are compared as they are really stored.
        Records expected = report_rows();
        const Records tests_before = report_tests();

        ReportsPage& page = desk.open(nullptr, &desk_today);
        ReportFormWidget* form = page.form_widget();
        desk.press(desk.row_where(0, QString::number(report)), QStringLiteral("Edit"));
        QTRY_VERIFY(!form->result_section->parameter_rows().isEmpty() && !page.has_unsaved_edits());
        if (!interpretation.isNull()) {
            TestResultCard* card = form->result_section->test_cards().constFirst();
            if (interpretation.isEmpty()) {
                for (QPushButton* button : card->findChildren<QPushButton*>()) {
                    if (button->toolTip() == QStringLiteral("Remove interpretation"))
                        QTest::mouseClick(button, Qt::LeftButton);
                }
            } else {
                // Selecting everything first makes the typed text replace the old interpretation
                // instead of being added to it.
                card->_interp_text_input->selectAll();
                QTest::keyClicks(card->_interp_text_input, interpretation);
            }
            QVERIFY(page.has_unsaved_edits());
            for (Record& row : expected) {
                // Only the row that carries the interpretation changes. Rewriting "Borderline" to
                // "Raised" keeps the name "Lipids"; removing it empties both name and text.
                if (row.value("interpretation_text").toString().isEmpty()) continue;
                row.insert("interpretation_text", interpretation);
                if (interpretation.isEmpty()) row.insert("interpretation_name", interpretation);
            }
        }
        QTest::mouseClick(form->save_btn, Qt::LeftButton);
        QVERIFY(toast_texts().contains(QStringLiteral("Report updated!")));
        QCOMPARE(report_rows(), expected);
        // The link between report and test must stay as it was too, also in the rows where the
        // interpretation was changed.
        QCOMPARE(report_tests(), tests_before);
    }

    // A test removed from the catalogue since leaves its results in the report: the report opens
    // without it among its tests, shows them as rows of their own, and saves as it was.
    void a_report_saves_after_one_of_its_tests_left_the_catalogue()
    {
        Desk desk;
        Db& conn = desk.conn();
        const qint64 patient = add_patient(conn, QStringLiteral("Asha"), QStringLiteral("Rao"));
        const qint64 lipid = add_test(conn, QStringLiteral("Lipid Profile"));
        const qint64 renal = add_test(conn, QStringLiteral("Renal Panel"));
        add_test_parameter(conn, lipid, QStringLiteral("HDL"), 35, 60);
        add_test_parameter(conn, renal, QStringLiteral("Urea"), 10, 40);
        const qint64 sample = add_sample(conn, patient, QStringLiteral("LAB-7"));
        // Only the lipid test is ordered on the sample; the second one gets into the report
        // through its group alone.
        desk.db.order_test_on_sample(sample, lipid);
        conn.commit();
        const auto result = [](const QString& name, const QString& value, const QString& range) {
            return QVariantList{QVariantMap{{"parameter_name", name},
                                            {"result_value", value},
                                            {"reference_range", range},
                                            {"unit", "mg/dL"}}};
        };
        const qint64 report =
            create_report(conn, patient, sample, QStringLiteral("2026-03-01"),
                          {test_group(lipid, QStringLiteral("Lipid Profile"), result("HDL", "45", "35 - 60")),
                           test_group(renal, QStringLiteral("Renal Panel"), result("Urea", "20", "10 - 40"))});
        // Removed through the service, not by SQL, so what the program itself does on removal is
        // part of the test. The snapshots below are taken afterwards and include any effect of it.
        QVERIFY(desk.services.diagnostic_tests.remove(renal));
        const auto table = [&conn](const QString& name) { return rows_but_ids(conn, name); };
        const Records results = table(QStringLiteral("report_parameters"));
        const Records tests = table(QStringLiteral("report_tests"));

        ReportsPage& page = desk.open(nullptr, &desk_today);
        ReportFormWidget* form = page.form_widget();
        desk.press(desk.row_where(0, QString::number(report)), QStringLiteral("Edit"));
        QTRY_VERIFY(!form->result_section->parameter_rows().isEmpty() && !page.has_unsaved_edits());
        // The form selects the remaining test only, yet the save must still write back the results
        // of both.
        QCOMPARE(form->test_widget->get_selected_test_ids(), QList<qint64>{lipid});
        QTest::mouseClick(form->save_btn, Qt::LeftButton);
        QVERIFY(toast_texts().contains(QStringLiteral("Report updated!")));
        QCOMPARE(table(QStringLiteral("report_parameters")), results);
        QCOMPARE(table(QStringLiteral("report_tests")), tests);
    }

    // Reopened in the real window, the sample chooser reads from its start, the sample ID in view,
    // as it does after a pick, also where the window leaves it too narrow for the whole entry.
    void a_reopened_report_shows_its_sample_from_the_start_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1366 x 768") << QSize(1366, 768);
        QTest::newRow("1024 x 768") << QSize(1024, 768);
    }
    void a_reopened_report_shows_its_sample_from_the_start()
    {
        QFETCH(QSize, screen);
        // Works with the program's own style and main window instead of a page desk, because the
        // width of the chooser depends on both.
        apply_global_styles(qApp);
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        Db& conn = user.database().get_connection();
        const qint64 patient = add_patient(conn, QStringLiteral("Anjali"), QStringLiteral("Deshpande-Kulkarni"));
        const qint64 blood = add_test(conn, QStringLiteral("Haemogram"));
        add_test_parameter(conn, blood, QStringLiteral("Hb"), 12, 16);
        const qint64 sample = add_sample(conn, patient, QStringLiteral("SMP-2026-0042"), QStringLiteral("2026-12-31"));
        // The sample's test is ordered by plain SQL here, as this test has no page desk to do it.
        conn.execute(QStringLiteral("INSERT INTO sample_tests (sample_id, test_id) VALUES (?, ?)"), {sample, blood});
        conn.commit();
        const qint64 report =
            create_report(conn, patient, sample, QStringLiteral("2026-12-31"),
                          {test_group(blood, QStringLiteral("Haemogram"),
                                      {QVariantMap{{"parameter_name", "Hb"}, {"result_value", "13.1"}}})});

        // The window gets the size the program would choose for the screen in the data row,
        // whatever the size of the screen the test runs on.
        DeskWindow desk(*user.auth(), main_window_geometry(screen).size());
        desk.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&desk.window));
        auto* page = desk.switch_to<ReportsPage>(QStringLiteral("reports"));
        QVERIFY(page);
        // Only the id is set; the form has to read the rest of the report from the database
        // itself.
        ReportHeader opened;
        opened.id = report;
        page->edit_report(opened);
        ReportFormWidget* form = page->form_widget();
        QTRY_COMPARE(form->sample_combo->currentData().toLongLong(), sample);
        QLineEdit* shown = form->sample_combo->lineEdit();
        QTRY_VERIFY(shown->hasFocus());
        // The focus marks its text once the event has been handled.
        QTest::qWait(50);
        const QString name = QStringLiteral("reopened_sample_chooser_%1").arg(screen.width());
        QVERIFY(desk.window.grab().save(shot_path(name)));
        QVERIFY(shown->text().startsWith(QStringLiteral("SMP-2026-0042")));
        // Guards the test itself: the entry must be wider than the box. If it fitted, its start
        // would be in view in any case and the checks below would show nothing.
        QVERIFY2(shown->fontMetrics().horizontalAdvance(shown->text()) > shown->width(),
                 qPrintable(QString::number(shown->width())));
        QCOMPARE(shown->cursorPosition(), 0);
        // The cursor stands at position 0, but that alone does not say what is in view. Its
        // rectangle in the left quarter of the box shows that the text really is scrolled to its
        // start.
        QVERIFY(shown->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < shown->width() / 4);
    }

    void the_form_opens_at_its_top_however_it_was_left()
    {
        Desk desk;
        const qint64 report = stored_report(desk, QStringLiteral("Asha"), QStringLiteral("Rao"),
                                            {QStringLiteral("CBC")}, QStringLiteral("2026-03-05"), 30);
        ReportsPage& page = desk.open();
        // Low enough that a form with 30 results does not fit, so there is something to scroll.
        page.resize(1100, 600);
        ReportFormWidget* form = page.form_widget();
        QScrollBar* scroll = form->form_scroll->verticalScrollBar();
        // Waits until the form can be scrolled, goes to the very end and closes it from there.
        // Without the wait the maximum could still be 0, and the form would be left at its top.
        const auto leave_scrolled = [&] {
            QTRY_VERIFY(scroll->maximum() > 0);
            scroll->setValue(scroll->maximum());
            page._close_form();
        };
        desk.press(desk.row_where(0, QString::number(report)), QStringLiteral("Edit"));
        QTRY_VERIFY(result_box(*form, QStringLiteral("Parameter 0")));
        leave_scrolled();

        desk.press(desk.row_where(0, QString::number(report)), QStringLiteral("Edit"));
        QTRY_VERIFY(result_box(*form, QStringLiteral("Parameter 0")));
        // Leaves time for late layout and focus events, which could still move the bar after the
        // results are in.
        QTest::qWait(50);
        QCOMPARE(scroll->value(), 0);
        // A bar at 0 is not enough on its own; the first field must also really be on the screen.
        QVERIFY(!form->sample_combo->visibleRegion().isEmpty());
        leave_scrolled();

        page.create_report();
        QTest::qWait(50);
        QCOMPARE(scroll->value(), 0);
    }

    void the_form_built_at_its_first_opening_follows_the_rights_data()
    {
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<bool>("doctor_plus_shown");
        // Both rows may create reports, and they differ only in the right to add doctors, which
        // decides about the plus button beside the doctor list.
        QTest::newRow("may add doctors") << R"({"reports": ["read", "create"], "doctors": ["create"]})" << true;
        QTest::newRow("may not") << R"({"reports": ["read", "create"]})" << false;
    }

    void the_form_built_at_its_first_opening_follows_the_rights()
    {
        QFETCH(QString, permissions);
        QFETCH(bool, doctor_plus_shown);
        Desk desk(QStringLiteral("staff"), permissions);
        ReportsPage& page = desk.open(nullptr, &desk_today);
        // The form does not exist until it is first needed, so it has to take over the rights when
        // it is built and cannot rely on an earlier showing of the page.
        QVERIFY(page.findChildren<ReportFormWidget*>().isEmpty());
        page.create_report();
        QCOMPARE(page.stacked_widget->currentWidget(), page.form_widget());
        QPushButton* doctor_plus = nullptr;
        for (const auto& [button, module] : std::as_const(page.form_widget()->_plus_buttons)) {
            if (module == QLatin1String("doctors")) doctor_plus = button;
        }
        QVERIFY(doctor_plus);
        // isHidden() tells whether the button itself was hidden. isVisible() would also be false
        // while a parent is not shown.
        QCOMPARE(!doctor_plus->isHidden(), doctor_plus_shown);
    }

    void showing_the_page_with_the_form_open_keeps_the_form()
    {
        Desk desk(QStringLiteral("staff"), R"({"reports": ["read", "create"], "doctors": ["create"]})");
        ReportsPage& page = desk.open(nullptr, &desk_today);
        page.create_report();
        QPushButton* doctor_plus = nullptr;
        for (const auto& [button, module] : std::as_const(page.form_widget()->_plus_buttons)) {
            if (module == QLatin1String("doctors")) doctor_plus = button;
        }
        QVERIFY(doctor_plus);
        QVERIFY(!doctor_plus->isHidden());
        Db& accounts = desk.user.database().get_connection();
        // The right is taken away in the database of accounts while the form is open, so only a
        // new reading of the rights can make a difference.
        accounts.execute(QStringLiteral("UPDATE users SET permissions_json = ? WHERE username = 'desk'"),
                         {QStringLiteral(R"({"reports": ["read", "create"]})")});
        accounts.commit();
        // Stands for leaving the page and coming back. It must apply the new rights to the open
        // form without going back to the list.
        page.on_page_shown(desk.ribbon.nav_bar.get());
        QVERIFY(doctor_plus->isHidden());
        QCOMPARE(page.stacked_widget->currentIndex(), 1);
        QCOMPARE(page.form_widget()->hdr->text(), QStringLiteral("New Report"));
        QVERIFY(desk.ribbon.nav_bar->search_input->isHidden());
        // The ribbon keeps the state that goes with an open form: no search box and no "New"
        // button.
        QVERIFY(!desk.ribbon_button(QStringLiteral("New")));
    }

    void an_edit_keeps_a_linked_test_that_has_no_results()
    {
        Desk desk;
        Db& conn = desk.conn();
        // Only the first test gets results from stored_report(), so ESR is a link without a single
        // row.
        const qint64 id = stored_report(desk, QStringLiteral("Asha"), QStringLiteral("Rao"),
                                        {QStringLiteral("CBC"), QStringLiteral("ESR")});
        add_desk_user(desk);
        conn.commit();
        const QStringList rows = stored_results(conn, id);
        ReportsPage& page = desk.open(nullptr, &desk_today);
        desk.press(0, QStringLiteral("Edit"));
        // Both tests must be selected on opening. If the form took the tests from the results
        // alone, it would find one, and the save would drop the other link.
        QTRY_COMPARE(page.form_widget()->test_widget->get_selected_test_ids().size(), 2);
        QTRY_VERIFY(!page.has_unsaved_edits() && !page.form_widget()->result_section->parameter_rows().isEmpty());
        QTest::mouseClick(page.form_widget()->save_btn, Qt::LeftButton);
        QCOMPARE(page.stacked_widget->currentIndex(), 0);
        QCOMPARE(count_rows(conn, QStringLiteral("report_tests"), QStringLiteral("report_id = ?"), {id}), 2);
        QCOMPARE(stored_results(conn, id), rows);
    }

    // Typing only filters the doctor list: text that names no doctor is refused at Save, and
    // the whole text of an entry, in any case, refers the report to that doctor.
    void the_doctor_box_takes_only_a_doctor()
    {
        Desk desk;
        Db& conn = desk.conn();
        const qint64 id = stored_report(desk, QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")});
        const qint64 mehta = add_doctor(conn, QStringLiteral("Mehta"));
        add_desk_user(desk);
        conn.commit();
        ReportsPage& page = desk.open(nullptr, &desk_today);
        desk.press(0, QStringLiteral("Edit"));
        ReportFormWidget* form = page.form_widget();
        QTRY_VERIFY(!page.has_unsaved_edits() && !form->result_section->parameter_rows().isEmpty());
        QLineEdit* text = form->doctor_combo->lineEdit();
        text->clear();
        text->insert(QStringLiteral("Nobody"));
        const auto refused = answer_box();
        QTest::mouseClick(form->save_btn, Qt::LeftButton);
        QVERIFY(refused->labels.contains(QStringLiteral("Validation Error")));
        QCOMPARE(refused->message,
                 QStringLiteral(
                     "No doctor is named \"Nobody\". Choose one from the Referral Doctor list, or clear the box."));
        // A refused save leaves the form open, so the wrong text can be corrected in place, as the
        // next step does.
        QCOMPARE(page.stacked_widget->currentIndex(), 1);

        const int entry = form->doctor_combo->findData(mehta);
        // Above 0 rules out both -1, for an entry that was not found, and the first entry of the
        // list.
        QVERIFY(entry > 0);
        text->clear();
        // The whole text of the entry in small letters, typed and not chosen from the list: it
        // must be recognised although no entry was picked.
        text->insert(form->doctor_combo->itemText(entry).toLower());
        QTest::mouseClick(form->save_btn, Qt::LeftButton);
        QTRY_COMPARE(page.stacked_widget->currentIndex(), 0);
        QCOMPARE(conn.scalar(QStringLiteral("SELECT referral_doctor_id FROM reports WHERE id = ?"), {id}).toLongLong(),
                 mehta);
    }

    void printing_reaches_a_pdf_printer()
    {
        Desk desk;
        stored_report(desk, QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")},
                      QStringLiteral("2026-03-05"), 90);
        desk.open();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("printed.pdf"));
        int preview_pages = 0;
        answer_next_modal([&](QDialog* preview) {
            preview_pages = static_cast<int>(preview->findChildren<A4PageWidget*>().size());
            answer_question(QStringLiteral("Print PDF"), QStringLiteral("No (Blank Space)"), [path] {
                answer_next_modal([path](QDialog* dialog) {
                    auto* print_preview = qobject_cast<QPrintPreviewDialog*>(dialog);
                    QVERIFY(print_preview);
                    // The preview dialog's own printer is turned to write a PDF file, so the
                    // normal printing path runs without a real device. Both settings must be made
                    // before print() is called.
                    print_preview->printer()->setOutputFormat(QPrinter::PdfFormat);
                    print_preview->printer()->setOutputFileName(path);
                    print_preview->findChild<QPrintPreviewWidget*>()->print();
                    // Closes the dialog by code, as its own print button is not used; the call
                    // that opened it can then return.
                    print_preview->reject();
                });
            });
            click_button(preview, QStringLiteral("Print"));
        });
        desk.press(0, QStringLiteral("Generate"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Makes sure the report really has several pages, so the comparison with the PDF would
        // notice if only the first were printed.
        QVERIFY(preview_pages > 1);
        QCOMPARE(pdf_pages(path), preview_pages);
    }
    // A report whose sample was deleted keeps its patient: it opens, its results can be edited
    // and saved without choosing a sample again, and it still previews.
    void a_report_whose_sample_was_deleted_opens_edits_and_prints()
    {
        Desk desk;
        Db& conn = desk.conn();
        const qint64 id = stored_report(desk, QStringLiteral("Asha"), QStringLiteral("Rao"), {QStringLiteral("CBC")});
        add_desk_user(desk);
        // Deleted directly in the table after the report was stored, so the report stays behind
        // without its sample.
        conn.execute(QStringLiteral("DELETE FROM samples"));
        conn.commit();
        ReportsPage& page = desk.open(nullptr, &desk_today);
        desk.press(0, QStringLiteral("Edit"));
        QTRY_VERIFY(!page.has_unsaved_edits() && !page.form_widget()->result_section->parameter_rows().isEmpty());
        // The chooser is empty. In a new report that would be refused at Save, but here the report
        // already has its patient.
        QVERIFY(page.form_widget()->sample_combo->lineEdit()->text().isEmpty());
        QLineEdit* result = result_box(*page.form_widget(), QStringLiteral("Parameter 1"));
        QVERIFY(result);
        result->setText(QStringLiteral("42"));
        QTest::mouseClick(page.form_widget()->save_btn, Qt::LeftButton);
        QCOMPARE(page.stacked_widget->currentIndex(), 0);
        QVERIFY(stored_results(conn, id).contains(QStringLiteral("Parameter 1=42@CBC")));
        // The patient is looked up independently and compared, so a save that emptied the column
        // because no sample was chosen would fail.
        QCOMPARE(conn.scalar(QStringLiteral("SELECT patient_id FROM reports WHERE id = ?"), {id}),
                 conn.scalar(QStringLiteral("SELECT id FROM patients WHERE first_name = 'Asha'")));
        desk.settle();
        int pages = 0;
        answer_next_modal([&](QDialog* preview) {
            pages = static_cast<int>(preview->findChildren<A4PageWidget*>().size());
            click_button(preview, QStringLiteral("Close"));
        });
        desk.press(0, QStringLiteral("Generate"));
        // Starts at 0 and is set in the handler, so 1 shows both that the preview opened and that
        // the three results fit one page.
        QCOMPARE(pages, 1);
    }
};

QTEST_MAIN(TestReportsPage)
#include "test_reports_page.moc"
