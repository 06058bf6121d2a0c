/*
 * Checks that a map read by ResultRow::from_record and written by to_record comes back with the
 * same keys, values and value types, and that the typed fields in between read as expected. One
 * test is driven by hand-made maps, and another takes its rows from a database that it fills
 * through the repository functions first. The rest look at single fields and at rows edited
 * between reading and writing. No state is shared between the tests.
 */
#include "data/local_db.h"
#include "data/repositories/patients.h"
#include "data/repositories/report_parameters.h"
#include "data/repositories/reports.h"
#include "data/repositories/tests.h"
#include "render/results/result_row.h"
#include "support/committed.h"
#include "support/temp_app_data.h"

#include <QtTest>

// A result row read into its typed fields and written back is the map it came from, whatever
// the map held: stored rows, payload rows and painter rows all pass through it.
class ResultRowTest : public QObject {
    Q_OBJECT

private slots:
    void a_row_read_and_written_back_is_unchanged_data()
    {
        QTest::addColumn<Record>("stored");
        QTest::newRow("empty") << Record();
        // An int id stands beside a qint64 test_id and a null tp_ref_high, so a round trip that
        // settled on one integer type or dropped a null would fail here.
        QTest::newRow("a stored row with its id and the catalogue bounds a listing joins in")
            << Record{{"id", 7},
                      {"report_id", 3},
                      {"parameter_name", "Haemoglobin"},
                      {"result_value", "9.1"},
                      {"reference_range", "12 - 16"},
                      {"unit", "g/dL"},
                      {"is_abnormal", 1},
                      {"test_id", qint64(4)},
                      {"test_name", "CBC"},
                      {"parameter_group", ""},
                      {"interpretation_name", ""},
                      {"interpretation_text", ""},
                      {"report_type", "reference_range"},
                      {"report_config", "{}"},
                      {"tp_ref_low", "12"},
                      {"tp_ref_high", QVariant()}};
        QTest::newRow("only a name") << Record{{"parameter_name", "Result"}};
        QTest::newRow("unicode, markup and line breaks")
            << Record{{"parameter_name", "Platelets \u0645\u0631\u062d\u0628\u0627 \u202e\u202c"},
                      {"result_value", "<b>Consistent</b>\n\u05e9\u05dc\u05d5\u05dd \U0001F600"},
                      {"parameter_group", "DIFF \u00b5L"}};
        // The double 19000.0 has to come back as a double and the nested map as a map, although
        // the fields that hold them are read as text.
        QTest::newRow("values of other types")
            << Record{{"parameter_name", 5},
                      {"result_value", 19000.0},
                      {"is_abnormal", true},
                      {"unit", QVariant()},
                      {"report_config", QVariantMap{{"dilutions", QStringList{"1/20"}}}}};
        QTest::newRow("a null and an empty result") << Record{{"result_value", QVariant()}, {"unit", ""}};
        // The text "0" has to stay text and not become the number 0.
        QTest::newRow("flags as text") << Record{{"is_abnormal", "0"}, {"result_value", "-"}};
        QTest::newRow("the painters' own keys")
            << Record{{"parameter_name", "Findings"}, {"_slice_from", 12.5}, {"_interpretation_only", true}};
    }

    void a_row_read_and_written_back_is_unchanged()
    {
        QFETCH(Record, stored);
        const Record written = ResultRow::from_record(stored).to_record();
        // The loop below visits the stored keys alone, so an added key would show up only in this
        // comparison.
        QCOMPARE(written.keys(), stored.keys());
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            // QVariant equality converts between number types, so int 7 equals qint64 7 and the
            // type needs a check of its own.
            QVERIFY2(written.value(it.key()).typeId() == it.value().typeId(), qPrintable(it.key()));
            QCOMPARE(written.value(it.key()), it.value());
        }
    }

    void fields_read_as_the_painters_read_them()
    {
        const ResultRow typed = ResultRow::from_record(
            {{"parameter_name", 5}, {"result_value", 2.5}, {"is_abnormal", "yes"}, {"parameter_group", QVariant()}});
        QCOMPARE(typed.parameter_name, QStringLiteral("5"));
        QCOMPARE(typed.result_value, QStringLiteral("2.5"));
        QVERIFY(typed.is_abnormal);
        QVERIFY(typed.parameter_group.isEmpty());
        // A result exists once its key holds a value, even an empty string; a null value and a
        // missing key both count as no result.
        QVERIFY(!ResultRow::from_record({{"result_value", QVariant()}}).has_result());
        QVERIFY(!ResultRow::from_record({}).has_result());
        QVERIFY(ResultRow::from_record({{"result_value", ""}}).has_result());
        QCOMPARE(ResultRow::from_record({{"reference_high", 11}}).reference_high, QStringLiteral("11"));
        // A row without a test name at all is told from one whose name is null or empty.
        QVERIFY(ResultRow::from_record({}).test_name.isNull());
        // QVariant().toString() gives a null QString, just as a missing key does, so from_record
        // has to turn a null name into an empty string that is not null.
        QVERIFY(!ResultRow::from_record({{"test_name", QVariant()}}).test_name.isNull());
        QVERIFY(ResultRow::from_record({{"test_name", QVariant()}}).test_name.isEmpty());
    }

    // An edited field is written; the untouched ones keep their stored form and the unknown
    // keys stay.
    void an_edit_writes_only_what_changed()
    {
        // The name is stored as the int 5 and stays an int because its field is not touched. The
        // flag goes from the text "1" to the int 0, and result_value becomes a new key.
        ResultRow typed = ResultRow::from_record({{"id", 9}, {"parameter_name", 5}, {"is_abnormal", "1"}});
        typed.result_value = QStringLiteral("12");
        typed.is_abnormal = false;
        const Record written = typed.to_record();
        QCOMPARE(written, (Record{{"id", 9}, {"parameter_name", 5}, {"is_abnormal", 0}, {"result_value", "12"}}));

        // A row made without from_record writes just the fields that were set; the others add no
        // keys.
        ResultRow made;
        made.parameter_name = QStringLiteral("Culture");
        made.is_abnormal = true;
        QCOMPARE(made.to_record(), (Record{{"parameter_name", "Culture"}, {"is_abnormal", 1}}));
    }

    // What the database gives back for a stored row survives the round trip, so a row read for
    // the form and saved again stores what it read.
    void a_database_row_survives_the_round_trip()
    {
        // Locals are destroyed in reverse order, so the database goes before the data it was
        // opened on.
        TempAppData data;
        LocalDatabase db;
        Db& conn = db.get_connection();
        const qint64 patient = create_patient(committed(conn), {{"first_name", "Asha"}, {"last_name", "Rao"}});
        // The report needs the id of an existing test, so the database has to list at least one;
        // first() must not be called on an empty list.
        const Record test = list_tests(conn).first();
        const qint64 report = create_report(
            committed(conn), {{"patient_id", patient}, {"test_id", test.value("id")}, {"report_date", "2026-12-21"}});
        create_report_parameter(committed(conn), report,
                                {{"parameter_name", "Neutrophils \u00b5"},
                                 {"result_value", "82"},
                                 {"is_abnormal", 1},
                                 {"test_id", test.value("id")},
                                 {"interpretation_text", "\u05e9\u05dc\u05d5\u05dd"}});
        // Only the name is given, so what the database returns for the other columns has to
        // survive as well.
        create_report_parameter(committed(conn), report, {{"parameter_name", "Empty"}});
        for (const Record& row : list_stored_report_parameters(conn, report))
            QCOMPARE(ResultRow::from_record(row).to_record(), row);
        for (const Record& row : list_report_parameters(conn, report))
            QCOMPARE(ResultRow::from_record(row).to_record(), row);
    }
};

// The class is declared in a source file, so its generated meta-object code has to be included
// after it.
QTEST_MAIN(ResultRowTest)
#include "test_result_row.moc"
