/*
 * Drives the patients page as a user would, on a desk with its own database, and then compares the
 * table, the message boxes and toasts, and the stored rows. A slot with a _data twin runs once for
 * each row of that twin, taking its values with QFETCH. The list loads in the background, so a
 * test calls settle() after a save or reload before it reads the table. A modal box holds up the
 * code that opens it, so its answer is set up before the press or call that brings it.
 */
#include "data/connection.h"
#include "pages/forms/new_report_wizard_form.h"
#include "pages/forms/patient_form_widget.h"
#include "pages/patients/patients_page.h"
#include "permissions/guards.h"
#include "support/clinical_rows.h"
#include "support/database_snapshot.h"
#include "support/held_write.h"
#include "support/modal_answer.h"
#include "support/page_desk.h"
#include "support/repo_database.h"
#include "support/shown_box.h"
#include "support/signed_in_user.h"
#include "support/time_zone.h"
#include "support/toast_texts.h"
#include "ui/icon_combo_box.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/date_filter_widget.h"
#include "ui/widgets/icon_date_edit.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"
#include "ui/widgets/row_actions.h"
#include "ui/widgets/row_actions_delegate.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

// Full rights on patients but only reading on reports, so a test can take the reports right away
// and see that alone make the difference.
const QString kAllPatientRights =
    QStringLiteral(R"({"patients": ["create", "read", "update", "delete"], "reports": ["read"]})");

// The patients page as the main window sets it up, its rows found by patient id.
struct Desk : PageDesk<PatientsPage> {
    using PageDesk::PageDesk;

    // Column 0 holds the patient id as text, which is why ids are compared as strings throughout.
    // Rows hidden by the search or the date filter are left out.
    QStringList visible_ids() const { return visible(0); }
    // Looked up anew at each call, because the list puts the newest patient first and a reload can
    // move a row.
    int row_of(qint64 id) const { return row_where(0, QString::number(id)); }
    // The base is named in the call because this overload hides the base's one: without the
    // qualifier the row number would convert to qint64 and the method would call itself without
    // end. The same holds for press().
    QList<TableAction> actions_of(qint64 id) const { return PageDesk::actions_of(row_of(id)); }
    void press(qint64 id, const QString& tooltip) const { PageDesk::press(row_of(id), tooltip); }
    qint64 count(const QString& table) { return db.count(table); }
};

// Keeps the order of the buttons, so a comparison with an expected list checks their sequence as
// well as which ones are there.
QStringList tooltips(const QList<TableAction>& actions)
{
    QStringList texts;
    for (const TableAction& action : actions) texts << action.tooltip;
    return texts;
}

// Builds what the wizard hands over on save, with a fixed patient and a pending sample. The
// callers vary only what their checks depend on: the tests in their given order, the sample label,
// and the first report, which stays unset unless passed.
PatientRegistration wizard_payload(const QList<qint64>& test_ids, const QString& label = {},
                                   const std::optional<FirstReportDraft>& report = {})
{
    Sample sample;
    sample.test_ids = test_ids;
    sample.label = label;
    sample.collected_by = QStringLiteral("Ravi");
    sample.collection_date = QStringLiteral("2026-03-05");
    sample.status = QStringLiteral("pending");
    PatientDraft patient;
    patient.first_name = QStringLiteral("Meera");
    patient.last_name = QStringLiteral("Iyer");
    return {.patient = patient, .first_sample = sample, .first_report = report};
}

}  // namespace

class TestPatientsPage : public QObject {
    Q_OBJECT

    // Registration days are local days: every test but the zone table runs in UTC.
    const TimeZoneForTest utc_{"UTC0"};

private slots:
    // Zone strings follow the POSIX rule, where the sign counts hours west of Greenwich:
    // "IST-5:30" is ahead of UTC and "PST8" is behind it. The stored times are UTC.
    void the_registered_day_is_the_local_day_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("created_at");
        QTest::addColumn<QString>("shown");
        // 20:00 UTC plus 5:30 is 01:30 on the next day, so 31 March in the database is shown as 1
        // April.
        QTest::newRow("UTC+5:30: the next month") << QByteArray("IST-5:30") << "2026-03-31 20:00:00"
                                                  << "01 Apr 2026";
        QTest::newRow("UTC: as stored") << QByteArray("UTC0") << "2026-03-31 20:00:00"
                                        << "31 Mar 2026";
        QTest::newRow("UTC-8: the same day") << QByteArray("PST8") << "2026-03-31 20:00:00"
                                             << "31 Mar 2026";
        // 03:00 UTC less eight hours is 19:00 on the evening before, so 1 April in the database is
        // shown as 31 March.
        QTest::newRow("UTC-8: the day before") << QByteArray("PST8") << "2026-04-01 03:00:00"
                                               << "31 Mar 2026";
    }

    void the_registered_day_is_the_local_day()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, created_at);
        QFETCH(QString, shown);
        // Stands before the desk so the zone is already set when the page loads and formats its
        // rows. Locals are destroyed in reverse order, so it also outlasts the page.
        const TimeZoneForTest in_zone(zone);
        Desk desk;
        desk.conn().execute(
            QStringLiteral("INSERT INTO patients (first_name, last_name, created_at) VALUES ('Asha', 'Rao', ?)"),
            {created_at});
        desk.conn().commit();
        PatientsPage& page = desk.open();
        QCOMPARE(page.table->text(0, PatientsPage::REGISTERED_COLUMN), shown);
        // The date filter goes by the day shown.
        page.date_filter->mode_combo->setCurrentIndex(DateFilterWidget::MODE_SPECIFIC);
        // The filter is given the day as the cell reads it. In the first data row a filter going
        // by the stored day would look for 1 April, find 31 March and hide the patient.
        page.date_filter->from_date->setDate(QDate::fromString(shown, QStringLiteral("dd MMM yyyy")));
        QCOMPARE(desk.visible_ids().size(), 1);
    }

    void cells_read_as_the_desk_expects_data()
    {
        // The muted list names table columns, not positions in cells: {2, 4, 5} means age, phone
        // and address. An empty gender in column 3 and an "Unknown" day in column 8 are expected
        // in the normal colour.
        QTest::addColumn<QString>("column_values");
        QTest::addColumn<QString>("created_at");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QList<int>>("muted");
        // column_values: title|first|last|age|gender|phone|address
        QTest::newRow("everything given")
            << "Dr.|Asha|Rao|42|Female|+91 98450 12345|12 MG Road"
            << "2026-03-05 10:20:30"
            << QStringList{"Dr. Asha Rao", "42", "Female", "+91 98450 12345", "12 MG Road", "05 Mar 2026"}
            << QList<int>{};
        // NULL in age, phone and address is shown as a placeholder, while a NULL gender stays
        // blank. The fraction of a second in the time must not keep the day from being read.
        QTest::newRow("nothing but the names")
            << "|Asha|Rao||||"
            << "2026-03-05 10:20:30.123456"
            << QStringList{"Asha Rao", "N/A", "", "Not Provided", "Not Provided", "05 Mar 2026"} << QList<int>{2, 4, 5};
        // Guards against a test for "no age" that also catches zero: 0 must be shown as "0" and in
        // the normal colour, not as "N/A".
        QTest::newRow("age zero is an age")
            << "|Ravi|K|0|Male|||"
            << "2026-12-31 23:59:59"
            << QStringList{"Ravi K", "0", "Male", "Not Provided", "Not Provided", "31 Dec 2026"} << QList<int>{4, 5};
        // A time that is not in the expected form is shown as far as its day, unconverted:
        // "05/03/2026 10:20" gives "05/03/2026". The last name is empty too, and must leave no
        // blank after the first.
        QTest::newRow("another date form")
            << "|Asha||||||"
            << "05/03/2026 10:20" << QStringList{"Asha", "N/A", "", "Not Provided", "Not Provided", "05/03/2026"}
            << QList<int>{2, 4, 5};
        QTest::newRow("no registration time")
            << "|Asha|Rao||||"
            << "" << QStringList{"Asha Rao", "N/A", "", "Not Provided", "Not Provided", "Unknown"}
            << QList<int>{2, 4, 5};
    }

    void cells_read_as_the_desk_expects()
    {
        QFETCH(QString, column_values);
        QFETCH(QString, created_at);
        QFETCH(QStringList, cells);
        QFETCH(QList<int>, muted);
        Desk desk;
        // Qt's split keeps empty parts, so each value stays at its place even when those before it
        // are missing. A data row needs at least six bars, because the insert reads up to v[6]; a
        // part beyond that is ignored.
        const QStringList v = column_values.split(QLatin1Char('|'));
        // Turns an empty part into NULL for age, gender, phone and address. The title and the
        // names are passed on as they are, so a missing title is stored as text and not as NULL.
        auto value_or_null = [](const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); };
        desk.conn().execute(
            QStringLiteral("INSERT INTO patients (title, first_name, last_name, age, gender, phone, address, "
                           "created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {v[0], v[1], v[2], value_or_null(v[3]), value_or_null(v[4]), value_or_null(v[5]), value_or_null(v[6]),
             created_at});
        desk.conn().commit();
        PatientsPage& page = desk.open();
        QCOMPARE(page.table->row_count(), 1);
        // Pairs with cells by position: cells[5] is the registration day in table column 8. Column
        // 0 is the id, and columns 6 and 7, collector and centre, have their own test below.
        const QList<int> columns = {1, 2, 3, 4, 5, 8};
        const QColor muted_colour(current_theme.text_secondary);
        for (int i = 0; i < columns.size(); ++i) {
            const QModelIndex cell = page.table->rows()->index(0, columns[i]);
            QCOMPARE(page.table->text(0, columns[i]), cells[i]);
            const QBrush foreground = cell.data(Qt::ForegroundRole).value<QBrush>();
            // A cell without a colour of its own gives a default brush, whose style is NoBrush but
            // whose colour is still black. The style is checked first so that such a cell does not
            // count as muted under a theme whose secondary text is black.
            const bool is_muted = foreground.style() != Qt::NoBrush && foreground.color() == muted_colour;
            // Compared as two booleans, so a cell muted without reason fails just as one that
            // should be muted and is not.
            QCOMPARE(is_muted, muted.contains(columns[i]));
        }
    }

    // Covers the three cases: a collector with a centre, a collector without one, and no
    // collector. The patient rows are given only a collector_id, so the centre shown has to be
    // found through the collector.
    void collector_and_centre_come_from_the_collector()
    {
        Desk desk;
        const qint64 center = add_center(desk.conn(), QStringLiteral("North Lab"));
        // This collector has a NULL last name; the cell must read "Ravi" alone, with no blank at
        // its end.
        const qint64 first_only = add_collector(desk.conn(), QStringLiteral("Ravi"), QVariant(), center);
        const qint64 no_center = add_collector(desk.conn(), QStringLiteral("Anu"), QStringLiteral("Das"));
        const qint64 a = desk.db.add_patient(QStringLiteral("With"), QStringLiteral("Collector"));
        const qint64 b = desk.db.add_patient(QStringLiteral("Centreless"), QStringLiteral("Collector"));
        const qint64 c = desk.db.add_patient(QStringLiteral("No"), QStringLiteral("Collector"));
        desk.conn().execute(QStringLiteral("UPDATE patients SET collector_id = ? WHERE id = ?"), {first_only, a});
        desk.conn().execute(QStringLiteral("UPDATE patients SET collector_id = ? WHERE id = ?"), {no_center, b});
        desk.conn().commit();
        PatientsPage& page = desk.open();
        QCOMPARE(page.table->text(desk.row_of(a), 6), QStringLiteral("Ravi"));
        QCOMPARE(page.table->text(desk.row_of(a), 7), QStringLiteral("North Lab"));
        QCOMPARE(page.table->text(desk.row_of(b), 6), QStringLiteral("Anu Das"));
        QCOMPARE(page.table->text(desk.row_of(b), 7), QStringLiteral("N/A"));
        QCOMPARE(page.table->text(desk.row_of(c), 6), QStringLiteral("N/A"));
        QCOMPARE(page.table->text(desk.row_of(c), 7), QStringLiteral("N/A"));
        // Newest first.
        QCOMPARE(desk.visible_ids(), (QStringList{QString::number(c), QString::number(b), QString::number(a)}));
    }

    // Both expected lists come from one page: the first for a patient with a report, the second
    // for one without, where no report buttons may appear whatever the rights.
    void row_buttons_follow_the_rights_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<QStringList>("with_report");
        QTest::addColumn<QStringList>("without_report");
        // The role alone gives all the buttons here, as the permissions are an empty object.
        QTest::newRow("super admin") << "super_admin"
                                     << "{}" << QStringList{"Edit", "Delete", "PDF", "Print", "Share"}
                                     << QStringList{"Edit", "Delete"};
        QTest::newRow("update, no delete, no reports")
            << "staff"
            << R"({"patients": ["read", "update"]})" << QStringList{"Edit"} << QStringList{"Edit"};
        QTest::newRow("reports only") << "staff"
                                      << R"({"patients": ["read"], "reports": ["read"]})" << QStringList{"PDF", "Print"}
                                      << QStringList{};
        // Reading reports brings PDF and Print; Share appears only once the update right on
        // reports is there as well.
        QTest::newRow("reports update: sharing too") << "staff"
                                                     << R"({"patients": ["read"], "reports": ["read", "update"]})"
                                                     << QStringList{"PDF", "Print", "Share"} << QStringList{};
    }

    void row_buttons_follow_the_rights()
    {
        QFETCH(QString, role);
        QFETCH(QString, permissions);
        QFETCH(QStringList, with_report);
        QFETCH(QStringList, without_report);
        Desk desk(role, permissions);
        const qint64 reported = desk.db.add_patient(QStringLiteral("With"), QStringLiteral("Report"));
        const qint64 plain = desk.db.add_patient(QStringLiteral("No"), QStringLiteral("Report"));
        // Only the first patient gets a report, so any difference between the two button lists
        // comes from that report.
        desk.db.add_report(reported, desk.db.add_test(QStringLiteral("CBC"), 100));
        desk.open();
        QCOMPARE(tooltips(desk.actions_of(reported)), with_report);
        QCOMPARE(tooltips(desk.actions_of(plain)), without_report);
    }

    // The two orders are set against each other: the report with the higher id has the earlier
    // date, January against May. Buttons that went by date would carry the May report, which still
    // exists, and no "Not Found" would come up.
    void the_newest_report_by_id_drives_the_buttons()
    {
        Desk desk;
        const qint64 patient = desk.db.add_patient();
        const qint64 test = desk.db.add_test(QStringLiteral("CBC"), 100);
        desk.db.add_report(patient, test, QStringLiteral("2026-05-01"));
        const qint64 newer_id = desk.db.add_report(patient, test, QStringLiteral("2026-01-01"));
        desk.open();
        // A report whose id no longer resolves is "Not Found"; deleting the newest one shows the
        // button carried that id.
        desk.conn().execute(QStringLiteral("DELETE FROM reports WHERE id = ?"), {newer_id});
        desk.conn().commit();
        // Has to be set up before the press, since the press does not return until the box is
        // closed. The object returned is filled in when the box appears, so it is read only
        // afterwards.
        const auto shown = answer_box();
        desk.press(patient, QStringLiteral("PDF"));
        QCOMPARE(shown->labels.contains(QStringLiteral("Not Found")), true);
        QCOMPARE(shown->message, QStringLiteral("Report could not be fetched."));
    }

    // The button drawn on the row is no proof of the right: pressing it must look the right up
    // again. The page is neither reloaded nor told of the change, so rights remembered from the
    // drawing would let the print go on.
    void a_report_action_asks_for_the_reports_right_again()
    {
        Desk desk(QStringLiteral("staff"), kAllPatientRights);
        const qint64 patient = desk.db.add_patient();
        desk.db.add_report(patient, desk.db.add_test(QStringLiteral("CBC"), 100));
        desk.open();
        // The right is taken away after the list was drawn.
        Db& accounts = desk.user.database().get_connection();
        // Only the reports entry goes; reading patients stays, so a refusal can be due to nothing
        // but the missing reports right.
        accounts.execute(QStringLiteral("UPDATE users SET permissions_json = ? WHERE username = 'desk'"),
                         {QStringLiteral(R"({"patients": ["read"]})")});
        accounts.commit();
        const auto shown = answer_box();
        desk.press(patient, QStringLiteral("Print"));
        QVERIFY(shown->labels.contains(QStringLiteral("Access Denied")));
    }

    // The characters a file name cannot hold on every system are dropped, not replaced: "A/sha"
    // and "R:ao*" become "Asha Rao" in the path. A slash left in would turn the name into a folder
    // and a file.
    void the_pdf_lands_in_the_desktop_folder_under_the_patients_name()
    {
        Desk desk;
        const qint64 patient = add_patient(desk.conn(), QStringLiteral("A/sha"), QStringLiteral("R:ao*"));
        desk.db.add_report(patient, desk.db.add_test(QStringLiteral("CBC"), 100));
        desk.open();
        // Shared with the handlers by value, since the inner one runs later, from the event loop
        // of the second box; what it stores can then be read here once the press has returned.
        auto done = std::make_shared<ShownBox>();
        // Two boxes come in a row. The answer to the second is set up inside the handler of the
        // first, before the click that closes it, because that click lets the page go on to the
        // second box.
        answer_next_modal([done](QDialog* question) {
            QCOMPARE(question->windowTitle(), QStringLiteral("Download PDF"));
            answer_next_modal([done](QDialog* box) {
                *done = read_box(box);
                click_button(box, QStringLiteral("OK"));
            });
            click_button(question, QStringLiteral("No (Blank Space)"));
        });
        desk.press(patient, QStringLiteral("PDF"));
        const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))
                                 .filePath(QStringLiteral("Corvun/Asha Rao - CBC.pdf"));
        QVERIFY2(done->labels.contains(QStringLiteral("Done")), qPrintable(done->labels.join(" | ")));
        QCOMPARE(done->message, QStringLiteral("PDF automatically saved to:\n") + path);
        QProcess pdfinfo;
        // Reads the saved file with an outside tool, so it must open as a PDF and not merely
        // exist. pdfinfo has to be on the path of the machine running the tests: if it cannot
        // start, waitForFinished() returns false and the test fails.
        pdfinfo.start(QStringLiteral("pdfinfo"), {path});
        QVERIFY(pdfinfo.waitForFinished(10000));
        QCOMPARE(pdfinfo.exitCode(), 0);
        QVERIFY(QString::fromUtf8(pdfinfo.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+1"))));
    }

    // One answer is set up, for the question itself. After Cancel the press has to return with no
    // modal dialog left open, so nothing may follow the question.
    void cancelling_the_question_writes_nothing()
    {
        Desk desk;
        const qint64 patient = desk.db.add_patient();
        desk.db.add_report(patient, desk.db.add_test(QStringLiteral("CBC"), 100));
        desk.open();
        answer_next_modal([](QDialog* question) {
            QCOMPARE(question->windowTitle(), QStringLiteral("Print PDF"));
            click_button(question, QStringLiteral("Cancel"));
        });
        desk.press(patient, QStringLiteral("Print"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Expected names stand in the order of the list, newest first. The query "#id" is a mark that
    // the test replaces with the real id.
    void search_finds_by_name_phone_and_id_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("first name, any case") << "MEERA" << QStringList{"Meera Iyer"};
        QTest::newRow("blanks around") << "  iyer  " << QStringList{"Meera Iyer"};
        QTest::newRow("phone digits") << "98450" << QStringList{"Asha Rao"};
        QTest::newRow("id") << "#id" << QStringList{"Ravi Kumar"};
        // The search goes by the text shown, so a placeholder can be found too. The first patient
        // has both a phone and an address and so does not match, while the other two have neither.
        QTest::newRow("placeholder text") << "not provided" << QStringList{"Ravi Kumar", "Meera Iyer"};
        QTest::newRow("nothing") << "zzz" << QStringList{};
        // The quote must neither break the search nor widen it: taken as plain text it matches no
        // row, taken as a condition it would match all three.
        QTest::newRow("injection text is text") << "' OR 1=1 --" << QStringList{};
        QTest::newRow("empty shows all") << "" << QStringList{"Ravi Kumar", "Meera Iyer", "Asha Rao"};
    }

    void search_finds_by_name_phone_and_id()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, names);
        Desk desk;
        desk.conn().execute(
            QStringLiteral("INSERT INTO patients (first_name, last_name, phone, address) VALUES (?, ?, ?, ?)"),
            {QStringLiteral("Asha"), QStringLiteral("Rao"), QStringLiteral("+91 98450 12345"),
             QStringLiteral("MG Road")});
        desk.db.add_patient(QStringLiteral("Meera"), QStringLiteral("Iyer"));
        // An id far from every other number on the rows.
        desk.conn().execute(
            QStringLiteral("INSERT INTO patients (id, first_name, last_name) VALUES (7777, 'Ravi', 'Kumar')"));
        desk.conn().commit();
        PatientsPage& page = desk.open();
        desk.search(query == QStringLiteral("#id") ? QStringLiteral("7777") : query);
        QStringList shown;
        // Filtered rows stay in the table and are only hidden, so row_count() still counts them
        // and each row has to be asked whether it is shown.
        for (int row = 0; row < page.table->row_count(); ++row) {
            if (page.table->is_row_shown(row)) shown << page.table->text(row, 1);
        }
        QCOMPARE(shown, names);
    }

    // The search text outlives a reload and is applied to the rows that arrive with it: of the two
    // added patients one matches and shows, the other is loaded but hidden.
    void the_search_holds_over_a_reload()
    {
        Desk desk;
        desk.db.add_patient(QStringLiteral("Asha"), QStringLiteral("Rao"));
        desk.open();
        desk.search(QStringLiteral("meera"));
        QCOMPARE(desk.visible_ids(), QStringList{});
        const qint64 meera = desk.db.add_patient(QStringLiteral("Meera"), QStringLiteral("Iyer"));
        desk.db.add_patient(QStringLiteral("Ravi"), QStringLiteral("Kumar"));
        desk.page->refresh_data();
        desk.settle();
        // Counts hidden rows as well, which proves the reload brought all three patients and the
        // filter, not the load, left one visible.
        QCOMPARE(desk.page->table->row_count(), 3);
        QCOMPARE(desk.visible_ids(), QStringList{QString::number(meera)});
    }

    void a_reload_asked_for_during_a_load_follows_it()
    {
        Desk desk;
        desk.db.add_patient(QStringLiteral("Asha"), QStringLiteral("Rao"));
        desk.open();
        desk.page->refresh_data();
        // Makes sure the second refresh really falls within the first load; had that load already
        // ended, the test would say nothing about overlapping requests.
        QVERIFY(desk.page->is_loading());
        desk.db.add_patient(QStringLiteral("Meera"), QStringLiteral("Iyer"));
        // The load under way may have read the table before the second patient was added. If this
        // request were dropped because one is running, the list could stay at one row; it has to
        // be remembered and run afterwards.
        desk.page->refresh_data();
        desk.settle();
        QCOMPARE(desk.page->table->row_count(), 2);
    }

    void a_page_gone_before_its_load_arrives_is_left_alone()
    {
        Desk desk;
        desk.db.add_patient();
        // Built directly and not through open(), so that nothing waits for the load and the page
        // can be destroyed while it is still running.
        desk.page = std::make_unique<PatientsPage>(desk.services);
        desk.page->refresh_data();
        desk.page.reset();
        // Runs the event loop long enough for the late result to be delivered after the page is
        // gone. There is nothing to compare: the test passes if that delivery does not touch the
        // destroyed page.
        QTest::qWait(200);
    }

    // Coming back must look like a first visit: no search text, the filter on all dates, and the
    // ribbon holding this page's own buttons again.
    void leaving_and_coming_back_clears_the_search_and_date_filter()
    {
        Desk desk;
        desk.db.add_patient(QStringLiteral("Asha"), QStringLiteral("Rao"));
        desk.open();
        desk.search(QStringLiteral("zzz"));
        DateFilterWidget* filter = desk.page->date_filter;
        filter->mode_combo->setCurrentIndex(DateFilterWidget::MODE_RANGE);
        // A day no default would pick, so that finding it again later can only mean the old filter
        // state was carried over. The search for "zzz" already leaves no row visible.
        filter->from_date->setDate(QDate(2001, 2, 3));
        QVERIFY(desk.visible_ids().isEmpty());
        // Another page takes the ribbon in between, as the main window's switch does.
        desk.ribbon.nav_bar->clear_action_buttons();
        // Stands in for the other page's button; the list of ribbon widgets compared at the end
        // would show it if it were left behind.
        desk.ribbon.nav_bar->add_action_button(new QPushButton(QStringLiteral("Other")));
        desk.page->on_page_shown(desk.ribbon.nav_bar.get());
        desk.settle();
        QCOMPARE(desk.ribbon.nav_bar->search_input->text(), QString());
        QCOMPARE(desk.visible_ids().size(), 1);
        QVERIFY(desk.page->date_filter);
        QCOMPARE(desk.page->date_filter->mode_combo->currentIndex(), DateFilterWidget::MODE_ALL);
        // isHidden() goes by the widget's own state and not by whether the window around it is on
        // screen. With all dates shown neither date field has a use, so both are hidden, and both
        // are back on one and the same day.
        QVERIFY(desk.page->date_filter->from_date->isHidden() && desk.page->date_filter->to_date->isHidden());
        QVERIFY(desk.page->date_filter->from_date->date() != QDate(2001, 2, 3));
        QCOMPARE(desk.page->date_filter->from_date->date(), desk.page->date_filter->to_date->date());
        QCOMPARE(desk.ribbon.nav_bar->search_input->placeholderText(), QStringLiteral("Search patients..."));
        // The action area holds the filter and "New" once each, and nothing of the other page.
        QList<QWidget*> actions;
        for (int i = 0; i < desk.ribbon._action_layout->count(); ++i)
            actions << desk.ribbon._action_layout->itemAt(i)->widget();
        QCOMPARE(actions, (QList<QWidget*>{desk.page->date_filter, desk.ribbon_button(QStringLiteral("New"))}));
        QVERIFY(!desk.page->date_filter->isHidden());
    }

    // A patient without a registration time cannot be placed on any day, so each date filter
    // leaves it out, and it is back as soon as the filter is cleared.
    void an_unknown_registration_date_hides_under_a_date_filter()
    {
        Desk desk;
        desk.conn().execute(
            QStringLiteral("INSERT INTO patients (first_name, last_name, created_at) VALUES ('A', 'B', '')"));
        desk.conn().commit();
        desk.open();
        QCOMPARE(desk.visible_ids().size(), 1);
        desk.page->date_filter->mode_combo->setCurrentIndex(DateFilterWidget::MODE_SPECIFIC);
        QCOMPARE(desk.visible_ids().size(), 0);
        desk.page->date_filter->clear();
        QCOMPARE(desk.visible_ids().size(), 1);
    }

    // The forms are built when first opened, in whichever order; what is typed into one, the
    // rights and the main window's Back hook (form_stack, has_unsaved_edits) follow the one shown.
    void the_forms_are_built_at_first_use_and_keep_what_is_typed()
    {
        Desk desk;
        PatientsPage& page = desk.open();
        // Looks at the page through the base class, as the main window does, so the checks cover
        // what that window gets to see and not the page's own members.
        const FormStackPage& hook = page;
        // findChildren() searches the whole tree below the page, so an empty result proves that no
        // form exists yet, not just that none is shown.
        QVERIFY(page.findChildren<NewReportWizardForm*>().isEmpty());
        QVERIFY(page.findChildren<PatientFormWidget*>().isEmpty());
        QCOMPARE(hook.form_stack()->currentIndex(), 0);
        QVERIFY(!hook.has_unsaved_edits());

        page.add_patient_wizard();
        NewReportWizardForm* wizard = page.new_report_wizard();
        QCOMPARE(hook.form_stack()->currentWidget(), wizard);
        // Only checked to be past the list at 0. The place of a form in the stack depends on which
        // one was opened first, so no code should count on a fixed number for it.
        QVERIFY(hook.form_stack()->currentIndex() > 0);
        // Opening a form is not an edit; the first typed character makes it one, and closing ends
        // it. Back would otherwise ask about changes the user never made.
        QVERIFY(!hook.has_unsaved_edits());
        QTest::keyClicks(wizard->fname_input, QStringLiteral("Meera"));
        QVERIFY(hook.has_unsaved_edits());
        page._close_form();
        QVERIFY(!hook.has_unsaved_edits());

        page.add_patient();
        PatientFormWidget* form = page.registration_form();
        QCOMPARE(hook.form_stack()->currentWidget(), form);
        QVERIFY(!hook.has_unsaved_edits());
        QTest::keyClicks(form->fname_input, QStringLiteral("Asha"));
        QVERIFY(hook.has_unsaved_edits());
        QCOMPARE(form->fname_input->text(), QStringLiteral("Asha"));
        page._close_form();

        page.add_patient_wizard();
        // The same object comes back on the second opening, and only one exists. A form built
        // afresh each time would pile up in the stack.
        QCOMPARE(page.new_report_wizard(), wizard);
        QCOMPARE(page.findChildren<NewReportWizardForm*>().size(), 1);
        QCOMPARE(hook.form_stack()->currentWidget(), wizard);
    }

    // The right is asked for before the form is built, so a refusal leaves no form behind and the
    // list stays in front. Each refusal opens a box of its own, which is why an answer is set up
    // before each call.
    void a_form_is_not_built_for_a_user_without_the_right()
    {
        Desk desk(QStringLiteral("staff"), QStringLiteral(R"({"patients": ["read"]})"));
        PatientsPage& page = desk.open();
        const auto wizard_refused = answer_box();
        page.add_patient_wizard();
        QCOMPARE(wizard_refused->message, QStringLiteral("You don't have local staff permission to add in Patients."));
        const auto form_refused = answer_box();
        page.add_patient();
        QCOMPARE(form_refused->message, QStringLiteral("You don't have local staff permission to add in Patients."));
        QCOMPARE(page.stacked_widget->currentIndex(), 0);
        QVERIFY(page.findChildren<NewReportWizardForm*>().isEmpty());
        QVERIFY(page.findChildren<PatientFormWidget*>().isEmpty());
    }

    void a_new_patient_is_registered_through_the_form()
    {
        Desk desk;
        const qint64 collector = add_collector(desk.conn(), QStringLiteral("Ravi"), QStringLiteral("K"),
                                               add_center(desk.conn(), QStringLiteral("North Lab")));
        PatientsPage& page = desk.open();
        QPushButton* new_button = desk.ribbon_button(QStringLiteral("New"));
        QVERIFY(new_button);
        QTest::mouseClick(new_button, Qt::LeftButton);
        // The registration form is the first form opened on this page, so it follows the list
        // directly in the stack.
        QCOMPARE(page.stacked_widget->currentIndex(), 1);
        // The ribbon's search works on the list, so it is out of sight while a form covers it.
        QVERIFY(!desk.ribbon.nav_bar->search_input->isVisible());
        PatientFormWidget* form = page.registration_form();
        QCOMPARE(form->header_label->text(), QStringLiteral("Add New Patient"));
        // The blanks around the name are typed on purpose: "  Meera " has to be stored as "Meera".
        QTest::keyClicks(form->fname_input, QStringLiteral("  Meera "));
        QTest::keyClicks(form->lname_input, QStringLiteral("Iyer"));
        QTest::keyClicks(form->age_input, QStringLiteral("34"));
        form->gender_combo->setCurrentIndex(1);
        // The dialling code is left at its default, and the save joins the two: "9845012345" is
        // stored as "+91 9845012345".
        QTest::keyClicks(form->phone_input, QStringLiteral("9845012345"));
        QTest::keyClicks(form->address_input, QStringLiteral("5 Hill St"));
        form->collector_combo->setCurrentIndex(form->collector_combo->findData(collector));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);

        QCOMPARE(desk.count(QStringLiteral("patients")), 1);
        // Dereferenced without a check of its own because the count above has already proved there
        // is one row; a failed QCOMPARE leaves the test at once.
        const Record stored = *desk.conn().query_one(QStringLiteral("SELECT * FROM patients"));
        QCOMPARE(stored.value("first_name").toString(), QStringLiteral("Meera"));
        QCOMPARE(stored.value("age").toInt(), 34);
        QCOMPARE(stored.value("gender").toString(), QStringLiteral("Female"));
        QCOMPARE(stored.value("phone").toString(), QStringLiteral("+91 9845012345"));
        QCOMPARE(stored.value("collector_id").toLongLong(), collector);
        QVERIFY(toast_texts().contains(QStringLiteral("Patient registered successfully")));
        QCOMPARE(page.stacked_widget->currentIndex(), 0);
        desk.settle();
        // The title was never touched, so the form's default "Mr." is stored and shown before the
        // name.
        QCOMPARE(page.table->text(0, 1), QStringLiteral("Mr. Meera Iyer"));
        QCOMPARE(page.table->text(0, 6), QStringLiteral("Ravi K"));
    }

    // Names that would do harm if put into a statement, read as markup or cut to a length. Each
    // must come back from the database, and from the table, exactly as given.
    void odd_names_are_stored_and_listed_as_typed_data()
    {
        QTest::addColumn<QString>("first_name");
        QTest::newRow("quote and statement") << "O'Brien'); DROP TABLE patients; --";
        QTest::newRow("unicode") << "李小龙 Ærøskøbing";
        QTest::newRow("markup") << "<b>Asha</b>";
        QTest::newRow("long") << QString(300, QLatin1Char('x'));
    }

    void odd_names_are_stored_and_listed_as_typed()
    {
        QFETCH(QString, first_name);
        Desk desk;
        PatientsPage& page = desk.open();
        // The last name stays empty: a first name alone is enough to save, and the list shows it
        // after the title with no blank at the end.
        page.add_patient();
        PatientFormWidget* form = page.registration_form();
        form->fname_input->setText(first_name);
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        QCOMPARE(desk.count(QStringLiteral("patients")), 1);
        QCOMPARE(desk.conn().scalar(QStringLiteral("SELECT first_name FROM patients")).toString(), first_name);
        desk.settle();
        QCOMPARE(page.table->text(0, 1), QStringLiteral("Mr. ") + first_name);
    }

    // The date of birth and the e-mail are set in the database and never touched in the form. They
    // must outlast the save, so the update may not blank columns the user did not edit.
    void an_edit_writes_the_forms_columns_and_keeps_the_rest()
    {
        Desk desk;
        desk.conn().execute(
            QStringLiteral("INSERT INTO patients (title, first_name, last_name, dob, email, age) "
                           "VALUES ('Dr.', 'Asha', 'Rao', '1990-04-01', 'asha@example.com', 35)"));
        desk.conn().commit();
        PatientsPage& page = desk.open();
        const qint64 id = page.table->text(0, 0).toLongLong();
        desk.press(id, QStringLiteral("Edit"));
        PatientFormWidget* form = page.registration_form();
        QCOMPARE(form->header_label->text(), QStringLiteral("Edit Patient"));
        QCOMPARE(form->title_combo->currentText(), QStringLiteral("Dr."));
        // Cleared first, because typed keys are added to the text already there: "Rao" would
        // become "RaoRao-Menon".
        form->lname_input->clear();
        QTest::keyClicks(form->lname_input, QStringLiteral("Rao-Menon"));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);

        QCOMPARE(desk.count(QStringLiteral("patients")), 1);
        const Record stored = *desk.conn().query_one(QStringLiteral("SELECT * FROM patients"));
        QCOMPARE(stored.value("last_name").toString(), QStringLiteral("Rao-Menon"));
        QCOMPARE(stored.value("dob").toString(), QStringLiteral("1990-04-01"));
        QCOMPARE(stored.value("email").toString(), QStringLiteral("asha@example.com"));
        QVERIFY(toast_texts().contains(QStringLiteral("Patient updated successfully")));
        QCOMPARE(page.stacked_widget->currentIndex(), 0);
    }

    // A phone or an age an older version stored, which today's checks refuse, stays through an edit
    // of the address; one the user changes is checked.
    void an_older_row_saves_an_edit_of_the_address_data()
    {
        // retyped names the field the user changes, phone or age, and is empty when only the
        // address is edited. refusal is the message expected, and an empty one means the save must
        // go through.
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QVariant>("age");
        QTest::addColumn<QString>("retyped");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        const QVariant none;
        QTest::newRow("five digits") << "12345" << none << ""
                                     << ""
                                     << "";
        QTest::newRow("words") << "call desk" << QVariant(30) << ""
                               << ""
                               << "";
        QTest::newRow("sixteen digits") << "1234567890123456" << none << ""
                                        << ""
                                        << "";
        QTest::newRow("age of 200") << "+91 9876543210" << QVariant(200) << ""
                                    << ""
                                    << "";
        // Changing the value brings the check back: five stored digits may stay, but "123456"
        // typed over them has six and at least seven are asked for.
        QTest::newRow("five digits made six") << "12345" << none << "phone"
                                              << "123456"
                                              << "Phone number must have at least 7 digits.";
        QTest::newRow("age of 200 made 201") << "" << QVariant(200) << "age"
                                             << "201"
                                             << "Age must be between 0 and 150.";
        QTest::newRow("age of 200 made a word") << "" << QVariant(200) << "age"
                                                << "old"
                                                << "Age must be a valid number.";
    }
    void an_older_row_saves_an_edit_of_the_address()
    {
        QFETCH(QString, phone);
        QFETCH(QVariant, age);
        QFETCH(QString, retyped);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        Desk desk;
        desk.conn().execute(QStringLiteral("INSERT INTO patients (title, first_name, last_name, age, gender, phone, "
                                           "email, address) VALUES ('Mr.', 'Old', 'Row', ?, 'Male', ?, "
                                           "'old@example.com', '1 Old Road')"),
                            {age, phone});
        desk.conn().commit();
        PatientsPage& page = desk.open();
        const qint64 id = page.table->text(0, 0).toLongLong();
        desk.press(id, QStringLiteral("Edit"));
        PatientFormWidget* form = page.registration_form();
        // A stored code shows in the list beside the rest.
        QCOMPARE(form->phone_input->text(), phone.startsWith(QLatin1String("+91 ")) ? phone.mid(4) : phone);
        form->address_input->clear();
        QTest::keyClicks(form->address_input, QStringLiteral("2 New Road"));
        if (!retyped.isEmpty()) {
            QLineEdit* input = retyped == QLatin1String("phone") ? form->phone_input : form->age_input;
            input->clear();
            QTest::keyClicks(input, typed);
        }
        // Taken after the typing and just before the save, so a refused save can be shown to have
        // changed nothing anywhere in the database.
        const QStringList before = database_snapshot(desk.conn());
        // No answer is set up when the save should succeed, so the pointer also tells the two
        // outcomes apart below.
        const auto shown = refusal.isEmpty() ? nullptr : answer_box();
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        if (shown) {
            QVERIFY(shown->labels.contains(QStringLiteral("Validation Error")));
            QCOMPARE(shown->message, refusal);
            QCOMPARE(database_snapshot(desk.conn()), before);
            // A refused save leaves the form open with what was typed, so the user can correct it.
            QCOMPARE(page.stacked_widget->currentIndex(), 1);
            return;
        }
        QVERIFY(toast_texts().contains(QStringLiteral("Patient updated successfully")));
        const Record stored = *desk.conn().query_one(QStringLiteral("SELECT * FROM patients WHERE id = ?"), {id});
        QCOMPARE(stored.value("address").toString(), QStringLiteral("2 New Road"));
        QCOMPARE(stored.value("phone").toString(), phone);
        QCOMPARE(stored.value("age").toString(), age.toString());
        QCOMPARE(stored.value("email").toString(), QStringLiteral("old@example.com"));
        QCOMPARE(stored.value("gender").toString(), QStringLiteral("Male"));
        QCOMPARE(stored.value("title").toString(), QStringLiteral("Mr."));
    }

    // An edit writes what the user changed and nothing else: a value left as shown stays as stored,
    // its type included, however the form shows it; a new dialling code before an untouched number
    // is a change.
    void an_edit_writes_only_what_the_user_changed_data()
    {
        // codes lists the dialling codes chosen one after another. written_phone is the phone
        // column as held() prints it, type and value; left empty, it means the phone must stay as
        // stored.
        QTest::addColumn<QVariant>("title");
        QTest::addColumn<QVariant>("age");
        QTest::addColumn<QVariant>("phone");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<bool>("new_address");
        QTest::addColumn<QString>("written_phone");
        const QVariant none;
        const QString kept;
        QTest::newRow("another dialling code") << QVariant("Mr.") << QVariant(30) << QVariant("9876543210")
                                               << QStringList{"+44"} << false << "text:'+44 9876543210'";
        // Ending on the code the form opened with is no change, so the phone is not rewritten as
        // "+91 9876543210" although the list was used twice.
        QTest::newRow("another code and back")
            << QVariant("Mr.") << QVariant(30) << QVariant("9876543210") << QStringList{"+44", "+91"} << false << kept;
        QTest::newRow("another code and the address") << QVariant("Mr.") << QVariant(30) << QVariant("9876543210")
                                                      << QStringList{"+44"} << true << "text:'+44 9876543210'";
        // The form cannot take such an age as typed input, yet saving a new address must neither
        // refuse it nor turn it into a number.
        QTest::newRow("an age in words") << QVariant("Mr.") << QVariant("abc") << QVariant("9876543210")
                                         << QStringList{} << true << kept;
        QTest::newRow("an age with a fraction")
            << QVariant("Mr.") << QVariant(12.5) << QVariant("9876543210") << QStringList{} << true << kept;
        QTest::newRow("no phone") << QVariant("Mr.") << QVariant(30) << none << QStringList{} << true << kept;
        // A code without a number is no phone: the column stays NULL and does not become "+44".
        QTest::newRow("no phone, another code")
            << QVariant("Mr.") << QVariant(30) << none << QStringList{"+44"} << true << kept;
        QTest::newRow("no title, no age") << none << none << QVariant("9876543210") << QStringList{} << true << kept;
    }
    void an_edit_writes_only_what_the_user_changed()
    {
        QFETCH(QVariant, title);
        QFETCH(QVariant, age);
        QFETCH(QVariant, phone);
        QFETCH(QStringList, codes);
        QFETCH(bool, new_address);
        QFETCH(QString, written_phone);
        Desk desk;
        desk.conn().execute(QStringLiteral("INSERT INTO patients (title, first_name, last_name, age, gender, phone, "
                                           "email, address, dob) VALUES (?, 'Old', 'Row', ?, NULL, ?, NULL, "
                                           "'1 Old Road', '1950-01-01')"),
                            {title, age, phone});
        desk.conn().commit();
        const qint64 id = desk.conn().last_insert_id();
        // Each column as the database holds it: its type and its value.
        const auto held = [&desk, id] {
            QStringList columns;
            for (const QString& column : table_columns(desk.conn(), QStringLiteral("patients"))) {
                // typeof() keeps a number apart from the same digits as text, and quote() keeps
                // NULL apart from an empty string, giving entries such as
                // "phone=text:'9876543210'". Column names cannot be bound as values, so arg() puts
                // them in, at both places of %1.
                columns << column + QLatin1Char('=')
                               + desk.conn()
                                     .scalar(QStringLiteral("SELECT typeof(%1) || ':' || quote(%1) FROM patients "
                                                            "WHERE id = ?")
                                                 .arg(column),
                                             {id})
                                     .toString();
            }
            return columns;
        };
        // The search index follows the patient's names and phone by itself.
        const auto rest_of_the_database = [&desk] {
            QStringList lines = database_snapshot(desk.conn());
            // The patient's own row is left out here because held() compares it column by column.
            // Everything else must come out identical after the save.
            lines.removeIf([](const QString& line) {
                return line.startsWith(QLatin1String("patients | "))
                       || line.startsWith(QLatin1String("patient_search"));
            });
            return lines;
        };
        // Read before the page opens, so opening the list and the form may not write anything
        // either. The changes the user makes are then worked into this copy, and it becomes the
        // state expected at the end.
        QStringList expected = held();
        const QStringList rest = rest_of_the_database();

        PatientsPage& page = desk.open();
        desk.press(id, QStringLiteral("Edit"));
        PatientFormWidget* form = page.registration_form();
        // The form shows +91 even for a phone stored without a code or for none at all. That shown
        // default must not count as the user's choice.
        QCOMPARE(form->phone_country_combo->currentData().toString(), QStringLiteral("+91"));
        // Each code chosen with the arrow keys.
        QComboBox* dialling = form->phone_country_combo;
        for (const QString& code : codes) {
            dialling->setFocus();
            const int wanted = dialling->findData(code);
            // findData() gives -1 for a code that is not in the list, and the loop below would
            // then press Up for ever at the first entry.
            QVERIFY(wanted >= 0);
            // One key press moves one entry, so the codes in between are chosen for a moment too.
            // What counts is the code shown at the save, not that the list was moved.
            while (dialling->currentIndex() != wanted)
                QTest::keyClick(dialling, dialling->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
        }
        if (new_address) {
            form->address_input->clear();
            QTest::keyClicks(form->address_input, QStringLiteral("2 New Road"));
            expected.replaceInStrings(QStringLiteral("address=text:'1 Old Road'"),
                                      QStringLiteral("address=text:'2 New Road'"));
        }
        // Only the phone entry of the expected state is replaced; with an empty written_phone it
        // stays as read before the edit.
        if (!written_phone.isEmpty()) {
            for (QString& column : expected) {
                if (column.startsWith(QLatin1String("phone="))) column = QStringLiteral("phone=") + written_phone;
            }
        }
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        QVERIFY(toast_texts().contains(QStringLiteral("Patient updated successfully")));
        QCOMPARE(page.stacked_widget->currentIndex(), 0);
        QCOMPARE(held(), expected);
        QCOMPARE(rest_of_the_database(), rest);
    }

    // The form shows the patient as stored, so a save keeps what another desk wrote meanwhile;
    // one deleted before Edit is not found.
    void an_edit_opens_on_the_stored_patient()
    {
        Desk desk;
        const qint64 id = desk.db.add_patient();
        PatientsPage& page = desk.open();
        // A second connection plays another desk. It writes after the list was loaded, so the
        // page's rows are out of date when Edit is pressed, and the form has to read the patient
        // again.
        auto other = desk.db.other_connection();
        other->execute(QStringLiteral("UPDATE patients SET address = '12 New Road', phone = '5550101' WHERE id = ?"),
                       {id});
        other->commit();
        desk.press(id, QStringLiteral("Edit"));
        PatientFormWidget* form = page.registration_form();
        QCOMPARE(form->address_input->text(), QStringLiteral("12 New Road"));
        form->lname_input->clear();
        QTest::keyClicks(form->lname_input, QStringLiteral("Menon"));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        const Record stored = *desk.conn().query_one(QStringLiteral("SELECT * FROM patients WHERE id = ?"), {id});
        QCOMPARE(stored.value("last_name").toString(), QStringLiteral("Menon"));
        // Neither desk's work is lost: this one changed the last name, the other the address, and
        // the row holds both.
        QCOMPARE(stored.value("address").toString(), QStringLiteral("12 New Road"));

        QCOMPARE(page.stacked_widget->currentIndex(), 0);
        // Lets the reload after the save finish before the patient is deleted, so the row is still
        // listed when Edit is pressed on it again.
        desk.settle();
        other->execute(QStringLiteral("DELETE FROM patients WHERE id = ?"), {id});
        other->commit();
        const auto shown = answer_box();
        desk.press(id, QStringLiteral("Edit"));
        QVERIFY(shown->labels.contains(QStringLiteral("Patient with ID %1 does not exist").arg(id)));
        QCOMPARE(page.stacked_widget->currentIndex(), 0);
    }

    // Here the patient goes while its form is open. The save must report the failure, keep the
    // form in front and not bring the patient back as a new row.
    void an_edit_of_a_patient_deleted_meanwhile_is_a_failure()
    {
        Desk desk;
        const qint64 id = desk.db.add_patient();
        PatientsPage& page = desk.open();
        desk.press(id, QStringLiteral("Edit"));
        desk.conn().execute(QStringLiteral("DELETE FROM patients WHERE id = ?"), {id});
        desk.conn().commit();
        const auto shown = answer_box();
        QTest::mouseClick(page.registration_form()->btn_save, Qt::LeftButton);
        QVERIFY(shown->labels.contains(QStringLiteral("Validation Error")));
        QCOMPARE(page.stacked_widget->currentIndex(), 1);
        QCOMPARE(desk.count(QStringLiteral("patients")), 0);
    }

    void deleting_asks_first_data()
    {
        QTest::addColumn<QString>("answer");
        // The number of rows expected afterwards, used for patients and reports alike: deleting a
        // patient takes the report along, and answering No keeps both.
        QTest::addColumn<qint64>("left");
        QTest::newRow("no") << "No" << qint64(1);
        QTest::newRow("yes") << "Yes" << qint64(0);
    }

    void deleting_asks_first()
    {
        QFETCH(QString, answer);
        QFETCH(qint64, left);
        Desk desk;
        const qint64 id = desk.db.add_patient();
        desk.db.add_report(id, desk.db.add_test(QStringLiteral("CBC"), 100));
        desk.open();
        const auto shown = answer_box(answer);
        desk.press(id, QStringLiteral("Delete"));
        QVERIFY(shown->labels.contains(QStringLiteral("Confirm Delete")));
        QCOMPARE(desk.count(QStringLiteral("patients")), left);
        QCOMPARE(desk.count(QStringLiteral("reports")), left);
        desk.settle();
        QCOMPARE(desk.page->table->row_count(), int(left));
        QCOMPARE(toast_texts().contains(QStringLiteral("Patient deleted successfully")), left == 0);
    }

    void bulk_delete_goes_on_past_a_failure()
    {
        Desk desk;
        QList<qint64> ids;
        for (int i = 0; i < 4; ++i) ids << desk.db.add_patient(QStringLiteral("P%1").arg(i));
        // Makes the database refuse to delete the second of the four patients, so a failure falls
        // in the middle of the run and not at its end.
        desk.conn().execute(QStringLiteral("CREATE TRIGGER keep_one BEFORE DELETE ON patients WHEN old.id = %1 "
                                           "BEGIN SELECT RAISE(ABORT, 'kept'); END")
                                .arg(ids[1]));
        desk.conn().commit();
        PatientsPage& page = desk.open();
        for (int row = 0; row < page.table->row_count(); ++row) page.table->set_row_checked(row, true);
        auto confirm = std::make_shared<ShownBox>();
        auto report = std::make_shared<ShownBox>();
        answer_next_modal([confirm, report](QDialog* dialog) {
            *confirm = read_box(dialog);
            // Set up before the first box is closed, because the report of failures opens as soon
            // as the deletions have run.
            answer_next_modal([report](QDialog* box) {
                *report = read_box(box);
                click_button(box, QStringLiteral("OK"));
            });
            click_button(dialog, QStringLiteral("Yes"));
        });
        page._delete_selected_patients();
        QCOMPARE(confirm->message, QStringLiteral("Delete 4 selected patient(s)?\n\nThis cannot be undone."));
        QVERIFY(report->labels.contains(QStringLiteral("Partial Error")));
        QCOMPARE(report->message, QStringLiteral("1 deletion(s) failed."));
        // Four asked for and one refused leaves one row. The three others must stay deleted, so
        // one failure may neither stop the run nor undo the rest.
        QCOMPARE(desk.count(QStringLiteral("patients")), 1);
        desk.settle();
        QCOMPARE(desk.visible_ids(), QStringList{QString::number(ids[1])});
    }

    // No answer is set up, since no box is expected; one opening here would hold up the call.
    void bulk_delete_with_nothing_ticked_asks_nothing()
    {
        Desk desk;
        desk.db.add_patient();
        desk.open();
        desk.page->_delete_selected_patients();
        QCOMPARE(desk.count(QStringLiteral("patients")), 1);
    }

    // One save has to fill the patient, the sample, the report and the tables linking them. Two
    // tests and one sample give two rows in sample_tests, two in report_tests and one in
    // report_samples.
    void the_wizard_save_is_stored_whole()
    {
        Desk desk;
        const qint64 cbc = desk.db.add_test(QStringLiteral("CBC"), 100);
        const qint64 lft = desk.db.add_test(QStringLiteral("LFT"), 200);
        QList<ResultRow> rows;
        for (const QString& name : {QStringLiteral("Hb"), QStringLiteral("WBC"), QStringLiteral("RBC")}) {
            rows << ResultRow::from_record(
                {{QStringLiteral("parameter_name"), name}, {QStringLiteral("result_value"), QStringLiteral("1")}});
        }
        const FirstReportDraft report{.report_date = QStringLiteral("2026-03-05"),
                                      .result_text = QStringLiteral("<p>ok</p>"),
                                      .parameters = rows};
        PatientsPage& page = desk.open();
        // The tests are passed in the opposite order to their ids. The report's own test_id must
        // be the first one given, not the lowest id, which the check on lft below tells apart.
        page._save_form_data(wizard_payload({lft, cbc}, QString(), report), std::nullopt);
        QCOMPARE(desk.count(QStringLiteral("patients")), 1);
        QCOMPARE(desk.count(QStringLiteral("samples")), 1);
        QCOMPARE(desk.count(QStringLiteral("sample_tests")), 2);
        QCOMPARE(desk.count(QStringLiteral("reports")), 1);
        QCOMPARE(desk.count(QStringLiteral("report_tests")), 2);
        QCOMPARE(desk.count(QStringLiteral("report_samples")), 1);
        QCOMPARE(desk.count(QStringLiteral("report_pathologists")), 0);
        // Read in the order of their ids, so the third being "RBC" shows the result rows were
        // stored in the order given.
        const QList<Row> names =
            desk.conn().rows(QStringLiteral("SELECT parameter_name FROM report_parameters ORDER BY id"));
        QCOMPARE(names.size(), 3);
        QCOMPARE(names[2].value(0).toString(), QStringLiteral("RBC"));
        QCOMPARE(desk.conn().scalar(QStringLiteral("SELECT test_id FROM reports")).toLongLong(), lft);
        QCOMPARE(desk.conn().scalar(QStringLiteral("SELECT status FROM samples")).toString(),
                 QStringLiteral("pending"));
        QVERIFY(toast_texts().contains(QStringLiteral("Patient & Sample created! Redirecting to Reports...")));
    }

    void a_failed_save_stores_nothing_and_a_second_save_stores_one_data()
    {
        // The table whose insert is made to fail. Each data row breaks the save at a different
        // one, to show that what was written before that point is undone as well.
        QTest::addColumn<QString>("trigger_table");
        QTest::addColumn<QString>("title");
        QTest::newRow("the sample's tests") << "sample_tests"
                                            << "Error";
        QTest::newRow("the report's rows") << "report_parameters"
                                           << "Error";
        QTest::newRow("the report's links") << "report_samples"
                                            << "Error";
    }

    void a_failed_save_stores_nothing_and_a_second_save_stores_one()
    {
        QFETCH(QString, trigger_table);
        QFETCH(QString, title);
        Desk desk;
        const qint64 test = desk.db.add_test(QStringLiteral("CBC"), 100);
        // ABORT makes the insert fail with the given text, which must reach the user at the end of
        // the message.
        desk.conn().execute(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                .arg(trigger_table));
        desk.conn().commit();
        const FirstReportDraft report{
            .report_date = QStringLiteral("2026-03-05"),
            .result_text = QString(),
            .parameters = {ResultRow::from_record({{QStringLiteral("parameter_name"), "Hb"}})}};
        PatientsPage& page = desk.open();
        const auto shown = answer_box();
        page._save_form_data(wizard_payload({test}, QStringLiteral("LAB-1"), report), std::nullopt);
        QVERIFY(shown->labels.contains(title));
        QVERIFY(shown->message.startsWith(QStringLiteral("Failed to save:\n")));
        QVERIFY(shown->message.contains(QStringLiteral("disk full")));
        for (const QString& table :
             {QStringLiteral("patients"), QStringLiteral("samples"), QStringLiteral("sample_tests"),
              QStringLiteral("reports"), QStringLiteral("report_parameters")}) {
            // Another connection sees only what was committed, so a zero here means that no part
            // of the failed save became permanent.
            QCOMPARE(desk.db.other_connection()->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(), 0);
        }

        desk.conn().execute(QStringLiteral("DROP TRIGGER refuse"));
        desk.conn().commit();
        // The same payload again, label included. A sample left over from the first try would make
        // "LAB-1" a taken label, and a leftover patient would bring the count to 2.
        page._save_form_data(wizard_payload({test}, QStringLiteral("LAB-1"), report), std::nullopt);
        QCOMPARE(desk.count(QStringLiteral("patients")), 1);
        QCOMPARE(desk.count(QStringLiteral("samples")), 1);
        QCOMPARE(desk.count(QStringLiteral("report_parameters")), 1);
    }

    void a_save_waits_for_another_desks_write()
    {
        Desk desk;
        const qint64 test = desk.db.add_test(QStringLiteral("CBC"), 100);
        PatientsPage& page = desk.open();
        {
            // Holds a write open on the same database file while the page saves. The block ends
            // its life before the counts are read.
            HeldWrite other_desk(
                desk.db.path(), QStringLiteral("INSERT INTO patients (first_name, last_name) VALUES ('Other', 'Desk')"),
                300);
            page._save_form_data(wizard_payload({test}), std::nullopt);
            // The save returned only after the other write was committed, so it waited and did not
            // fail on a locked database. Two patients afterwards show that both writes are there.
            QVERIFY(other_desk.committed());
        }
        QCOMPARE(desk.count(QStringLiteral("patients")), 2);
        QCOMPARE(desk.count(QStringLiteral("samples")), 1);
        QCOMPARE(desk.count(QStringLiteral("sample_tests")), 1);
    }

    void a_taken_sample_label_is_refused_and_stores_no_patient()
    {
        Desk desk;
        const qint64 test = desk.db.add_test(QStringLiteral("CBC"), 100);
        add_sample(desk.conn(), desk.db.add_patient(), QStringLiteral("LAB-1"));
        PatientsPage& page = desk.open();
        const auto shown = answer_box();
        // The blanks around the label are cut off before it is compared, so " LAB-1 " clashes with
        // the stored "LAB-1", and the message names the trimmed form.
        page._save_form_data(wizard_payload({test}, QStringLiteral(" LAB-1 ")), std::nullopt);
        QVERIFY(shown->labels.contains(QStringLiteral("Validation Error")));
        QCOMPARE(shown->message, QStringLiteral("Sample ID 'LAB-1' already exists. Please use a unique ID."));
        // The one patient is the owner of the existing sample. The refusal comes with nothing of
        // the new registration stored, its patient included.
        QCOMPARE(desk.count(QStringLiteral("patients")), 1);
        QCOMPARE(desk.count(QStringLiteral("samples")), 1);
    }

    void a_page_without_a_signed_in_user_offers_nothing()
    {
        Desk desk;
        const qint64 patient = desk.db.add_patient();
        desk.db.add_report(patient, desk.db.add_test(QStringLiteral("CBC"), 100));
        // Built by hand in place of open(), with no user set on the page. The rows still load, but
        // neither "New" nor any row button is offered.
        desk.page = std::make_unique<PatientsPage>(desk.services);
        desk.page->show();
        desk.page->on_page_shown(desk.ribbon.nav_bar.get());
        desk.settle();
        QCOMPARE(desk.page->table->row_count(), 1);
        QVERIFY(!desk.ribbon_button(QStringLiteral("New")));
        QCOMPARE(tooltips(desk.actions_of(patient)), QStringList{});
    }

    void staff_without_the_create_right_cannot_create()
    {
        Desk desk(QStringLiteral("staff"), R"({"patients": ["read", "update"]})");
        PatientsPage& page = desk.open();
        QVERIFY(!desk.ribbon_button(QStringLiteral("New")));
        QVERIFY(page.date_filter);
        const auto refused = answer_box();
        // Called directly, as there is no button to press: the method has to refuse by itself and
        // not rely on the button being absent.
        page.add_patient();
        QVERIFY(refused->labels.contains(QStringLiteral("Access Denied")));
        QCOMPARE(page.stacked_widget->currentIndex(), 0);

        // A form that was opened before the right went away still cannot store.
        const auto again = answer_box();
        PatientDraft patient;
        patient.first_name = QStringLiteral("X");
        // Goes past the form straight to the save, which must ask for the right on its own. Sample
        // and report are empty, so only the patient could have been stored.
        page._save_form_data({.patient = patient, .first_sample = {}, .first_report = {}}, std::nullopt);
        QVERIFY(again->labels.contains(QStringLiteral("Access Denied")));
        QCOMPARE(desk.count(QStringLiteral("patients")), 0);
    }
};

// Supplies main() with a QApplication and runs the private slots in the order they are declared.
// The moc include after it is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the slots' meta-object code is not there to link.
QTEST_MAIN(TestPatientsPage)
#include "test_patients_page.moc"
