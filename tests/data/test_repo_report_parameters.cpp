/*
 * Stores result rows on a report and checks which reference range is shown when they are read. The
 * list reader prefers the bounds of the matching catalogue parameter, then a stored range that
 * already holds a number range or a comparison, then the range in the test's JSON configuration,
 * and last the stored text. That choice is made on reading, so the stored column keeps what was
 * written. Further tests cover the plain stored reader, the defaults and errors of
 * create_report_parameter, and the undoing of writes whose Transaction ends without a commit.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "data/repositories/report_parameters.h"
#include "support/clinical_rows.h"
#include "data/transaction.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QtTest>

namespace {

// An invalid QVariant, used for a bound or range that is null rather than empty text.
const QVariant kNone;

// One patient and one report on a test, ready for result rows.
struct ResultFixture {
    RepoDatabase db{Catalogue::BuiltIn};
    qint64 patient = 0, test = 0, report = 0;

    // The configuration is stored with the test, so it has to be known when the fixture is built.
    // The default is an empty JSON map, which offers no configured range.
    explicit ResultFixture(const QString& report_config = QStringLiteral("{}"))
    {
        patient = add_patient(db.conn(), QStringLiteral("Mira"));
        test = add_test(db.conn(), QStringLiteral("Panel"), report_config);
        report = add_report(db.conn(), patient, test);
    }
};

}  // namespace

class RepoReportParametersTest : public QObject {
    Q_OBJECT

private slots:
    void reference_range_choice_data()
    {
        QTest::addColumn<QVariant>("low");
        QTest::addColumn<QVariant>("high");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QVariant>("expected");

        // The outer key is the group name that a result's parameter_group is matched against; the
        // elements are matched by parameter_name.
        const QString serology =
            QStringLiteral(R"({"Serology": [{"parameter_name": "HIV", "reference_range": "Non-Reactive"}]})");
        const QString two_groups = QStringLiteral(
            R"({"A": [{"parameter_name": "HIV", "reference_range": "first"}], "B": [{"parameter_name": "HIV", "reference_range": "second"}]})");
        // The arguments are pasted in as raw JSON, so 0 becomes a number, a quoted "<5" a string
        // and null a null. Passing both to one arg call fills %1 and %2 in a single pass, so a
        // percent sign in low could not be taken for a marker.
        const auto bounds = [](const char* low, const char* high) {
            return QStringLiteral(R"({"G": [{"parameter_name": "HIV", "reference_low": %1, "reference_high": %2}]})")
                .arg(QLatin1String(low), QLatin1String(high));
        };

        // In these first rows a catalogue bound is given and the configuration is empty, so the
        // text comes from the catalogue or, when both bounds are blank, from the stored range.
        QTest::newRow("catalogue pair beats the stored range")
            << QVariant("3.5") << QVariant("5.0") << QVariant("3 - 6") << "{}"
            << "" << QVariant("3.5 - 5.0");
        // A bound that already carries a comparison is a whole range by itself: "<5" with 10 gives
        // "<5", not "<5 - 10".
        QTest::newRow("operator in low drops high") << QVariant("<5") << QVariant("10") << QVariant("") << "{}"
                                                    << "" << QVariant("<5");
        QTest::newRow("low alone") << QVariant("10") << kNone << QVariant("") << "{}"
                                   << "" << QVariant("≥ 10");
        QTest::newRow("high alone") << kNone << QVariant("200") << QVariant("") << "{}"
                                    << "" << QVariant("≤ 200");
        QTest::newRow("comparison alone") << QVariant("> 10") << kNone << QVariant("") << "{}"
                                          << "" << QVariant("> 10");
        // A signed lone bound was typed without a comparison, and reads so.
        QTest::newRow("negative low alone") << QVariant("-5") << kNone << QVariant("") << "{}"
                                            << "" << QVariant("-5");
        QTest::newRow("negative low with high") << QVariant("-2") << QVariant("2") << QVariant("") << "{}"
                                                << "" << QVariant("-2 - 2");
        QTest::newRow("negative high alone") << kNone << QVariant("-0.5") << QVariant("") << "{}"
                                             << "" << QVariant("-0.5");
        QTest::newRow("dash inside low is a range") << QVariant("10-20") << kNone << QVariant("") << "{}"
                                                    << "" << QVariant("10-20");
        QTest::newRow("en dash in high") << QVariant("1") << QVariant("2–3") << QVariant("") << "{}"
                                         << "" << QVariant("1");
        QTest::newRow("blanks trimmed") << QVariant(" 12 ") << QVariant(" 20") << QVariant("") << "{}"
                                        << "" << QVariant("12 - 20");
        // The catalogue bound is the text "0", which counts as a value; the number 0 in the
        // configuration does not, as a later row shows.
        QTest::newRow("stored zero is a value") << QVariant("0") << QVariant("5") << QVariant("") << "{}"
                                                << "" << QVariant("0 - 5");
        QTest::newRow("blank catalogue values count as none")
            << QVariant("  ") << QVariant("") << QVariant("4 - 8") << "{}"
            << "" << QVariant("4 - 8");

        // From here on no catalogue parameter exists. A stored text holding a number range or a
        // comparison wins over the configured "Non-Reactive" and is returned with its own dash and
        // blanks.
        QTest::newRow("stored en dash range kept")
            << kNone << kNone << QVariant("5 – 10") << serology << "" << QVariant("5 – 10");
        QTest::newRow("stored bound kept") << kNone << kNone << QVariant("≤ 40") << serology << "" << QVariant("≤ 40");
        QTest::newRow("stored text with range kept untrimmed")
            << kNone << kNone << QVariant(" Adults: 10-20") << serology << "" << QVariant(" Adults: 10-20");
        // "Negative" holds neither a range nor a comparison, so the configured text takes its
        // place.
        QTest::newRow("configured range text")
            << kNone << kNone << QVariant("Negative") << serology << "" << QVariant("Non-Reactive");
        // The low of 0 is dropped and the high of 5 is left alone, which gives "≤ 5" in place of
        // "0 - 5".
        QTest::newRow("configured numeric zero is empty")
            << kNone << kNone << QVariant("") << bounds("0", "5") << "" << QVariant("≤ 5");
        // The number has to keep its written form; a plain conversion such as QString::number
        // would turn 1.0 into "1".
        QTest::newRow("configured float keeps its point")
            << kNone << kNone << QVariant("") << bounds("1.0", "2") << "" << QVariant("1.0 - 2");
        QTest::newRow("configured comparison is not prefixed")
            << kNone << kNone << QVariant("") << bounds("\"<5\"", "null") << "" << QVariant("<5");
        // A configured negative low gets the ≥ sign, while a lone "-5" from the catalogue stays
        // bare, so the two sources follow different rules here.
        QTest::newRow("configured negative low")
            << kNone << kNone << QVariant("") << bounds("-3", "null") << "" << QVariant("≥ -3");
        QTest::newRow("configured element without values")
            << kNone << kNone << QVariant("x") << bounds("null", "\"\"") << "" << QVariant("x");
        QTest::newRow("other group does not match")
            << kNone << kNone << QVariant("kept") << serology << "Differential" << QVariant("kept");
        QTest::newRow("no group takes the first in document order")
            << kNone << kNone << QVariant("") << two_groups << "" << QVariant("first");
        QTest::newRow("group picks its own list")
            << kNone << kNone << QVariant("") << two_groups << "B" << QVariant("second");
        QTest::newRow("non-list entries are skipped")
            << kNone << kNone << QVariant("")
            << R"({"note": "text", "G": [{"parameter_name": "HIV", "reference_range": "found"}]})"
            << "" << QVariant("found");
        QTest::newRow("invalid JSON keeps stored") << kNone << kNone << QVariant("kept") << "{not json"
                                                   << "" << QVariant("kept");
        QTest::newRow("document not a map keeps stored") << kNone << kNone << QVariant("kept") << R"([1, 2])"
                                                         << "" << QVariant("kept");
        // The search ends at a list element that is not a map, so the good element after it is not
        // reached. A non-list value beside the groups, as in the row with "note", is just passed
        // over.
        QTest::newRow("bare text before the element keeps stored")
            << kNone << kNone << QVariant("kept")
            << R"({"G": ["oops", {"parameter_name": "HIV", "reference_range": "found"}]})"
            << "" << QVariant("kept");
        QTest::newRow("null stored range stays null") << kNone << kNone << kNone << "{}"
                                                      << "" << kNone;
        QTest::newRow("empty configuration keeps stored") << kNone << kNone << QVariant("Negative") << ""
                                                          << "" << QVariant("Negative");
    }

    void reference_range_choice()
    {
        QFETCH(QVariant, low);
        QFETCH(QVariant, high);
        QFETCH(QVariant, stored);
        QFETCH(QString, config);
        QFETCH(QString, group);
        QFETCH(QVariant, expected);
        ResultFixture f(config);
        // With both bounds null no catalogue parameter is added, which leaves the stored and
        // configured ranges to decide. Otherwise it is added under the result's own group so that
        // the two match.
        if (low.isValid() || high.isValid())
            add_test_parameter(f.db.conn(), f.test, QStringLiteral("HIV"), low, high, group);
        create_report_parameter(
            committed(f.db.conn()), f.report,
            {{"parameter_name", "HIV"}, {"reference_range", stored}, {"test_id", f.test}, {"parameter_group", group}});
        const Records rows = list_report_parameters(f.db.conn(), f.report);
        QCOMPARE(rows.size(), 1);
        // Whole variants are compared because a null and an empty text must not pass for each
        // other.
        QCOMPARE(rows[0].value("reference_range"), expected);
        QCOMPARE(f.db.conn().scalar(QStringLiteral("SELECT reference_range FROM report_parameters")), stored);
    }

    void catalogue_match_follows_the_group()
    {
        ResultFixture f;
        Db& conn = f.db.conn();
        // Differential is added before Absolute, so the result without a group shows that the
        // earlier entry is taken: it gets 40 - 70.
        add_test_parameter(conn, f.test, QStringLiteral("Neutrophils"), QStringLiteral("40"), QStringLiteral("70"),
                           QStringLiteral("Differential"));
        add_test_parameter(conn, f.test, QStringLiteral("Neutrophils"), QStringLiteral("2.0"), QStringLiteral("7.5"),
                           QStringLiteral("Absolute"));
        for (const char* group : {"Absolute", "Differential", ""}) {
            create_report_parameter(
                committed(conn), f.report,
                {{"parameter_name", "Neutrophils"}, {"test_id", f.test}, {"parameter_group", group}});
        }
        const Records rows = list_report_parameters(conn, f.report);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].value("reference_range").toString(), QStringLiteral("2.0 - 7.5"));
        QCOMPARE(rows[0].value("tp_ref_low").toString(), QStringLiteral("2.0"));
        QCOMPARE(rows[1].value("reference_range").toString(), QStringLiteral("40 - 70"));
        QCOMPARE(rows[2].value("reference_range").toString(), QStringLiteral("40 - 70"));
        QVERIFY(rows[0].value("id").toLongLong() < rows[1].value("id").toLongLong());
    }

    void list_form_carries_the_test_design()
    {
        ResultFixture f(QStringLiteral(R"({"G": []})"));
        Db& conn = f.db.conn();
        // The blank in front of 12 must survive in tp_ref_low, as trimming applies to the range
        // text and not to the raw bound.
        add_test_parameter(conn, f.test, QStringLiteral("Hb"), QStringLiteral(" 12"), QVariant());
        create_report_parameter(committed(conn), f.report, {{"parameter_name", "Hb"}, {"test_id", f.test}});
        // No test has this id, and the next result names none. Both must still be listed, with the
        // test's columns present but null; an inner join would lose them.
        create_report_parameter(committed(conn), f.report, {{"parameter_name", "Hb"}, {"test_id", 4242}});
        create_report_parameter(committed(conn), f.report, {{"parameter_name", "Hb"}});
        const Records rows = list_report_parameters(conn, f.report);
        QCOMPARE(rows[0].value("report_type").toString(), QStringLiteral("reference_range"));
        QCOMPARE(rows[0].value("report_config").toString(), QStringLiteral(R"({"G": []})"));
        QCOMPARE(rows[0].value("tp_ref_low").toString(), QStringLiteral(" 12"));
        QVERIFY(rows[0].contains("tp_ref_high") && rows[0].value("tp_ref_high").isNull());
        for (int i : {1, 2}) {
            QVERIFY(rows[i].contains("report_type") && rows[i].value("report_type").isNull());
            QVERIFY(rows[i].value("report_config").isNull());
            QVERIFY(rows[i].value("tp_ref_low").isNull());
        }
        QVERIFY(list_report_parameters(conn, 999).isEmpty());
    }

    void stored_rows_are_read_as_written()
    {
        ResultFixture f;
        Db& conn = f.db.conn();
        // The list reader would show 12 - 16 from this entry, which makes it plain that the stored
        // reader leaves 11 - 15 alone.
        add_test_parameter(conn, f.test, QStringLiteral("Hb"), QStringLiteral("12"), QStringLiteral("16"));
        const qint64 other = add_report(conn, f.patient, f.test);
        const qint64 first = create_report_parameter(
            committed(conn), f.report, {{"parameter_name", "Hb"}, {"reference_range", "11 - 15"}, {"test_id", f.test}});
        // A row of another report goes in between, so the reader is seen to filter by report and
        // to keep id order.
        create_report_parameter(committed(conn), other, {{"parameter_name", "WBC"}});
        const qint64 second = create_report_parameter(committed(conn), f.report, {{"parameter_name", "Plt"}});
        const Records rows = list_stored_report_parameters(conn, f.report);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].value("id").toLongLong(), first);
        QCOMPARE(rows[1].value("id").toLongLong(), second);
        // The range as stored, not the catalogue's, and none of the catalogue columns.
        QCOMPARE(rows[0].value("reference_range").toString(), QStringLiteral("11 - 15"));
        QVERIFY(!rows[0].contains("tp_ref_low") && !rows[0].contains("report_config"));
    }

    void create_report_parameter_defaults_data()
    {
        QTest::addColumn<Record>("data");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("expected");
        const Record minimal{{"parameter_name", "Hb"}};
        // Each column gets two rows: a key left out is stored as empty text, while a key present
        // with null is stored as null. Callers that want the default have to leave the key out.
        for (const char* column : {"result_value", "reference_range", "unit", "test_name", "parameter_group",
                                   "interpretation_name", "interpretation_text"}) {
            QTest::addRow("%s absent is empty", column) << minimal << column << QVariant(QString());
            Record with_null = minimal;
            with_null.insert(QString::fromLatin1(column), QVariant());
            QTest::addRow("%s present as null stays null", column) << with_null << column << QVariant();
        }
        QTest::newRow("is_abnormal absent is 0") << minimal << "is_abnormal" << QVariant(0LL);
        QTest::newRow("test_id absent is null") << minimal << "test_id" << QVariant();
        QTest::newRow("any test id is taken")
            << Record{{"parameter_name", "Hb"}, {"test_id", 4242}} << "test_id" << QVariant(4242LL);
        // The report comes from the argument, so report_id in the data must not move the row to
        // 999; the last comparison in the test slot checks that.
        QTest::newRow("other keys ignored")
            << Record{{"parameter_name", "Hb"}, {"report_id", 999}, {"shade", "red"}} << "unit" << QVariant(QString());
    }

    void create_report_parameter_defaults()
    {
        QFETCH(Record, data);
        QFETCH(QString, column);
        QFETCH(QVariant, expected);
        ResultFixture f;
        const qint64 id = create_report_parameter(committed(f.db.conn()), f.report, data);
        // A column name cannot be a bound value, so it is put into the SQL text; the names come
        // from the data rows. The id is bound.
        const QVariant stored =
            f.db.conn().scalar(QStringLiteral("SELECT %1 FROM report_parameters WHERE id = ?").arg(column), {id});
        QCOMPARE(stored, expected);
        QCOMPARE(f.db.conn()
                     .scalar(QStringLiteral("SELECT report_id FROM report_parameters WHERE id = ?"), {id})
                     .toLongLong(),
                 f.report);
    }

    void create_report_parameter_errors_data()
    {
        QTest::addColumn<Record>("data");
        QTest::addColumn<bool>("known_report");
        // The name has no default: leaving it out and giving null both fail.
        QTest::newRow("name absent") << Record{{"result_value", "12"}} << true;
        QTest::newRow("name null") << Record{{"parameter_name", QVariant()}} << true;
        QTest::newRow("unknown report") << Record{{"parameter_name", "Hb"}} << false;
    }

    void create_report_parameter_errors()
    {
        QFETCH(Record, data);
        QFETCH(bool, known_report);
        ResultFixture f;
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 create_report_parameter(committed(f.db.conn()), known_report ? f.report : 999, data));
        QCOMPARE(count_rows(f.db.conn(), QStringLiteral("report_parameters")), 0);
    }

    void writes_wait_for_the_callers_commit()
    {
        ResultFixture f;
        Db& conn = f.db.conn();
        create_report_parameter(committed(conn), f.report, {{"parameter_name", "Hb"}, {"result_value", "13"}});
        create_report_parameter(committed(conn), f.report, {{"parameter_name", "WBC"}, {"result_value", "7"}});
        conn.commit();

        {
            // No commit is called on it, so the end of the block has to undo both the delete and
            // the insert.
            Transaction abandoned(conn);
            delete_all_report_parameters(abandoned, f.report);
            create_report_parameter(abandoned, f.report, {{"parameter_name", "Hb"}, {"result_value", "99"}});
            // The writing connection sees its own pending state, one row, while the second
            // connection still sees the two committed ones.
            QCOMPARE(list_report_parameters(conn, f.report).size(), 1);
            // Declared after abandoned, so it is destroyed first and is out of the way when the
            // rollback runs.
            auto other = f.db.other_connection();
            QCOMPARE(list_report_parameters(*other, f.report).size(), 2);
        }
        const Records restored = list_report_parameters(conn, f.report);
        QCOMPARE(restored.size(), 2);
        // Reading 13 and not 99 shows that the old rows came back, not just the right number of
        // rows.
        QCOMPARE(restored[0].value("result_value").toString(), QStringLiteral("13"));
        delete_all_report_parameters(committed(conn), 999);
    }
};

QTEST_GUILESS_MAIN(RepoReportParametersTest)
#include "test_repo_report_parameters.moc"
