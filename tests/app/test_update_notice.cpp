/*
 * Passes update records through offered_update_from_record() and compares the complete text
 * update_notice_text() makes of them, so a changed space or line break fails a row.
 */
#include "app/update_notice.h"

#include <QtTest>

class UpdateNoticeTest : public QObject {
    Q_OBJECT

private slots:
    void the_notice_names_the_version_and_cuts_long_changelogs_data()
    {
        // The heading or changelog ends in a line break of its own, so together with these two
        // there are two blank lines before the hint.
        const QString tail = QStringLiteral("\n\nYou can update from Settings > Software Update.");
        const QString exactly_200(200, QLatin1Char('a'));
        QTest::addColumn<QVariantMap>("update");
        QTest::addColumn<QString>("text");
        QTest::newRow("mandatory, no changelog") << QVariantMap{{"version_name", "2.1.0"}, {"is_mandatory", true}}
                                                 << QStringLiteral("⚠️ REQUIRED Update Available: v2.1.0\n") + tail;
        // The record has no is_mandatory entry, and a missing one counts as optional.
        QTest::newRow("optional with changelog")
            << QVariantMap{{"version_name", "2.1.1"}, {"changelog", "Faster reports"}}
            << QStringLiteral("🆕 Update Available: v2.1.1\n\nFaster reports\n") + tail;
        QTest::newRow("changelog of exactly 200 characters")
            << QVariantMap{{"version_name", "3"}, {"changelog", exactly_200}}
            << QStringLiteral("🆕 Update Available: v3\n\n") + exactly_200 + QStringLiteral("\n") + tail;
        // One character over the limit: the first 200 stay, the final "b" is dropped and "..."
        // takes its place. At exactly 200 nothing is added.
        QTest::newRow("changelog of 201 characters")
            << QVariantMap{{"version_name", "3"}, {"changelog", exactly_200 + QStringLiteral("b")}}
            << QStringLiteral("🆕 Update Available: v3\n\n") + exactly_200 + QStringLiteral("...\n") + tail;
        // A missing version leaves a bare "v" and does not suppress the notice.
        QTest::newRow("no version name") << QVariantMap{{"is_mandatory", false}}
                                         << QStringLiteral("🆕 Update Available: v\n") + tail;
    }
    void the_notice_names_the_version_and_cuts_long_changelogs()
    {
        QFETCH(QVariantMap, update);
        QFETCH(QString, text);
        QCOMPARE(update_notice_text(offered_update_from_record(update)), text);
    }
};

QTEST_APPLESS_MAIN(UpdateNoticeTest)
#include "test_update_notice.moc"
