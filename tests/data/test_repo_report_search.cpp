/*
 * Checks the text search of list_reports against more reports than one result may hold. The
 * fixture creates three labelled reports first and 2100 filler reports after them, so the labelled
 * ones have the lowest ids and a search made merely within the newest 500 would miss them. One
 * test expects narrow searches to reach those old reports; the other expects broad searches to
 * stop at the newest 500.
 */
#include "data/connection.h"
#include "data/repositories/reports.h"
#include "support/clinical_rows.h"
#include "support/repo_database.h"

#include <QtTest>

namespace {

constexpr int kFillers = 2100;  // newer reports of "Filler Person", each with its linked CBC

// Three old reports named by label, then kFillers newer ones, so that every labelled report is
// older than the 500 newest.
struct SearchFixture {
    RepoDatabase db{Catalogue::BuiltIn};
    QHash<QString, qint64> reports;

    SearchFixture()
    {
        Db& conn = db.conn();
        const qint64 mira = add_patient(conn, QStringLiteral("Mira"), QStringLiteral("Sen"), QStringLiteral("Ms"));
        const qint64 ravi = add_patient(conn, QStringLiteral("Ravi"), QStringLiteral("Kumar"));
        const qint64 cbc = add_test(conn, QStringLiteral("CBC"));
        const qint64 lipid = add_test(conn, QStringLiteral("Lipid Profile"));
        const qint64 thyroid = add_test(conn, QStringLiteral("Thyroid"));
        const qint64 vitamin = add_test(conn, QStringLiteral("Vitamin D"));
        // Creation order gives the labelled reports the ids 1, 2 and 3, which the search for "3"
        // relies on. This one gets no row in report_tests, so a search can match its first test,
        // Thyroid.
        reports.insert(QStringLiteral("mira thyroid"), add_report(conn, mira, thyroid));
        reports.insert(QStringLiteral("ravi cbc+lipid"), add_report(conn, ravi, cbc));
        link(reports.value(QStringLiteral("ravi cbc+lipid")), {cbc, lipid});
        // Once links exist they replace the first test in the search: this report has Vitamin D as
        // its test but must not be found by it.
        reports.insert(QStringLiteral("ravi vitamin linked to cbc"), add_report(conn, ravi, vitamin));
        link(reports.value(QStringLiteral("ravi vitamin linked to cbc")), {cbc});

        // The recursive query counts from 1 to kFillers, which gives 2100 patients in one
        // statement.
        conn.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                    "INSERT INTO patients (first_name, last_name) SELECT 'Filler', 'Person' FROM n"),
                     {kFillers});
        conn.execute(QStringLiteral("INSERT INTO reports (patient_id, test_id, report_date) "
                                    "SELECT id, ?, '2024-05-01' FROM patients WHERE first_name = 'Filler' ORDER BY id"),
                     {cbc});
        // Ids above the last labelled report belong to the fillers, so this must run after the
        // labelled reports and the fillers are in.
        conn.execute(QStringLiteral(
                         "INSERT INTO report_tests (report_id, test_id) SELECT id, test_id FROM reports WHERE id > ?"),
                     {reports.value(QStringLiteral("ravi vitamin linked to cbc"))});
        conn.commit();
    }

    void link(qint64 report, std::initializer_list<qint64> tests)
    {
        for (const qint64 test : tests) {
            db.conn().execute(QStringLiteral("INSERT INTO report_tests (report_id, test_id) VALUES (?, ?)"),
                              {report, test});
        }
        db.conn().commit();
    }
};

QList<qint64> ids_of(const Records& rows)
{
    QList<qint64> ids;
    for (const Record& row : rows) ids << row.value(QStringLiteral("id")).toLongLong();
    return ids;
}

}  // namespace

class ReportSearchTest : public QObject {
    Q_OBJECT

private slots:
    void a_search_finds_reports_older_than_the_newest_500_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");  // labelled reports, highest id first
        QTest::newRow("first name") << "Mira" << QStringList{"mira thyroid"};
        QTest::newRow("last name in lower case")
            << "kumar" << QStringList{"ravi vitamin linked to cbc", "ravi cbc+lipid"};
        // The text spans two columns, so the names have to be matched joined by a blank.
        QTest::newRow("first and last name") << "mira sen" << QStringList{"mira thyroid"};
        QTest::newRow("a linked test") << "lipid" << QStringList{"ravi cbc+lipid"};
        QTest::newRow("the first test of a report without links") << "Thyroid" << QStringList{"mira thyroid"};
        QTest::newRow("a first test that is not linked") << "Vitamin" << QStringList{};
        // The id must match as a whole: 13 and 2103 also contain a 3 but are not expected.
        QTest::newRow("the report id") << "3" << QStringList{"ravi vitamin linked to cbc"};
        // The signs _ and % keep their LIKE meaning: in "Ravi Kumar", _ takes the "v" and % takes
        // " Ku".
        QTest::newRow("a wildcard between the names")
            << "Ra_i%mar" << QStringList{"ravi vitamin linked to cbc", "ravi cbc+lipid"};
        QTest::newRow("found nowhere") << "zzz" << QStringList{};
        // The quote must stay part of the text; if it ended the SQL string, OR 1=1 would match the
        // whole table.
        QTest::newRow("quote and comment") << "Mira' OR 1=1 --" << QStringList{};
    }
    void a_search_finds_reports_older_than_the_newest_500()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        SearchFixture f;
        QList<qint64> expected;
        // An unknown label would give 0, an id no report has, and so fail the comparison.
        for (const QString& label : found) expected << f.reports.value(label);
        const Records rows = list_reports(f.db.conn(), search);
        QCOMPARE(ids_of(rows), expected);
        for (const Record& row : rows)
            QVERIFY(row.contains(QStringLiteral("test_name")) && row.contains(QStringLiteral("patient_phone")));
    }

    // Texts that match many reports give the 500 newest of them, as the list without a search does.
    void a_broad_search_gives_the_newest_500_data()
    {
        QTest::addColumn<QString>("search");
        QTest::newRow("no search") << "";
        QTest::newRow("every filler patient") << "Filler";
        // This matches 2102 reports, the fillers and Ravi's two; the lone wildcard matches 2103.
        QTest::newRow("a test on every report") << "CBC";
        QTest::newRow("a lone wildcard") << "%";
    }
    void a_broad_search_gives_the_newest_500()
    {
        QFETCH(QString, search);
        SearchFixture f;
        const qint64 newest = f.db.conn().scalar(QStringLiteral("SELECT MAX(id) FROM reports")).toLongLong();
        const QList<qint64> ids = ids_of(list_reports(f.db.conn(), search));
        QCOMPARE(ids.size(), 500);
        QCOMPARE(ids.first(), newest);
        // The ids have no gaps, so 500 reports from 2103 downwards end at 1604.
        QCOMPARE(ids.last(), newest - 499);
    }
};

QTEST_GUILESS_MAIN(ReportSearchTest)
#include "test_repo_report_search.moc"
