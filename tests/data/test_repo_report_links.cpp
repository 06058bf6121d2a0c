/*
 * Links tests, pathologists and samples to a report through the repository functions and checks
 * what the readers give back. LinkFixture builds the rows, and its helpers take a kind name so
 * that one test body can serve the three kinds of link. Qt Test calls a slot ending in _data
 * first, then runs the slot of the same name once per row. To show that a write was committed,
 * tests roll back the writing connection and read again, in several cases through a second
 * connection that cannot see pending changes.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "data/repositories/reports.h"
#include "support/clinical_rows.h"
#include "data/transaction.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QtTest>

namespace {

// A missing or null value turns into an empty string and still takes its place, so the list has
// one entry per row, in reader order.
QStringList column(const Records& rows, const char* key)
{
    QStringList values;
    for (const Record& row : rows) values << row.value(QString::fromLatin1(key)).toString();
    return values;
}

// A report with three catalogue tests, two pathologists and two samples to link.
struct LinkFixture {
    RepoDatabase db{Catalogue::BuiltIn};
    qint64 patient = 0, report = 0, zinc = 0, albumin = 0, iron = 0, rao = 0, iyer = 0, march = 0, february = 0;

    LinkFixture()
    {
        Db& conn = db.conn();
        patient = add_patient(conn, QStringLiteral("Mira"), QStringLiteral("Sen"));
        zinc = add_test(conn, QStringLiteral("Zinc"));
        albumin = add_test(conn, QStringLiteral("Albumin"));
        iron = add_test(conn, QStringLiteral("Iron"));
        report = add_report(conn, patient, zinc);
        rao = add_pathologist(conn, QStringLiteral("Rao"));
        iyer = add_pathologist(conn, QStringLiteral("Iyer"));
        // Just the March sample gets a centre, so readers_carry_their_columns can look at one
        // filled and one null center_name.
        const qint64 centre = add_center(conn, QStringLiteral("North"));
        february = add_sample(conn, patient, QStringLiteral("S-FEB"), QStringLiteral("2024-02-01"));
        march = add_sample(conn, patient, QStringLiteral("S-MAR"), QStringLiteral("2024-03-10"), centre);
    }

    // Reads the links of one kind as the names or labels its reader returns.
    QStringList linked(Db& conn, const QString& kind)
    {
        if (kind == QLatin1String("tests")) return column(get_report_tests(conn, report), "name");
        if (kind == QLatin1String("pathologists")) return column(get_report_pathologists(conn, report), "name");
        // Anything but the two names above counts as samples, here as in assign and ids_of, so a
        // new kind has to be added to the three of them together.
        return column(get_report_samples(conn, report), "sample_id");
    }

    void assign(const QString& kind, const QVariantList& ids)
    {
        if (kind == QLatin1String("tests"))
            assign_tests(committed(db.conn()), report, ids);
        else if (kind == QLatin1String("pathologists"))
            assign_pathologists(committed(db.conn()), report, ids);
        else
            assign_samples(committed(db.conn()), report, ids);
    }

    // Turns positions into row ids, so that data rows can name links before a fixture exists. For
    // samples, {1, -1, 0} gives the id of february, a null and the id of march. Positions must lie
    // inside the pool: 0 to 2 for tests, 0 to 1 for the other kinds.
    QVariantList ids_of(const QString& kind, std::initializer_list<int> positions)
    {
        const QList<qint64> pool = kind == QLatin1String("tests")          ? QList<qint64>{zinc, albumin, iron}
                                   : kind == QLatin1String("pathologists") ? QList<qint64>{rao, iyer}
                                                                           : QList<qint64>{march, february};
        QVariantList ids;
        for (const int position : positions) ids << (position < 0 ? QVariant() : QVariant(pool.at(position)));
        return ids;
    }
};

}  // namespace

class RepoReportLinksTest : public QObject {
    Q_OBJECT

private slots:
    void assign_replaces_the_links_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("first");
        QTest::addColumn<QList<int>>("second");
        QTest::addColumn<QStringList>("expected");
        // First {0, 0, 1} links Zinc and Albumin, then {2, 0, 2} asks for Iron, Zinc and Iron
        // again. Albumin must go, Iron must appear once, and the reader sorts by name, where
        // creation order would put Zinc first.
        QTest::newRow("tests: repeated id once, by name")
            << "tests" << QList<int>{0, 0, 1} << QList<int>{2, 0, 2} << QStringList{"Iron", "Zinc"};
        QTest::newRow("tests: empty list clears") << "tests" << QList<int>{0, 1} << QList<int>{} << QStringList{};
        QTest::newRow("pathologists: by name")
            << "pathologists" << QList<int>{0} << QList<int>{0, 1} << QStringList{"Iyer", "Rao"};
        QTest::newRow("pathologists: empty list clears")
            << "pathologists" << QList<int>{0, 1} << QList<int>{} << QStringList{};
        // Given as February, null, March: the null is passed over without an error, and the reader
        // puts the later date first whatever the order of linking.
        QTest::newRow("samples: null skipped, newest first")
            << "samples" << QList<int>{0} << QList<int>{1, -1, 0} << QStringList{"S-MAR", "S-FEB"};
        QTest::newRow("samples: replaced") << "samples" << QList<int>{0, 1} << QList<int>{1} << QStringList{"S-FEB"};
    }

    void assign_replaces_the_links()
    {
        QFETCH(QString, kind);
        QFETCH(QList<int>, first);
        QFETCH(QList<int>, second);
        QFETCH(QStringList, expected);
        LinkFixture f;
        // An initializer_list cannot be built from a list known at run time, so each position is
        // converted by its own call. Appending one QVariantList to another adds its elements and
        // does not nest it.
        const auto ids = [&](const QList<int>& positions) {
            QVariantList list;
            for (const int position : positions) list << f.ids_of(kind, {position});
            return list;
        };
        f.assign(kind, ids(first));
        f.assign(kind, ids(second));
        // Whatever assign left uncommitted is lost here, so the second connection finds the
        // expected links only if assign committed them.
        f.db.conn().rollback();
        auto other = f.db.other_connection();
        QCOMPARE(f.linked(*other, kind), expected);
    }

    void failed_assign_commits_nothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("tests") << "tests";
        QTest::newRow("pathologists") << "pathologists";
        QTest::newRow("samples") << "samples";
    }

    void failed_assign_commits_nothing()
    {
        QFETCH(QString, kind);
        LinkFixture f;
        f.assign(kind, f.ids_of(kind, {0}));
        const QStringList before = f.linked(f.db.conn(), kind);
        // A good id comes before the refused one, so the old link may be gone and a new one
        // written when the error is raised. Both changes must be undone.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, f.assign(kind, f.ids_of(kind, {1}) << 4242));
        QVERIFY(!f.db.conn().in_transaction());
        auto other = f.db.other_connection();
        QCOMPARE(f.linked(*other, kind), before);
        QCOMPARE(f.linked(f.db.conn(), kind), before);
    }

    void assign_makes_a_pending_report_durable()
    {
        LinkFixture f;
        Db& conn = f.db.conn();
        const qint64 report = create_report(
            committed(conn), {{"patient_id", f.patient}, {"test_id", f.iron}, {"report_date", "2024-03-02"}});
        create_report_parameter(committed(conn), report, {{"parameter_name", "Fe"}});
        assign_tests(committed(conn), report, {f.iron, f.albumin});
        conn.rollback();
        auto other = f.db.other_connection();
        QCOMPARE(column(get_report_tests(*other, report), "name"), (QStringList{"Albumin", "Iron"}));
        QCOMPARE(list_report_parameters(*other, report).size(), 1);
        // Linking a test to an unknown report fails, but the empty list further down has nothing
        // to insert and must pass. The rollback between them ends whatever the failed call left
        // open.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, assign_tests(committed(conn), 999, {f.iron}));
        conn.rollback();
        assign_tests(committed(conn), 999, {});
    }

    void readers_carry_their_columns()
    {
        LinkFixture f;
        Db& conn = f.db.conn();
        assign_tests(committed(conn), f.report, {f.albumin});
        assign_samples(committed(conn), f.report, {f.march, f.february});
        assign_pathologists(committed(conn), f.report, {f.rao});
        // The keys are compared as a whole, so a column added to this reader breaks the test; the
        // other readers are just asked whether they contain a column.
        QCOMPARE(get_report_tests(conn, f.report).first().keys(), (QStringList{"id", "name"}));
        QVERIFY(get_report_pathologists(conn, f.report).first().contains("designation"));
        const Records samples = get_report_samples(conn, f.report);
        QCOMPARE(samples[0].value("patient_name").toString(), QStringLiteral("Mira Sen"));
        QCOMPARE(samples[0].value("center_name").toString(), QStringLiteral("North"));
        // value() also gives null for a missing key, so contains is needed to show that the column
        // is there.
        QVERIFY(samples[1].contains("center_name") && samples[1].value("center_name").isNull());
        QVERIFY(samples[0].contains("collected_by"));
        QVERIFY(get_report_samples(conn, 999).isEmpty());
        // The sample linked first, whatever its date.
        QCOMPARE(get_first_linked_sample_id(conn, f.report).toLongLong(), f.march);
        // The same two samples in the other order: the first linked one changes although the dates
        // do not, so assigning again has to renew the order of linking.
        assign_samples(committed(conn), f.report, {f.february, f.march});
        QCOMPARE(get_first_linked_sample_id(conn, f.report).toLongLong(), f.february);
        QVERIFY(!get_first_linked_sample_id(conn, 999).isValid());
    }

    void remove_and_cascades()
    {
        LinkFixture f;
        Db& conn = f.db.conn();
        assign_pathologists(committed(conn), f.report, {f.rao, f.iyer});
        assign_samples(committed(conn), f.report, {f.march, f.february});
        remove_pathologist_from_report(committed(conn), f.report, f.rao);
        remove_sample_from_report(committed(conn), f.report, f.march);
        // Removing a link that is already gone must pass without an error.
        remove_sample_from_report(committed(conn), f.report, f.march);
        conn.rollback();
        QCOMPARE(f.linked(conn, QStringLiteral("pathologists")), QStringList{"Iyer"});
        QCOMPARE(f.linked(conn, QStringLiteral("samples")), QStringList{"S-FEB"});

        // Iyer is the last pathologist linked. The link must not block this delete, and the reader
        // must be empty afterwards.
        conn.execute(QStringLiteral("DELETE FROM pathologists WHERE id = ?"), {f.iyer});
        conn.commit();
        QVERIFY(get_report_pathologists(conn, f.report).isEmpty());
    }
};

QTEST_GUILESS_MAIN(RepoReportLinksTest)
#include "test_repo_report_links.moc"
