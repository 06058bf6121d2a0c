/*
 * Runs calls of the catalogue service against a new database for each test and checks the rows
 * they leave. init() seeds the rows and keeps their ids; the data functions supply one lambda per
 * row, which writes() or refused_writes() calls with those ids before comparing catalogue_text()
 * with the expected or the earlier text. The service objects are temporaries built without
 * arguments, so they and the fixture meet only on the shared connection. The database must
 * therefore exist before any service call.
 */
#include "data/connection.h"
#include "support/repo_database.h"
#include "unwired/services/facade/test_service.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

// The catalogue a test starts from: category "Blood" with test "CBC" (one parameter, the first
// test of a report) and test "ESR"; ids are passed to the calls.
struct CatalogueIds {
    qint64 blood;
    qint64 cbc;
    qint64 esr;
};

using CatalogueCall = std::function<void(const TestService&, const CatalogueIds&)>;

}  // namespace

// Lets a QVariant carry the std::function, which addColumn and QFETCH need. The macro specialises
// a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(CatalogueCall)

class TestTestService : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Without this reset, the assignment in init() would build the new database while the old one
    // still existed.
    void cleanup() { db_.reset(); }
    void a_new_category_is_seen_at_once();
    void writes_data();
    void writes();
    void refused_writes_data();
    void refused_writes();

private:
    // Categories, then tests as "name/category/price/report type/parameters", as the shared
    // connection reads them.
    QString catalogue_text()
    {
        // Nothing is sorted here, so a comparison also pins the order in which the service returns
        // its rows.
        QStringList lines;
        for (const Record& row : TestService().list_categories()) lines.append(row.value("name").toString());
        for (const Record& row : TestService().list_tests()) {
            // A test without a category leaves its second field empty, as in
            // "ESR//150/reference_range/0".
            lines.append(QStringList{row.value("name").toString(), row.value("category_name").toString(),
                                     row.value("price").toString(), row.value("report_type").toString(),
                                     row.value("parameter_count").toString()}
                             .join('/'));
        }
        return lines.join('|');
    }

    std::unique_ptr<RepoDatabase> db_;
    CatalogueIds catalogue_{};
};

// Qt Test calls this before each data row too, so no row sees the writes of another.
void TestTestService::init()
{
    db_ = std::make_unique<RepoDatabase>();
    catalogue_.blood = db_->add_category(QStringLiteral("Blood"));
    catalogue_.cbc = db_->add_test(QStringLiteral("CBC"), 300, catalogue_.blood);
    catalogue_.esr = db_->add_test(QStringLiteral("ESR"), 150);
    // This one row is the final "1" in the expected text of CBC.
    db_->conn().execute(QStringLiteral("INSERT INTO test_parameters (test_id, parameter_name) VALUES (?, 'Hb')"),
                        {catalogue_.cbc});
    db_->conn().commit();
    // The report on CBC is what makes its deletion a refused write, while ESR can go.
    db_->add_report(db_->add_patient(), catalogue_.cbc);
}

void TestTestService::a_new_category_is_seen_at_once()
{
    const qint64 id = TestService().add_category(QStringLiteral("Urine"), QStringLiteral("Urinalysis"));
    QCOMPARE(db_->conn().scalar(QStringLiteral("SELECT name FROM test_categories WHERE id = ?"), {id}).toString(),
             QStringLiteral("Urine"));
    // The query above uses the same connection and would see an uncommitted row as well, so the
    // commit needs its own check.
    QVERIFY(!db_->conn().in_transaction());
}

void TestTestService::writes_data()
{
    QTest::addColumn<CatalogueCall>("call");
    QTest::addColumn<QString>("expected");

    // 'A' is 65, 'B' 66 and 'b' 98, which gives Allergy, Blood, blood; it also shows that "blood"
    // does not clash with "Blood".
    QTest::newRow("categories sort by character code, case counts")
        << CatalogueCall([](const TestService& s, const CatalogueIds&) {
               s.add_category("blood", "");
               s.add_category("Allergy", QVariant());
           })
        << "Allergy|Blood|blood|CBC/Blood/300/reference_range/1|ESR//150/reference_range/0";
    QTest::newRow("create test with defaults") << CatalogueCall([](const TestService& s, const CatalogueIds& c) {
        s.create_test({{"name", "LFT"}, {"category_id", c.blood}});
    }) << "Blood|CBC/Blood/300/reference_range/1|ESR//150/reference_range/0|LFT/Blood/0/reference_range/0";
    QTest::newRow("update keeps absent keys and parameters")
        << CatalogueCall([](const TestService& s, const CatalogueIds& c) {
               s.update_test(c.cbc, {{"price", 350}, {"report_type", "descriptive"}});
           })
        << "Blood|CBC/Blood/350/descriptive/1|ESR//150/reference_range/0";
    QTest::newRow("delete category keeps its tests")
        << CatalogueCall([](const TestService& s, const CatalogueIds& c) { s.delete_category(c.blood); })
        << "CBC//300/reference_range/1|ESR//150/reference_range/0";
    QTest::newRow("delete test") << CatalogueCall([](const TestService& s, const CatalogueIds& c) {
        s.delete_test(c.esr);
    }) << "Blood|CBC/Blood/300/reference_range/1";
    // An update must not insert a row for an unknown id, and none of the three calls may throw.
    QTest::newRow("missing ids change nothing") << CatalogueCall([](const TestService& s, const CatalogueIds& c) {
        s.delete_category(c.blood + 100);
        s.update_test(c.esr + 100, {{"name", "X"}});
        s.delete_test(c.esr + 100);
    }) << "Blood|CBC/Blood/300/reference_range/1|ESR//150/reference_range/0";
}

void TestTestService::writes()
{
    QFETCH(CatalogueCall, call);
    QFETCH(QString, expected);
    call(TestService(), catalogue_);
    QCOMPARE(catalogue_text(), expected);
}

void TestTestService::refused_writes_data()
{
    QTest::addColumn<CatalogueCall>("call");

    QTest::newRow("category name taken") << CatalogueCall(
        [](const TestService& s, const CatalogueIds&) { s.add_category("Blood", "again"); });
    QTest::newRow("category without a name")
        << CatalogueCall([](const TestService& s, const CatalogueIds&) { s.add_category(QVariant(), ""); });
    // A null price is refused, whereas an absent price key becomes 0, as in "create test with
    // defaults".
    QTest::newRow("test with a null price") << CatalogueCall([](const TestService& s, const CatalogueIds&) {
        s.create_test({{"name", "LFT"}, {"price", QVariant()}});
    });
    QTest::newRow("test in a missing category") << CatalogueCall([](const TestService& s, const CatalogueIds& c) {
        s.create_test({{"name", "LFT"}, {"category_id", c.blood + 100}});
    });
    QTest::newRow("delete the first test of a report")
        << CatalogueCall([](const TestService& s, const CatalogueIds& c) { s.delete_test(c.cbc); });
}

void TestTestService::refused_writes()
{
    QFETCH(CatalogueCall, call);
    const QString before = catalogue_text();
    // Accepts whatever derives from std::exception; the exact type is left open.
    QVERIFY_THROWS_EXCEPTION(std::exception, call(TestService(), catalogue_));
    QCOMPARE(catalogue_text(), before);
    // No lock is left behind: the shared connection can still write.
    db_->add_category(QStringLiteral("Urine"));
}

QTEST_GUILESS_MAIN(TestTestService)
#include "test_test_service.moc"
