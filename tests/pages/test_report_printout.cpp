/*
 * Checks the printed report against what was typed. Each test makes its own Lab, gets a report id
 * from enter_report() and gives that id to print(), which builds the pages from the database after
 * the form is gone, so a value lost on saving is missing on paper too. The tests then compare
 * recognised words, count flagged rows or coloured marks in the page images and, for the long
 * report, also inspect the page structure that print() hands back.
 */
#include "render/printed_flags.h"
#include "sample_desk.h"

#include "auth/auth_manager.h"
#include "data/local_db.h"
#include "data/repositories/reports.h"
#include "data/repositories/samples.h"
#include "data/repositories/tests.h"
#include "operations/reports/reports_service.h"
#include "operations/reports/stored_report_pages.h"
#include "pages/reports/parameter_result_row.h"
#include "pages/reports/report_entry_payload.h"
#include "pages/reports/report_form_widget.h"
#include "pages/reports/result_section.h"
#include "pages/reports/titration_result_table.h"
#include "render/output/pdf_export.h"
#include "render/render_helpers.h"
#include "support/committed.h"
#include "support/known_account.h"
#include "support/pdf_read_back.h"
#include "support/temp_app_data.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

// Reports entered in the report entry form on the program's own database and catalogue, saved
// through its save path, exported as PDF and read back from outside: the page images poppler
// renders at 300 dpi, the words tesseract reads on them and the codes ZXingReader finds.
namespace {

// One day after the collection date that enter_report() gives its samples, and independent of the
// machine's clock.
QDate printout_today() { return {2026, 12, 21}; }

const QString kUrine = QStringLiteral("Urine Routine Examination");
const QString kBloodCulture = QStringLiteral("Blood Culture & Sensitivity");
const QString kWidal = QStringLiteral("Widal Test (Typhoid)");

// One typed result: the row of `parameter` in the card of `test` (for a titration grid, the cell
// whose parameter is named so).
struct Typed {
    QString test;
    QString parameter;
    QString value;
};

// The patient's laboratory: the program's database with its built-in catalogue, a signed-in
// account, a pathologist who signs by default and one patient.
class Lab {
public:
    Lab() : database_(app_.root() + QStringLiteral("/lab.db")), auth_(database_)
    {
        add_known_account(conn(), QStringLiteral("path"), QStringLiteral("super_admin"), QStringLiteral("{}"));
        // The account has to exist before the login. qFatal() ends the program here, because each
        // report is stored under the signed-in user's id and no test could go on without one.
        if (!auth_.login(QStringLiteral("path"), kKnownPassword)) qFatal("sign-in refused");
        const qint64 pathologist = add_pathologist(conn(), QStringLiteral("Meera Iyer"));
        // No test chooses a pathologist in the form. The default one is what puts the name on the
        // last page, where the long report looks for it.
        conn().execute(QStringLiteral("UPDATE pathologists SET is_default = 1, designation = 'Consultant Pathologist' "
                                      "WHERE id = ?"),
                       {pathologist});
        patient = add_patient(conn(), QStringLiteral("Asha"), QStringLiteral("Rao"), QStringLiteral("Mrs."));
        conn().commit();
    }

    Db& conn() { return database_.get_connection(); }

    qint64 test_id(const QString& name)
    {
        // An unknown name gives 0, since a null result converts to 0.
        return conn().scalar(QStringLiteral("SELECT id FROM diagnostic_tests WHERE name = ?"), {name}).toLongLong();
    }

    // A sample of the patient labelled `label` ordering `tests`, entered in the report form with
    // `typed` and every other line result left as the form seeds it, saved as the reports page
    // saves it; returns the new report's id.
    qint64 enter_report(const QString& label, const QStringList& tests, const QList<Typed>& typed,
                        const QString& filler = {})
    {
        NewSampleOptions options;
        options.sample_id = label;
        const qint64 sample =
            create_sample(committed(conn()), patient, QStringLiteral("Ravi"), QStringLiteral("2026-12-20"), options);
        QList<qint64> ids;
        for (const QString& test : tests) ids << test_id(test);
        // The sample and its tests are stored before the form is built, so that the form can offer
        // the sample by its label and show a card for each test ordered.
        assign_tests_to_sample(committed(conn()), sample, ids);

        Services services(conn());
        ReportFormWidget form(
            services, [] {}, [] {}, nullptr, &printout_today);
        // Attached to the form itself: signed_in_user_id() below is asked with the form, and
        // update_permissions() has to run after the manager is set to take this account into
        // account.
        set_auth_manager(&form, &auth_);
        form.update_permissions();
        form.resize(1200, 900);
        form.show();
        // qFatal() is used in place of QVERIFY, which returns without a value and so does not fit
        // a function that returns an id.
        if (!QTest::qWaitForWindowExposed(&form)) qFatal("the form never showed");
        form.sample_combo->lineEdit()->setFocus();
        SampleDesk::pick(form.sample_combo, label);
        for (const Typed& result : typed) {
            // Stops on a name that matches no field. A misspelt parameter would otherwise only
            // print a report without that value, and the cause would be hard to see.
            if (!type_result(form, result)) qFatal("no result field for %s", qPrintable(result.parameter));
        }
        // Runs after the typed results and touches only line edits that are still empty, so typed
        // and seeded values survive. Rows with a combo box and titration grids are left alone.
        if (!filler.isEmpty()) {
            for (QWidget* entry : form.result_section->parameter_rows()) {
                auto* row = qobject_cast<ParameterResultRow*>(entry);
                auto* line = row ? qobject_cast<QLineEdit*>(row->result_input) : nullptr;
                if (line && line->text().isEmpty()) line->setText(filler);
            }
        }
        // Reads the form while it still exists; it is a local and is destroyed when this function
        // returns.
        const qint64 report = ReportsService(conn()).create(form.get_data(), signed_in_user_id(&form));
        return report;
    }

    // The report exported to PDF, read back at 300 dpi.
    PdfReadBack print(qint64 report, ReportPages* built = nullptr)
    {
        Json styling = get_active_styling(conn());
        ReportPages pages = build_pages_for_report(conn(), report, styling);
        // The name joins the test function and the data row, for example
        // "qualitative_findings_print_flagged-sterile_blood_culture", so the rows of one test do
        // not overwrite each other's output. The tag is null for a test without data. A second
        // print() in the same test would reuse the name.
        QString name = QString::fromLatin1(QTest::currentTestFunction());
        if (QTest::currentDataTag()) name += QLatin1Char('-') + QString::fromLatin1(QTest::currentDataTag());
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        // The PDF is written to the temporary root, while the read-back gets a path under the
        // working directory.
        const QString pdf = QDir(app_.root()).filePath(name + QStringLiteral(".pdf"));
        export_report_pdf(pages.pages, pages.layout_options, pdf);
        if (built) *built = pages;
        return read_back_pdf(pdf, QDir::current().filePath(QStringLiteral("report_printout/") + name));
    }

    qint64 patient = 0;

private:
    // Finds the field for one result and fills it, returning false if nothing matches. An entry is
    // either a single row, matched on test and parameter because two tests may share a parameter
    // name, or a grid that stands for a whole test and is searched cell by cell.
    static bool type_result(ReportFormWidget& form, const Typed& result)
    {
        for (QWidget* entry : form.result_section->parameter_rows()) {
            if (auto* row = qobject_cast<ParameterResultRow*>(entry)) {
                if (row->test_name != result.test || row->param_name != result.parameter) continue;
                row->result_input->setFocus();
                if (auto* combo = qobject_cast<QComboBox*>(row->result_input)) {
                    // The seeded text is selected first so that typing replaces it; otherwise the
                    // new value would be mixed into the old. This relies on the combo being
                    // editable, since lineEdit() is null for one that is not.
                    combo->lineEdit()->selectAll();
                    QTest::keyClicks(combo->lineEdit(), result.value);
                } else {
                    // Any input that is not a combo box is taken to be a line edit. The cast does
                    // not check this, so a new kind of input needs a branch of its own here.
                    auto* line = static_cast<QLineEdit*>(row->result_input);
                    line->selectAll();
                    QTest::keyClicks(line, result.value);
                }
                return true;
            }
            auto* table = qobject_cast<TitrationResultTable*>(entry);
            if (!table || table->test_name != result.test) continue;
            const QList<ResultRow> cells = table->get_data();
            const QList<QWidget*> inputs = table->get_editable_inputs();
            // The two lists run in parallel: cell i of get_data() belongs to input i. The order of
            // both has to stay the same in the table, or the value lands in another cell.
            for (qsizetype i = 0; i < cells.size() && i < inputs.size(); ++i) {
                if (cells.at(i).parameter_name != result.parameter) continue;
                auto* cell = qobject_cast<QComboBox*>(inputs.at(i));
                cell->setCurrentText(result.value);
                return true;
            }
        }
        return false;
    }

    // Declared in the order they depend on each other: the database file lies in the temporary
    // root, and the login works on that database. They are destroyed in reverse, so the database
    // is closed before its folder goes.
    TempAppData app_;
    LocalDatabase database_;
    AuthManager auth_;
};

}  // namespace

// Lets a list of results travel through a test data column and come back with QFETCH. It has to
// stand outside the unnamed namespace and before the first use.
Q_DECLARE_METATYPE(QList<Typed>)

class ReportPrintoutTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and data row, so none of them inherits a theme
    // from another.
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    // Worded results against worded normals: the findings are flagged, the normal words and
    // the negations are not.
    void qualitative_findings_print_flagged_data()
    {
        QTest::addColumn<QString>("test");
        QTest::addColumn<QList<Typed>>("typed");
        QTest::addColumn<int>("flagged");
        QTest::addColumn<QStringList>("read");
        // Two flags are expected, for "Trace" and "++". "Nil", "Negative" and "Not present" are
        // normal here, and the last must not be flagged for containing the word "present".
        QTest::newRow("urine with trace protein and ++ glucose")
            << kUrine << QList<Typed>{{kUrine, "Colour", "Pale Yellow"},      {kUrine, "Appearance", "Clear"},
                                      {kUrine, "Protein (Albumin)", "Trace"}, {kUrine, "Glucose", "++"},
                                      {kUrine, "Ketone Bodies", "Nil"},       {kUrine, "Blood", "Not present"},
                                      {kUrine, "Nitrite", "Negative"},        {kUrine, "Bacteria", "Nil"}}
            << 2 << QStringList{"Protein (Albumin) Trace", "Glucose ++", "Ketone Bodies Nil"};
        // All three results count as findings. The words looked for are pieces of the values, so a
        // long value that wraps inside its cell is still found.
        QTest::newRow("blood culture with growth")
            << kBloodCulture
            << QList<Typed>{{kBloodCulture, "Culture Result (5 Days Incubation)", "Growth of Staphylococcus aureus"},
                            {kBloodCulture, "Organism Identified", "Staphylococcus aureus"},
                            {kBloodCulture, "Gram Stain of Isolate", "Gram-positive cocci in clusters"}}
            << 3 << QStringList{"Growth of", "Staphylococcus", "Gram-positive", "cocci in clusters"};
        QTest::newRow("sterile blood culture")
            << kBloodCulture
            << QList<Typed>{{kBloodCulture, "Culture Result (5 Days Incubation)", "Sterile"},
                            {kBloodCulture, "Organism Identified", "None"},
                            {kBloodCulture, "Gram Stain of Isolate", "None"}}
            << 0 << QStringList{"Sterile"};
    }

    void qualitative_findings_print_flagged()
    {
        QFETCH(QString, test);
        QFETCH(QList<Typed>, typed);
        QFETCH(int, flagged);
        QFETCH(QStringList, read);
        Lab lab;
        const PdfReadBack printed = lab.print(lab.enter_report(QStringLiteral("SMP-Q1"), {test}, typed));
        // The error comes first, because the other fields say nothing useful when the read-back
        // itself failed.
        QVERIFY2(printed.error.isEmpty(), qPrintable(printed.error));
        QCOMPARE(printed.pages, 1);
        QVERIFY2(printed.missing(read).isEmpty(), qPrintable(printed.missing(read).join(", ") + "\n" + printed.text));
        // The count is exact, so an extra flag on a normal word fails just as a missing one does.
        QCOMPARE(flagged_rows(printed), flagged);
    }

    // The Widal grid prints the test's significant titre under it and marks only the reactions
    // at or above it.
    void widal_prints_its_significant_titre()
    {
        Lab lab;
        QList<Typed> typed;
        // S. Typhi O reacts up to 1/160 and S. Typhi H only at 1/20. Against a titre of 1:80, O at
        // 1/20 and 1/40 and H at 1/20 stay unmarked, which leaves two marked reactions.
        for (const char* dilution : {"1/20", "1/40", "1/80", "1/160"})
            typed.append({kWidal, QStringLiteral("S. Typhi O (%1)").arg(QLatin1String(dilution)), "+"});
        typed.append({kWidal, "S. Typhi H (1/20)", "+"});
        const PdfReadBack printed = lab.print(lab.enter_report(QStringLiteral("SMP-W1"), {kWidal}, typed));
        QVERIFY2(printed.error.isEmpty(), qPrintable(printed.error));
        const QStringList read{"Significant titre", "1:80", "clinically significant"};
        QVERIFY2(printed.missing(read).isEmpty(), qPrintable(printed.missing(read).join(", ") + "\n" + printed.text));
        // Marked reactions are in the bold high colour: the two of S. Typhi O at 1/80 and 1/160.
        const QImage page(printed.page_images.first());
        // Holds the x where each mark begins. The scan goes down every pixel column and stops at
        // the first pixel close to the high colour. A new mark starts when x is more than px(page,
        // 20) past the start of the last one: if that were 50 pixels, hits at 300 to 330 would be
        // one mark and a hit at 400 the second. A mark wider than that distance would count twice,
        // and marks above one another count once.
        QList<int> marked_columns;
        for (int x = 0; x < page.width(); ++x) {
            for (int y = px(page, 120); y < px(page, 700); ++y) {
                if (!same_color(page.pixelColor(x, y), QColor(QStringLiteral("#C62828")), 40)) continue;
                if (marked_columns.isEmpty() || x - marked_columns.last() > px(page, 20)) marked_columns.append(x);
                break;
            }
        }
        QCOMPARE(marked_columns.size(), 2);
    }

    // A report of many tests runs to fourteen pages and more: every page names the patient,
    // the QR Code scans as the patient's text with its test list cut to what it carries, no
    // page ends with a title and no rows, and the last page is not the signature alone.
    void a_long_report_names_its_patient_on_every_page()
    {
        Lab lab;
        // Pairs of parameter count and test name, so that the tests with the most rows can be
        // ordered first and fill many pages.
        QList<std::pair<int, QString>> sized;
        for (const Record& test : list_tests(lab.conn())) {
            if (test.value("report_type").toString() != QLatin1String("reference_range")) continue;
            sized.append({list_test_parameters(lab.conn(), test.value("id").toLongLong()).size(),
                          test.value("name").toString()});
        }
        // A stable sort keeps tests with equal counts in catalogue order, so the same ones are
        // chosen on each run.
        std::stable_sort(sized.begin(), sized.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        QStringList tests;
        for (qsizetype i = 0; i < 34 && i < sized.size(); ++i) tests << sized.at(i).second;
        const QString label = QStringLiteral("SMP-LONG-0001");
        ReportPages built;
        // Nothing is typed; the filler "5" goes into each line field left empty, so that the rows
        // have a value to print.
        const PdfReadBack printed = lab.print(lab.enter_report(label, tests, {}, QStringLiteral("5")), &built);
        QVERIFY2(printed.error.isEmpty(), qPrintable(printed.error));
        // A guard for the checks below, which would prove little on a report of a few pages.
        QVERIFY2(printed.pages >= 14, qPrintable(QString::number(printed.pages)));
        QCOMPARE(printed.page_texts.size(), printed.pages);
        for (int page = 0; page < printed.pages; ++page) {
            const QStringList named{QStringLiteral("Asha Rao"), label};
            QVERIFY2(printed.missing_on_page(page, named).isEmpty(),
                     qPrintable(QStringLiteral("page %1:\n%2").arg(page + 1).arg(printed.page_texts.at(page))));
            // The index starts at 0 and the printed number at 1, so index 1 must read "Page 2 of"
            // the total. The first page is not checked for a number.
            if (page > 0) {
                // Numbered once, in the footer.
                const QString numbered = QStringLiteral("Page %1 of %2").arg(page + 1).arg(printed.pages);
                const ScatteredWords read = read_scattered_words(printed.page_images.at(page));
                QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
                QVERIFY2(read.words.count(numbered) == 1, qPrintable(numbered + QStringLiteral(" in:\n") + read.words));
            }
        }
        QCOMPARE(printed.codes.size(), 1);
        const QString code = printed.codes.first();
        QVERIFY2(code.startsWith(QStringLiteral("Patient: Mrs. Asha Rao\n")), qPrintable(code));
        QVERIFY2(code.contains(QStringLiteral("Sample ID: ") + label), qPrintable(code));
        // Takes what follows "Test: " up to the end of that line. From "Test: A, B, …" it keeps
        // "A, B, …": the ending shows that the list was cut, and the first entry must be the full
        // name of an ordered test.
        const QString test_line = code.section(QStringLiteral("\nTest: "), 1).section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(test_line.endsWith(QStringLiteral(", \u2026")), qPrintable(code));
        QVERIFY2(tests.contains(test_line.section(QStringLiteral(", "), 0, 0)), qPrintable(code));

        QCOMPARE(built.pages.size(), printed.pages);
        for (const PageDescriptor& page : built.pages) {
            // Searches from the end of the page for its last table. A page without any table fails
            // the check after it, which also keeps the iterator from being read at the end.
            const auto last_table = std::find_if(page.body.rbegin(), page.body.rend(), [](const PageBodySection& s) {
                return s.type == QLatin1String("content");
            });
            QVERIFY(last_table != page.body.rend());
            QVERIFY2(!last_table->rows.isEmpty(), qPrintable(QString::number(page.page_number)));
        }
        QStringList last_page;
        for (const PageBodySection& s : built.pages.last().body) last_page << s.type;
        // The signature has to be on the last page together with at least one other section.
        QVERIFY2(last_page.contains(QStringLiteral("pathologist")) && last_page.size() > 1,
                 qPrintable(last_page.join(QLatin1Char(','))));
        QVERIFY2(printed.missing_on_page(printed.pages - 1, {QStringLiteral("Meera Iyer")}).isEmpty(),
                 qPrintable(printed.page_texts.last()));
    }
};

QTEST_MAIN(ReportPrintoutTest)
#include "test_report_printout.moc"
