/*
 * Exercises the catalogue of tests, their parameters and their categories: what the lists contain,
 * how they are sorted, what a write leaves behind and which input is refused. Rows are made
 * through the create functions, whose returned ids feed later calls, so a category comes before
 * its tests and a test before its parameters. Writes wrapped in committed() persist, while those
 * given a plain Transaction vanish with its scope. count_rows and second connections look at the
 * tables directly, beside what the repository functions report.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "data/repositories/tests.h"
#include "support/clinical_rows.h"
#include "data/transaction.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QtTest>

#include <limits>

namespace {

// Reduces parameter rows to their names so that an expected order can be written as one list. A
// row without the key adds an empty string, which keeps the positions aligned.
QStringList names_of(const QVariantList& rows)
{
    QStringList names;
    for (const QVariant& row : rows) names << row.toMap().value(QStringLiteral("parameter_name")).toString();
    return names;
}

// Finds one test by walking the complete list, so the record has the list's extra columns. Callers
// dereference the result directly, so they must pass an id that exists.
std::optional<Record> listed(Db& conn, qint64 test_id)
{
    for (const Record& row : list_tests(conn)) {
        if (row.value(QStringLiteral("id")).toLongLong() == test_id) return row;
    }
    return std::nullopt;
}

}  // namespace

class RepoTestsTest : public QObject {
    Q_OBJECT

private slots:
    void list_tests_returns_the_whole_catalogue()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        Db& conn = db.conn();
        // 520 extra rows take the list past 500, so a list cut at that size would fail. The
        // expected total comes from the table because the fixture may bring tests of its own.
        for (int i = 0; i < 520; ++i) create_test(committed(conn), {{"name", QStringLiteral("Extra %1").arg(i)}});
        const qint64 last = create_test(committed(conn), {{"name", "Added last"}});
        conn.commit();
        const Records rows = list_tests(conn);
        QCOMPARE(rows.size(), count_rows(conn, QStringLiteral("diagnostic_tests")));
        QVERIFY(rows.size() > 500);
        QCOMPARE(rows.last().value("id").toLongLong(), last);
        // Strictly rising ids prove the sort order and also that no test appears twice.
        for (int i = 1; i < rows.size(); ++i)
            QVERIFY(rows[i - 1].value("id").toLongLong() < rows[i].value("id").toLongLong());
    }

    void list_tests_counts_parameters_and_names_categories()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        Db& conn = db.conn();
        const qint64 category = create_category(committed(conn), "Zeta Chemistry", QVariant());
        const qint64 with_parameters = create_test(committed(conn), {{"name", "Panel"}, {"category_id", category}});
        const qint64 bare = create_test(committed(conn), {{"name", "Bare"}});
        // Three parameters must raise the count to 3 while the test remains a single row in the
        // list.
        for (const char* name : {"A", "B", "C"})
            create_test_parameter(committed(conn), with_parameters, {{"parameter_name", name}});
        const Record panel = *listed(conn, with_parameters);
        QCOMPARE(panel.value("parameter_count").toLongLong(), 3);
        QCOMPARE(panel.value("category_name").toString(), QStringLiteral("Zeta Chemistry"));
        const Record lone = *listed(conn, bare);
        // A test without parameters has to stay in the list and count 0. An inner join would drop
        // it, and counting joined rows instead of parameters would give 1.
        QCOMPARE(lone.value("parameter_count").toLongLong(), 0);
        // The column is present even without a category, so readers can tell NULL from a missing
        // field.
        QVERIFY(lone.contains("category_name") && lone.value("category_name").isNull());
        // Values stored when the caller gives nothing but a name.
        QCOMPARE(lone.value("price").toDouble(), 0.0);
        QCOMPARE(lone.value("report_type").toString(), QStringLiteral("reference_range"));
        QCOMPARE(lone.value("report_config").toString(), QStringLiteral("{}"));
    }

    void tests_by_ids_are_listed_once_by_id_with_their_counts()
    {
        RepoDatabase db;
        Db& conn = db.conn();
        const qint64 category = create_category(committed(conn), "Haematology", QVariant());
        // The ids rise in the order CBC, Lipid, Sugar, which the expected positions below depend
        // on.
        const qint64 cbc = create_test(committed(conn), {{"name", "CBC"}, {"category_id", category}});
        const qint64 lipid = create_test(committed(conn), {{"name", "Lipid"}});
        const qint64 sugar = create_test(committed(conn), {{"name", "Sugar"}});
        create_test_parameter(committed(conn), lipid, {{"parameter_name", "HDL"}, {"parameter_group", "B"}});
        create_test_parameter(committed(conn), lipid, {{"parameter_name", "LDL"}, {"parameter_group", "A"}});
        create_test_parameter(committed(conn), cbc,
                              {{"parameter_name", "Hb"}, {"parameter_group", "A"}, {"display_order", 2}});
        create_test_parameter(committed(conn), cbc,
                              {{"parameter_name", "WBC"}, {"parameter_group", "A"}, {"display_order", 1}});
        create_test_parameter(committed(conn), sugar, {{"parameter_name", "Fasting"}});

        // One id is unknown, one is repeated and the order is reversed. The answer is still CBC
        // then Lipid: unknown ids are skipped without an error, repeats collapse and the result is
        // sorted by id.
        const Records tests = get_tests_by_ids(conn, {sugar + 100, lipid, cbc, lipid});
        QCOMPARE(tests.size(), 2);
        QCOMPARE(tests[0].value("id").toLongLong(), cbc);
        QCOMPARE(tests[0].value("category_name").toString(), QStringLiteral("Haematology"));
        QCOMPARE(tests[0].value("parameter_count").toLongLong(), 2);
        QCOMPARE(tests[1].value("name").toString(), QStringLiteral("Lipid"));
        // An empty id list gives an empty result, not the whole catalogue.
        QVERIFY(get_tests_by_ids(conn, {}).isEmpty());

        QVariantList parameters;
        for (const Record& row : list_parameters_of_tests(conn, {lipid, cbc, cbc})) parameters.append(row);
        // The sort is by group, then display_order, across the tests asked for. Group A gives LDL
        // (0, the default), WBC (1) and Hb (2), and group B gives HDL. LDL comes first although
        // its test has the higher id, so parameters are not kept together by test.
        QCOMPARE(names_of(parameters), (QStringList{"LDL", "WBC", "Hb", "HDL"}));
        QVERIFY(list_parameters_of_tests(conn, {}).isEmpty());
    }

    void get_test_orders_parameters()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        Db& conn = db.conn();
        // The configuration is JSON, but it is stored and returned as plain text, so the spacing
        // must survive unchanged.
        const qint64 test =
            create_test(committed(conn), {{"name", "CBC"}, {"report_config", R"({"keep": "as text"})"}});
        // The parameters are created out of their expected order so that each sort key has to do
        // its part.
        create_test_parameter(committed(conn), test,
                              {{"parameter_name", "second b"}, {"parameter_group", "b"}, {"display_order", 1}});
        create_test_parameter(committed(conn), test, {{"parameter_name", "upper B"}, {"parameter_group", "B"}});
        create_test_parameter(committed(conn), test,
                              {{"parameter_name", "first b"}, {"parameter_group", "b"}, {"display_order", 1}});
        create_test_parameter(committed(conn), test,
                              {{"parameter_name", "early b"}, {"parameter_group", "b"}, {"display_order", 0}});
        create_test_parameter(committed(conn), test, {{"parameter_name", "ungrouped"}, {"display_order", 9}});
        create_test_parameter(committed(conn), test,
                              {{"parameter_name", "null group"}, {"parameter_group", QVariant()}});
        const Record detail = *get_test(conn, test);
        // NULL sorts before the empty group, so "ungrouped" comes second in spite of its
        // display_order of 9. "B" precedes "b" because the comparison is by character code. Within
        // "b", order 0 goes first, and the two rows with order 1 keep their order of creation,
        // which puts "second b" ahead of "first b".
        QCOMPARE(names_of(detail.value("parameters").toList()),
                 (QStringList{"null group", "ungrouped", "upper B", "early b", "second b", "first b"}));
        QCOMPARE(detail.value("report_config").toString(), QStringLiteral(R"({"keep": "as text"})"));
        // The count belongs to the list functions; a single test carries the parameters themselves
        // instead.
        QVERIFY(!detail.contains("parameter_count"));
        QVERIFY(detail.contains("category_name"));
        // An unknown id yields an empty optional rather than an exception.
        QVERIFY(!get_test(conn, 99999));
    }

    void parameter_defaults_and_rewrite()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        Db& conn = db.conn();
        const qint64 test = create_test(committed(conn), {{"name", "Lipid"}});
        const qint64 parameter = create_test_parameter(
            committed(conn), test, {{"parameter_name", "LDL"}, {"unit", "mg/dL"}, {"reference_high", "130"}});
        // Text fields left out on creation are stored as empty strings and the display order as 0.
        Record stored = list_test_parameters(conn, test).first();
        QCOMPARE(stored.value("reference_low"), QVariant(QString()));
        QCOMPARE(stored.value("parameter_group"), QVariant(QString()));
        QCOMPARE(stored.value("display_order").toLongLong(), 0);
        // This update rewrites the whole parameter. The unit "mg/dL" and the upper reference "130"
        // are not passed, so both end up empty, while an explicit null is stored as NULL. A caller
        // must send every field it wants to keep.
        update_test_parameter(committed(conn), parameter, {{"parameter_name", "LDL-C"}, {"reference_low", QVariant()}});
        stored = list_test_parameters(conn, test).first();
        QCOMPARE(stored.value("parameter_name").toString(), QStringLiteral("LDL-C"));
        QVERIFY(stored.value("reference_low").isNull());
        QCOMPARE(stored.value("unit"), QVariant(QString()));
        QCOMPARE(stored.value("reference_high"), QVariant(QString()));

        // Renaming a test must leave its parameters attached.
        update_test(committed(conn), test, {{"name", "Lipid profile"}});
        QCOMPARE(get_test(conn, test)->value("parameters").toList().size(), 1);

        delete_test_parameter(committed(conn), parameter);
        QVERIFY(list_test_parameters(conn, test).isEmpty());
        // Two parameters, so that the call below has to clear more than one row.
        create_test_parameter(committed(conn), test, {{"parameter_name", "HDL"}});
        create_test_parameter(committed(conn), test, {{"parameter_name", "TG"}});
        delete_all_test_parameters(committed(conn), test);
        QVERIFY(list_test_parameters(conn, test).isEmpty());
    }

    void a_category_is_read_by_its_id()
    {
        RepoDatabase db;
        const qint64 id = create_category(committed(db.conn()), "Serology", "Antibodies");
        QCOMPARE(get_category(db.conn(), id)->value("description").toString(), QStringLiteral("Antibodies"));
        // The next id has not been handed out yet, so it stands for a category that does not
        // exist.
        QVERIFY(!get_category(db.conn(), id + 1));
    }

    void categories_round_trip()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        Db& conn = db.conn();
        const qint64 before = list_categories(conn).size();
        // The names are chosen so that case decides the order: "AAA Upper" sorts first by
        // character code although it was created second. Ignoring case would put "aaa lower"
        // ahead, since "l" comes before "u".
        const qint64 lower = create_category(committed(conn), "aaa lower", "small");
        const qint64 upper = create_category(committed(conn), "AAA Upper", QVariant());
        const Records rows = list_categories(conn);
        QCOMPARE(rows.size(), before + 2);
        QCOMPARE(rows.first().value("id").toLongLong(), upper);
        // Record keys come back sorted, so this list fixes the exact set of columns, not their
        // order in the query.
        QCOMPARE(rows.first().keys(), (QStringList{"description", "id", "name"}));
        update_category(committed(conn), lower, "aaa renamed", QVariant());
        const qint64 test = create_test(committed(conn), {{"name", "Orphan"}, {"category_id", lower}});
        // Deleting a category keeps its tests and clears their category_id.
        delete_category(committed(conn), lower);
        QVERIFY(get_test(conn, test)->value("category_id").isNull());
        // Changing or deleting an id that does not exist passes silently; the test would fail on
        // an exception here.
        update_category(committed(conn), 99999, "x", "y");
        delete_category(committed(conn), 99999);
    }

    void database_errors_reach_the_caller_data()
    {
        // The value is the key of a call in the table below. A key without an entry there would
        // give an empty function, which throws std::bad_function_call instead of DatabaseError and
        // so fails the test.
        QTest::addColumn<QString>("case_name");
        QTest::newRow("duplicate category") << "duplicate category";
        QTest::newRow("renaming onto a used name") << "rename category";
        QTest::newRow("test without name") << "no name";
        QTest::newRow("unknown category") << "unknown category";
        QTest::newRow("parameter without name") << "no parameter name";
        QTest::newRow("parameter of an unknown test") << "unknown test";
        QTest::newRow("map as report_config") << "map config";
        QTest::newRow("test still a report's first test") << "restricted delete";
    }

    void database_errors_reach_the_caller()
    {
        QFETCH(QString, case_name);
        RepoDatabase db{Catalogue::BuiltIn};
        Db& conn = db.conn();
        const qint64 category = create_category(committed(conn), "Unique", QVariant());
        create_category(committed(conn), "Other", QVariant());
        const qint64 test = create_test(committed(conn), {{"name", "Kept"}});
        create_test_parameter(committed(conn), test, {{"parameter_name", "P"}});
        // A report whose first test is "Kept" is what blocks the deletion in the last case.
        add_report(conn, add_patient(conn, QStringLiteral("Mira")), test);
        // Counted after the setup, so that a difference can come from the failing call alone.
        const QStringList before = {QString::number(count_rows(conn, "test_categories")),
                                    QString::number(count_rows(conn, "diagnostic_tests")),
                                    QString::number(count_rows(conn, "test_parameters"))};
        // The calls are wrapped in lambdas so that the chosen one alone runs, and runs inside the
        // exception check. They capture by reference, which holds because they do not outlive this
        // function.
        const QHash<QString, std::function<void()>> calls = {
            {"duplicate category", [&] { create_category(committed(conn), "Unique", QVariant()); }},
            {"rename category", [&] { update_category(committed(conn), category, "Other", QVariant()); }},
            {"no name",
             [&] {
                 create_test(committed(conn), {{"price", 10}});
             }},
            {"unknown category",
             [&] {
                 // The category id points at no row, so the reference itself is what gets refused.
                 create_test(committed(conn), {{"name", "X"}, {"category_id", 99999}});
             }},
            {"no parameter name",
             [&] {
                 create_test_parameter(committed(conn), test, {{"unit", "g"}});
             }},
            {"unknown test",
             [&] {
                 create_test_parameter(committed(conn), 99999, {{"parameter_name", "P"}});
             }},
            {"map config",
             [&] {
                 // The configuration must already be text. A map is not turned into JSON on the
                 // caller's behalf.
                 create_test(committed(conn), {{"name", "X"}, {"report_config", QVariantMap{{"a", 1}}}});
             }},
            {"restricted delete", [&] { delete_test(committed(conn), test); }},
        };
        QVERIFY_THROWS_EXCEPTION(DatabaseError, calls.value(case_name)());
        const QStringList after = {QString::number(count_rows(conn, "test_categories")),
                                   QString::number(count_rows(conn, "diagnostic_tests")),
                                   QString::number(count_rows(conn, "test_parameters"))};
        // For the refused deletion this also proves that the parameter "P" is still there, though
        // a successful deletion would take it along.
        QCOMPARE(after, before);
    }

    void nothing_here_commits()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        Db& conn = db.conn();
        qint64 test = 0;
        {
            // No commit follows in this scope. The writes must therefore stay hidden from the
            // other connection while it is open and be gone once it closes.
            Transaction abandoned(conn);
            test = create_test(abandoned, {{"name", "Fresh"}});
            create_test_parameter(abandoned, test, {{"parameter_name", "P"}});
            create_category(abandoned, "Fresh category", QVariant());
            auto other = db.other_connection();
            QVERIFY(!get_test(*other, test));
        }
        QVERIFY(!get_test(conn, test));

        const qint64 kept = create_test(committed(conn), {{"name", "Kept"}});
        {
            // Both an update and a deletion are undone here. Finding the old name afterwards
            // proves the two together.
            Transaction abandoned(conn);
            update_test(abandoned, kept, {{"name", "Renamed"}});
            delete_test(abandoned, kept);
        }
        QCOMPARE(get_test(conn, kept)->value("name").toString(), QStringLiteral("Kept"));
    }

    void delete_test_cascades()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        Db& conn = db.conn();
        const qint64 patient = add_patient(conn, QStringLiteral("Mira"));
        // The report below takes "Kept" as its first test. With "Gone" in that place the deletion
        // would be refused, as in the error cases above.
        const qint64 kept = add_test(conn, QStringLiteral("Kept"));
        const qint64 gone = add_test(conn, QStringLiteral("Gone"));
        create_test_parameter(committed(conn), gone, {{"parameter_name", "P"}});
        const qint64 sample = add_sample(conn, patient, QStringLiteral("S-1"));
        const qint64 report = add_report(conn, patient, kept);
        conn.execute(QStringLiteral("INSERT INTO sample_tests VALUES (?, ?)"), {sample, gone});
        conn.execute(QStringLiteral("INSERT INTO report_tests VALUES (?, ?)"), {report, gone});
        // The receipt item below refers to receipt 1, so this has to be the first receipt in the
        // file.
        conn.execute(
            QStringLiteral("INSERT INTO receipts (receipt_number, patient_name_snapshot) VALUES ('R1', 'Mira')"));
        conn.execute(
            QStringLiteral("INSERT INTO receipt_items (receipt_id, test_id, test_name_snapshot) VALUES (1, ?, 'Gone')"),
            {gone});
        delete_test(committed(conn), gone);
        conn.commit();
        // Parameters and links to samples and reports go with the test. The receipt item stays
        // with its test_id cleared and its own copy of the name, so a receipt outlives the test it
        // billed.
        QCOMPARE(count_rows(conn, "test_parameters", "test_id = ?", {gone}), 0);
        QCOMPARE(count_rows(conn, "sample_tests"), 0);
        QCOMPARE(count_rows(conn, "report_tests"), 0);
        QCOMPARE(count_rows(conn, "receipt_items", "test_id IS NULL"), 1);
    }
    // A price is any finite number within the largest amount, a negative one included; the
    // rest is refused by name before anything is written, on create and update alike.
    void prices_beyond_a_number_are_refused_data()
    {
        // An empty refusal marks a price that must be accepted; other rows give the exact message
        // expected.
        QTest::addColumn<QVariant>("price");
        QTest::addColumn<QString>("refusal");
        // An explicit null is refused, although leaving the price out on creation is allowed and
        // stores 0.
        QTest::newRow("null") << QVariant() << "Price must be a number.";
        QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN())
                                      << "Price must be a number, not \"nan\".";
        QTest::newRow("infinite") << QVariant(std::numeric_limits<double>::infinity())
                                  << "Price must be a number, not \"inf\".";
        QTest::newRow("huge") << QVariant(1e308) << "Price must be at most 99,999,999.99.";
        // 100,000,000.00 is the first whole cent past the limit of 99,999,999.99, so this row and
        // "largest" pin both sides of the boundary.
        QTest::newRow("a cent above") << QVariant(100'000'000.0) << "Price must be at most 99,999,999.99.";
        QTest::newRow("hugely negative") << QVariant(-1e12) << "Price must be at least -99,999,999.99.";
        QTest::newRow("largest") << QVariant(99'999'999.99) << "";
        QTest::newRow("negative") << QVariant(-5.0) << "";
    }
    void prices_beyond_a_number_are_refused()
    {
        QFETCH(QVariant, price);
        QFETCH(QString, refusal);
        RepoDatabase db;
        Db& conn = db.conn();
        const qint64 kept = create_test(committed(conn), {{"name", "Kept"}, {"price", 10}});
        conn.commit();
        // Create and update run in turn with the same price, because both must apply the same
        // rule.
        for (const bool updating : {false, true}) {
            try {
                if (updating) {
                    update_test(committed(conn), kept, {{"price", price}});
                } else {
                    create_test(committed(conn), {{"name", "New"}, {"price", price}});
                }
                conn.commit();
                // Reached when nothing was thrown, so a row that expects a refusal fails here and
                // prints the message that did not come.
                QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
            } catch (const DataError& error) {
                QCOMPARE(error.message(), refusal);
                // No transaction may be left open, since the refusal has to come before the first
                // write.
                QVERIFY(!conn.in_transaction());
            }
        }
        // Read through another connection to see what was committed: the new price if it was
        // accepted, otherwise the original 10.
        const QVariant stored =
            db.other_connection()->scalar("SELECT price FROM diagnostic_tests WHERE id = ?", {kept});
        QCOMPARE(stored.toDouble(), refusal.isEmpty() ? price.toDouble() : 10.0);
        // An accepted price leaves "Kept" and "New", two rows; a refused one leaves "Kept" alone.
        QCOMPARE(db.count("diagnostic_tests"), refusal.isEmpty() ? 2 : 1);
    }
};

QTEST_GUILESS_MAIN(RepoTestsTest)
#include "test_repo_tests.moc"
