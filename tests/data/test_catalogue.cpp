/*
 * Checks the catalogue of laboratory tests that a database holds once LocalDatabase has opened it.
 * The cases cover how a reference text splits into a low and a high bound, which rows the JSON
 * templates turn into, and what a later opening adds, keeps or corrects. Cases that need stored
 * data open a file in a temporary directory, and some close it and open the same path again to
 * stand for a later start of the program. The lookup cases read the templates without a database,
 * and the last case checks the template data itself. Fixed totals such as 156 tests and 574
 * parameters recur, so a change to the data means changing them together.
 */
#include "data/connection.h"
#include "data/local_db.h"
#include "data/schema.h"
#include "data/seed_tests.h"
#include "data/test_templates.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// QtTest calls the private slots by name in the order they are declared, and a slot ending in
// _data fills the table for the slot of the same name without that ending. The cases share nothing
// but dir_, which is replaced between them.
class CatalogueTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this before each test slot, and again before each row of a slot with a data
    // table, so a row starts without a database file.
    void init();
    // Runs after the slot has returned, when its local database objects are already destroyed, so
    // the directory is removed with no connection of that slot still open on the file.
    void cleanup();

    void split_range_data();
    void split_range();

    void new_database_holds_the_whole_catalogue();
    void complete_blood_count_is_stored_as_given();
    void stored_references_are_split_data();
    void stored_references_are_split();
    void configurations_are_stored_as_json_text_data();
    void configurations_are_stored_as_json_text();
    void a_catalogue_with_any_test_is_left_alone();
    void an_emptied_catalogue_comes_back_into_existing_categories();
    void seeding_twice_before_the_commit_adds_nothing();
    void shipped_references_are_corrected_where_unchanged_data();
    void shipped_references_are_corrected_where_unchanged();

    void template_lookups_match_exactly();
    void templates_by_category_data();
    void templates_by_category();
    void template_lists_and_counts();
    void catalogue_data_is_consistent();

private:
    // Gives the same name on each call within a case, which is what lets a second LocalDatabase
    // find the rows the first one left. It dereferences dir_, so it may be called only between
    // init and cleanup.
    QString path() const { return dir_->filePath(QStringLiteral("lab.db")); }
    // Owns the directory; resetting it deletes the directory with the database inside.
    std::unique_ptr<QTemporaryDir> dir_;
};

void CatalogueTest::init() { dir_ = std::make_unique<QTemporaryDir>(); }
void CatalogueTest::cleanup() { dir_.reset(); }

// A row gives the raw text and the two bounds expected from it. A plain range fills both, a lower
// bound goes to low with its sign kept, and an upper bound or a text that is no numeric bound goes
// to high.
void CatalogueTest::split_range_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::newRow("range") << "12 - 16"
                           << "12"
                           << "16";
    // Blanks around the hyphen are optional when both sides are numbers: "0-2" gives 0 and 2.
    QTest::newRow("range without blanks") << "0-2"
                                          << "0"
                                          << "2";
    // The separator may be an en dash (U+2013) as well as a hyphen, and decimals keep their digits
    // as written, so "4.0" does not become "4".
    QTest::newRow("range with an en dash") << "4.0 \u2013 5.5"
                                           << "4.0"
                                           << "5.5";
    QTest::newRow("large range") << "150000 - 450000"
                                 << "150000"
                                 << "450000";
    // The first character is a hyphen too, so splitting at the first hyphen would leave low empty.
    // The signs belong to the numbers, and the plus is kept in "+2".
    QTest::newRow("signed bounds") << "-2 - +2"
                                   << "-2"
                                   << "+2";
    // Three hyphens, of which the middle one separates: "-5 - -1" gives -5 and -1.
    QTest::newRow("negative bounds") << "-5 - -1"
                                     << "-5"
                                     << "-1";
    // The operator stays in the stored text, since a bare 0.25 in low would not tell a strict
    // bound from an inclusive one.
    QTest::newRow("lower bound") << ">0.25"
                                 << ">0.25"
                                 << "";
    // The blank after the operator is dropped, so "> 60" and ">60" are stored alike.
    QTest::newRow("lower bound with a blank") << "> 60"
                                              << ">60"
                                              << "";
    // The single character U+2265 counts as an operator in its own right and is kept, again
    // without the blank.
    QTest::newRow("at least") << "\u2265 60"
                              << "\u226560"
                              << "";
    // An upper bound leaves low empty and keeps its operator in high.
    QTest::newRow("upper bound") << "<10000"
                                 << ""
                                 << "<10000";
    QTest::newRow("at most") << "\u2264 5"
                             << ""
                             << "\u22645";
    // The hyphen here is a sign after an operator, not a separator, so the text must not be cut
    // into ">" and "3".
    QTest::newRow("lower bound of a signed number") << ">-3"
                                                    << ">-3"
                                                    << "";
    QTest::newRow("other operator") << ">=5"
                                    << "5"
                                    << "";
    QTest::newRow("not equal") << "<>7"
                               << "7"
                               << "";
    // A word has no order, so it is kept as the expected value in high, with low empty.
    QTest::newRow("word") << "Nil"
                          << ""
                          << "Nil";
    // A hyphen with nothing on either side is a value of its own, not a range with two empty ends.
    // The stored HIV reference further down depends on this.
    QTest::newRow("lone hyphen") << "-"
                                 << ""
                                 << "-";
    // The part before the separator is the expected value and the rest lists the choices; just the
    // first part is kept, and it goes to high as a single word does.
    QTest::newRow("expected value and choices") << "Normal - Normal, Leucocytosis, Leucopenia"
                                                << ""
                                                << "Normal";
    // The colon makes "1:80" something other than a plain number, yet the text still ends up whole
    // in high.
    QTest::newRow("titre") << "<1:80"
                           << ""
                           << "<1:80";
    // The text after the number means this is not a bare lower bound, so the whole of it goes to
    // high in spite of the leading ">". Compare ">0.25", which goes to low.
    QTest::newRow("bound with a note") << ">10 (Immune)"
                                       << ""
                                       << ">10 (Immune)";
    // A number without an operator or a partner is treated like a word and goes to high.
    QTest::newRow("lone number") << "5"
                                 << ""
                                 << "5";
    // The leading hyphen is a sign, so this must not be read as a range with an empty low end.
    QTest::newRow("lone signed number") << "-3"
                                        << ""
                                        << "-3";
    // Tabs and line breaks are trimmed as well as blanks, before the range is recognised.
    QTest::newRow("surrounding whitespace") << " \t12 - 16\n"
                                            << "12"
                                            << "16";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("blanks only") << "   "
                                 << ""
                                 << "";
    // A null QString is a separate input from an empty one and has to give empty bounds too.
    QTest::newRow("null") << QString() << ""
                          << "";
}

void CatalogueTest::split_range()
{
    QFETCH(QString, raw);
    QFETCH(QString, low);
    QFETCH(QString, high);
    const auto [got_low, got_high] = _split_range(raw);
    // QString compares null and empty as equal, so an empty expectation accepts either from the
    // split.
    QCOMPARE(got_low, low);
    QCOMPARE(got_high, high);
}

// Opening a path where no file exists must create the tables and fill them. The case compares the
// stored rows with the templates in order, then checks totals that would shift if a test or
// parameter were lost or doubled.
void CatalogueTest::new_database_holds_the_whole_catalogue()
{
    LocalDatabase db(path());
    Db& conn = db.get_connection();

    QStringList categories;
    for (const Row& row : conn.rows(QStringLiteral("SELECT id, name, description FROM test_categories ORDER BY id"))) {
        // The list still holds the earlier rows alone at this point, so the first row must have id
        // 1, the second id 2, and so on without gaps.
        QCOMPARE(row.value(0).toInt(), categories.size() + 1);
        categories.append(row.value(1).toString());
        const auto known =
            std::find_if(TEST_CATEGORY_TEMPLATES.begin(), TEST_CATEGORY_TEMPLATES.end(), [&](const Json& category) {
                return QString::fromStdString(category.at("name").get<std::string>()) == row.value(1).toString();
            });
        // Has to come before the dereference below: a category name missing from the templates
        // would leave known at the end.
        QVERIFY(known != TEST_CATEGORY_TEMPLATES.end());
        QCOMPARE(row.value(2).toString(), QString::fromStdString(known->at("description").get<std::string>()));
    }
    // The order is that of the ids, so HEMATOLOGY is category 1. The case that empties the
    // catalogue builds on that id.
    QCOMPARE(categories, (QStringList{"HEMATOLOGY", "BLOOD BANK & IMMUNOHEMATOLOGY", "SEROLOGY & IMMUNOLOGY",
                                      "CLINICAL BIOCHEMISTRY", "HORMONE ASSAYS", "MOLECULAR DIAGNOSTICS", "URINALYSIS",
                                      "MICROBIOLOGY", "STOOL ANALYSIS", "CYTOLOGY & HISTOPATHOLOGY", "TOXICOLOGY",
                                      "SPECIALIZED PANELS"}));

    const QList<Row> tests = conn.rows(QStringLiteral("SELECT id, name FROM diagnostic_tests ORDER BY id"));
    // QCOMPARE leaves the function on a mismatch, so the indexed loop below starts only with the
    // expected number of rows.
    QCOMPARE(tests.size(), 156);
    int position = 0;
    // Tests take their ids in the iteration order of the template object: its first entry must be
    // row 1, its second row 2. Moving an entry in the data therefore changes the ids in a new
    // database.
    for (const auto& [key, test] : DIAGNOSTIC_TEST_TEMPLATES.items()) {
        QCOMPARE(tests.at(position).value(0).toInt(), position + 1);
        QCOMPARE(tests.at(position).value(1).toString(), QString::fromStdString(test.at("name").get<std::string>()));
        ++position;
    }
    QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM test_parameters")).toInt(), 574);
    // The inner query sorts the types so that the joined text comes out in a fixed order. The four
    // counts add up to the total: 3 + 34 + 118 + 1 = 156.
    QCOMPARE(
        conn
            .scalar(QStringLiteral(
                "SELECT group_concat(report_type || '=' || n, ',') FROM "
                "(SELECT report_type, COUNT(*) AS n FROM diagnostic_tests GROUP BY report_type ORDER BY report_type)"))
            .toString(),
        QStringLiteral("descriptive=3,pos_neg=34,reference_range=118,titration=1"));
    // The remaining 113 tests carry no configuration and hold the text '{}', not NULL.
    QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM diagnostic_tests WHERE report_config != '{}'")).toInt(),
             43);
    // Units and bounds belong to the parameters, so these columns of the test itself stay NULL in
    // a seeded row.
    QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM diagnostic_tests WHERE unit IS NOT NULL OR reference_low "
                                        "IS NOT NULL OR reference_high IS NOT NULL"))
                 .toInt(),
             0);
    // Opening must commit what it seeded; a transaction left pending would be lost if the program
    // ended without a commit.
    QVERIFY(!conn.in_transaction());
}

// Follows one well-known test through to its stored columns, to catch values that land in the
// wrong column or type, which the totals above cannot show.
void CatalogueTest::complete_blood_count_is_stored_as_given()
{
    LocalDatabase db(path());
    Db& conn = db.get_connection();
    const auto cbc = conn.query_one(QStringLiteral("SELECT id, price, report_type, report_config, typeof(price) AS "
                                                   "price_type FROM diagnostic_tests WHERE name = ?"),
                                    {QStringLiteral("Complete Blood Count (CBC)")});
    QVERIFY(cbc);
    QCOMPARE(cbc->value("id").toInt(), 1);
    QCOMPARE(cbc->value("price").toDouble(), 300.0);
    QCOMPARE(cbc->value("price_type").toString(), QStringLiteral("real"));
    QCOMPARE(cbc->value("report_type").toString(), QStringLiteral("reference_range"));
    QCOMPARE(cbc->value("report_config").toString(), QStringLiteral("{}"));

    const Records parameters = conn.query(
        QStringLiteral("SELECT parameter_name, reference_low, reference_high, unit, display_order, parameter_group "
                       "FROM test_parameters WHERE test_id = ? ORDER BY display_order"),
        {cbc->value("id")});
    // Checked before first(), at(2) and last(), which need a list long enough for them.
    QCOMPARE(parameters.size(), 14);
    const Record first = parameters.first();
    QCOMPARE(first.value("parameter_name").toString(), QStringLiteral("Hemoglobin (Hb)"));
    // Bounds are compared as texts, so "12.0" would fail here although the number is the same.
    QCOMPARE(first.value("reference_low").toString(), QStringLiteral("12"));
    QCOMPARE(first.value("reference_high").toString(), QStringLiteral("16"));
    QCOMPARE(first.value("unit").toString(), QStringLiteral("g/dL"));
    // Numbering starts at 1, not 0, and the last of the 14 parameters has 14.
    QCOMPARE(first.value("display_order").toInt(), 1);
    QCOMPARE(first.value("parameter_group").toString(), QStringLiteral("RBC PARAMETERS"));
    // The unit is spelt with the Greek letter mu, U+03BC. The micro sign U+00B5 looks the same but
    // would not compare equal.
    QCOMPARE(parameters.at(2).value("unit").toString(), QStringLiteral("million/\u03bcL"));
    QCOMPARE(parameters.last().value("parameter_name").toString(), QStringLiteral("Platelet Count"));
    QCOMPARE(parameters.last().value("display_order").toInt(), 14);
}

// Names a parameter by its test and its own name, then gives the bounds and group expected in the
// table. The rows repeat the kinds of reference tried in split_range_data, this time as they
// arrive through seeding.
void CatalogueTest::stored_references_are_split_data()
{
    QTest::addColumn<QString>("test");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("group");
    // The lone hyphen is kept as the value in high, and the empty group means the parameter has
    // none.
    QTest::newRow("hiv") << "HIV I & II"
                         << "HIV Antibody (I & II)"
                         << ""
                         << "-"
                         << "";
    QTest::newRow("peripheral smear") << "Peripheral Blood Smear Examination"
                                      << "RBC Morphology"
                                      << ""
                                      << "Normocytic Normochromic"
                                      << "";
    QTest::newRow("eGFR") << "Kidney Function Tests (KFT/RFT)"
                          << "eGFR"
                          << ">60"
                          << ""
                          << "RENAL MARKERS";
    QTest::newRow("colony count") << "Urine Culture & Sensitivity"
                                  << "Colony Count"
                                  << ""
                                  << "<10000"
                                  << "";
    QTest::newRow("base excess") << "Arterial Blood Gas (ABG)"
                                 << "Base Excess"
                                 << "-2"
                                 << "+2"
                                 << "ACID-BASE";
    // A parameter may come without a reference; both bounds are then empty while its group is
    // still stored.
    QTest::newRow("empty reference") << "PSA (Prostate-Specific Antigen) \u2013 Male"
                                     << "Free PSA"
                                     << ""
                                     << ""
                                     << "PSA";
    QTest::newRow("titre") << "Widal Test (Typhoid)"
                           << "S. Typhi O"
                           << ""
                           << "<1:80"
                           << "";
    // The bound is 25, not 0.25. The case on corrected references starts from the older 0.25 and
    // expects this value after reopening.
    QTest::newRow("percentage lower bound") << "PSA (Prostate-Specific Antigen) \u2013 Male"
                                            << "Free PSA / Total PSA Ratio"
                                            << ">25"
                                            << ""
                                            << "PSA";
    // HDL has a lower limit and no upper one. The older pair 40 and 60 is what the correction
    // replaces with this.
    QTest::newRow("lower limit only") << "Lipid Profile"
                                      << "HDL Cholesterol"
                                      << ">40"
                                      << ""
                                      << "LIPID PROFILE";
    QTest::newRow("descriptive default") << "Pap Smear (Cervical Cytology)"
                                         << "Specimen Adequacy"
                                         << ""
                                         << "Satisfactory"
                                         << "ADEQUACY";
}

void CatalogueTest::stored_references_are_split()
{
    QFETCH(QString, test);
    QFETCH(QString, parameter);
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(QString, group);
    LocalDatabase db(path());
    // The test name is needed beside the parameter name because one parameter name, such as HDL
    // Cholesterol, occurs in several tests.
    const auto row = db.get_connection().query_one(
        QStringLiteral("SELECT p.reference_low, p.reference_high, p.parameter_group, p.unit FROM test_parameters p "
                       "JOIN diagnostic_tests t ON t.id = p.test_id WHERE t.name = ? AND p.parameter_name = ?"),
        {test, parameter});
    QVERIFY(row);
    // Missing values are stored as empty texts, never as NULL.
    for (const char* column : {"reference_low", "reference_high", "parameter_group", "unit"})
        QVERIFY(!row->value(column).isNull());
    // Converting a NULL to a string gives an empty one, so this comparison alone would accept NULL
    // for an empty bound; the loop above rules that out first.
    QCOMPARE(row->value("reference_low").toString(), low);
    QCOMPARE(row->value("reference_high").toString(), high);
    QCOMPARE(row->value("parameter_group").toString(), group);
}

// Gives the exact text of report_config. Spacing, the order of keys and the escaping of characters
// are all part of the expectation.
void CatalogueTest::configurations_are_stored_as_json_text_data()
{
    QTest::addColumn<QString>("test");
    QTest::addColumn<QString>("report_type");
    QTest::addColumn<QString>("config");
    QTest::newRow("titration")
        << "Widal Test (Typhoid)"
        << "titration"
        << "{\"antigens\": [\"S. Typhi O\", \"S. Typhi H\", \"S. Paratyphi AH\", \"S. Paratyphi BH\"], "
           "\"dilutions\": [\"1/20\", \"1/40\", \"1/80\", \"1/160\", \"1/320\"], "
           "\"significant_titre\": \"\\u2265 1:80 \\u2014 clinically significant\"}";
    // The keys are not in alphabetical order, as sample_type precedes antibiotics, so writing the
    // object with sorted keys would fail here.
    QTest::newRow("culture")
        << "Blood Culture & Sensitivity"
        << "reference_range"
        << "{\"sample_type\": \"Blood\", \"show_colony_count\": false, \"antibiotics\": [\"Amikacin\", "
           "\"Ciprofloxacin\", "
           "\"Ceftriaxone\", \"Meropenem\", \"Vancomycin\", \"Linezolid\", \"Piperacillin-Tazobactam\", \"Colistin\"], "
           "\"sensitivity_options\": [\"S\", \"R\", \"I\"]}";
    QTest::newRow("two result families") << "HIV I & II"
                                         << "pos_neg"
                                         << "{\"result_options\": [\"positive_negative\", \"reactive_nonreactive\"]}";
    QTest::newRow("descriptive")
        << "Pap Smear (Cervical Cytology)"
        << "descriptive"
        << "{\"sections\": [\"clinical_information\", \"microscopic_examination\", \"final_impression\", "
           "\"recommendation\"], \"signature_type\": \"name_designation\"}";
    // A test without a configuration stores an empty object whatever its report type, so a reader
    // of the column gets valid JSON.
    QTest::newRow("pos_neg without configuration") << "Peripheral Blood Smear Examination"
                                                   << "pos_neg"
                                                   << "{}";
}

void CatalogueTest::configurations_are_stored_as_json_text()
{
    QFETCH(QString, test);
    QFETCH(QString, report_type);
    QFETCH(QString, config);
    LocalDatabase db(path());
    const auto row = db.get_connection().query_one(
        QStringLiteral("SELECT report_type, report_config FROM diagnostic_tests WHERE name = ?"), {test});
    QVERIFY(row);
    QCOMPARE(row->value("report_type").toString(), report_type);
    // The text is compared without parsing it, so a different layout of equal JSON counts as a
    // change.
    QCOMPARE(row->value("report_config").toString(), config);
}

// One remaining test is enough to stop seeding. Otherwise tests that a laboratory deleted would
// come back at the next start.
void CatalogueTest::a_catalogue_with_any_test_is_left_alone()
{
    {
        // The inner block ends the first database object before the same file is opened again.
        LocalDatabase db(path());
        Db& conn = db.get_connection();
        conn.execute(QStringLiteral("DELETE FROM diagnostic_tests WHERE name != 'Lipid Profile'"));
        // The deletion must be committed before the block ends, or the second opening would find
        // the full catalogue and show nothing.
        conn.commit();
    }
    LocalDatabase again(path());
    // One test is left, Lipid Profile; a reseeded catalogue would have given 156 or more.
    QCOMPARE(again.get_connection().scalar(QStringLiteral("SELECT COUNT(*) FROM diagnostic_tests")).toInt(), 1);
}

// Once no test is left, opening seeds the catalogue again. Categories that survived must be reused
// and not duplicated, and their own wording kept.
void CatalogueTest::an_emptied_catalogue_comes_back_into_existing_categories()
{
    {
        LocalDatabase db(path());
        Db& conn = db.get_connection();
        // Keeps category 1 alone, under a name that differs from the template in case and
        // surrounding blanks, with a description that the templates do not contain.
        conn.execute_script(
            QStringLiteral("DELETE FROM diagnostic_tests; DELETE FROM test_categories WHERE id != 1;"
                           "UPDATE test_categories SET name = '  Hematology ', description = 'ours' WHERE id = 1;"));
    }
    LocalDatabase again(path());
    Db& conn = again.get_connection();
    QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM diagnostic_tests")).toInt(), 156);
    // Exactly 574 also means that the parameters of the deleted tests went with them; leftovers
    // would raise the count.
    QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM test_parameters")).toInt(), 574);
    // One category survived and eleven were added, which gives twelve. A failed match on the
    // altered name would give thirteen.
    QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM test_categories")).toInt(), 12);
    // The eleven hematology tests are attached to the surviving row, so the match ignores case and
    // outer blanks.
    QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM diagnostic_tests WHERE category_id = 1")).toInt(), 11);
    // Reusing a category must not overwrite its description with the template's.
    QCOMPARE(conn.scalar(QStringLiteral("SELECT description FROM test_categories WHERE id = 1")).toString(),
             QStringLiteral("ours"));
    QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM test_categories WHERE UPPER(TRIM(name)) = 'HEMATOLOGY'"))
                 .toInt(),
             1);
}

// Calls the seeding directly to see its two duties apart from an opening: it must notice rows that
// are not yet committed, and it must leave the commit to its caller.
void CatalogueTest::seeding_twice_before_the_commit_adds_nothing()
{
    // Opened as a plain Db, since LocalDatabase would already have seeded and committed.
    auto conn = Db::open(path());
    apply_schema(*conn);
    // Seeding writes parameters along with the tests, so their table has to exist before the first
    // call.
    conn->execute(create_table_sql(QStringLiteral("test_parameters")));
    seed_diagnostic_tests(*conn);
    // The second call runs on the same connection and so sees the uncommitted rows of the first;
    // it must add none.
    seed_diagnostic_tests(*conn);
    QVERIFY(conn->in_transaction());
    QCOMPARE(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM diagnostic_tests")).toInt(), 156);
    // The rollback takes back every seeded test, which holds only if neither call committed on its
    // way.
    conn->rollback();
    QCOMPARE(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM diagnostic_tests")).toInt(), 0);
}

// The reference column joins both bounds as "low|high", so ">25|" stands for low ">25" with an
// empty high.
void CatalogueTest::shipped_references_are_corrected_where_unchanged_data()
{
    QTest::addColumn<QString>("test");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("reference");
    const QString hdl = QStringLiteral("HDL Cholesterol");
    QTest::newRow("shipped ratio") << "PSA (Prostate-Specific Antigen) \u2013 Male"
                                   << "Free PSA / Total PSA Ratio"
                                   << ">25|";
    QTest::newRow("shipped HDL") << "Lipid Profile" << hdl << ">40|";
    QTest::newRow("shipped HDL of a panel") << "Executive Health Checkup \u2013 Male" << hdl << ">40|";
    // These bounds differ from the ones once shipped, so they count as the laboratory's own and
    // must survive.
    QTest::newRow("HDL the laboratory edited") << "Cardiac Risk Profile" << hdl << "35|80";
    // The bounds equal the old shipped pair, but the test is not from the catalogue. Matching on
    // parameter name and values alone would wrongly change it.
    QTest::newRow("HDL of the laboratory's own test") << "House Lipids" << hdl << "40|60";
}

// Puts older values into a seeded file, opens it again and reads one reference per data row. The
// script is the same for each row, so the corrected and the untouched references stand side by
// side in one database.
void CatalogueTest::shipped_references_are_corrected_where_unchanged()
{
    QFETCH(QString, test);
    QFETCH(QString, parameter);
    QFETCH(QString, reference);
    {
        // As an earlier release stored them, beside a reference the laboratory edited and a test of its own.
        LocalDatabase db(path());
        // The order matters: the second statement sets HDL in all tests to 40 and 60, and the
        // third then edits Cardiac Risk Profile alone. last_insert_rowid() is the id of House
        // Lipids, inserted just before.
        db.get_connection().execute_script(QStringLiteral(R"sql(
            UPDATE test_parameters SET reference_low = '>0.25', reference_high = '' WHERE parameter_name = 'Free PSA / Total PSA Ratio';
            UPDATE test_parameters SET reference_low = '40', reference_high = '60' WHERE parameter_name = 'HDL Cholesterol';
            UPDATE test_parameters SET reference_low = '35', reference_high = '80' WHERE parameter_name = 'HDL Cholesterol'
                AND test_id = (SELECT id FROM diagnostic_tests WHERE name = 'Cardiac Risk Profile');
            INSERT INTO diagnostic_tests (name) VALUES ('House Lipids');
            INSERT INTO test_parameters (test_id, parameter_name, reference_low, reference_high, unit)
                VALUES (last_insert_rowid(), 'HDL Cholesterol', '40', '60', 'mg/dL');
        )sql"));
    }
    // The correction happens during this second opening.
    LocalDatabase db(path());
    Db& conn = db.get_connection();
    // The correction must be committed by the time opening returns, like the seeding.
    QVERIFY(!conn.in_transaction());
    // In SQL, joining with NULL gives NULL, so a bound stored as NULL instead of an empty text
    // would lose the whole value and fail the comparison.
    const QVariant stored = conn.scalar(
        QStringLiteral("SELECT p.reference_low || '|' || p.reference_high FROM test_parameters p "
                       "JOIN diagnostic_tests t ON t.id = p.test_id WHERE t.name = ? AND p.parameter_name = ?"),
        {test, parameter});
    QCOMPARE(stored.toString(), reference);
}

// Template keys are looked up as written, case included, and a miss gives an empty result instead
// of an error. That is why each hit is verified before it is dereferenced.
void CatalogueTest::template_lookups_match_exactly()
{
    const auto cbc = get_test_template(QStringLiteral("cbc"));
    QVERIFY(cbc);
    QCOMPARE(*cbc, DIAGNOSTIC_TEST_TEMPLATES.at("cbc"));
    // The template holds the price as an integer; it becomes a real number when stored.
    QCOMPARE(cbc->at("price").get<int>(), 300);
    QVERIFY(!get_test_template(QStringLiteral("CBC")));
    QVERIFY(!get_test_template(QStringLiteral("no_such_test")));

    const auto blood_culture = get_test_template(QStringLiteral("blood_culture"));
    QVERIFY(blood_culture);
    QCOMPARE(blood_culture->at("report_type").get<std::string>(), std::string("reference_range"));
    QCOMPARE(blood_culture->at("report_config").at("sample_type").get<std::string>(), std::string("Blood"));

    const auto hematology = get_category_template(QStringLiteral("hematology"));
    QVERIFY(hematology);
    QCOMPARE(hematology->at("name").get<std::string>(), std::string("HEMATOLOGY"));
    QCOMPARE(hematology->at("description").get<std::string>(),
             std::string("Blood cell analysis, coagulation studies, and blood-related diagnostic tests"));
    // "HEMATOLOGY" is the name inside the template, not its key, so it finds nothing here.
    QVERIFY(!get_category_template(QStringLiteral("HEMATOLOGY")));
}

// Expected texts have the form "name (CATEGORY)". Checking the first and last entry along with the
// count also fixes the order of the list.
void CatalogueTest::templates_by_category_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("as stored") << "HEMATOLOGY" << 11 << "Coagulation Profile (HEMATOLOGY)"
                               << "Reticulocyte Count (HEMATOLOGY)";
    // Case does not matter when choosing by category name, unlike in the lookups by key.
    QTest::newRow("mixed case") << "HeMaToLoGy" << 11 << "Coagulation Profile (HEMATOLOGY)"
                                << "Reticulocyte Count (HEMATOLOGY)";
    // Blanks are not trimmed here, whereas seeding does match a stored category name with blanks
    // around it.
    QTest::newRow("leading blank") << " HEMATOLOGY" << 0 << ""
                                   << "";
    QTest::newRow("trailing blank") << "HEMATOLOGY " << 0 << ""
                                    << "";
    QTest::newRow("unknown") << "GENERAL" << 0 << ""
                             << "";
    QTest::newRow("panels") << "specialized panels" << 20 << "Anaemia Profile (SPECIALIZED PANELS)"
                            << "Thyroid Profile Complete (SPECIALIZED PANELS)";
}

void CatalogueTest::templates_by_category()
{
    QFETCH(QString, category);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const QList<TemplateEntry> entries = get_test_template_names_by_category(category);
    QCOMPARE(entries.size(), count);
    // first() and last() must not be called on an empty list, and for the rows expecting no
    // entries the count has said enough.
    if (count == 0) return;
    QCOMPARE(entries.first().second, first);
    QCOMPARE(entries.last().second, last);
}

// Checks the lists offered for choosing a template and that the various counts agree with each
// other.
void CatalogueTest::template_lists_and_counts()
{
    const QList<TemplateEntry> categories = get_category_template_names();
    QCOMPARE(categories.size(), 12);
    QCOMPARE(categories.first(), TemplateEntry(QStringLiteral("hematology"), QStringLiteral("HEMATOLOGY")));
    // The categories are not sorted by name, since STOOL ANALYSIS is last although URINALYSIS
    // would sort after it.
    QCOMPARE(categories.last(), TemplateEntry(QStringLiteral("stool"), QStringLiteral("STOOL ANALYSIS")));

    const QList<TemplateEntry> tests = get_test_template_names();
    QCOMPARE(tests.size(), 156);
    QCOMPARE(tests.first().second, QStringLiteral("24-Hour Urine Protein (URINALYSIS)"));
    QCOMPARE(tests.last().second, QStringLiteral("hsCRP (High Sensitivity CRP) (SEROLOGY & IMMUNOLOGY)"));
    // A strict comparison proves the order and also that no two display texts are equal. It goes
    // by character code, so digits come first and the lower-case "hsCRP" after the capitals.
    for (int i = 1; i < tests.size(); ++i) QVERIFY(tests.at(i - 1).second < tests.at(i).second);

    QCOMPARE(get_test_count(), 156);
    const QMap<QString, int> by_category = get_test_count_by_category();
    int total = 0;
    // The counts per category must add up to the total, so a test that is left out or counted
    // twice shows here.
    for (int count : by_category) total += count;
    QCOMPARE(total, 156);
    QCOMPARE(by_category.firstKey(), QStringLiteral("BLOOD BANK & IMMUNOHEMATOLOGY"));
    QCOMPARE(by_category.lastKey(), QStringLiteral("URINALYSIS"));

    QStringList template_names;
    for (const TemplateEntry& entry : categories) template_names.append(entry.second);
    // get_all_categories() returns names sorted, while the list of pairs keeps another order, so
    // the names are sorted before comparing.
    template_names.sort();
    QCOMPARE(get_all_categories(), template_names);
}

// The data file is edited by hand: these are the rules the program relies on.
void CatalogueTest::catalogue_data_is_consistent()
{
    QSet<QString> category_names;
    // Collected first because each test below names its category by this text and not by the
    // category's key.
    for (const auto& [key, category] : TEST_CATEGORY_TEMPLATES.items())
        category_names.insert(QString::fromStdString(category.at("name").get<std::string>()));

    QSet<QString> lower_names;
    int one_sex = 0;
    for (const auto& [key, test] : DIAGNOSTIC_TEST_TEMPLATES.items()) {
        const QString where = QString::fromStdString(key);
        // Keys are limited to lower-case letters, digits and underscores. The key is also passed
        // as the message of each check, so a failure tells which entry to mend.
        QVERIFY2(QRegularExpression(QStringLiteral("^[a-z0-9_]+$")).match(where).hasMatch(), qPrintable(where));
        QVERIFY2(category_names.contains(QString::fromStdString(test.at("category_name").get<std::string>())),
                 qPrintable(where));
        const QString name = QString::fromStdString(test.at("name").get<std::string>());
        // Names must differ by more than case. The check has to precede the insert, or each name
        // would collide with itself.
        QVERIFY2(!lower_names.contains(name.toLower()), qPrintable(where));
        lower_names.insert(name.toLower());
        // Counts names marked for one sex, with an en dash between blanks. A name typed with a
        // plain hyphen would not be counted, and the total of 24 at the end would be missed.
        if (name.contains(QStringLiteral(" \u2013 Male")) || name.contains(QStringLiteral(" \u2013 Female"))) ++one_sex;

        // Tested before get<int>(), which would silently cut a price such as 99.5 down to 99.
        QVERIFY2(test.at("price").is_number_integer(), qPrintable(where));
        const int price = test.at("price").get<int>();
        QVERIFY2(price >= 80 && price <= 15000, qPrintable(where));
        QVERIFY2(!test.contains("report_config") || test.at("report_config").is_object(), qPrintable(where));

        const Json& parameters = test.at("parameters");
        // A test needs at least one parameter; the limit of 25 is inclusive.
        QVERIFY2(parameters.size() >= 1 && parameters.size() <= 25, qPrintable(where));
        int grouped = 0;
        for (const Json& parameter : parameters) {
            // The three fields must be present even when they have nothing to say: an empty string
            // is accepted, while at() throws for a missing key.
            QVERIFY2(parameter.at("parameter_name").is_string() && parameter.at("reference_low").is_string()
                         && parameter.at("unit").is_string(),
                     qPrintable(where));
            // The data keeps the whole reference in reference_low, and splitting yields the two
            // stored columns. A separate upper bound here would contradict that.
            QVERIFY2(!parameter.contains("reference_high"), qPrintable(where));
            if (parameter.contains("parameter_group")) ++grouped;
        }
        // Groups are all or nothing within a test: with 14 parameters, either 0 or 14 name a
        // group.
        QVERIFY2(grouped == 0 || grouped == static_cast<int>(parameters.size()), qPrintable(where));
    }
    QCOMPARE(one_sex, 24);
}

// Runs the class with a core application and no display. The moc output is included below because
// a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(CatalogueTest)
#include "test_catalogue.moc"
