/*
 * Checks that opening a stored test in the form and pressing Save changes nothing in its parameter
 * rows. Each data row gives a report type, its config and raw SQL values, which are inserted past
 * the form and the service. The stored rows are read as text, the form is loaded and saved through
 * DiagnosticTestsService, and the rows are read again and compared.
 */
#include "data/connection.h"
#include "data/repositories/tests.h"
#include "operations/diagnostic_tests/diagnostic_tests_service.h"
#include "pages/diagnostic_tests/test_form_widget.h"
#include "support/committed.h"
#include "support/repo_database.h"
#include "ui/widgets/buttons.h"

#include <QtTest>

#include <optional>

namespace {

// Every column of the test's parameter rows, each as SQLite quotes it, so NULL, '' and a number
// stored as text stay apart.
QStringList quoted_rows(Db& conn, qint64 test_id)
{
    // quote() also keeps the line whole: in SQLite, joining NULL with || makes the entire result
    // NULL, while quote(NULL) is the text NULL. The first reference range row therefore reads
    // 'Hb'|NULL|NULL|''|'' after its two ids. Ids and created_at are part of the line, so a row
    // deleted and inserted again would show up as a difference.
    QStringList rows;
    for (const Record& row : conn.query(QStringLiteral("SELECT id || '|' || test_id || '|' || quote(parameter_name) "
                                                       "|| '|' || quote(reference_low) || '|' || quote(reference_high) "
                                                       "|| '|' || quote(unit) || '|' || quote(parameter_group) "
                                                       "|| '|' || quote(display_order) || '|' || quote(created_at) "
                                                       "AS line FROM test_parameters WHERE test_id = ? ORDER BY id"),
                                        {test_id}))
        rows << row.value(QStringLiteral("line")).toString();
    return rows;
}

}  // namespace

// A test stored by another hand, with NULL texts, empty ones and columns the form never edits,
// opened in the form and saved untouched writes every row back byte for byte. (A reference
// range's rows take the group they stand in, so a NULL group there is written as empty.)
class TestFormOddRowsTest : public QObject {
    Q_OBJECT

private slots:
    void an_untouched_save_writes_odd_rows_back_as_stored_data()
    {
        QTest::addColumn<QString>("report_type");
        QTest::addColumn<QString>("config");
        // name, reference_low, reference_high, unit, parameter_group as SQL values.
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("reference range") << "reference_range"
                                         << "{}"
                                         << QStringList{"'Hb', NULL, NULL, '', ''", "'WBC', '4', '11', NULL, ''",
                                                        "'Plt', '', '450', '', 'CELLS'",
                                                        "'MCV', 80, '100', 'fL', 'CELLS'"};
        QTest::newRow("positive / negative")
            << "pos_neg"
            << "{}"
            << QStringList{"'HIV', NULL, 'Non-Reactive', NULL, NULL", "'HBsAg', 'Negative', '', '', ''",
                           "'VDRL', '', NULL, 'Card', 'SEROLOGY'"};
        QTest::newRow("descriptive") << "descriptive"
                                     << "{}"
                                     << QStringList{"'Gross', NULL, NULL, NULL, NULL",
                                                    "'Impression', '', 'text', '', ''"};
        QTest::newRow("titration") << "titration"
                                   << R"j({"antigens": ["A"], "dilutions": ["1/20", "1/40"]})j"
                                   << QStringList{"'A (1/20)', '-', NULL, NULL, 'A'",
                                                  "'A (1/40)', '+', '', 'tube', 'A'"};
    }
    void an_untouched_save_writes_odd_rows_back_as_stored()
    {
        QFETCH(QString, report_type);
        QFETCH(QString, config);
        QFETCH(QStringList, rows);
        RepoDatabase db;
        Db& conn = db.conn();
        const qint64 category = db.add_category(QStringLiteral("Odd"));
        const qint64 id = create_test(committed(conn), {{QStringLiteral("category_id"), category},
                                                        {QStringLiteral("name"), QStringLiteral("Odd test")},
                                                        {QStringLiteral("report_type"), report_type},
                                                        {QStringLiteral("report_config"), config}});
        // The five values are spliced into the statement as SQL text, because a bound string could
        // not express the difference between NULL, '' and a bare 80. The two remaining
        // placeholders take the test id and a display_order counted from 1. The fixed created_at
        // makes a newly stamped row visible.
        for (int i = 0; i < rows.size(); ++i) {
            conn.execute(QStringLiteral("INSERT INTO test_parameters (test_id, parameter_name, reference_low, "
                                        "reference_high, unit, parameter_group, display_order, created_at) "
                                        "VALUES (?, %1, ?, '2001-02-03 04:05:06')")
                             .arg(rows[i]),
                         {id, i + 1});
        }
        conn.commit();
        const QStringList before = quoted_rows(conn, id);
        // Two empty lists would compare equal at the end, so the rows must be there first.
        QCOMPARE(before.size(), rows.size());

        DiagnosticTestsService tests(conn);
        int saves = 0;
        TestFormWidget form(
            tests,
            [&](const TestDraft& draft, std::optional<qint64> test_id) {
                // A failed QVERIFY returns from this lambda alone and not from the test. The
                // counter is then not raised, and the comparison of saves with 1 stops the test.
                // That comparison also catches a click that never reaches this callback.
                QVERIFY(tests.save(test_save_from_draft(draft), test_id.value_or(0)));
                ++saves;
            },
            [] {});
        // The form gets the test as the service reads it, so loading and saving are both covered
        // by the comparison below.
        form.load_data(tests.test(id));
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        QCOMPARE(saves, 1);
        QCOMPARE(quoted_rows(conn, id), before);
    }
};

QTEST_MAIN(TestFormOddRowsTest)
#include "test_test_form_odd_rows.moc"
