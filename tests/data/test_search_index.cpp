// The list searches of patients, samples and reports against a plain scan of the same rows: the
// search index may only make them faster, never change which rows they find or their order.
#include "data/connection.h"
#include "data/local_db.h"
#include "data/repositories/patients.h"
#include "data/repositories/reports.h"
#include "data/repositories/samples.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QtTest>

#include <algorithm>

namespace {

constexpr int kFillers = 620;  // more than a list shows, so that the cut is compared too

// The last name is already a QVariant and is bound as it stands; the other fields are UTF-8 text
// and are converted when the row is inserted.
struct Person {
    const char* first;
    QVariant last;
    const char* phone;
    const char* email;
};

// A few people with the names the searches trip over, each with a sample and a report, and
// kFillers patients sharing one name with a sample and a report each, the newest of all.
class SearchFixture {
public:
    // The named people go in first and the fillers after them, so a list sorted by falling id
    // starts with the fillers. The final commit matters to tests that open the same file through a
    // second connection.
    SearchFixture()
    {
        Db& conn = db.conn();
        const QList<Person> people = {
            {"José", QStringLiteral("Núñez"), "9845012345", "jose@mail.example"},
            {"JOSÉ", QStringLiteral("NÚÑEZ"), "9845099999", "JOSE@MAIL.EXAMPLE"},
            {"Mira", QStringLiteral("Sen"), "080-2345", "mira.sen@lab.example"},
            {"Ravi", QStringLiteral("Kumar"), "", ""},
            {"Ram", QStringLiteral(""), "12", "r@x.example"},
            {"O'Brien", QStringLiteral("Mc\"Quote\""), "555", "ob@x.example"},
            {"Ana_Maria", QStringLiteral("100% Sure"), "777", "ana@x.example"},
            {"李小龙", QStringLiteral("Ærøskøbing"), "888", "li@x.example"},
        };
        const qint64 cbc = db.add_test(QStringLiteral("Complete Blood Count"), 100);
        const qint64 lipid = db.add_test(QStringLiteral("Lipid Profile"), 200);
        // The counter decides how each person's rows differ. Person 3, Ravi, gets label S-003,
        // collector Kiran Das and a report on the blood count, but is linked to the lipid test
        // because 3 divides by 3. Person 1 gets the same kind of report with no link, so both ways
        // of finding a report by test name are covered.
        int day = 0;
        for (const Person& person : people) {
            conn.execute(
                QStringLiteral("INSERT INTO patients (first_name, last_name, phone, email) VALUES (?, ?, ?, ?)"),
                {QString::fromUtf8(person.first), person.last, QString::fromUtf8(person.phone),
                 QString::fromUtf8(person.email)});
            // The id has to be read before the sample is inserted, because that insert replaces
            // the last id.
            const qint64 patient = conn.last_insert_id();
            add_sample(patient, QStringLiteral("S-%1").arg(day, 3, 10, QLatin1Char('0')),
                       day % 2 ? QStringLiteral("Kiran Das") : QStringLiteral("Él Ñandú"), day);
            const qint64 report = db.add_report(patient, day % 2 ? cbc : lipid);
            if (day % 3 == 0) db.link_report_test(report, lipid);
            ++day;
        }
        // The recursive query counts i from 1 to kFillers and makes one patient per number, with
        // phones from 991 to 99620.
        conn.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                    "INSERT INTO patients (first_name, last_name, phone) "
                                    "SELECT 'Filler', 'Person', '99' || i FROM n"),
                     {kFillers});
        // The patient id goes into the label and both dates, so no two fillers share a collection
        // date. The order is then fixed, and the cut at 500 falls on the same row in either query.
        conn.execute(
            QStringLiteral("INSERT INTO samples (patient_id, sample_id, collected_by, collection_date, "
                           "created_at) SELECT id, 'BEN-' || id, 'Lab', date('2025-01-01', '+' || id || "
                           "' days'), datetime('2025-01-01', '+' || id || ' minutes') "
                           "FROM patients WHERE first_name = 'Filler'"));
        // These reports have no linked tests, so a test name can find them only through their own
        // test_id. Inserting in id order makes report ids rise with patient ids.
        conn.execute(QStringLiteral("INSERT INTO reports (patient_id, test_id, report_date) "
                                    "SELECT id, ?, '2025-05-01' FROM patients WHERE first_name = 'Filler' ORDER BY id"),
                     {cbc});
        conn.commit();
    }

    void add_sample(qint64 patient, const QString& label, const QString& collector, int day)
    {
        // The day moves the collection date by days and the creation time by minutes: 3 gives
        // 2024-01-04 and 00:03 on 2024-01-01. Different days therefore never tie in the sort.
        db.conn().execute(QStringLiteral("INSERT INTO samples (patient_id, sample_id, collected_by, collection_date, "
                                         "created_at) VALUES (?, ?, ?, date('2024-01-01', '+' || ? || ' days'), "
                                         "datetime('2024-01-01', '+' || ? || ' minutes'))"),
                          {patient, label, collector, day, day});
    }

    RepoDatabase db{Catalogue::Emptied};
};

QList<qint64> ids_of(const Records& rows)
{
    // The order of the rows is kept, so comparing two id lists compares the sorting as well as the
    // rows found.
    QList<qint64> ids;
    for (const Record& row : rows) ids << row.value(QStringLiteral("id")).toLongLong();
    return ids;
}

QList<qint64> ids_of(const QList<Row>& rows)
{
    QList<qint64> ids;
    // The plain queries select the id as their only column, hence position 0.
    for (const Row& row : rows) ids << row.value(0).toLongLong();
    return ids;
}

// What each list search finds when every row is read: LIKE '%text%' over the same columns.
struct PlainScan {
    Db& conn;
    QString pattern;
    // Stays null unless the text is a plain number. In SQL a comparison with NULL is never true,
    // so the id condition then finds nothing.
    QVariant report_id;

    // Percent signs and underscores in the text are not escaped and keep their LIKE meaning: R%m
    // becomes %R%m% and finds Ram.
    PlainScan(Db& db, const QString& text) : conn(db), pattern(QLatin1Char('%') + text + QLatin1Char('%'))
    {
        bool is_number = false;
        const qint64 id = text.toLongLong(&is_number);
        // toLongLong alone would also take a sign or surrounding blanks, so every character must
        // be a digit too. 12 is a report id, while -12 is only text; a number too large for 64
        // bits fails the conversion and is only text as well.
        const bool digits =
            !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
        if (is_number && digits) report_id = id;
    }

    QList<qint64> patients(const QString& limit) const
    {
        // The limit clause is pasted into the SQL, and an empty one returns every match. The two
        // names are searched separately here, so mira sen finds no patient although it finds her
        // report.
        return ids_of(conn.rows(QStringLiteral("SELECT id FROM patients WHERE first_name LIKE ?1 OR last_name LIKE ?1 "
                                               "OR phone LIKE ?1 OR email LIKE ?1 ORDER BY id DESC %1")
                                    .arg(limit),
                                {pattern}));
    }

    QList<qint64> samples() const
    {
        // The left join keeps a sample whose patient is absent. Its patient columns are then NULL,
        // and only the collector or the label can match.
        return ids_of(conn.rows(QStringLiteral("SELECT s.id FROM samples s LEFT JOIN patients p ON p.id = s.patient_id "
                                               "WHERE p.first_name LIKE ?1 OR p.last_name LIKE ?1 OR s.collected_by "
                                               "LIKE ?1 OR s.sample_id LIKE ?1 "
                                               "ORDER BY s.collection_date DESC, s.created_at DESC LIMIT 500"),
                                {pattern}));
    }

    QList<qint64> reports() const
    {
        // The names of linked tests count first, and the report's own test_id is looked at only
        // when there is no link. Ravi's report is on the blood count but linked to the lipid test,
        // so lipid finds it and Complete Blood does not. The joined name lets a search run across
        // the blank: Ram with an empty last name becomes "Ram " and matches with its blank.
        return ids_of(conn.rows(
            QStringLiteral(
                "SELECT r.id FROM reports r JOIN patients p ON p.id = r.patient_id "
                "WHERE p.first_name LIKE ?1 OR p.last_name LIKE ?1 "
                "OR (p.first_name || ' ' || p.last_name) LIKE ?1 "
                "OR EXISTS (SELECT 1 FROM report_tests l JOIN diagnostic_tests t ON t.id = l.test_id "
                "           WHERE l.report_id = r.id AND t.name LIKE ?1) "
                "OR (NOT EXISTS (SELECT 1 FROM report_tests u WHERE u.report_id = r.id) "
                "    AND EXISTS (SELECT 1 FROM diagnostic_tests t WHERE t.id = r.test_id AND t.name LIKE ?1)) "
                "OR r.id = ?2 "
                "ORDER BY r.id DESC LIMIT 500"),
            {pattern, report_id}));
    }
};

// A failing QCOMPARE leaves only this helper, not the slot that called it, so a caller that loops
// goes on to its next text.
void compare_with_a_plain_scan(Db& conn, const QString& text)
{
    const PlainScan scan(conn, text);
    // Called without a limit, list_patients must stop at 500; with 7 it must return the same
    // leading rows, and search_patients must not cut at all.
    QCOMPARE(ids_of(list_patients(conn, text)), scan.patients(QStringLiteral("LIMIT 500")));
    QCOMPARE(ids_of(list_patients(conn, text, 7)), scan.patients(QStringLiteral("LIMIT 7")));
    QCOMPARE(ids_of(search_patients(conn, text)), scan.patients({}));
    QCOMPARE(ids_of(list_samples(conn, {.search = text})), scan.samples());
    QCOMPARE(ids_of(list_reports(conn, text)), scan.reports());
}

}  // namespace

// Each data row and each slot builds its own fixture, so the writes of one test are not seen by
// another.
class TestSearchIndex : public QObject {
    Q_OBJECT

private slots:
    void every_search_finds_what_a_plain_scan_finds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one letter") << "a";
        QTest::newRow("one accented letter") << "é";
        QTest::newRow("two letters") << "Ra";
        QTest::newRow("two letters, other case") << "rA";
        QTest::newRow("a name") << "Ravi";
        QTest::newRow("a name in capitals") << "RAVI";
        QTest::newRow("accents as stored") << "José";
        // SQLite's LIKE ignores case only for ASCII letters. This finds José but not JOSÉ, since é
        // and É count as different characters, and the index has to agree.
        QTest::newRow("accents, other case") << "josé";
        QTest::newRow("accents in capitals") << "JOSÉ";
        // The plain e does not match é in the names, but both people are still found in the
        // patient list through their mail addresses.
        QTest::newRow("accents without them") << "Jose";
        QTest::newRow("inside a last name") << "úñe";
        QTest::newRow("across the blank") << "mira sen";
        QTest::newRow("across the blank, short") << "a S";
        QTest::newRow("across the blank of the fillers") << "ler Per";
        QTest::newRow("a name with an empty last name, across") << "Ram ";
        // 620 rows match and 500 are shown, so an index that returned a different 500 would be
        // noticed.
        QTest::newRow("many rows, cut at 500") << "Filler";
        QTest::newRow("many rows, short text") << "Fi";
        QTest::newRow("phone digits") << "9845";
        // Digits can match in two ways: report 12 by its id, and patients by phone, such as
        // 9845012345.
        QTest::newRow("a report id, two digits") << "12";
        QTest::newRow("a report id, three digits") << "123";
        QTest::newRow("an email part") << "@mail";
        QTest::newRow("a sample label") << "S-00";
        QTest::newRow("a filler sample label") << "BEN-61";
        QTest::newRow("a collector") << "Kiran Das";
        QTest::newRow("a collector with accents") << "Ñandú";
        QTest::newRow("a test name") << "lipid";
        QTest::newRow("a wildcard percent") << "%";
        // Between the letters anything may stand, so the report search also finds Ravi Kumar,
        // whose joined name runs from R to m.
        QTest::newRow("a wildcard inside") << "R%m";
        QTest::newRow("an underscore") << "Ana_";
        QTest::newRow("a literal percent") << "100% S";
        QTest::newRow("a quote") << "O'Br";
        QTest::newRow("double quotes") << "\"Quote\"";
        // Words and signs that a full-text query could read as operators must be taken as plain
        // text. No row holds this text, so the scan finds nothing.
        QTest::newRow("index syntax") << "Mira OR Ravi";
        QTest::newRow("column syntax") << "email: jose";
        QTest::newRow("other scripts") << "小龙";
        QTest::newRow("other scripts, three") << "李小龙";
        QTest::newRow("found nowhere") << "zzz";
        // The scan does not trim the text: only three blanks in a row would match, and the fixture
        // has none.
        QTest::newRow("blanks") << "   ";
    }

    void every_search_finds_what_a_plain_scan_finds()
    {
        QFETCH(QString, text);
        SearchFixture fixture;
        compare_with_a_plain_scan(fixture.db.conn(), text);
    }

    // Whoever writes the rows, the index follows: a rename, a changed label, deletes.
    void the_index_follows_every_write()
    {
        SearchFixture fixture;
        Db& conn = fixture.db.conn();
        const qint64 mira =
            conn.scalar(QStringLiteral("SELECT id FROM patients WHERE first_name = 'Mira'")).toLongLong();
        QVERIFY(update_patient(committed(conn), mira,
                               {{QStringLiteral("first_name"), QStringLiteral("Meenakshi")},
                                {QStringLiteral("email"), QStringLiteral("m@lab.example")}}));
        // These two statements go past the repository functions. S-001 belongs to JOSÉ and S-002
        // to Mira, so one label changes and one sample disappears while their patients stay.
        conn.execute(QStringLiteral("UPDATE samples SET sample_id = 'LAB-XYZ' WHERE sample_id = 'S-001'"));
        conn.execute(QStringLiteral("DELETE FROM samples WHERE sample_id = 'S-002'"));
        const qint64 ravi =
            conn.scalar(QStringLiteral("SELECT id FROM patients WHERE first_name = 'Ravi'")).toLongLong();
        QVERIFY(delete_patient(committed(conn), ravi));
        conn.commit();
        // Old values are searched as well as new ones, to catch entries left behind in the index.
        // The text akshi Se runs across the blank of the new full name.
        for (const QString& text :
             {QStringLiteral("Mira"), QStringLiteral("Meenakshi"), QStringLiteral("akshi Se"), QStringLiteral("S-001"),
              QStringLiteral("LAB-X"), QStringLiteral("S-002"), QStringLiteral("Ravi"), QStringLiteral("Kumar")}) {
            compare_with_a_plain_scan(conn, text);
        }
        // Fixed expectations beside the comparison, which would also pass if the rename or the
        // delete had changed nothing.
        QVERIFY(list_patients(conn, QStringLiteral("Mira")).isEmpty());
        QCOMPARE(ids_of(list_patients(conn, QStringLiteral("Meenakshi"))), QList<qint64>{mira});
        QVERIFY(list_samples(conn, {.search = QStringLiteral("S-002")}).isEmpty());
    }

    // A file from before the index gets it at its next opening, filled from the rows it holds.
    void an_older_file_gets_the_index_filled()
    {
        auto fixture = std::make_unique<SearchFixture>();
        const QString path = fixture->db.path();
        {
            Db& conn = fixture->db.conn();
            // The triggers go along with the tables they feed, and the version is set back to 11
            // so that the next opening treats the file as an older one.
            conn.execute_script(
                QStringLiteral("DROP TRIGGER patient_search_insert; DROP TRIGGER patient_search_update; "
                               "DROP TRIGGER patient_search_delete; DROP TRIGGER sample_search_insert; "
                               "DROP TRIGGER sample_search_update; DROP TRIGGER sample_search_delete; "
                               "DROP TABLE patient_search; DROP TABLE sample_search; PRAGMA user_version = 11;"));
            conn.commit();
        }
        // The fixture's own connection is still open here, so this second one sees the changes
        // only because they were committed.
        LocalDatabase reopened(path);
        Db& conn = reopened.get_connection();
        // 620 fillers and 8 named people make 628 patients, and each has exactly one sample.
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM patient_search")).toInt(), kFillers + 8);
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM sample_search")).toInt(), kFillers + 8);
        for (const QString& text : {QStringLiteral("José"), QStringLiteral("mira sen"), QStringLiteral("Filler"),
                                    QStringLiteral("S-00"), QStringLiteral("Kiran")}) {
            compare_with_a_plain_scan(conn, text);
        }
        // Two empty lists would also compare equal, so at least one search must really find
        // something.
        QVERIFY(!list_patients(conn, QStringLiteral("Mira")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSearchIndex)
#include "test_search_index.moc"
