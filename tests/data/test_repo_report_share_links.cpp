/*
 * Checks storing and looking up one share link per report. add_share_link writes the row,
 * find_share_link returns the link of one report or nullopt, and shared_report_ids says which of
 * many asked ids have a link. No reports are created here, so a link has to stand without a
 * reports row, as it must once its report is deleted.
 */
#include "core/errors.h"
#include "data/repositories/report_share_links.h"
#include "data/transaction.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QRegularExpression>
#include <QtTest>

class ReportShareLinksTest : public QObject {
    Q_OBJECT

private slots:
    void the_shared_ones_among_the_asked_data()
    {
        QTest::addColumn<QList<qint64>>("asked");
        QTest::addColumn<QList<qint64>>("shared");
        QTest::newRow("none asked") << QList<qint64>{} << QList<qint64>{};
        QTest::newRow("some shared") << QList<qint64>{1, 2, 3, 4} << QList<qint64>{2, 4};
        QTest::newRow("a deleted report's link still counts") << QList<qint64>{99} << QList<qint64>{99};
        QTest::newRow("asked twice, found once") << QList<qint64>{2, 2} << QList<qint64>{2};
        QTest::newRow("none of them") << QList<qint64>{1, 3, -5} << QList<qint64>{};
    }

    void the_shared_ones_among_the_asked()
    {
        QFETCH(QList<qint64>, asked);
        QFETCH(QList<qint64>, shared);
        RepoDatabase db;
        add_share_link(committed(db.conn()), 2, QStringLiteral("https://example.test/2"), QStringLiteral("f2"));
        add_share_link(committed(db.conn()), 4, QStringLiteral("https://example.test/4"), QStringLiteral("f4"));
        add_share_link(committed(db.conn()), 99, QStringLiteral("https://example.test/99"), QStringLiteral("f99"));
        db.conn().commit();
        // Compared as sets, so neither order nor repeated ids matter.
        QCOMPARE(shared_report_ids(db.conn(), asked), QSet<qint64>(shared.begin(), shared.end()));
    }

    void many_ids_are_asked_at_once()
    {
        RepoDatabase db;
        QList<qint64> asked;
        // Databases cap the bound values of one statement, so a query with a placeholder per id
        // could fail at 40000. The shared id is the last one, which a shortened list would miss.
        for (qint64 id = 1; id <= 40000; ++id) asked << id;
        add_share_link(committed(db.conn()), 40000, QStringLiteral("link"), QStringLiteral("file"));
        db.conn().commit();
        QCOMPARE(shared_report_ids(db.conn(), asked), QSet<qint64>{40000});
    }

    void a_stored_link_is_found_as_stored()
    {
        RepoDatabase db;
        // Pasted into the SQL text, this link would end the string and start a statement that
        // drops reports; the count at the end of the test would then fail.
        const QString odd = QStringLiteral("https://drive.test/file/d/x'); DROP TABLE reports; --/view?usp=sharing");
        add_share_link(committed(db.conn()), 7, odd, QStringLiteral("file-7"));
        add_share_link(committed(db.conn()), 8, QString(), QStringLiteral("file-8"));
        db.conn().commit();
        QCOMPARE(find_share_link(db.conn(), 7), std::optional<QString>(odd));
        QCOMPARE(find_share_link(db.conn(), 8), std::optional<QString>(QString()));  // a row counts without a link
        QCOMPARE(find_share_link(db.conn(), 9), std::nullopt);
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT file_id FROM report_share_links WHERE report_id = 7")),
                 QVariant(QStringLiteral("file-7")));
        // The caller passes no time, so the write itself has to fill it in. Just the form is
        // checked, as in 2024-03-02 09:15:00.
        const QString uploaded =
            db.conn()
                .scalar(QStringLiteral("SELECT uploaded_at FROM report_share_links WHERE report_id = 7"))
                .toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                     .match(uploaded)
                     .hasMatch(),
                 qPrintable(uploaded));
        QCOMPARE(db.count(QStringLiteral("reports")), 0);  // the quote in the link stayed text
    }

    void a_second_link_for_a_report_is_refused_and_keeps_the_first()
    {
        RepoDatabase db;
        add_share_link(committed(db.conn()), 7, QStringLiteral("first"), QStringLiteral("f1"));
        db.conn().commit();
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, add_share_link(committed(db.conn()), 7, QStringLiteral("second"), QStringLiteral("f2")));
        // Ends whatever the refused write left open before the link is read again.
        db.conn().rollback();
        QCOMPARE(find_share_link(db.conn(), 7), std::optional<QString>(QStringLiteral("first")));
        QCOMPARE(db.count(QStringLiteral("report_share_links")), 1);
    }

    void a_link_waits_for_the_callers_commit()
    {
        RepoDatabase db;
        {
            // No commit follows, so the end of the block must drop the link.
            Transaction abandoned(db.conn());
            add_share_link(abandoned, 7, QStringLiteral("link"), QStringLiteral("file"));
            // Still being in a transaction shows that add_share_link did not commit by itself.
            QVERIFY(db.conn().in_transaction());
        }
        QCOMPARE(find_share_link(db.conn(), 7), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(ReportShareLinksTest)
#include "test_repo_report_share_links.moc"
