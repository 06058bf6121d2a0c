/*
 * Opens the quick view dialog on reports written straight into a test database and reads its
 * labels, tables and buttons back. A StoredReport inserts one report and open() builds the dialog
 * from it, so a test that changes the report has to do so before it calls open(). Names, remarks
 * and values contain markup characters, which shows where the dialog escapes text and where it
 * displays it literally.
 */
#include "data/connection.h"
#include "data/repositories/report_links.h"
#include "operations/reports/reports_service.h"
#include "pages/reports/report_quick_view.h"
#include "support/clinical_rows.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTextEdit>
#include <QtTest>

namespace {

struct StoredReport {
    RepoDatabase db;
    qint64 id = 0;

    Db& conn() { return db.conn(); }

    // rows: "test|group|name|value|range"
    explicit StoredReport(const QStringList& rows = {}, const QVariant& result_text = {})
    {
        // The names carry markup and an ampersand, so a summary that inserted them unescaped would
        // differ from the expected text.
        const qint64 patient = add_patient(conn(), QStringLiteral("Asha <b>"), QStringLiteral("Rao & Co"));
        const qint64 test = add_test(conn(), QStringLiteral("CBC"));
        id = add_report(conn(), patient, test);
        // The default result_text is an invalid QVariant and is stored as NULL, which stands for a
        // report without remarks. The value is set to NULL too, and the dialog shows that as N/A.
        conn().execute(QStringLiteral("UPDATE reports SET result_text = ?, result_value = NULL WHERE id = ?"),
                       {result_text, id});
        for (const QString& row : rows) {
            // Empty fields are kept: "CBC||WBC|7000|" splits into "CBC", "", "WBC", "7000" and "".
            // A row therefore needs all four bars, or the indexes below run past the list.
            const QStringList f = row.split(QLatin1Char('|'));
            conn().execute(
                QStringLiteral("INSERT INTO report_parameters (report_id, test_name, parameter_group, parameter_name, "
                               "result_value, reference_range) VALUES (?, ?, ?, ?, ?, ?)"),
                {id, f[0], f[1], f[2], f[3], f[4]});
        }
        conn().commit();
    }

    std::unique_ptr<QDialog> open() { return make_report_quick_view(nullptr, ReportsService(conn()), id); }
};

QStringList label_texts(const QDialog& dialog)
{
    // Tests take the first text as the summary, so they depend on the summary label being the
    // first one found in the dialog.
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

QStringList column_texts(const QTableView* table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        texts << table->model()->index(row, column).data().toString();
    return texts;
}

}  // namespace

class TestReportQuickView : public QObject {
    Q_OBJECT

private slots:
    void a_gone_report_opens_nothing()
    {
        StoredReport report;
        QVERIFY(!make_report_quick_view(nullptr, ReportsService(report.conn()), report.id + 1));
    }

    void the_summary_shows_values_as_text()
    {
        StoredReport report({}, QStringLiteral("<i>see</i>"));
        const qint64 doctor = add_doctor(report.conn(), QStringLiteral("Mehta <script>"),
                                         add_clinic(report.conn(), QStringLiteral("A&B")));
        report.conn().execute(QStringLiteral("UPDATE reports SET referral_doctor_id = ? WHERE id = ?"),
                              {doctor, report.id});
        report.conn().commit();
        // Given as Zed, then Ann, while the summary is expected to list Ann first, so the order of
        // assignment must not show.
        assign_pathologists(committed(report.conn()), report.id,
                            {add_pathologist(report.conn(), QStringLiteral("Dr. Zed")),
                             add_pathologist(report.conn(), QStringLiteral("Dr. Ann"))});
        const auto dialog = report.open();
        // The test name sits between U+2068 and U+2069, which isolate its direction: a
        // right-to-left name cannot reorder the rest of the title.
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Report #%1 — \u2068CBC\u2069").arg(report.id));
        QCOMPARE(dialog->size(), QSize(750, 650));
        const QString summary = label_texts(*dialog).first();
        QVERIFY(summary.contains(QStringLiteral("Asha &lt;b&gt; Rao &amp; Co")));
        QVERIFY(summary.contains(QStringLiteral("Dr. Mehta &lt;script&gt; (A&amp;B)")));
        QVERIFY(summary.contains(QStringLiteral("<strong>Pathologists:</strong> Dr. Ann, Dr. Zed")));
        QVERIFY(!summary.contains(QStringLiteral("<b>")));
        // No results: the result line, N/A for a null value; the remarks shown as stored.
        QVERIFY(label_texts(*dialog).contains(QStringLiteral("<p><strong>Result:</strong> N/A</p>")));
        QVERIFY(!dialog->findChild<QScrollArea*>());
        QCOMPARE(dialog->findChild<QTextEdit*>()->toPlainText(), QStringLiteral("<i>see</i>"));
    }

    void no_doctor_no_pathologist_no_remarks()
    {
        StoredReport report;
        const auto dialog = report.open();
        const QString summary = label_texts(*dialog).first();
        QVERIFY(!summary.contains(QStringLiteral("Referral Doctor")));
        QVERIFY(!summary.contains(QStringLiteral("Pathologists")));
        QVERIFY(!dialog->findChild<QTextEdit*>());
        QVERIFY(!label_texts(*dialog).contains(QStringLiteral("<h4>Remarks</h4>")));
    }

    void results_are_grouped_by_test_and_parameter_group()
    {
        // " Red cells " has to join "Red cells" although another row stands between them, and a
        // group of blanks counts as no group, like an empty one.
        QStringList rows{"CBC|Red cells|Hb|13|12 - 16", "CBC||WBC|7000|", "LFT||ALT|40|<40", "CBC| Red cells |RBC|4.6|",
                         "CBC|   |Platelets|2.5|"};
        for (int i = 0; i < 20; ++i) rows << QStringLiteral("Urine||P%1|x|").arg(i);
        StoredReport report(rows);
        const auto dialog = report.open();
        QStringList headings;
        for (const QString& text : label_texts(*dialog)) {
            // Cuts the test name out of the heading's markup: what follows the arrow, up to the
            // next tag.
            if (text.startsWith(QStringLiteral("<h3")))
                headings << text.section(QStringLiteral("▸ "), 1).section(QLatin1Char('<'), 0, 0);
        }
        QCOMPARE(headings, (QStringList{"CBC", "LFT", "Urine"}));
        const QList<QTableView*> tables = dialog->findChildren<QTableView*>();
        QCOMPARE(tables.size(), 3);
        // The group's title takes a row of its own and is followed by its members, then by the
        // rows without a group. RBC therefore moves ahead of WBC, although it was stored later.
        QCOMPARE(column_texts(tables[0], 0), (QStringList{"Red cells", "Hb", "RBC", "WBC", "Platelets"}));
        QCOMPARE(tables[0]->columnSpan(0, 0), 3);
        QVERIFY(tables[0]->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
        // One title row and four results make 5 rows of 30, plus 30 more, so 180. The Urine table
        // would need 20 * 30 + 30 = 630 and is held at 400.
        QCOMPARE(tables[0]->height(), 5 * 30 + 30);
        QCOMPARE(column_texts(tables[1], 2), QStringList{"<40"});
        QCOMPARE(tables[2]->height(), 400);
        QCOMPARE(tables[0]->editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    void close_closes()
    {
        StoredReport report;
        const auto dialog = report.open();
        dialog->show();
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Close")) QTest::mouseClick(button, Qt::LeftButton);
        }
        // A dialog's result starts as Rejected, so Accepted shows that the click on Close ended
        // it.
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!dialog->isVisible());
    }
};

QTEST_MAIN(TestReportQuickView)
#include "test_report_quick_view.moc"
