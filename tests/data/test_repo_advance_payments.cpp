/*
 * Tests how advance payments are stored, totalled, listed and deleted, and what remains of them
 * once their report or patient is gone. Most cases start from seed(), which builds one patient
 * with three differently linked reports and four advances, and returns their ids in a Ledger.
 * Writes go through committed(), and several checks read back through a second connection to see
 * that the data was really saved. The expected sums, orders and fallback names all follow from the
 * seeded rows, so a change to seed() affects many tests at once.
 */
#include "core/errors.h"
#include "data/repositories/advance_payments.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QtTest>

#include <QRegularExpression>

#include <limits>

using IdList = QList<qint64>;
Q_DECLARE_METATYPE(IdList)

class AdvancePaymentRepositoryTest : public QObject {
    Q_OBJECT

    // Patient "Asha " (empty last name) with a two-test report, a one-test report and a report
    // without an advance; advances of 100 and 40 on the first report, 60 on the second (set to
    // 'refunded' when asked), and one advance without a report.
    struct Ledger {
        qint64 patient = 0;
        // Has link rows for both tests, so its price is 100 + 250.5 = 350.5.
        qint64 multi = 0;
        // Names Lipid on the report row itself but has no link rows, which is what sets off the
        // fallback names.
        qint64 single = 0;
        qint64 bare = 0;
        // The id of an advance, unlike the three report ids above.
        qint64 unlinked = 0;
    };

    static Ledger seed(RepoDatabase& db, bool refund_single = false)
    {
        Ledger l;
        l.patient = db.add_patient("Asha", "");
        const qint64 cbc = db.add_test("CBC", 100);
        const qint64 lipid = db.add_test("Lipid", 250.5);
        // The report dates fall from multi to single to bare, which gives
        // candidates_show_each_report_once() its expected order.
        l.multi = db.add_report(l.patient, cbc, "2026-03-01");
        db.link_report_test(l.multi, cbc);
        db.link_report_test(l.multi, lipid);
        l.single = db.add_report(l.patient, lipid, "2026-02-01");
        l.bare = db.add_report(l.patient, cbc, "2026-01-01");
        create_advance_payment(committed(db.conn()), l.patient, l.multi, 100.0, "Cash", "2026-03-02");
        create_advance_payment(committed(db.conn()), l.patient, l.multi, 40.0);
        const qint64 single_advance = create_advance_payment(committed(db.conn()), l.patient, l.single, 60.0);
        // Created last, so it has the highest id and becomes the newest once the times are
        // rewritten below.
        l.unlinked = create_advance_payment(committed(db.conn()), l.patient, std::nullopt, 25.0);
        if (refund_single) {
            // Set by direct SQL because create_advance_payment() stores a new advance as 'active'.
            db.conn().execute("UPDATE advance_payments SET status = 'refunded' WHERE id = ?", {single_advance});
        }
        // Advances made within the same second could share a creation time and leave their order
        // open. This spaces them by id: id 1 gets 00:01:00 and id 4 gets 00:04:00.
        db.conn().execute("UPDATE advance_payments SET created_at = datetime('2026-01-01', '+' || id || ' minutes')");
        db.conn().commit();
        return l;
    }

private slots:
    void create_fills_the_defaults_and_commits_data()
    {
        QTest::addColumn<QString>("payment_date");
        QTest::addColumn<bool>("now");
        QTest::newRow("empty date is now") << "" << true;
        QTest::newRow("null date is now") << QString() << true;
        QTest::newRow("given date kept") << "2026-01-15" << false;
    }
    void create_fills_the_defaults_and_commits()
    {
        QFETCH(QString, payment_date);
        QFETCH(bool, now);
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 report = db.add_report(patient, db.add_test("CBC", 100));
        // The payment mode is passed as a null string and the notes are left out; both must be
        // stored as empty text, not as NULL.
        const qint64 id = create_advance_payment(committed(db.conn()), patient, report, 50.0, {}, payment_date);
        QVERIFY(!db.conn().in_transaction());
        // The second connection finds the row only if it was committed, and the dereference relies
        // on that.
        const Record stored = *db.other_connection()->query_one("SELECT * FROM advance_payments WHERE id = ?", {id});
        // Compares variants, not strings: a NULL column gives an invalid QVariant, which would
        // pass as an empty string after toString() but fails here.
        QCOMPARE(stored.value("payment_mode"), QVariant(QString()));
        QCOMPARE(stored.value("notes"), QVariant(QString()));
        QCOMPARE(stored.value("status").toString(), QStringLiteral("active"));
        QVERIFY(!stored.value("sample_id").isValid());
        QCOMPARE(stored.value("amount").toDouble(), 50.0);
        if (now) {
            // Only the form is checked, as the exact moment cannot be known beforehand.
            QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                        .match(stored.value("payment_date").toString())
                        .hasMatch());
        } else {
            QCOMPARE(stored.value("payment_date").toString(), payment_date);
        }
    }

    void unknown_patient_or_report_is_refused()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        // The database holds one patient, so the next id belongs to nobody. The second call pairs
        // a real patient with an unknown report, so each reference is tested by itself.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 create_advance_payment(committed(db.conn()), patient + 1, std::nullopt, 10.0));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, create_advance_payment(committed(db.conn()), patient, 777, 10.0));
        db.conn().rollback();
        QCOMPARE(db.count("advance_payments"), 0);
    }

    void totals_count_active_advances_once_per_report_data()
    {
        QTest::addColumn<IdList>("which");  // indexes: 0 multi, 1 single, 2 bare, 3 unknown id
        // Holds indexes because the real ids do not exist until the test body has seeded its
        // database.
        QTest::addColumn<bool>("refund_single");
        QTest::addColumn<double>("total");
        QTest::addColumn<int>("rows");
        QTest::newRow("none asked") << IdList() << false << 0.0 << 0;
        QTest::newRow("two advances of one report") << IdList({0}) << false << 140.0 << 2;
        // Asking twice for one report still gives 100 + 40 = 140, not 280, so a caller need not
        // remove duplicates first.
        QTest::newRow("the same report twice") << IdList({0, 0}) << false << 140.0 << 2;
        QTest::newRow("two reports") << IdList({0, 1}) << false << 200.0 << 3;
        // The refunded 60 drops out of both the sum and the rows, leaving 140 of the 200 above.
        QTest::newRow("refunded left out") << IdList({0, 1}) << true << 140.0 << 2;
        QTest::newRow("no advance or no report") << IdList({2, 3}) << false << 0.0 << 0;
    }
    void totals_count_active_advances_once_per_report()
    {
        QFETCH(IdList, which);
        QFETCH(bool, refund_single);
        QFETCH(double, total);
        QFETCH(int, rows);
        RepoDatabase db;
        const Ledger l = seed(db, refund_single);
        // The position in this list is the index used in the table; 99999 is the id of no report.
        const QList<qint64> ids_by_index = {l.multi, l.single, l.bare, 99999};
        QList<qint64> ids;
        for (qint64 index : which) ids << ids_by_index.at(index);
        QCOMPARE(get_total_advance_for_reports(db.conn(), ids), total);
        const Records advances = get_advance_payments_for_reports(db.conn(), ids);
        QCOMPARE(advances.size(), rows);
        // These rows come oldest first, the reverse of the full list. Comparing text works because
        // the timestamps have a fixed width and start with the year.
        for (int i = 1; i < advances.size(); ++i) {
            QVERIFY(advances.at(i - 1).value("created_at").toString() <= advances.at(i).value("created_at").toString());
        }
        for (const Record& advance : advances) {
            // The name is built as first name, space, last name, so an empty last name leaves the
            // space at the end.
            QCOMPARE(advance.value("patient_name").toString(), QStringLiteral("Asha "));
            QVERIFY(!advance.contains("patient_phone"));
        }
    }

    void a_report_without_linked_tests_is_unknown_to_billing()
    {
        RepoDatabase db;
        const Ledger l = seed(db);
        const Records advances = get_advance_payments_for_reports(db.conn(), {l.single, l.multi});
        for (const Record& advance : advances) {
            const QString names = advance.value("test_names").toString();
            if (advance.value("report_id").toLongLong() == l.single) {
                // This reader takes names from the link rows alone, so Lipid on the report row
                // does not count. get_all_advance_payments() does fall back to it, as the next
                // test shows.
                QCOMPARE(names, QStringLiteral("Unknown"));
            } else {
                // Only the number of names is checked, as their order is not fixed.
                QCOMPARE(names.split(", ").size(), 2);
            }
        }
    }

    void the_list_names_tests_with_both_fallbacks()
    {
        RepoDatabase db;
        const Ledger l = seed(db, true);
        const Records all = get_all_advance_payments(db.conn());
        // The refunded advance is listed too; only the totals and the rows for given reports leave
        // it out.
        QCOMPARE(all.size(), 4);
        QCOMPARE(all.first().value("id").toLongLong(), l.unlinked);  // newest first
        for (const Record& advance : all) {
            QCOMPARE(advance.value("patient_phone").toString(), QStringLiteral("555"));
            const QVariant report = advance.value("report_id");
            const QString names = advance.value("test_names").toString();
            // Three cases: no report gives "Unknown", a report without links gives the test on its
            // own row, and a linked report gives its linked tests.
            if (!report.isValid())
                QCOMPARE(names, QStringLiteral("Unknown"));
            else if (report.toLongLong() == l.single)
                QCOMPARE(names, QStringLiteral("Lipid"));
            else {
                // Sorted first, so the test does not depend on the order in which the names were
                // joined.
                QStringList sorted = names.split(", ");
                sorted.sort();
                QCOMPARE(sorted, QStringList({"CBC", "Lipid"}));
            }
        }
    }

    void candidates_show_each_report_once()
    {
        RepoDatabase db;
        const Ledger l = seed(db, true);
        const Records reports = get_reports_for_advance(db.conn(), l.patient);
        // The first report has two tests and two advances, so a plain join would return it 2 x 2 =
        // 4 times.
        QCOMPARE(reports.size(), 3);
        QCOMPARE(reports.at(0).value("report_id").toLongLong(), l.multi);
        // The price must not be multiplied by the number of advances: counting it once for each of
        // the two would give 701.
        QCOMPARE(reports.at(0).value("total_price").toDouble(), 350.5);
        QCOMPARE(reports.at(0).value("has_advance").toInt(), 1);
        // Either advance may be shown; the test leaves open which one is picked.
        QVERIFY(QList<double>({100.0, 40.0}).contains(reports.at(0).value("advance_amount").toDouble()));
        QCOMPARE(reports.at(1).value("test_names").toString(), QStringLiteral("Lipid"));
        QCOMPARE(reports.at(1).value("has_advance").toInt(), 1);  // refunded still marks it
        QCOMPARE(reports.at(2).value("report_id").toLongLong(), l.bare);
        QCOMPARE(reports.at(2).value("has_advance").toInt(), 0);
        // A report without an advance has no amount at all, which is different from an amount of
        // 0.
        QVERIFY(!reports.at(2).value("advance_amount").isValid());
        // Both readers must give the same rows in the same order for a patient.
        QCOMPARE(get_samples_for_advance(db.conn(), l.patient), reports);
        QVERIFY(get_reports_for_advance(db.conn(), l.patient + 1).isEmpty());
    }

    void single_reads_and_deletes()
    {
        RepoDatabase db;
        const Ledger l = seed(db, true);
        // Status plays no part in this lookup, so a refunded advance is still found.
        QCOMPARE(get_advance_for_report(db.conn(), l.single)->value("status").toString(), QStringLiteral("refunded"));
        QVERIFY(!get_advance_for_report(db.conn(), l.bare));
        delete_advance_payment(committed(db.conn()), l.unlinked);
        QVERIFY(!db.conn().in_transaction());
        QCOMPARE(db.other_connection()->scalar("SELECT COUNT(*) FROM advance_payments").toInt(), 3);
        // Deleting an id that does not exist must pass quietly; an exception here would fail the
        // test.
        delete_advance_payment(committed(db.conn()), 4242);
    }

    void an_advance_is_found_by_its_sample()
    {
        RepoDatabase db;
        const Ledger l = seed(db);
        QList<qint64> samples;
        // Four samples against three reports make the two id ranges overlap, so some sample has
        // the same number as l.single.
        for (int i = 0; i < 4; ++i) samples << db.add_sample(l.patient);
        const qint64 sample = samples.last();
        // Checks that the overlap really exists. Without it the lookup by l.single further down
        // would prove nothing.
        QVERIFY(sample != l.single && samples.contains(l.single));
        const qint64 advance = get_advance_for_report(db.conn(), l.single)->value("id").toLongLong();
        db.conn().execute("UPDATE advance_payments SET sample_id = ? WHERE id = ?", {sample, advance});
        db.conn().commit();
        const std::optional<Record> found = get_advance_for_sample(db.conn(), sample);
        QVERIFY(found);
        QCOMPARE(found->value("id").toLongLong(), advance);
        // This number is a sample without an advance but also a report with one, so a reader that
        // matched report_id by mistake would return a row.
        QVERIFY(!get_advance_for_sample(db.conn(), l.single));
        QVERIFY(!get_advance_for_sample(db.conn(), sample + 1));
    }

    void amounts_below_zero_or_not_finite_are_refused_data()
    {
        QTest::addColumn<double>("amount");
        QTest::newRow("negative") << -0.5;
        // Any comparison with NaN is false, so a plain test for amounts below zero would let it
        // through. Infinity passes such a test as well.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    }
    void amounts_below_zero_or_not_finite_are_refused()
    {
        QFETCH(double, amount);
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        // Caught by hand because the message is checked too. If nothing is thrown, QFAIL records
        // the failure and leaves the test.
        try {
            create_advance_payment(committed(db.conn()), patient, std::nullopt, amount);
            QFAIL("the amount was taken");
        } catch (const DataError& error) {
            QVERIFY2(error.message().startsWith("Advance amount must be a number of 0 or more"),
                     qPrintable(error.message()));
        }
        // A refused amount must not leave a transaction open, or later writes on this connection
        // would be affected.
        QVERIFY(!db.conn().in_transaction());
        QCOMPARE(db.count("advance_payments"), 0);
        // Zero is the lowest amount accepted, and taking it also shows that the connection still
        // works after the refusal.
        create_advance_payment(committed(db.conn()), patient, std::nullopt, 0.0);
        QCOMPARE(db.count("advance_payments"), 1);
    }

    void an_advance_outlives_its_report_and_its_patient()
    {
        RepoDatabase db;
        const Ledger l = seed(db);
        db.conn().execute("DELETE FROM reports WHERE id = ?", {l.multi});
        db.conn().commit();
        // The two advances of the deleted report plus the one that never had a report make 3.
        QCOMPARE(db.conn().scalar("SELECT COUNT(*) FROM advance_payments WHERE report_id IS NULL").toInt(), 3);
        QCOMPARE(get_total_advance_for_reports(db.conn(), {l.multi}), 0.0);
        for (const Record& advance : get_all_advance_payments(db.conn())) {
            if (!advance.value("report_id").isValid())
                QCOMPARE(advance.value("test_names").toString(), QStringLiteral("Unknown"));
        }
        // Money received stays when its patient goes, no longer linked to anyone.
        db.conn().execute("DELETE FROM patients WHERE id = ?", {l.patient});
        db.conn().commit();
        // All 4 have lost both links, including the 60 on the second report, so deleting the
        // patient cleared that report link as well.
        QCOMPARE(db.conn()
                     .scalar("SELECT COUNT(*) FROM advance_payments WHERE patient_id IS NULL AND report_id IS NULL")
                     .toInt(),
                 4);
        // ... and is still listed, so nobody loses sight of it.
        const Records listed = get_all_advance_payments(db.conn());
        // Advances without a patient must still appear, so the list cannot depend on a matching
        // patient row.
        QCOMPARE(listed.size(), 4);
        for (const Record& advance : listed)
            QCOMPARE(advance.value("patient_name").toString(), QStringLiteral("Unknown"));
    }

    // What the list reads of each advance is what the full rows hold, in their order, also once
    // the reports and patients of some are gone.
    void the_list_reads_what_the_full_rows_hold()
    {
        RepoDatabase db;
        const Ledger l = seed(db);
        // Compares the two readers row by row. A failing QCOMPARE returns from this lambda only,
        // so the rest of the test still runs after a mismatch.
        const auto compare = [&] {
            const Records all = get_all_advance_payments(db.conn());
            const QList<ListedAdvance> listed = list_advance_payments(db.conn());
            // Comes before the loop so that listed.at(i) cannot run past the end.
            QCOMPARE(listed.size(), all.size());
            for (qsizetype i = 0; i < all.size(); ++i) {
                const Record& full = all.at(i);
                const ListedAdvance& row = listed.at(i);
                QCOMPARE(row.id, full.value("id").toLongLong());
                QCOMPARE(row.amount, full.value("amount").toDouble());
                QCOMPARE(row.payment_mode, full.value("payment_mode").toString());
                QCOMPARE(row.payment_date, full.value("payment_date").toString());
                QCOMPARE(row.patient_name, full.value("patient_name").toString());
                QCOMPARE(row.patient_phone, full.value("patient_phone").toString());
                QCOMPARE(row.test_names, full.value("test_names").toString());
            }
        };
        compare();
        db.conn().execute("DELETE FROM reports WHERE id = ?", {l.multi});
        db.conn().execute("DELETE FROM patients WHERE id = ?", {l.patient});
        db.conn().commit();
        // The names now come from the fallbacks, which both readers have to apply in the same way.
        compare();
    }

    void the_newest_alone_are_the_head_of_the_list_data()
    {
        QTest::addColumn<int>("newest");
        QTest::addColumn<int>("listed");
        // Zero asks for no rows and must not be taken as no limit.
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("fewer than there are") << 3 << 3;
        QTest::newRow("all") << 4 << 4;
        QTest::newRow("more than there are") << 100 << 4;
    }

    void the_newest_alone_are_the_head_of_the_list()
    {
        QFETCH(int, newest);
        QFETCH(int, listed);
        RepoDatabase db;
        seed(db);
        // The unlimited list is the reference: a limit may shorten it but not change its order or
        // content.
        const QList<ListedAdvance> all = list_advance_payments(db.conn());
        const QList<ListedAdvance> head = list_advance_payments(db.conn(), newest);
        QCOMPARE(head.size(), listed);
        for (qsizetype i = 0; i < head.size(); ++i) {
            QCOMPARE(head.at(i).id, all.at(i).id);
            // The limit has to count advances, not joined rows. The third newest is the 40 on the
            // two-test report, and a cut made after joining the tests could lose one of its names.
            QCOMPARE(head.at(i).test_names, all.at(i).test_names);
        }
    }
};

QTEST_GUILESS_MAIN(AdvancePaymentRepositoryTest)
#include "test_repo_advance_payments.moc"
