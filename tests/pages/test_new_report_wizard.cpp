/*
 * Drives the registration wizard with key presses and mouse clicks, then checks what it left on
 * screen, in the database and in the PDF. The helpers send keys to whatever has the focus, work
 * out the expected result rows from the test catalogue, and read a finished PDF through the
 * pdfinfo and pdftoppm programs. Tests build their own WizardDesk, open the wizard, and either
 * walk through the steps or jump to the third one with fill_up_to_step3. Answers to modal boxes
 * are armed before the action that opens the box, so the box finds its answer waiting. Saved data
 * is largely read back through a second connection, which sees committed rows only.
 */
#include "data/repositories/report_parameters.h"
#include "support/program_style.h"
#include "support/shot_path.h"
#include "support/toast_texts.h"
#include "support/typed_text.h"
#include "ui/widgets/icon_date_edit.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"
#include "ui/widgets/rich_text_editor/rich_text_editor_widget.h"
#include "ui/widgets/row_actions.h"
#include "ui/widgets/row_actions_delegate.h"
#include "wizard_desk.h"

#include <QComboBox>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

// Records a failure when nothing has the focus but still returns null, since qFail does not leave
// the function. Callers that use the widget at once must test it, as type_here and press_here do.
QWidget* focused()
{
    QWidget* widget = QApplication::focusWidget();
    if (!widget) QTest::qFail("nothing has the focus", __FILE__, __LINE__);
    return widget;
}

// Keys as the user presses them, into whatever has the focus; the field reached by Enter
// selects its text once events run.
void type_here(const QString& text)
{
    // Lets the pending selection of the field's old text happen first, so that the typed keys
    // replace that text and a late selection cannot make one key wipe out the earlier ones.
    QCoreApplication::processEvents();
    if (QWidget* widget = focused()) QTest::keyClicks(widget, text);
}

// Looks up the focus anew at each call, so a run of calls follows the wizard as Enter moves from
// field to field.
void press_here(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (QWidget* widget = focused()) QTest::keyClick(widget, key, modifiers);
}

// Result inputs are either line edits or combo boxes; any other widget, or null, gives an empty
// string.
QString text_of(const QWidget* input)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(input)) return line->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(input)) return combo->currentText();
    return {};
}

// Names in the order the wizard is expected to lay them out: by group, then display order, with
// the id settling ties. Both the walk with Enter and the saved report rows are compared with this
// order.
QStringList stored_names(Db& conn, qint64 test_id)
{
    QStringList names;
    for (const Record& row : conn.query(QStringLiteral("SELECT parameter_name FROM test_parameters WHERE test_id = ? "
                                                       "ORDER BY parameter_group, display_order, id"),
                                        {test_id})) {
        names << row.value(QStringLiteral("parameter_name")).toString();
    }
    return names;
}

// The antigen-by-dilution cells of a titration test, in grid order, from its stored configuration.
QStringList titration_cells(Db& conn, qint64 test_id)
{
    // A test without a stored configuration parses to an empty map, so the function returns no
    // cells and does not fail here.
    const QVariantMap config =
        QJsonDocument::fromJson(
            conn.scalar(QStringLiteral("SELECT report_config FROM diagnostic_tests WHERE id = ?"), {test_id})
                .toString()
                .toUtf8())
            .object()
            .toVariantMap();
    QStringList cells;
    // Antigens form the outer loop, so all dilutions of one antigen come before the next antigen.
    // Antigen "S. Typhi H" with dilution "1/80" gives the cell name "S. Typhi H (1/80)".
    for (const QString& antigen : config.value(QStringLiteral("antigens")).toStringList()) {
        for (const QString& dilution : config.value(QStringLiteral("dilutions")).toStringList()) {
            cells << antigen + QStringLiteral(" (") + dilution + QLatin1Char(')');
        }
    }
    return cells;
}

// Sorting by id gives the same order before and after an edit, so two snapshots can be compared
// row by row.
Records catalogue_rows(Db& conn, qint64 test_id)
{
    return conn.query(
        QStringLiteral("SELECT id, parameter_name, reference_low, reference_high, unit, display_order, parameter_group "
                       "FROM test_parameters WHERE test_id = ? ORDER BY id"),
        {test_id});
}

// The button is a neighbour of the row, not its child, so the search starts at the row's parent.
// It accepts both texts because the button changes between them when clicked. Null means that the
// user is not offered the edit.
QPushButton* edit_button_of(const ParameterResultRow* row)
{
    for (QPushButton* button : row->parentWidget()->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("✏ Edit") || button->text() == QStringLiteral("✔ Done")) return button;
    }
    return nullptr;
}

// The actions sit in the last column as model data and not as button widgets, so a test runs an
// action through its callback. A row outside the table gives an empty list.
QList<TableAction> actions_of(const ListTable* table, int row)
{
    const ListTableModel* rows = table->rows();
    if (row < 0 || row >= rows->rowCount()) return {};
    const QModelIndex cell = rows->index(row, rows->columnCount() - 1);
    return cell.data(RowActionsDelegate::ACTIONS_ROLE).value<RowActions>().actions();
}

// The rows of every table a registration writes, read through a second connection.
QList<qint64> registration_counts(WizardDesk& desk)
{
    QList<qint64> counts;
    // Expected lists must follow this order of tables. One saved sample with a single test gives 1
    // for the first six and the number of parameters for report_parameters.
    for (const QString& table : {QStringLiteral("patients"), QStringLiteral("samples"), QStringLiteral("sample_tests"),
                                 QStringLiteral("reports"), QStringLiteral("report_tests"),
                                 QStringLiteral("report_samples"), QStringLiteral("report_parameters")}) {
        counts << desk.count(table);
    }
    return counts;
}

// The page count pdfinfo reads from `pdf`; 0 when it cannot read the file.
int pdf_page_count(const QString& pdf)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
    // waitForFinished is also false when the program could not be started, so a missing pdfinfo
    // ends up as 0 pages too.
    if (!pdfinfo.waitForFinished(20000) || pdfinfo.exitCode() != 0) return 0;
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

// The pages of `pdf` as pdftoppm renders them, small; none when it cannot.
QList<QImage> page_pictures(const QString& pdf)
{
    // The folder and its files go away when the function returns, so the pictures have to be
    // loaded into memory before that.
    QTemporaryDir pages;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), pdf,
                                              QDir(pages.path()).filePath(QStringLiteral("page"))});
    if (!render.waitForFinished(20000) || render.exitCode() != 0) return {};
    QList<QImage> pictures;
    // Sorting by name keeps the pages in order, because pdftoppm pads the page numbers in its file
    // names to equal length. A common pixel format lets == on two lists compare the pictures by
    // their pixels.
    for (const QString& name : QDir(pages.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        pictures << QImage(QDir(pages.path()).filePath(name)).convertToFormat(QImage::Format_RGB32);
    return pictures;
}

}  // namespace

// Tests that touch data make a fresh WizardDesk, so a trigger, permission set or catalogue edit in
// one does not reach the next. Functions ending in _data feed rows to the test of the same name,
// which Qt Test runs once for each row.
class TestNewReportWizard : public QObject {
    Q_OBJECT

private slots:
    // The forms are shot in the look the program gives them.
    void initTestCase() { style_as_the_program(ThemeManager::current().name); }

    // Fills all three steps the way a clerk would, adding a collector, a doctor and a hospital on
    // the way, then follows the values into the database and the PDF. The typed texts are kept so
    // that the stored rows can be compared with them one by one.
    void a_walk_in_is_registered_from_typed_values_to_the_printed_report()
    {
        WizardDesk desk;
        add_collector(desk.conn(), QStringLiteral("Anil"), QStringLiteral("Kumar"), desk.center);
        add_doctor(desk.conn(), QStringLiteral("Ravi Menon"));
        NewReportWizardForm& form = desk.open();
        QVERIFY(desk.wizard_shown());
        QCOMPARE(desk.step(), 0);

        // Step 1, field by field with Enter.
        form.title_combo->setFocus();
        // A new form starts at "Mr."; one step down gives the "Mrs." that is checked in the
        // patient row.
        press_here(Qt::Key_Down);
        press_here(Qt::Key_Return);
        QCOMPARE(focused(), form.fname_input);
        // The blanks around this name and around the age below must be gone from the stored
        // patient.
        type_here(QStringLiteral(" Meera "));
        press_here(Qt::Key_Return);
        type_here(QStringLiteral("Iyer"));
        press_here(Qt::Key_Return);
        type_here(QStringLiteral(" 42 "));
        press_here(Qt::Key_Return);
        QCOMPARE(focused(), form.gender_combo);
        press_here(Qt::Key_Down);
        press_here(Qt::Key_Return);
        type_here(QStringLiteral("98450 12345"));
        press_here(Qt::Key_Return);
        type_here(QStringLiteral("12 MG Road"));
        press_here(Qt::Key_Return);
        QCOMPARE(focused(), form.collector_combo);
        // The quick-add answer is armed before its button is clicked. It picks the center by id
        // through findData, so the position in the list does not matter.
        answer_next_modal([&](QDialog* dialog) {
            auto* quick = qobject_cast<QuickAddCollectorDialog*>(dialog);
            QVERIFY(quick);
            QTest::keyClicks(quick->fname_input, QStringLiteral(" Kiran "));
            QTest::keyClicks(quick->lname_input, QStringLiteral("Das"));
            quick->center_combo->setCurrentIndex(quick->center_combo->findData(desk.center));
            click_button(dialog, QStringLiteral("Save"));
        });
        QTest::mouseClick(form.btn_add_collector, Qt::LeftButton);
        // press_here and type_here act on the focused widget, so the wizard is made active again
        // after the dialog before more keys are sent.
        desk.activate();
        const qint64 collector =
            desk.conn()
                .scalar(QStringLiteral("SELECT id FROM sample_collectors WHERE first_name = 'Kiran'"))
                .toLongLong();
        QCOMPARE(form.collector_combo->currentText(), QStringLiteral("\u2068Kiran Das\u2069 — \u2068North Wing\u2069"));
        form.collector_combo->setFocus();
        // The collector is the last field of the first step, so Enter here moves to the second
        // one. Steps count from 0.
        press_here(Qt::Key_Return);
        QCOMPARE(desk.step(), 1);

        // Step 2.
        form.sample_id_input->setFocus();
        type_here(QStringLiteral(" LAB-0042 "));
        press_here(Qt::Key_Return);
        QCOMPARE(focused(), form.date_input);
        press_here(Qt::Key_Return);
        press_here(Qt::Key_Down);
        press_here(Qt::Key_Return);
        QCOMPARE(focused(), form.doctor_combo);
        // A doctor of a hospital not stored yet, entered in one pass: the hospital through the
        // doctor dialog's own "+".
        answer_next_modal([&](QDialog* dialog) {
            auto* quick = qobject_cast<QuickAddDoctorDialog*>(dialog);
            QVERIFY(quick);
            QCOMPARE(quick->clinic_combo->itemText(0), QStringLiteral("-- No Hospital --"));
            QCOMPARE(quick->clinic_combo->lineEdit()->placeholderText(), QStringLiteral("Search Hospital..."));
            QTest::keyClicks(quick->name_input, QStringLiteral(" Farah Khan "));
            // Armed inside the outer answer, because the hospital dialog opens while the doctor
            // dialog is still up.
            answer_next_modal([](QDialog* nested) {
                auto* hospital = qobject_cast<QuickAddClinicDialog*>(nested);
                QVERIFY(hospital);
                QCOMPARE(hospital->windowTitle(), QStringLiteral("Add Hospital"));
                QTest::keyClicks(hospital->name_input, QStringLiteral("Metro Care"));
                // Enter in the name field is enough to save the hospital; no button is clicked in
                // this dialog.
                QTest::keyClick(hospital->name_input, Qt::Key_Return);
            });
            QPushButton* plus = nullptr;
            // The "+" carries no text to search for, so it is recognised by its missing text and
            // its size of 42 by 42.
            for (QPushButton* button : quick->findChildren<QPushButton*>()) {
                if (button->text().isEmpty() && button->size() == QSize(42, 42)) plus = button;
            }
            QVERIFY(plus);
            QTest::mouseClick(plus, Qt::LeftButton);
            // On return the new hospital is already chosen, and the doctor's name stands as typed,
            // blanks included. Trimming happens at the save, which is why the lookup below asks
            // for 'Farah Khan'.
            QCOMPARE(quick->clinic_combo->currentText(), QStringLiteral("Metro Care"));
            QCOMPARE(quick->name_input->text(), QStringLiteral(" Farah Khan "));
            click_button(dialog, QStringLiteral("Save"));
        });
        QTest::mouseClick(form.btn_add_doctor, Qt::LeftButton);
        desk.activate();
        const qint64 doctor =
            desk.conn().scalar(QStringLiteral("SELECT id FROM doctors WHERE name = 'Farah Khan'")).toLongLong();
        QCOMPARE(form.doctor_combo->currentText(),
                 QStringLiteral("Dr. \u2068Farah Khan\u2069 — \u2068Metro Care\u2069"));
        // Ticked on purpose in another order than the one step 3 is expected to show.
        desk.tick(kWidal);
        desk.tick(kUrine);
        desk.tick(kCbc);
        QTest::keyClicks(form.notes_input, QStringLiteral("  Fasting since 8 pm  "));
        QTest::keyClick(form.notes_input, Qt::Key_Return);
        form.doctor_combo->setFocus();
        press_here(Qt::Key_Return);
        QCOMPARE(desk.step(), 2);

        // Step 3: every result through Enter, from the report date on; the tests come in catalogue
        // order, whatever order they were ticked in.
        const qint64 cbc = desk.test_id(kCbc);
        const qint64 urine = desk.test_id(kUrine);
        const qint64 widal = desk.test_id(kWidal);
        // QMap keeps its keys sorted, so walking it visits the tests by ascending id. The expected
        // rows, the id list and the test stored on the report all lean on that.
        QMap<qint64, QStringList> names_by_test{{cbc, stored_names(desk.conn(), cbc)},
                                                {urine, stored_names(desk.conn(), urine)},
                                                {widal, titration_cells(desk.conn(), widal)}};
        QList<std::pair<QString, qint64>> expected_rows;
        for (auto it = names_by_test.cbegin(); it != names_by_test.cend(); ++it) {
            for (const QString& name : it.value()) expected_rows.append({name, it.key()});
        }
        // Builds the same text as group_concat over ids in ascending order: ids 3, 7 and 9 would
        // give "3,7,9".
        const QString in_id_order = QStringLiteral("%1,%2,%3")
                                        .arg(names_by_test.keys().at(0))
                                        .arg(names_by_test.keys().at(1))
                                        .arg(names_by_test.keys().at(2));
        // 14 blood count rows, 17 urine rows and 20 titration cells make 51. A change to the
        // seeded catalogue shows up here first, before the long walk below can go wrong in a less
        // obvious way.
        QCOMPARE(expected_rows.size(), 14 + 17 + 20);
        form.report_date_input->setFocus();
        QStringList typed;
        QWidget* previous = form.report_date_input;
        // Each Enter must land on another input than the one before; the message names the row
        // where the walk got stuck. The first Enter leaves the report date for the first result.
        for (int i = 0; i < expected_rows.size(); ++i) {
            press_here(Qt::Key_Return);
            QWidget* input = focused();
            QVERIFY2(input != previous, qPrintable(expected_rows.at(i).first));
            previous = input;
            const bool cell = qobject_cast<QComboBox*>(input) != nullptr;
            if (cell) {
                // Titration cells are combo boxes. Those at an even index get "+" and the others
                // stay as they are, so chosen and untouched cells are both covered.
                if (i % 2 == 0) type_here(QStringLiteral("+"));
            } else {
                // The index makes each typed number different: row 0 gets 100.7 and row 13 gets
                // 113.7. Two swapped rows would therefore be noticed in the comparison with the
                // stored values.
                type_here(QStringLiteral("%1.7").arg(100 + i));
            }
            // Read back from the input and not taken from what was sent, so an untouched cell is
            // recorded with the text it shows.
            typed << text_of(input);
        }
        // Enter on the last result neither leaves the step nor saves; the empty patients table
        // confirms that saving is left to the Finish button.
        press_here(Qt::Key_Return);
        QCOMPARE(desk.step(), 2);
        QCOMPARE(desk.count(QStringLiteral("patients")), 0);
        TestResultCard* cbc_card = nullptr;
        // Looked up by test id, so the test does not depend on where the blood count card stands.
        for (TestResultCard* card : form.result_section->test_cards()) {
            if (card->_test_id.toLongLong() == cbc) cbc_card = card;
        }
        QVERIFY(cbc_card);
        // The interpretation is switched on before its text is typed; its blanks must be trimmed
        // in the stored row.
        QTest::mouseClick(cbc_card->_interp_active, Qt::LeftButton);
        QTest::keyClicks(cbc_card->_interp_text_input, QStringLiteral("  Mild anaemia  "));
        QTest::keyClicks(form.report_notes_input->_editor, QStringLiteral("Repeat in two weeks"));

        QTest::mouseClick(form.btn_finish, Qt::LeftButton);
        QVERIFY(toast_texts().contains(QStringLiteral("Patient & Sample created! Redirecting to Reports...")));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);

        // A separate connection cannot see uncommitted rows, so what is read from here on was
        // really committed by Finish.
        const std::unique_ptr<Db> other = desk.db.other_connection();
        const Record patient = *other->query_one(QStringLiteral("SELECT * FROM patients"));
        QCOMPARE(patient.value("title").toString(), QStringLiteral("Mrs."));
        QCOMPARE(patient.value("first_name").toString(), QStringLiteral("Meera"));
        QCOMPARE(patient.value("last_name").toString(), QStringLiteral("Iyer"));
        QCOMPARE(patient.value("age").toInt(), 42);
        QCOMPARE(patient.value("gender").toString(), QStringLiteral("Female"));
        // The ten typed digits gain the +91 dialling code on the way to the database.
        QCOMPARE(patient.value("phone").toString(), QStringLiteral("+91 98450 12345"));
        QCOMPARE(patient.value("address").toString(), QStringLiteral("12 MG Road"));
        QCOMPARE(patient.value("collector_id").toLongLong(), collector);
        const Record sample = *other->query_one(QStringLiteral("SELECT * FROM samples"));
        QCOMPARE(sample.value("patient_id"), patient.value("id"));
        QCOMPARE(sample.value("sample_id").toString(), QStringLiteral("LAB-0042"));
        // The collector is stored twice on the sample, as a name and as an id. The center was
        // never entered in the wizard: it comes with the chosen collector.
        QCOMPARE(sample.value("collected_by").toString(), QStringLiteral("Kiran Das"));
        QCOMPARE(sample.value("collector_id").toLongLong(), collector);
        QCOMPARE(sample.value("center_id").toLongLong(), desk.center);
        QCOMPARE(sample.value("doctor_id").toLongLong(), doctor);
        QCOMPARE(sample.value("collection_date").toString(), QStringLiteral("2026-03-04"));
        QCOMPARE(sample.value("status").toString(), QStringLiteral("processed"));
        QCOMPARE(sample.value("notes").toString(), QStringLiteral("Fasting since 8 pm"));
        QCOMPARE(other
                     ->scalar(QStringLiteral(
                         "SELECT group_concat(test_id) FROM (SELECT test_id FROM sample_tests ORDER BY test_id)"))
                     .toString(),
                 in_id_order);
        const Record report = *other->query_one(QStringLiteral("SELECT * FROM reports"));
        QCOMPARE(report.value("patient_id"), patient.value("id"));
        // The report row has room for a single test and takes the lowest of the three ids; the
        // full set is read from report_tests below.
        QCOMPARE(report.value("test_id").toLongLong(), names_by_test.firstKey());
        QCOMPARE(report.value("referral_doctor_id").toLongLong(), doctor);
        QCOMPARE(report.value("report_date").toString(), QStringLiteral("2026-03-04"));
        QVERIFY(report.value("result_text").toString().contains(QStringLiteral("Repeat in two weeks")));
        QCOMPARE(other->scalar(QStringLiteral("SELECT COUNT(*) FROM report_pathologists")).toInt(), 0);
        QCOMPARE(other->scalar(QStringLiteral("SELECT sample_id FROM report_samples WHERE report_id = ?"),
                               {report.value("id")}),
                 sample.value("id"));
        QCOMPARE(other
                     ->scalar(QStringLiteral(
                         "SELECT group_concat(test_id) FROM (SELECT test_id FROM report_tests ORDER BY test_id)"))
                     .toString(),
                 in_id_order);

        // Ordering by id gives the order of insertion, so this checks that the rows were saved in
        // the order they were shown, and not merely that they are all there.
        const Records rows = other->query(
            QStringLiteral("SELECT * FROM report_parameters WHERE report_id = ? ORDER BY id"), {report.value("id")});
        QCOMPARE(rows.size(), expected_rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            const Record& row = rows.at(i);
            QCOMPARE(row.value("parameter_name").toString(), expected_rows.at(i).first);
            QCOMPARE(row.value("result_value").toString(), typed.at(i));
            QCOMPARE(row.value("test_id").toLongLong(), expected_rows.at(i).second);
            // The flag stays 0 even for Hemoglobin, whose typed value is above 100 while its range
            // is 12 - 16: typing a number outside the range does not mark the row.
            QCOMPARE(row.value("is_abnormal").toInt(), 0);
            // An interpretation belongs to a test, but it is stored on that test's first row only.
            // indexOf finds where the first blood count row stands in the whole list, wherever
            // that test falls among the three.
            const bool first_of_cbc = i == expected_rows.indexOf({names_by_test.value(cbc).first(), cbc});
            QCOMPARE(row.value("interpretation_text").toString(),
                     first_of_cbc ? QStringLiteral("Mild anaemia") : QString());
            QCOMPARE(row.value("interpretation_name").toString(), first_of_cbc ? kCbc : QString());
        }
        // Returns range, unit, group and test name of one saved row. An unknown name gives an
        // empty list, which fails the comparison in place of passing unnoticed.
        auto stored = [&](const QString& name) {
            for (const Record& row : rows) {
                if (row.value("parameter_name").toString() == name)
                    return QStringList{row.value("reference_range").toString(), row.value("unit").toString(),
                                       row.value("parameter_group").toString(), row.value("test_name").toString()};
            }
            return QStringList();
        };
        QCOMPARE(stored(QStringLiteral("Hemoglobin (Hb)")), (QStringList{"12 - 16", "g/dL", "RBC PARAMETERS", kCbc}));
        QCOMPARE(stored(QStringLiteral("Colour")), (QStringList{"Pale Yellow", "", "PHYSICAL EXAMINATION", kUrine}));
        QCOMPARE(stored(QStringLiteral("Red Blood Cells")),
                 (QStringList{"0 - 2", "/HPF", "MICROSCOPIC EXAMINATION", kUrine}));
        // A titration cell has neither range nor unit, and its group is the antigen.
        QCOMPARE(stored(QStringLiteral("S. Typhi H (1/80)")), (QStringList{"", "", "S. Typhi H", kWidal}));

        // The patient's row offers the report's PDF. Its pages are pictures of the report, so the
        // test reads the page count; the screenshots test keeps a page to look at.
        QVERIFY(QTest::qWaitFor([&] { return !desk.page->is_loading() && desk.page->table->row_count() == 1; }, 5000));
        auto done = std::make_shared<ShownBox>();
        // Two boxes follow each other: the question about the header and footer, then the message
        // with the path. The answer to the second is armed before the first is clicked away.
        answer_next_modal([done](QDialog* question) {
            answer_next_modal([done](QDialog* box) {
                *done = read_box(box);
                click_button(box, QStringLiteral("OK"));
            });
            click_button(question, QStringLiteral("No (Blank Space)"));
        });
        for (const TableAction& action : actions_of(desk.page->table, 0)) {
            if (action.tooltip == QStringLiteral("PDF")) action.callback();
        }
        const QString prefix = QStringLiteral("PDF automatically saved to:\n");
        // On failure the whole message is printed, so the reason why no PDF was saved can be read
        // in the test log.
        QVERIFY2(done->message.startsWith(prefix), qPrintable(done->message));
        const QString pdf = done->message.mid(prefix.size());
        // With no folder set, downloads go to Corvun on the desktop.
        QVERIFY(pdf.startsWith(QDir(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))
                                   .filePath(QStringLiteral("Corvun"))));
        QProcess pdfinfo;
        pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(pdfinfo.waitForFinished(20000));
        QCOMPARE(pdfinfo.exitCode(), 0);
        // At least one page is enough here: the pattern wants a first digit from 1 to 9, so
        // "Pages: 0" does not match.
        QVERIFY(QString::fromUtf8(pdfinfo.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+[1-9]"))));
    }

    // Prints one report twice, first with the markup of an untouched notes editor and then with no
    // notes at all, and expects the same single page both times. The coloured notes box makes any
    // difference show.
    void notes_left_untouched_print_no_notes_page()
    {
        WizardDesk desk;
        // A design whose notes box shows even when empty: a yellow fill inside an orange border.
        desk.conn().execute(QStringLiteral(
            "INSERT INTO report_templates (name, styling, is_default) VALUES ('Lab', "
            "'{\"notes\": {\"bg_color\": \"#FFF59D\", \"border_width\": 2, \"border_color\": \"#F57F17\"}}', 1)"));
        desk.conn().commit();
        NewReportWizardForm& form = desk.open();
        desk.fill_up_to_step3({kCbc});
        // The list can hold other widgets than plain result rows, so only those that really are a
        // ParameterResultRow get a value.
        for (QWidget* entry : form.result_section->parameter_rows()) {
            if (auto* row = qobject_cast<ParameterResultRow*>(entry)) QTest::keyClicks(row->result_input, "5");
        }
        QTest::mouseClick(form.btn_finish, Qt::LeftButton);
        QCOMPARE(desk.count(QStringLiteral("reports")), 1);
        QVERIFY(QTest::qWaitFor([&] { return !desk.page->is_loading() && desk.page->table->row_count() == 1; }, 5000));
        // Downloads the PDF of the first table row and returns its path, or an empty string when
        // the last box did not report a saved file. The callers check for that.
        const auto download = [&] {
            auto done = std::make_shared<ShownBox>();
            answer_next_modal([done](QDialog* question) {
                answer_next_modal([done](QDialog* box) {
                    *done = read_box(box);
                    click_button(box, QStringLiteral("OK"));
                });
                click_button(question, QStringLiteral("Yes (With Header/Footer)"));
            });
            for (const TableAction& action : actions_of(desk.page->table, 0)) {
                if (action.tooltip == QStringLiteral("PDF")) action.callback();
            }
            const QString prefix = QStringLiteral("PDF automatically saved to:\n");
            return done->message.startsWith(prefix) ? done->message.mid(prefix.size()) : QString();
        };
        // The editor's empty document was stored as the notes.
        const QString stored_notes = desk.conn().scalar(QStringLiteral("SELECT result_text FROM reports")).toString();
        // An untouched rich text editor still hands over a full HTML document with a style block.
        // The stored notes are thus not an empty string, which is the case this test is about.
        QVERIFY2(stored_notes.contains(QStringLiteral("<style")), qPrintable(stored_notes));
        const QString untouched = download();
        QVERIFY(!untouched.isEmpty());
        // QFile::copy does not overwrite, so a picture left by an earlier run has to be removed
        // first.
        QFile::remove(shot_path(QStringLiteral("wizard_untouched_notes"), QStringLiteral(".pdf")));
        QFile::copy(untouched, shot_path(QStringLiteral("wizard_untouched_notes"), QStringLiteral(".pdf")));
        QCOMPARE(pdf_page_count(untouched), 1);

        // The same report with no notes stored at all prints the very same page.
        desk.conn().execute(QStringLiteral("UPDATE reports SET result_text = ''"));
        desk.conn().commit();
        const QString without_notes = download();
        // The two paths must differ, otherwise the comparison below would hold one file against
        // itself.
        QVERIFY(!without_notes.isEmpty() && without_notes != untouched);
        const QList<QImage> printed = page_pictures(untouched);
        // page_pictures returns an empty list when it cannot render. Without this check two failed
        // renderings would be equal and the test would pass.
        QCOMPARE(printed.size(), 1);
        QVERIFY2(printed == page_pictures(without_notes), "an empty notes box was printed");
    }

    // Lets the very last insert of the save fail, when the rows of the other tables are already
    // written, so the rollback has the most to undo.
    void a_failed_last_write_stores_nothing_and_finish_again_stores_one_set()
    {
        WizardDesk desk;
        NewReportWizardForm& form = desk.open();
        desk.fill_up_to_step3({kCbc});
        const QStringList names = stored_names(desk.conn(), desk.test_id(kCbc));
        // A copy, because replace() changes the string in place. The name goes into the SQL as
        // text, since SQLite allows no bound parameters inside a trigger; a quote in it is
        // doubled, so d'X becomes d''X.
        QString last_name = names.last();
        desk.conn().execute(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON report_parameters WHEN NEW.parameter_name = '%1' "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                .arg(last_name.replace(QLatin1Char('\''), QStringLiteral("''"))));
        desk.conn().commit();
        // One result out of all is filled in. The counts further down still expect a row for each
        // parameter, the empty ones included.
        QTest::keyClicks(desk.row_named(names.first())->result_input, QStringLiteral("13.5"));

        const auto shown = answer_box();
        QTest::mouseClick(form.btn_finish, Qt::LeftButton);
        QVERIFY(shown->labels.contains(QStringLiteral("Error")));
        QCOMPARE(shown->message, QStringLiteral("Failed to save:\ndisk full"));
        // None of the seven tables kept a row, although the failure came only at the last
        // parameter.
        QCOMPARE(registration_counts(desk), (QList<qint64>{0, 0, 0, 0, 0, 0, 0}));
        QVERIFY(desk.wizard_shown());
        QCOMPARE(desk.step(), 2);
        // The form still holds the typed result, so the user can press Finish again without
        // entering anything twice.
        QCOMPARE(desk.row_named(names.first())->result_text(), QStringLiteral("13.5"));

        desk.conn().execute(QStringLiteral("DROP TRIGGER refuse"));
        desk.conn().commit();
        QTest::mouseClick(form.btn_finish, Qt::LeftButton);
        // Six single rows and one row per parameter. A leftover from the failed attempt would show
        // as a 2 or as a doubled last number.
        const QList<qint64> one_set{1, 1, 1, 1, 1, 1, names.size()};
        QCOMPARE(registration_counts(desk), one_set);
        // The query returns many rows and scalar takes the first, which by id is the first
        // parameter, the one that was typed.
        QCOMPARE(desk.db.other_connection()
                     ->scalar(QStringLiteral("SELECT result_value FROM report_parameters ORDER BY id"))
                     .toString(),
                 QStringLiteral("13.5"));

        // A Finish that still reaches the wizard after the save hands nothing over again.
        const auto refused = answer_box();
        // Calls the handler directly, as a late second click would. The form was emptied after the
        // save, so the check for a first name stops it before anything is written.
        form.on_save_clicked();
        QCOMPARE(refused->message, QStringLiteral("First name is required"));
        QCOMPARE(registration_counts(desk), one_set);
    }

    // The handed_on column holds the age the form passes on. An invalid QVariant means that no age
    // was given; in the refused rows it is not looked at, because the test returns earlier.
    void the_age_is_checked_before_step_two_data()
    {
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QVariant>("handed_on");
        QTest::newRow("empty") << ""
                               << "" << QVariant();
        QTest::newRow("blanks around") << " 42 "
                                       << "" << QVariant(42);
        // Zero is a real age and must not be mistaken for an empty field.
        QTest::newRow("newborn") << "0"
                                 << "" << QVariant(0);
        QTest::newRow("oldest") << "150"
                                << "" << QVariant(150);
        QTest::newRow("too old") << "151"
                                 << "Age must be between 0 and 150." << QVariant();
        QTest::newRow("negative") << "-3"
                                  << "Age must be between 0 and 150." << QVariant();
        QTest::newRow("fraction") << "4.5"
                                  << "Age must be a valid number." << QVariant();
        QTest::newRow("word") << "forty"
                              << "Age must be a valid number." << QVariant();
        // Too large for a 64-bit integer, yet it is reported as out of range and not as an invalid
        // number.
        QTest::newRow("huge") << "99999999999999999999"
                              << "Age must be between 0 and 150." << QVariant();
    }

    void the_age_is_checked_before_step_two()
    {
        QFETCH(QString, age);
        QFETCH(QString, message);
        QFETCH(QVariant, handed_on);
        WizardDesk desk;
        NewReportWizardForm& form = desk.open();
        QTest::keyClicks(form.fname_input, QStringLiteral("Asha"));
        QTest::keyClicks(form.age_input, age);
        std::shared_ptr<ShownBox> shown;
        // An answer is armed just for the rows that expect a box; left waiting, it would have no
        // box to answer.
        if (!message.isEmpty()) shown = answer_box();
        QTest::mouseClick(form.btn_next, Qt::LeftButton);
        if (!message.isEmpty()) {
            QCOMPARE(shown->message, message);
            QVERIFY(shown->labels.contains(QStringLiteral("Validation Error")));
            QCOMPARE(desk.step(), 0);
            return;
        }
        QCOMPARE(desk.step(), 1);
        // The optional is turned into a QVariant so that "no age" and "age 0" stay distinct in the
        // comparison.
        const std::optional<qint64> handed_age = form.get_patient_data().age;
        QCOMPARE(handed_age ? QVariant(*handed_age) : QVariant(), handed_on);
    }

    // The finish refuses a phone with too few or too many digits (its dialling code aside), so the
    // first step does, where the phone can still be put right.
    void the_phone_is_checked_before_step_two_data()
    {
        // The rows sit on both sides of the limits: 6 digits are refused, 15 pass and 16 are
        // refused. Letters and blanks do not count as digits, so "98 45 01" has six. No phone at
        // all is accepted.
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("message");
        QTest::newRow("none") << ""
                              << "";
        QTest::newRow("letters") << "abc"
                                 << "Phone number must have at least 7 digits.";
        QTest::newRow("six digits") << "98 45 01"
                                    << "Phone number must have at least 7 digits.";
        QTest::newRow("sixteen digits") << "1234567890123456"
                                        << "Phone number must have at most 15 digits.";
        QTest::newRow("fifteen digits") << "123456789012345"
                                        << "";
        // A number that brings its own dialling code passes with ten digits after the 44.
        QTest::newRow("with its own code") << "+44 20 7946 0958"
                                           << "";
    }

    void the_phone_is_checked_before_step_two()
    {
        QFETCH(QString, phone);
        QFETCH(QString, message);
        WizardDesk desk;
        NewReportWizardForm& form = desk.open();
        QTest::keyClicks(form.fname_input, QStringLiteral("Asha"));
        QTest::keyClicks(form.phone_input, phone);
        std::shared_ptr<ShownBox> shown;
        if (!message.isEmpty()) shown = answer_box();
        QTest::mouseClick(form.btn_next, Qt::LeftButton);
        // An empty message stands for an accepted phone, where the wizard simply moves on to the
        // second step.
        if (message.isEmpty()) {
            QCOMPARE(desk.step(), 1);
            return;
        }
        QCOMPARE(shown->message, message);
        QVERIFY(shown->labels.contains(QStringLiteral("Validation Error")));
        QCOMPARE(desk.step(), 0);
    }

    void moving_on_needs_a_first_name_and_a_test()
    {
        WizardDesk desk;
        NewReportWizardForm& form = desk.open();
        // Three blanks are not a name: the check looks at the trimmed text.
        QTest::keyClicks(form.fname_input, QStringLiteral("   "));
        auto shown = answer_box();
        // The last field of the step is used here, so Enter goes through the same check as the
        // Next button.
        form.collector_combo->setFocus();
        press_here(Qt::Key_Return);
        QCOMPARE(shown->message, QStringLiteral("First name is required"));
        QCOMPARE(desk.step(), 0);

        desk.activate();
        // The new keys join the blanks already in the field, and the trimmed name is now good
        // enough to move on.
        QTest::keyClicks(form.fname_input, QStringLiteral("Asha"));
        QTest::mouseClick(form.btn_next, Qt::LeftButton);
        QCOMPARE(desk.step(), 1);
        // A second answer is needed because each one serves a single box; the pointer now refers
        // to the new box.
        shown = answer_box();
        form.doctor_combo->setFocus();
        press_here(Qt::Key_Return);
        QCOMPARE(shown->message, QStringLiteral("Please select at least one Test to proceed to Report generation."));
        QCOMPARE(desk.step(), 1);
    }

    // Goes back from the third step to see that its fields do not linger in the Enter order, and
    // that walking backwards stops at the first field of the step on view.
    void enter_stays_within_the_visible_step()
    {
        WizardDesk desk;
        NewReportWizardForm& form = desk.open();
        desk.fill_up_to_step3({kCbc});
        QTest::mouseClick(form.btn_back2, Qt::LeftButton);
        QCOMPARE(desk.step(), 1);
        form.sample_id_input->setFocus();
        // Shift with Enter goes backwards. The sample id comes first in this step, so the focus
        // has nowhere to go and must not slip into the step before.
        press_here(Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(focused(), form.sample_id_input);
        // With the third step already filled, the Enter order must again hold second-step fields
        // and nothing else.
        for (const NavEntry& entry : form.nav_widgets()) QVERIFY(form._step2_tab_order.contains(entry.widget.data()));
        QTest::mouseClick(form.btn_back, Qt::LeftButton);
        QCOMPARE(desk.step(), 0);
        // Back and forth keeps what was entered.
        QCOMPARE(form.fname_input->text(), QStringLiteral("Meera"));
        QTest::mouseClick(form.btn_next, Qt::LeftButton);
        QCOMPARE(form.test_widget->get_selected_test_ids(), QList<qint64>{desk.test_id(kCbc)});
    }

    // Enters a value of each kind in step 3, removes one test in step 2 and returns. What belonged
    // to the other two tests, the date and the notes must survive; what belonged to the removed
    // test must be gone.
    void going_back_keeps_the_results_of_tests_still_ticked()
    {
        WizardDesk desk;
        NewReportWizardForm& form = desk.open();
        desk.fill_up_to_step3({kCbc, kUrine, kWidal});
        QTest::keyClicks(desk.row_named(QStringLiteral("Hemoglobin (Hb)"))->result_input, QStringLiteral("13.5"));
        QTest::keyClicks(desk.row_named(QStringLiteral("Colour"))->result_input, QStringLiteral("Amber"));
        // The third cell is used so that a value restored to the wrong place, such as the first
        // cell, would be noticed.
        auto* cell = qobject_cast<QComboBox*>(desk.titration_table()->get_editable_inputs().at(2));
        cell->setCurrentText(QStringLiteral("+"));
        TestResultCard* cbc_card = form.result_section->test_cards().first();
        QTest::mouseClick(cbc_card->_interp_active, Qt::LeftButton);
        QTest::keyClicks(cbc_card->_interp_text_input, QStringLiteral("Mild anaemia"));
        form.report_date_input->setDate({2026, 3, 9});
        QTest::keyClicks(form.report_notes_input->_editor, QStringLiteral("Kept"));

        QTest::mouseClick(form.btn_back2, Qt::LeftButton);
        desk.tick(kUrine, false);
        QTest::mouseClick(form.btn_next2, Qt::LeftButton);
        QCOMPARE(desk.step(), 2);
        // Three tests were chosen and one unticked, so two cards remain, and a lookup of a urine
        // row finds nothing.
        QCOMPARE(form.result_section->test_cards().size(), 2);
        QVERIFY(!desk.row_named(QStringLiteral("Colour")));
        QCOMPARE(desk.row_named(QStringLiteral("Hemoglobin (Hb)"))->result_text(), QStringLiteral("13.5"));
        // The table, like the card below, is fetched again: returning to step 3 builds new
        // widgets, and the earlier pointers belong to the old ones.
        QCOMPARE(qobject_cast<QComboBox*>(desk.titration_table()->get_editable_inputs().at(2))->currentText(),
                 QStringLiteral("+"));
        cbc_card = form.result_section->test_cards().first();
        QVERIFY(cbc_card->_interp_active->isChecked());
        QCOMPARE(cbc_card->_interp_text_input->text(), QStringLiteral("Mild anaemia"));
        QCOMPARE(form.report_date_input->date(), QDate(2026, 3, 9));
        QVERIFY(form.report_notes_input->toPlainText().contains(QStringLiteral("Kept")));

        // The Enter order holds only the new step's live inputs, and walking it past the old ones
        // is safe once they are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QWidget*> inputs = form.result_section->editable_inputs();
        // The report date is part of the Enter order but not a result input, hence one more entry
        // than there are inputs.
        QCOMPARE(form.nav_widgets().size(), inputs.size() + 1);
        for (const NavEntry& entry : form.nav_widgets()) {
            QVERIFY(entry.widget);
            QVERIFY(entry.widget == form.report_date_input || inputs.contains(entry.widget.data()));
        }
        form.report_date_input->setFocus();
        // Starting at the date, one Enter per input ends exactly on the last one; 34 inputs take
        // 34 presses.
        for (int i = 0; i < inputs.size(); ++i) press_here(Qt::Key_Return);
        QCOMPARE(focused(), inputs.last());
        // 14 blood count rows and 20 titration cells; the 17 urine rows went with their test.
        QCOMPARE(form.get_report_data().parameters.size(), 14 + 20);
    }

    // Changes fields in all three steps, discards them and opens the wizard again. The page shows
    // the same form object a second time, so each field has to be reset, since no new form starts
    // with clean ones.
    void closing_and_opening_again_starts_empty()
    {
        WizardDesk desk;
        add_collector(desk.conn(), QStringLiteral("Anil"), QStringLiteral("Kumar"), desk.center);
        NewReportWizardForm& form = desk.open();
        // An entry other than the first is chosen, here and for the status below, so that a reset
        // that does not happen can be seen.
        form.title_combo->setCurrentIndex(3);
        desk.fill_up_to_step3({kCbc});
        QTest::keyClicks(form.report_notes_input->_editor, QStringLiteral("old notes"));
        form.report_date_input->setDate({2026, 1, 1});
        QTest::mouseClick(form.btn_back2, Qt::LeftButton);
        QTest::keyClicks(form.sample_id_input, QStringLiteral("LAB-9"));
        form.status_combo->setCurrentIndex(2);
        QTest::mouseClick(form.btn_back, Qt::LeftButton);
        QString asked;
        // Cancel asks first because data was entered. The text is copied out of the box while it
        // is open and compared after the click.
        answer_next_modal([&asked](QDialog* question) {
            asked = read_box(question).message;
            click_button(question, QStringLiteral("Yes"));
        });
        QTest::mouseClick(form.btn_cancel1, Qt::LeftButton);
        QCOMPARE(asked, QStringLiteral("Discard unsaved changes?"));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
        QCOMPARE(desk.count(QStringLiteral("patients")), 0);

        desk.page->add_patient_wizard();
        QVERIFY(desk.wizard_shown());
        QCOMPARE(desk.step(), 0);
        // The sheet draws the step marked current in bold.
        QVERIFY(form.step1_indicator->property("current").toBool());
        QVERIFY(!form.step3_indicator->property("current").toBool());
        QCOMPARE(form.title_combo->currentText(), QStringLiteral("Mr."));
        QCOMPARE(form.fname_input->text(), QString());
        // A fresh form is not without a collector: it starts on the first entry of the list.
        QCOMPARE(form.collector_combo->currentText(),
                 QStringLiteral("\u2068Anil Kumar\u2069 — \u2068North Wing\u2069"));
        QCOMPARE(form.sample_id_input->text(), QString());
        QCOMPARE(form.status_combo->currentData().toString(), QStringLiteral("pending"));
        // The entry for no doctor carries no id, so its data is an invalid QVariant.
        QVERIFY(!form.doctor_combo->currentData().isValid());
        QCOMPARE(form.test_widget->get_selected_test_ids(), QList<qint64>{});
        QCOMPARE(form.date_input->date(), wizard_today());
        QCOMPARE(form.report_date_input->date(), wizard_today());
        QCOMPARE(form.report_notes_input->toPlainText(), QString());
        QVERIFY(form.result_section->parameter_rows().isEmpty());
        QCOMPARE(form.get_report_data().parameters, QList<ResultRow>());
    }

    // Typing only filters the collector list: text that names no collector keeps the wizard on
    // its first step, and the whole text of an entry takes that collector.
    void the_collector_box_takes_only_a_collector()
    {
        // One known collector is enough: the test types a name that is not in the list, then the
        // full text of the entry that is.
        WizardDesk desk;
        const qint64 anil = add_collector(desk.conn(), QStringLiteral("Anil"), QStringLiteral("Kumar"), desk.center);
        NewReportWizardForm& form = desk.open();
        QTest::keyClicks(form.fname_input, QStringLiteral("Asha"));
        QLineEdit* text = form.collector_combo->lineEdit();
        // The box starts with a collector already chosen, so its text has to go before another can
        // be entered.
        text->clear();
        text->insert(QStringLiteral("Nobody"));
        const auto refused = answer_box();
        QTest::mouseClick(form.btn_next, Qt::LeftButton);
        QVERIFY(refused->labels.contains(QStringLiteral("Validation Error")));
        QCOMPARE(refused->message,
                 QStringLiteral(
                     "No collector is named \"Nobody\". Choose one from the Collected By list, or clear the box."));
        QCOMPARE(desk.step(), 0);

        text->clear();
        // Matching ignores upper and lower case, and the invisible direction marks of the entry
        // need not be typed.
        text->insert(QStringLiteral("anil kumar — north wing"));
        QTest::mouseClick(form.btn_next, Qt::LeftButton);
        QCOMPARE(desk.step(), 1);
        // value_or(0) lets a missing collector fail the comparison, as the stored id is not 0.
        // Patient and sample both have to carry it.
        QCOMPARE(form.get_sample_data().collector_id.value_or(0), anil);
        QCOMPARE(form.get_patient_data().collector_id.value_or(0), anil);
    }

    // A search left in the test picker is gone at the next opening, and the list shows every test.
    void the_test_search_and_its_list_agree_at_each_opening()
    {
        WizardDesk desk;
        NewReportWizardForm& form = desk.open();
        TestMultiSelectWidget* picker = form.test_widget;
        const int all_tests = static_cast<int>(picker->box_order.size());
        QTest::keyClicks(picker->search_input, QStringLiteral("lipid"));
        // Counts the boxes that the filter has not hidden. isHidden looks at the box itself, so a
        // box still counts when the wizard around it is out of view, where isVisible would say no.
        const auto shown = [picker] {
            int count = 0;
            for (const QCheckBox* box : std::as_const(picker->checkboxes)) count += box->isHidden() ? 0 : 1;
            return count;
        };
        // The search must really shorten the list without emptying it, or the comparison after
        // reopening would prove nothing.
        QVERIFY(shown() > 0 && shown() < all_tests);
        // No question is answered here: a search text alone does not count as an unsaved change,
        // so Cancel closes the wizard at once.
        QTest::mouseClick(form.btn_cancel1, Qt::LeftButton);
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);

        desk.page->add_patient_wizard();
        QVERIFY(desk.wizard_shown());
        QCOMPARE(picker->search_input->text(), QString());
        QCOMPARE(shown(), all_tests);
        picker->resize(900, 360);
        QVERIFY(picker->grab().save(shot_path(QStringLiteral("wizard_opened_again_test_search"))));
    }

    // Each row gives the rights of a staff user and says which of the two "+" buttons that user
    // should get. The patient create right is in all three, because the wizard does not open
    // without it.
    void quick_adds_follow_the_create_rights_data()
    {
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<bool>("collector_plus");
        QTest::addColumn<bool>("doctor_plus");
        QTest::newRow("patients only") << R"({"patients": ["create", "read"]})" << false << false;
        QTest::newRow("collectors") << R"({"patients": ["create"], "sample_collectors": ["create"]})" << true << false;
        QTest::newRow("doctors") << R"({"patients": ["create"], "doctors": ["create"]})" << false << true;
    }

    void quick_adds_follow_the_create_rights()
    {
        QFETCH(QString, permissions);
        QFETCH(bool, collector_plus);
        QFETCH(bool, doctor_plus);
        WizardDesk desk(QStringLiteral("staff"), permissions);
        NewReportWizardForm& form = desk.open();
        QVERIFY(desk.wizard_shown());
        QCOMPARE(form.btn_add_collector->isVisible(), collector_plus);
        // Switches the page directly, without filling in step 1. isVisible is false for a widget
        // on a hidden page, so the doctor button could not be judged from the first step.
        form.wizard_stack->setCurrentIndex(1);
        QCOMPARE(form.btn_add_doctor->isVisible(), doctor_plus);
        // The handlers ask again, whatever the buttons showed.
        if (!collector_plus) {
            const auto refused = answer_box();
            // Called past the hidden button, the handler must refuse by itself and open no
            // quick-add dialog.
            form.on_quick_add_collector();
            QVERIFY(refused->labels.contains(QStringLiteral("Access Denied")));
        }
        if (!doctor_plus) {
            const auto refused = answer_box();
            form.on_quick_add_doctor();
            QVERIFY(refused->labels.contains(QStringLiteral("Access Denied")));
        }
        QCOMPARE(desk.count(QStringLiteral("sample_collectors")), 0);
        QCOMPARE(desk.count(QStringLiteral("doctors")), 0);
    }

    // Stores 520 collectors first, so a list cut at 500 entries would miss the one added in place.
    void a_collector_added_in_place_is_chosen_beyond_the_first_500()
    {
        WizardDesk desk;
        for (int i = 0; i < 520; ++i) {
            // Padding to three digits gives Aa000 to Aa519, so that text order equals number order
            // and "Zara" sorts after all of them.
            desk.conn().execute(
                QStringLiteral("INSERT INTO sample_collectors (first_name, last_name, center_id) VALUES (?, 'A', ?)"),
                {QStringLiteral("Aa%1").arg(i, 3, 10, QLatin1Char('0')), desk.center});
        }
        desk.conn().commit();
        NewReportWizardForm& form = desk.open();
        answer_next_modal([&](QDialog* dialog) {
            auto* quick = qobject_cast<QuickAddCollectorDialog*>(dialog);
            QTest::keyClicks(quick->fname_input, QStringLiteral("Zara"));
            quick->center_combo->setCurrentIndex(quick->center_combo->findData(desk.center));
            click_button(dialog, QStringLiteral("Save"));
        });
        QTest::mouseClick(form.btn_add_collector, Qt::LeftButton);
        QCOMPARE(form.collector_combo->count(), 521);
        // Positions count from 0: 520 older entries take 0 to 519, and the new one stands at 520.
        QCOMPARE(form.collector_combo->currentIndex(), 520);
        // No last name was entered, and neither the entry nor the stored name shows a blank in its
        // place.
        QCOMPARE(form.collector_combo->currentText(), QStringLiteral("\u2068Zara\u2069 — \u2068North Wing\u2069"));
        QCOMPARE(form.get_sample_data().collected_by, QStringLiteral("Zara"));
        QCOMPARE(form.get_sample_data().center_id.value_or(0), desk.center);
    }

    void staff_without_the_patient_create_right_never_see_the_wizard()
    {
        WizardDesk desk(QStringLiteral("staff"), R"({"patients": ["read"]})");
        const auto refused = answer_box();
        // The form returned by open() is ignored; what counts is the refusal and that the wizard
        // stays off the screen.
        desk.open();
        QVERIFY(refused->labels.contains(QStringLiteral("Access Denied")));
        QVERIFY(!desk.wizard_shown());
    }

    // Both users may register patients. They differ only in updating or merely reading the test
    // catalogue, which decides whether the edit button exists.
    void ranges_are_corrected_only_with_the_catalogue_update_right_data()
    {
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<bool>("offered");
        QTest::newRow("catalogue update") << R"({"patients": ["create"], "diagnostic_tests": ["update"]})" << true;
        QTest::newRow("catalogue read") << R"({"patients": ["create"], "diagnostic_tests": ["read"]})" << false;
    }

    void ranges_are_corrected_only_with_the_catalogue_update_right()
    {
        QFETCH(QString, permissions);
        QFETCH(bool, offered);
        WizardDesk desk(QStringLiteral("staff"), permissions);
        desk.open();
        desk.fill_up_to_step3({kCbc});
        // Compares the presence of a button with the expected flag: edit_button_of returns null
        // when there is none.
        QCOMPARE(edit_button_of(desk.row_named(QStringLiteral("Hemoglobin (Hb)"))) != nullptr, offered);
    }

    // Corrects a range in one row and a unit in another, then presses Done once. A trigger records
    // which catalogue rows were written, so rows rewritten with the same values would be noticed
    // as well.
    void done_writes_only_the_changed_rows_in_one_transaction()
    {
        WizardDesk desk;
        const qint64 cbc = desk.test_id(kCbc);
        desk.conn().execute(QStringLiteral("CREATE TABLE touched (id INTEGER)"));
        // SQLite fires this for each row an UPDATE hits, even when no value changes.
        desk.conn().execute(QStringLiteral(
            "CREATE TRIGGER note AFTER UPDATE ON test_parameters BEGIN INSERT INTO touched VALUES (NEW.id); END"));
        desk.conn().commit();
        const Records before = catalogue_rows(desk.conn(), cbc);
        desk.open();
        desk.fill_up_to_step3({kCbc});
        ParameterResultRow* hb = desk.row_named(QStringLiteral("Hemoglobin (Hb)"));
        ParameterResultRow* mcv = desk.row_named(QStringLiteral("MCV"));
        QPushButton* edit = edit_button_of(hb);
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(edit->text(), QStringLiteral("✔ Done"));
        QVERIFY(!hb->ref_range_input->isReadOnly());
        // The button unlocks its own block of rows: MCV is saved along with Hemoglobin below,
        // while Neutrophils stays locked.
        QVERIFY(desk.row_named(QStringLiteral("Neutrophils"))->ref_range_input->isReadOnly());
        // An en dash separates the numbers here. It must be understood like a hyphen, giving 12.5
        // as the low and 16.5 as the high limit.
        hb->ref_range_input->setText(QStringLiteral("12.5 – 16.5"));
        mcv->unit_input->setText(QStringLiteral("fl"));
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(edit->text(), QStringLiteral("✏ Edit"));
        QVERIFY(hb->ref_range_input->isReadOnly());
        QVERIFY(!desk.conn().in_transaction());

        const std::unique_ptr<Db> other = desk.db.other_connection();
        QList<qint64> touched;
        for (const Row& row : other->rows(QStringLiteral("SELECT id FROM touched ORDER BY id")))
            touched << row.value(0).toLongLong();
        const qint64 hb_id = hb->param_data.id.toLongLong();
        const qint64 mcv_id = mcv->param_data.id.toLongLong();
        // The ids are read back sorted, so the smaller of the two is put first. A third id, or one
        // listed twice, would mean a needless write.
        QCOMPARE(touched, (QList<qint64>{std::min(hb_id, mcv_id), std::max(hb_id, mcv_id)}));
        const Records after = catalogue_rows(*other, cbc);
        // Takes the earlier snapshot, puts in the three values that were meant to change, and
        // compares whole rows, so a slip in any other column or row is caught.
        for (int i = 0; i < before.size(); ++i) {
            Record expected = before.at(i);
            const qint64 id = expected.value("id").toLongLong();
            if (id == hb_id) {
                expected.insert("reference_low", "12.5");
                expected.insert("reference_high", "16.5");
            } else if (id == mcv_id) {
                expected.insert("unit", "fl");
            }
            QCOMPARE(after.at(i), expected);
        }
        // The corrected texts are also what this report keeps.
        QCOMPARE(hb->get_data().reference_range, QStringLiteral("12.5 – 16.5"));
    }

    // A limit standing alone must keep its direction through an edit. A bare number means "at
    // most" in the high column and "at least" in the low one; a strict sign is stored along with
    // the number.
    void a_lone_upper_limit_stays_an_upper_limit_data()
    {
        QTest::addColumn<QVariant>("stored_low");
        QTest::addColumn<QVariant>("stored_high");
        QTest::addColumn<QString>("typed_range");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("shown_after");
        // A null placeholder for the two rows that leave the range alone and change the unit.
        const QString keep;
        QTest::newRow("shown ≤, only the unit changed") << QVariant() << QVariant("5") << keep << ""
                                                        << "5"
                                                        << "≤ 5";
        // The sign has to stay in the stored text, because a bare 5 in the high column would be
        // shown as "≤ 5".
        QTest::newRow("stored strict, only the unit changed") << QVariant("") << QVariant("< 5") << keep << ""
                                                              << "< 5"
                                                              << "< 5";
        // The old low limit of 1 must be cleared: left in place it would turn "≤ 7" into the range
        // 1 to 7.
        QTest::newRow("typed ≤") << QVariant("1") << QVariant("2") << "≤ 7"
                                 << ""
                                 << "7"
                                 << "≤ 7";
        QTest::newRow("typed strict") << QVariant("1") << QVariant("2") << "< 5"
                                      << ""
                                      << "< 5"
                                      << "< 5";
        QTest::newRow("typed ≥") << QVariant() << QVariant("5") << "≥ 3"
                                 << "3"
                                 << ""
                                 << "≥ 3";
        // Text that is no limit at all goes into the low column whole, and the old high limit is
        // cleared.
        QTest::newRow("typed word") << QVariant() << QVariant("5") << "Negative"
                                    << "Negative"
                                    << ""
                                    << "Negative";
        QTest::newRow("emptied") << QVariant("1") << QVariant("2") << ""
                                 << ""
                                 << ""
                                 << "";
    }

    void a_lone_upper_limit_stays_an_upper_limit()
    {
        QFETCH(QVariant, stored_low);
        QFETCH(QVariant, stored_high);
        QFETCH(QString, typed_range);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(QString, shown_after);
        WizardDesk desk;
        const qint64 cbc = desk.test_id(kCbc);
        // Changed before the wizard opens, so that the row is built from these limits.
        desk.conn().execute(
            QStringLiteral("UPDATE test_parameters SET reference_low = ?, reference_high = ? WHERE test_id = ? "
                           "AND parameter_name = 'Basophils'"),
            {stored_low, stored_high, cbc});
        desk.conn().commit();
        desk.open();
        desk.fill_up_to_step3({kCbc});
        ParameterResultRow* row = desk.row_named(QStringLiteral("Basophils"));
        QPushButton* edit = edit_button_of(row);
        QTest::mouseClick(edit, Qt::LeftButton);
        // The branch depends on the names of the data rows, so renaming one of these two means
        // changing it here as well. With a QByteArray on one side, == compares the text and not
        // the pointers.
        if (QTest::currentDataTag() == QByteArrayLiteral("shown ≤, only the unit changed")
            || QTest::currentDataTag() == QByteArrayLiteral("stored strict, only the unit changed")) {
            row->unit_input->setText(QStringLiteral("mg/dL"));
        } else {
            row->ref_range_input->setText(typed_range);
        }
        QTest::mouseClick(edit, Qt::LeftButton);
        const Record stored = *desk.db.other_connection()->query_one(
            QStringLiteral("SELECT reference_low, reference_high FROM test_parameters WHERE test_id = ? AND "
                           "parameter_name = 'Basophils'"),
            {cbc});
        // toString gives an empty text for NULL too, so these checks do not tell a NULL limit from
        // an empty one.
        QCOMPARE(stored.value("reference_low").toString(), low);
        QCOMPARE(stored.value("reference_high").toString(), high);

        // Opened again, the row shows the limit as it was meant.
        QTest::mouseClick(desk.wizard().btn_back2, Qt::LeftButton);
        QTest::mouseClick(desk.wizard().btn_next2, Qt::LeftButton);
        QCOMPARE(desk.row_named(QStringLiteral("Basophils"))->ref_range_input->text(), shown_after);
    }

    // A range typed in place is kept whole unless it is two numbers or a sign and one number, and
    // reads back as typed: in the step opened again, in the saved report and in its print.
    void a_typed_range_reads_back_as_typed_data()
    {
        // The columns are the typed text, the two stored limits and the text shown later. A text
        // kept whole goes to the high column when it starts with ≤ and to the low column
        // otherwise.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("shown");
        // The unit after the number keeps this from being a sign and one number, so sign, number
        // and unit are stored together.
        QTest::newRow("a lower limit with its unit") << "≥ 40 mg/dL"
                                                     << "≥ 40 mg/dL"
                                                     << ""
                                                     << "≥ 40 mg/dL";
        QTest::newRow("an upper limit with its unit") << "≤ 5.7 %"
                                                      << ""
                                                      << "≤ 5.7 %"
                                                      << "≤ 5.7 %";
        QTest::newRow("a lower limit with a note") << "≥ 12 (adult)"
                                                   << "≥ 12 (adult)"
                                                   << ""
                                                   << "≥ 12 (adult)";
        QTest::newRow("an upper limit in femtolitres") << "≤ 100 fL"
                                                       << ""
                                                       << "≤ 100 fL"
                                                       << "≤ 100 fL";
        QTest::newRow("a tight lower limit with a note") << "≥40 (desirable)"
                                                         << "≥40 (desirable)"
                                                         << ""
                                                         << "≥40 (desirable)";
        QTest::newRow("a sign alone") << "≥"
                                      << "≥"
                                      << ""
                                      << "≥";
        // The leading minus is a sign and not the dash of a range, so this is neither an empty low
        // limit nor a high limit of 10.
        QTest::newRow("a negative number") << "-10"
                                           << "-10"
                                           << ""
                                           << "-10";
        QTest::newRow("a doubled dash") << "10--20"
                                        << "10--20"
                                        << ""
                                        << "10--20";
        // Here the number alone is stored; the low column already says "at least", and the sign is
        // put back when the row is shown.
        QTest::newRow("a sign and a number") << "≥ 5"
                                             << "5"
                                             << ""
                                             << "≥ 5";
        // Two plain numbers are split over both columns, and the display joins them with blanks
        // around the dash. This is the one row whose text is not shown exactly as typed.
        QTest::newRow("two numbers") << "1-3"
                                     << "1"
                                     << "3"
                                     << "1 - 3";
    }
    void a_typed_range_reads_back_as_typed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(QString, shown);
        WizardDesk desk;
        const qint64 cbc = desk.test_id(kCbc);
        // Taken before the edit and patched further down with the expected limits, then used
        // twice: after Done and again after the report is saved.
        Records catalogue = catalogue_rows(desk.conn(), cbc);
        desk.open();
        desk.fill_up_to_step3({kCbc});
        ParameterResultRow* row = desk.row_named(QStringLiteral("Basophils"));
        QPushButton* edit = edit_button_of(row);
        QTest::mouseClick(edit, Qt::LeftButton);
        row->ref_range_input->clear();
        type_text(row->ref_range_input, typed);
        QTest::mouseClick(edit, Qt::LeftButton);
        // The button returning to its first text shows that the correction was accepted; a failed
        // one stays on "✔ Done".
        QCOMPARE(edit->text(), QStringLiteral("✏ Edit"));

        // The catalogue row holds the range and nothing else of it or of the other rows changed.
        for (Record& stored : catalogue) {
            if (stored.value("parameter_name") != QLatin1String("Basophils")) continue;
            stored.insert("reference_low", low);
            stored.insert("reference_high", high);
        }
        const std::unique_ptr<Db> other = desk.db.other_connection();
        QCOMPARE(catalogue_rows(*other, cbc), catalogue);

        QTest::mouseClick(desk.wizard().btn_back2, Qt::LeftButton);
        QTest::mouseClick(desk.wizard().btn_next2, Qt::LeftButton);
        // Leaving and entering the step builds the rows anew, so the old pointer must not be used
        // any more.
        row = desk.row_named(QStringLiteral("Basophils"));
        QCOMPARE(row->ref_range_input->text(), shown);
        QTest::keyClicks(row->result_input, QStringLiteral("1"));
        QTest::mouseClick(desk.wizard().btn_finish, Qt::LeftButton);
        const QVariant report = other->scalar(QStringLiteral("SELECT id FROM reports"));
        QCOMPARE(other
                     ->scalar(QStringLiteral("SELECT reference_range FROM report_parameters WHERE report_id = ? "
                                             "AND parameter_name = 'Basophils'"),
                              {report})
                     .toString(),
                 shown);
        // Reads the rows once more through the repository function, so that both the stored column
        // and what the program gets from it are checked.
        for (const Record& printed : list_report_parameters(*other, report.toLongLong())) {
            if (printed.value("parameter_name") == QLatin1String("Basophils"))
                QCOMPARE(printed.value("reference_range").toString(), shown);
        }
        // Saving the report copies the range into it and must not write to the catalogue again.
        QCOMPARE(catalogue_rows(*other, cbc), catalogue);
    }

    // Two rows are corrected and the write of one is refused. Neither may be stored, and the step
    // must stay open for editing with the typed texts, so that a second press on Done can finish
    // the job.
    void a_failed_correction_rolls_back_and_stays_in_edit_mode()
    {
        WizardDesk desk;
        const qint64 cbc = desk.test_id(kCbc);
        // Refuses the MCV row alone. The Hemoglobin update by itself would succeed, so an
        // unchanged catalogue shows that both belong to one transaction.
        desk.conn().execute(
            QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON test_parameters WHEN OLD.parameter_name = 'MCV' "
                           "BEGIN SELECT RAISE(ABORT, 'catalogue is locked'); END"));
        desk.conn().commit();
        const Records before = catalogue_rows(desk.conn(), cbc);
        desk.open();
        desk.fill_up_to_step3({kCbc});
        ParameterResultRow* hb = desk.row_named(QStringLiteral("Hemoglobin (Hb)"));
        ParameterResultRow* mcv = desk.row_named(QStringLiteral("MCV"));
        QPushButton* edit = edit_button_of(hb);
        QTest::mouseClick(edit, Qt::LeftButton);
        hb->ref_range_input->setText(QStringLiteral("≤ 17"));
        mcv->ref_range_input->setText(QStringLiteral("82 - 98"));
        const auto shown = answer_box();
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(shown->labels.contains(QStringLiteral("Error")));
        QVERIFY(shown->message.contains(QStringLiteral("catalogue is locked")));
        // The whole catalogue of the test equals the earlier snapshot, the Hemoglobin limit
        // included.
        QCOMPARE(catalogue_rows(*desk.db.other_connection(), cbc), before);
        QVERIFY(!desk.conn().in_transaction());
        // A click toggles the button, so after a failure it has to be checked again; only then
        // does the next click count as Done.
        QVERIFY(edit->isChecked());
        QCOMPARE(edit->text(), QStringLiteral("✔ Done"));
        QVERIFY(!hb->ref_range_input->isReadOnly());
        QCOMPARE(hb->ref_range_input->text(), QStringLiteral("≤ 17"));

        // Fixed and done again, both rows are written.
        desk.conn().execute(QStringLiteral("DROP TRIGGER refuse"));
        desk.conn().commit();
        // Nothing is typed again before this click: the corrected texts are still in the rows. "82
        // - 98" is split, so the high limit read below is 98.
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(edit->text(), QStringLiteral("✏ Edit"));
        QCOMPARE(desk.db.other_connection()
                     ->scalar(QStringLiteral("SELECT reference_high FROM test_parameters WHERE id = ?"),
                              {mcv->param_data.id})
                     .toString(),
                 QStringLiteral("98"));
    }
};

QTEST_MAIN(TestNewReportWizard)
#include "test_new_report_wizard.moc"
