#include "data/connection.h"
#include "data/repositories/settings.h"
#include "data/repositories/system_settings.h"
#include "pages/commissions/doctor_commission_table.h"
#include "support/commission_fixture.h"
#include "support/committed.h"
#include "support/program_style.h"
#include "support/scripted_seams.h"
#include "support/shot_path.h"
#include "support/shown_box.h"
#include "ui/theme.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

// The commission tree read as the user sees it, and its statements written through it and read
// back with pdfinfo and pdftotext.
namespace {

// Reads columns 0 to 5; column 6 holds the text of the painted button and is read by button_of, so
// a row without a button compares the same way here.
QStringList cells(const QTreeWidgetItem* item)
{
    QStringList texts;
    for (int column = 0; column < 6; ++column) texts << item->text(column);
    return texts;
}

// The text of the button a row's actions cell paints.
QString button_of(const QTreeWidgetItem* item) { return item->text(6); }

// A click on the painted button of the row, as a user's: the table is shown first.
void click_button_of(DoctorCommissionTable& table, QTreeWidgetItem* item)
{
    // The button is painted into the cell and is no widget of its own, so the click has to go to
    // the viewport at a computed point. That needs a shown, laid out table.
    table.resize(1100, 520);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QTreeWidget* tree = table.tree;
    // Must come before the point is computed: scrolling moves the row, and QTreeView also opens
    // collapsed parents here, without which a month under a closed doctor would have no rectangle
    // to click.
    tree->scrollToItem(item);
    // 30 px into column 6, at the row's middle. sectionViewportPosition already takes sideways
    // scrolling into account.
    const QPoint at(tree->header()->sectionViewportPosition(6) + 30, tree->visualItemRect(item).center().y());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
}

// Opens every row, building each month's patients and tests as a user's click does.
void open_all(QTreeWidget* tree)
{
    // The iterator moves on only after the row is opened, so rows created by that opening are
    // visited too: a month starts with no children, gets its patients here, and the next step
    // enters them.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) (*it)->setExpanded(true);
}

// The button is disabled for the length of a load, so its return to enabled marks the end. QVERIFY
// expands to a bare return, so helpers using it return void, and a failure leaves the helper only,
// with the test already marked as failed.
void wait_loaded(DoctorCommissionTable& table)
{
    QVERIFY(QTest::qWaitFor([&] { return table.refresh_btn->isEnabled(); }, 20000));
}

// Returns standard output alone. A program that cannot be started gives an empty string, on which
// the checks for expected phrases fail.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdf_text(const QString& path)
{
    // The final "-" sends the text to standard output instead of a file, and -layout keeps the
    // columns of a line side by side. Normalising to KC turns compatibility characters into plain
    // ones, such as the single ligature "ﬁ" into "fi", so phrases compare as typed.
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
        .normalized(QString::NormalizationForm_KC);
}

// "Page size: 595.276 x 841.89 pts (A4)" for every page.
bool pdf_is_a4(const QString& path)
{
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")).match(info);
    // A4 upright is 595.28 by 841.89 points, and half a point absorbs rounding: 595.276 is off by
    // 0.004. Without a match the captures are not looked at and the answer is false; a landscape
    // page fails because its sides are swapped.
    return size.hasMatch() && qAbs(size.captured(1).toDouble() - 595.28) < 0.5
           && qAbs(size.captured(2).toDouble() - 841.89) < 0.5;
}

// Doctor A at 10 % with one patient and one report of 1234.5 in May 2026, the download folder set.
struct StatementDesk : CommissionFixture {
    // The rows are made in the order they refer to each other: a sample needs the patient and
    // doctor, a report needs the sample, patient and test. At 10 % the one report of 1234.50 earns
    // 123.45, the figure the statement checks look for.
    StatementDesk()
    {
        a = doctor("A", 10.0);
        patient = db.add_patient("Asha", "Rao");
        cbc = db.add_test("CBC", 1234.5);
        sample = db.add_sample(patient, a);
        report_on(sample, patient, cbc, "2026-05-10 08:00:00");
        set_setting(committed(db.conn()), "report_download_path", folder.path());
        // A table built on this desk starts from committed rows and settings.
        db.conn().commit();
    }

    // Only joins the path; the file need not exist, so it also names files still to be written and
    // a folder that is missing on purpose.
    QString written(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // Members are ready before the constructor's body runs, so the path can be stored there. The
    // folder and the statements in it are deleted with the desk.
    QTemporaryDir folder;
    qint64 a = 0;
    qint64 patient = 0;
    qint64 cbc = 0;
    qint64 sample = 0;
};

// Shows the loaded `table` `width` wide, laid out.
void show_loaded_at(DoctorCommissionTable& table, int width)
{
    // Waits for the rows before sizing and showing, so the widths the caller measures are for real
    // contents. The last 20 ms let pending layout events finish.
    wait_loaded(table);
    table.resize(width, 520);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QTest::qWait(20);
}

// Every doctor's name and rate read whole beside the row's folder.
void expect_names_whole(const QTreeWidget* tree)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = tree->topLevelItem(i);
        // Measured with the row's own font, since doctor rows are bold and bold text runs wider
        // than the tree's normal font.
        const int text_width = QFontMetrics(item->font(0)).horizontalAdvance(item->text(0));
        // What the name column has left after one step of indentation, the folder icon and 8 px of
        // spacing: a 300 px column with a 20 px step and a 16 px icon leaves 256 px.
        const int room = tree->header()->sectionSize(0) - tree->indentation() - tree->iconSize().width() - 8;
        QVERIFY2(text_width <= room, qPrintable(item->text(0) + QStringLiteral(": %1 in %2").arg(text_width).arg(room)));
    }
}

void add_themes()
{
    QTest::addColumn<QString>("theme");
    QTest::newRow("light") << QStringLiteral("light");
    QTest::newRow("dark") << QStringLiteral("dark");
}

}  // namespace

// Each case builds its own data and table; what they share is the application's style, so a case
// that changes the theme sets light again at its end.
class DoctorCommissionTableTest : public QObject {
    Q_OBJECT

private slots:
    // The table's looks come from the application sheet, as in the program.
    void initTestCase() { style_as_the_program(QStringLiteral("light")); }
    void cleanupTestCase() { drop_program_style(); }

    void tree_shows_doctor_month_patient_and_test()
    {
        CommissionFixture f;
        const qint64 a = f.doctor("A", 10.0);
        // A doctor without a rate or any report still gets a row. The missing rate reads "0%",
        // while a stored one keeps its decimal, "10.0%".
        f.doctor("Bose", QVariant(), "");
        const qint64 asha = f.db.add_patient("Asha", "Rao");
        f.report_on(f.db.add_sample(asha, a), asha, f.db.add_test("CBC", 1234.5), "2026-05-10 08:00:00");

        DoctorCommissionTable table(f.dashboard);
        // Read before the event loop runs again, while the load started by the constructor is
        // still pending.
        QCOMPARE(table.refresh_btn->text(), QStringLiteral("↻ Loading..."));
        QVERIFY(!table.refresh_btn->isEnabled());
        wait_loaded(table);
        QCOMPARE(table.refresh_btn->text(), QStringLiteral("↻  Refresh"));

        QCOMPARE(table.tree->topLevelItemCount(), 2);
        QTreeWidgetItem* doctor = table.tree->topLevelItem(0);
        // The invisible characters U+2068 and U+2069 isolate the name's writing direction from the
        // "Dr." and the rate around it. The commission is 10 % of 1234.50, so 123.45.
        QCOMPARE(cells(doctor), QStringList({"Dr. \u2068A\u2069 (10.0%)", "1 pts", "-", "10.0%", "₹123.45", "N/A"}));
        QVERIFY(doctor->font(0).bold());
        QCOMPARE(button_of(doctor), QStringLiteral(" Download"));
        QVERIFY(!doctor->isExpanded());
        QTreeWidgetItem* month = doctor->child(0);
        QCOMPARE(cells(month), QStringList({"2026-05", "1 pts", "₹1234.50", "-", "₹123.45", "-"}));
        QCOMPARE(button_of(month), QStringLiteral(" Download Month"));
        // A month's rows are built when it is first opened, once.
        QCOMPARE(month->childCount(), 0);
        // The second opening must not build the rows again; with duplicates the count below would
        // be 2.
        month->setExpanded(true);
        month->setExpanded(false);
        month->setExpanded(true);
        QCOMPARE(month->childCount(), 1);
        QTreeWidgetItem* patient = month->child(0);
        QCOMPARE(cells(patient), QStringList({"Asha Rao", "-", "₹1234.50", "-", "₹123.45", "-"}));
        QCOMPARE(button_of(patient), QString());
        // The patient was never opened, so its tests must have been built together with it when
        // the month was.
        QCOMPARE(cells(patient->child(0)), QStringList({"CBC", "-", "₹1234.50", "10.0%", "₹123.45", "2026-05-10"}));
        QCOMPARE(cells(table.tree->topLevelItem(1)),
                 QStringList({"Dr. \u2068Bose\u2069 (0%)", "0 pts", "-", "0%", "₹0.00", "N/A"}));
        QCOMPARE(table.tree->topLevelItem(1)->childCount(), 0);

        table.resize(1100, 520);
        table.show();
        open_all(table.tree);
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        table.grab().save(shot_path(QStringLiteral("doctor_commission_table")));
    }

    // The button under the pointer turns the darker blue, the others stay primary, in either theme.
    void the_download_button_under_the_pointer_darkens_data() { add_themes(); }
    void the_download_button_under_the_pointer_darkens()
    {
        // Reads the colour of one pixel inside each button while the pointer moves from the
        // doctor's row to the month's and then off the buttons.
        QFETCH(QString, theme);
        style_as_the_program(theme);
        StatementDesk desk;
        DoctorCommissionTable table(desk.dashboard);
        wait_loaded(table);
        table.resize(1100, 520);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QTreeWidget* tree = table.tree;
        QTreeWidgetItem* doctor = tree->topLevelItem(0);
        QTreeWidgetItem* month = doctor->child(0);
        // The month row exists after loading but has no place on screen until its doctor is
        // opened.
        doctor->setExpanded(true);
        // Inside the button, left of its icon.
        const auto fill_point = [tree](QTreeWidgetItem* item) {
            return QPoint(tree->header()->sectionViewportPosition(6) + 12, tree->visualItemRect(item).center().y());
        };
        const auto fill_of = [&](QTreeWidgetItem* item) {
            // A fresh grab each time, so a repaint is noticed. Image pixels match widget
            // coordinates only at a device pixel ratio of 1.
            return tree->viewport()->grab().toImage().pixelColor(fill_point(item));
        };
        // Taken after the style is set, so it is the primary of the row's theme; the darker blue
        // is the same literal for both themes.
        const QColor primary(current_theme.primary);
        const QColor hovered(QStringLiteral("#0A58CA"));

        QTest::mouseMove(tree->viewport(), fill_point(doctor));
        // The repaint follows the mouse event later, so the button expected to change is polled.
        // Once it has settled, the other can be compared directly.
        QTRY_COMPARE(fill_of(doctor), hovered);
        QCOMPARE(fill_of(month), primary);
        QTest::mouseMove(tree->viewport(), fill_point(month));
        QTRY_COMPARE(fill_of(month), hovered);
        QCOMPARE(fill_of(doctor), primary);
        // Still on the month's row but in the name column: the darkening belongs to the button,
        // not to the whole row.
        QTest::mouseMove(tree->viewport(), QPoint(20, tree->visualItemRect(month).center().y()));
        QTRY_COMPARE(fill_of(month), primary);
        QCOMPARE(fill_of(doctor), primary);
        style_as_the_program(QStringLiteral("light"));
    }

    // A table built under one theme takes the other's colours when the user switches.
    void a_theme_switch_recolours_the_table_data()
    {
        QTest::addColumn<QString>("built_under");
        QTest::addColumn<QString>("switched_to");
        QTest::newRow("light to dark") << QStringLiteral("light") << QStringLiteral("dark");
        QTest::newRow("dark to light") << QStringLiteral("dark") << QStringLiteral("light");
    }
    void a_theme_switch_recolours_the_table()
    {
        QFETCH(QString, built_under);
        QFETCH(QString, switched_to);
        style_as_the_program(built_under);
        CommissionFixture f;
        f.doctor("A", 10.0);
        DoctorCommissionTable table(f.dashboard);
        wait_loaded(table);
        table.resize(1100, 520);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));

        // Switched while the table is already shown, so the same widgets have to pick up the new
        // colours.
        style_as_the_program(switched_to);
        const Theme& theme = ThemeManager::get_theme(switched_to);
        const QImage shot = table.grab().toImage();
        // Near the left edge at half height, a point on the button's fill and not on its label. It
        // is mapped to the table's coordinates because the picture is of the whole table.
        const QPoint button = table.refresh_btn->mapTo(&table, QPoint(4, table.refresh_btn->height() / 2));
        // With one doctor in a 520 px high table, the viewport's bottom corner lies below the
        // rows, where only the background is painted.
        const QPoint viewport = table.tree->viewport()->mapTo(&table, table.tree->viewport()->rect().bottomLeft());
        const struct {
            const char* part;
            QPoint at;
            QString colour;
        } parts[] = {
            {"header bar", QPoint(2, 2), theme.bg_surface},
            {"Refresh", button, theme.primary},
            {"tree below its rows", viewport + QPoint(2, -2), theme.bg_surface},
        };
        for (const auto& part : parts)
            QVERIFY2(
                shot.pixelColor(part.at) == QColor(part.colour),
                qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(part.part), shot.pixelColor(part.at).name())));
        style_as_the_program(QStringLiteral("light"));
    }

    void reloads_asked_during_a_load_show_the_newest_figures_once()
    {
        CommissionFixture f;
        const qint64 a = f.doctor("A", 10.0);
        const qint64 asha = f.db.add_patient();
        f.report_on(f.db.add_sample(asha, a), asha, f.db.add_test("CBC", 100.0), "2026-05-10 08:00:00");
        DoctorCommissionTable table(f.dashboard);
        // The constructor has already started a read, so this request and the one after doctor B
        // is added both arrive while it is running.
        table.load_data();
        f.doctor("B", 5.0);
        table.load_data();
        // No result has been delivered yet, as the event loop has not run since the table was
        // built.
        QCOMPARE(table.tree->topLevelItemCount(), 0);
        QCOMPARE(table.refresh_btn->text(), QStringLiteral("↻ Loading..."));
        wait_loaded(table);
        // One row would mean the figures from before doctor B was added; more than two would mean
        // that results had been appended to each other.
        QCOMPARE(table.tree->topLevelItemCount(), 2);
        QCOMPARE(table.tree->topLevelItem(1)->text(0), QStringLiteral("Dr. \u2068B\u2069 (5.0%)"));
        // Leaves time for a late result, which must not add its rows to those already shown.
        QTest::qWait(200);
        QCOMPARE(table.tree->topLevelItemCount(), 2);
    }

    // A reload asked for while a read runs: with nothing written since, the running read's
    // figures are current and shown; a write through the shared connection, one committed by
    // another connection or one not yet committed makes the reload follow.
    void a_reload_during_a_read_follows_it_only_after_a_write_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<int>("doctors");
        // The null string takes none of the write branches, so the first read's single doctor is
        // the right answer.
        QTest::newRow("nothing written") << QString() << 1;
        QTest::newRow("written through the shared connection") << QStringLiteral("shared") << 2;
        QTest::newRow("committed by another connection") << QStringLiteral("other") << 2;
        QTest::newRow("not yet committed") << QStringLiteral("open") << 2;
    }

    void a_reload_during_a_read_follows_it_only_after_a_write()
    {
        QFETCH(QString, write);
        QFETCH(int, doctors);
        CommissionFixture f;
        const qint64 a = f.doctor("A", 10.0);
        const qint64 asha = f.db.add_patient();
        f.report_on(f.db.add_sample(asha, a), asha, f.db.add_test("CBC", 100.0), "2026-05-10 08:00:00");
        // Ends the fixture's own transaction. SQLite allows one writer at a time, so the separate
        // connection below could not write while this one was still open.
        f.db.conn().commit();
        // With when_asked the constructor does not read, so the read below is the first one and
        // the write is sure to come after it was asked for.
        DoctorCommissionTable table(f.dashboard, nullptr, DoctorCommissionTable::FirstRead::when_asked);
        table.load_data();
        const QString insert = QStringLiteral("INSERT INTO doctors (name) VALUES ('B')");
        if (write == QLatin1String("shared")) {
            f.db.conn().execute(insert);
            f.db.conn().commit();
        } else if (write == QLatin1String("other")) {
            // A second connection to the same file. It is closed at the end of this branch, before
            // the reload is asked for.
            const std::unique_ptr<Db> other = Db::open(f.db.path());
            other->execute(insert);
            other->commit();
        } else if (write == QLatin1String("open")) {
            f.db.conn().execute(insert);
        }
        table.load_data();
        // The commit comes only after the reload was requested, so at that moment the new doctor
        // was still pending; the final tree must show it all the same.
        if (write == QLatin1String("open")) f.db.conn().commit();
        wait_loaded(table);
        QCOMPARE(table.tree->topLevelItemCount(), doctors);
        // The count must also hold after a pause: a further read that ends late may neither add
        // nor remove rows.
        QTest::qWait(200);
        QCOMPARE(table.tree->topLevelItemCount(), doctors);
        QVERIFY(table.refresh_btn->isEnabled());
    }

    void a_failed_read_shows_the_database_error()
    {
        CommissionFixture f;
        f.db.conn().execute("DROP TABLE doctors");
        // Set up before the table is built, because the constructor starts the read that fails.
        const std::shared_ptr<ShownBox> shown = answer_box();
        DoctorCommissionTable table(f.dashboard);
        wait_loaded(table);
        // The button can be enabled again before the box has been answered, so the message is
        // waited for separately.
        QVERIFY(QTest::qWaitFor([&] { return !shown->message.isEmpty(); }, 20000));
        QCOMPARE(shown->kind, QStringLiteral("error"));
        QVERIFY(shown->labels.contains(QStringLiteral("Database Error")));
        // Only the opening words and the table's name are compared; the rest is the database's own
        // wording.
        QVERIFY2(shown->message.startsWith(QStringLiteral("Failed to load data:\n")), qPrintable(shown->message));
        QVERIFY(shown->message.contains(QStringLiteral("doctors")));
        QCOMPARE(table.tree->topLevelItemCount(), 0);
        QCOMPARE(table.refresh_btn->text(), QStringLiteral("↻  Refresh"));
    }

    void a_connection_without_a_file_leaves_the_button_ready()
    {
        // An in-memory SQLite database belongs to its one connection, so there is no file that a
        // second connection could open. It is declared first so that it outlives the service and
        // the table built on it.
        const std::unique_ptr<Db> memory = Db::open(QStringLiteral(":memory:"));
        DashboardService in_memory(*memory);
        DoctorCommissionTable table(in_memory);
        // Checked without any wait: the button must not be left in its loading state when nothing
        // can be read.
        QVERIFY(table.refresh_btn->isEnabled());
        QCOMPARE(table.refresh_btn->text(), QStringLiteral("↻  Refresh"));
    }

    void statement_reads_back_from_the_download_folder()
    {
        StatementDesk desk;
        DoctorCommissionTable table(desk.dashboard);
        wait_loaded(table);
        const std::shared_ptr<ShownBox> shown = answer_box();
        click_button_of(table, table.tree->topLevelItem(0));
        // A statement for all months is named after the doctor and the day, written day first; one
        // for a single month adds the month, year first, as below.
        const QString path = desk.written("A_Report_16-06-2026.pdf");
        QVERIFY(shown->labels.contains(QStringLiteral("Success")));
        QCOMPARE(shown->message, QStringLiteral("PDF exported successfully to:\n") + path);
        QVERIFY(pdf_is_a4(path));
        const QString text = pdf_text(path);
        // Each phrase is looked up on its own, because the spacing between columns in the
        // extracted text depends on the page layout.
        for (const char* phrase :
             {"COMMISSION REPORT", "Date: 16-06-2026", "Laboratory Name", "Dr. A", "10.0%", "Month: 2026-05",
              "Asha Rao", "CBC", "2026-05-10", "SUB-TOTAL FOR 2026-05:", "Final Settlement Summary",
              "Total Revenue Generated from Tests:", "Net Commission Receivable (10.0%):", "₹1234.50", "₹123.45"}) {
            QVERIFY2(text.contains(QString::fromUtf8(phrase)), phrase);
        }
        // The period line belongs to the statement of a single month, so its absence here and its
        // presence below tell the two kinds apart.
        QVERIFY(!text.contains(QStringLiteral("Report Period:")));

        // A new box for the second export, so the first one's message cannot be mistaken for it.
        const std::shared_ptr<ShownBox> month_box = answer_box();
        click_button_of(table, table.tree->topLevelItem(0)->child(0));
        const QString month_path = desk.written("A_Report_16-06-2026_2026-05.pdf");
        QCOMPARE(month_box->message, QStringLiteral("PDF exported successfully to:\n") + month_path);
        QVERIFY(pdf_text(month_path).contains(QStringLiteral("Report Period:")));
    }

    void stored_texts_print_as_typed()
    {
        StatementDesk desk;
        // Markup and an entity as plain data: if the statement took them as rich text, "<b>X</b>"
        // would print as a bold X and "&amp;" as a single "&".
        desk.db.conn().execute("UPDATE patients SET first_name = '<b>X</b>', last_name = '&amp;' WHERE id = ?",
                               {desk.patient});
        desk.db.conn().execute("UPDATE doctors SET name = 'Dr. A/B <img src=\"x\">' WHERE id = ?", {desk.a});
        update_system_settings(committed(desk.db.conn()), {{"billing_company_name", "<i>Lab</i>"},
                                                           {"billing_address", "Line 1\nLine 2"},
                                                           {"currency_symbol", "Rs."}});
        DoctorCommissionTable table(desk.dashboard);
        const std::shared_ptr<ShownBox> shown = answer_box();
        // The name given here only shapes the file name: "Dr. A/B " loses its dot, slash and
        // trailing space and becomes "Dr AB". The printed name is read by id from the database,
        // with "Dr. " put in front, hence the doubled "Dr. Dr." below.
        table.download_doc_pdf(desk.a, "Dr. A/B ");
        const QString path = desk.written("Dr AB_Report_16-06-2026.pdf");
        QVERIFY(QFileInfo::exists(path));
        const QString text = pdf_text(path);
        for (const char* phrase :
             {"<b>X</b>", "&amp;", "Dr. Dr. A/B <img src=\"x\">", "<i>Lab</i>", "Rs.1234.50", "Rs.123.45"}) {
            QVERIFY2(text.contains(QString::fromUtf8(phrase)), phrase);
        }
        // The address keeps its line break.
        const QString first_line = text.section(QStringLiteral("Line 1"), 1).section(QLatin1Char('\n'), 0, 0);
        QVERIFY(text.contains(QStringLiteral("Line 2")));
        QVERIFY(!first_line.contains(QStringLiteral("Line 2")));
    }

    void no_reports_no_file()
    {
        StatementDesk desk;
        const qint64 idle = desk.doctor("Idle", 10.0);
        // A sample alone earns nothing; without a report on it the doctor has no data to print.
        desk.db.add_sample(desk.patient, idle);
        DoctorCommissionTable table(desk.dashboard);
        const std::shared_ptr<ShownBox> shown = answer_box();
        table.download_doc_pdf(idle, "Idle");
        QCOMPARE(shown->kind, QStringLiteral("warning"));
        QVERIFY(shown->labels.contains(QStringLiteral("No Data")));
        QCOMPARE(shown->message, QStringLiteral("No data available to generate a report."));
        // The folder must stay empty, so no blank or partial file is left behind by the refusal.
        QVERIFY(QDir(desk.folder.path()).isEmpty());
    }

    void a_file_that_cannot_be_written_is_an_error()
    {
        StatementDesk desk;
        // A folder where the file should go.
        QVERIFY(QDir(desk.folder.path()).mkdir("A_Report_16-06-2026.pdf"));
        DoctorCommissionTable table(desk.dashboard);
        const std::shared_ptr<ShownBox> shown = answer_box();
        table.download_doc_pdf(desk.a, "A");
        QCOMPARE(shown->kind, QStringLiteral("error"));
        // The message has to name the path, so the user can see which file could not be written.
        QVERIFY2(shown->message.contains(desk.written("A_Report_16-06-2026.pdf")), qPrintable(shown->message));
        QVERIFY(!shown->labels.contains(QStringLiteral("Success")));
        // The obstacle is still a folder, so the failed export neither removed nor replaced it.
        QVERIFY(QFileInfo(desk.written("A_Report_16-06-2026.pdf")).isDir());
    }

    void without_the_folder_the_save_dialog_asks()
    {
        StatementDesk desk;
        // The path is only stored and the folder never made, so the setting points to a place that
        // does not exist.
        set_setting(committed(desk.db.conn()), "report_download_path", desk.written("missing"));
        desk.db.conn().commit();
        DoctorCommissionTable table(desk.dashboard);
        // With no answer queued the dialog counts as cancelled; the question is still recorded as
        // title, suggested name and filter, and nothing is written.
        ScriptedFileDialogs dialogs;
        table.download_doc_pdf(desk.a, "A", "2026-05");
        const QStringList asked{"Save PDF Report", "A_Report_16-06-2026_2026-05.pdf", "PDF Files (*.pdf)"};
        QCOMPARE(dialogs.questions, QList<QStringList>{asked});
        QVERIFY(QDir(desk.folder.path()).isEmpty());

        const QString chosen = desk.written("chosen.pdf");
        // Answers are queued before the call that opens the dialog. The success message must then
        // name the chosen path, not the suggested one.
        dialogs.file_answers << chosen;
        const std::shared_ptr<ShownBox> shown = answer_box();
        table.download_doc_pdf(desk.a, "A", "2026-05");
        QCOMPARE(shown->message, QStringLiteral("PDF exported successfully to:\n") + chosen);
        QVERIFY(pdf_text(chosen).contains(QStringLiteral("SUB-TOTAL FOR 2026-05:")));
    }
    // A name far wider than the tree is cut, whole in its tip, and every figure beside it stays in
    // view without a sideways scroll, on a 1366 screen's width and a 1920 one's.
    void a_long_name_leaves_the_figures_in_view_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1366 screen") << 1100;
        QTest::newRow("1920 screen") << 1650;
    }
    void a_long_name_leaves_the_figures_in_view()
    {
        QFETCH(int, width);
        CommissionFixture f;
        // The word and its space are 16 characters, so 19 repeats give 304 and the cut to 300 ends
        // inside the last word, not on a space.
        const QString long_name = QStringLiteral("Venkataraghavan ").repeated(19).left(300);
        QCOMPARE(long_name.size(), 300);
        f.doctor(long_name, 12.5);
        f.doctor(QStringLiteral("Asha Rao"), 10.0);
        DoctorCommissionTable table(f.dashboard);
        show_loaded_at(table, width);
        QTreeWidget* tree = table.tree;
        table.grab().save(shot_path(QStringLiteral("commission_tree_long_name_%1").arg(width)));
        QVERIFY(!tree->horizontalScrollBar()->isVisible());
        QHeaderView* header = tree->header();
        for (int column = 1; column < tree->columnCount(); ++column) {
            // A column's right edge is its position plus its size: one at 990 that is 110 wide
            // just fits a viewport of 1100. Column 0 is left out, being the one that may cut its
            // text.
            QVERIFY2(header->sectionViewportPosition(column) + header->sectionSize(column) <= tree->viewport()->width(),
                     qPrintable(tree->headerItem()->text(column)));
        }
        // Found by its text, so the check does not depend on how the rows are sorted.
        QTreeWidgetItem* doctor = tree->topLevelItem(0)->text(0).contains(long_name) ? tree->topLevelItem(0)
                                                                                       : tree->topLevelItem(1);
        QVERIFY(doctor->text(0).contains(long_name));
        // The item keeps the whole name; the cut happens only when the cell is drawn, so tip and
        // text can be compared directly.
        QCOMPARE(doctor->toolTip(0), doctor->text(0));
        QVERIFY(header->sectionSize(0) >= header->sectionSizeHint(0));
    }

    // Where the figures' headers read on two lines to give a long name the room, the name's own
    // header keeps one: its column is far wider than "Entity Name".
    void the_name_header_reads_on_one_line_data() { a_long_name_leaves_the_figures_in_view_data(); }
    void the_name_header_reads_on_one_line()
    {
        QFETCH(int, width);
        CommissionFixture f;
        f.doctor(QStringLiteral("Venkataraghavan ").repeated(19).left(300), 12.5);
        f.doctor(QStringLiteral("Asha Rao"), 10.0);
        DoctorCommissionTable table(f.dashboard);
        show_loaded_at(table, width);
        QTreeWidget* tree = table.tree;
        QHeaderView* header = tree->header();
        table.grab().save(shot_path(QStringLiteral("commission_tree_name_header_%1").arg(width)));
        // The figures' headers did go on two lines.
        QVERIFY(tree->headerItem()->text(2).contains(QLatin1Char('\n')));
        QCOMPARE(tree->headerItem()->text(0), QStringLiteral("Entity Name"));
        const QFontMetrics metrics(header->font());
        // More than twice the text's width, so there is no reason for this header to wrap.
        QVERIFY(header->sectionSize(0) > 2 * metrics.horizontalAdvance(QStringLiteral("Entity Name")));
    }

    // The figures take the room their cells and their headers as drawn need, no more: the names
    // and their rates read whole in the dashboard's tree on a 1366 screen, every figure whole.
    void names_read_whole_beside_the_figures_data()
    {
        QTest::addColumn<int>("width");
        // The tree's width on the dashboard of the window each screen opens.
        QTest::newRow("dashboard at 1366") << 974;
        QTest::newRow("dashboard at 1920") << 1418;
    }
    void names_read_whole_beside_the_figures()
    {
        QFETCH(int, width);
        CommissionFixture f;
        // A contact number is stored for each doctor, so that column asks for its real width and
        // leaves the names less room.
        for (const char* name : {"Meera Nair", "Rahul Mehta", "Asha Rao"})
            f.doctor(QString::fromLatin1(name), 15.0, QStringLiteral("+91 98765 43210"));
        DoctorCommissionTable table(f.dashboard);
        show_loaded_at(table, width);
        QTreeWidget* tree = table.tree;
        table.grab().save(shot_path(QStringLiteral("commission_tree_names_%1").arg(width)));
        QVERIFY(!tree->horizontalScrollBar()->isVisible());
        QHeaderView* header = tree->header();
        for (int column = 0; column < tree->columnCount(); ++column) {
            // QTreeView makes its override of sizeHintForColumn protected, while the base class
            // has it public, hence the pointer to the base.
            const QAbstractItemView* view = tree;
            QVERIFY2(header->sectionSize(column) >= view->sizeHintForColumn(column),
                     qPrintable(tree->headerItem()->text(column)));
        }
        expect_names_whole(tree);
    }

    // A long name and a right-to-left one read whole where the figures leave them the room, and
    // the Arabic name keeps the rate after it, in the line's own order.
    void names_read_whole_and_in_order()
    {
        CommissionFixture f;
        const QString arabic = QString::fromUtf8("د. أحمد الفارس");
        f.doctor("Rahul Mehta Venkataraghavan Subramaniam", 12.5);
        f.doctor(arabic, 20.0);
        DoctorCommissionTable table(f.dashboard);
        show_loaded_at(table, 1300);
        QTreeWidget* tree = table.tree;
        expect_names_whole(tree);
        // Searched for by name, as the order of the rows is not what is tested here.
        QTreeWidgetItem* arabic_row = nullptr;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (tree->topLevelItem(i)->text(0).contains(arabic)) arabic_row = tree->topLevelItem(i);
        }
        QVERIFY(arabic_row);
        // Laid out as the tree draws it, left to right: "Dr." first, the rate last.
        const QString line = arabic_row->text(0);
        QTextLayout layout(line, arabic_row->font(0));
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine text_line = layout.createLine();
        layout.endLayout();
        const qreal dr = text_line.cursorToX(0);
        // The position just after the bracket is the first digit of the rate.
        const qreal rate = text_line.cursorToX(line.indexOf(QLatin1Char('(')) + 1);
        // Goes through the name in stored order and asks where each character is drawn. Without
        // the isolating characters the digits after the Arabic letters would join its
        // right-to-left run, and the rate would be drawn to the left of the name.
        for (qsizetype at = line.indexOf(arabic); at < line.indexOf(arabic) + arabic.size(); ++at) {
            const qreal x = text_line.cursorToX(int(at));
            QVERIFY2(dr < x && x < rate, qPrintable(QStringLiteral("%1 at %2, rate at %3").arg(at).arg(x).arg(rate)));
        }
        table.grab().save(shot_path(QStringLiteral("commission_tree_names")));
    }
};

// Supplies a main with the QApplication that widgets need and runs the slots in the order they are
// declared, with initTestCase first and cleanupTestCase last.
QTEST_MAIN(DoctorCommissionTableTest)
#include "test_doctor_commission_table.moc"
