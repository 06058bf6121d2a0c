/*
 * Checks who signs a report after one of its pathologists has been deleted. SignedReport sets up
 * one report with its signers; the tests delete Dr B through the service, singly or in bulk,
 * perhaps save the report again, and then read the signers back. The names are checked on two
 * reading paths, and the signature itself by exporting a PDF, drawing it with poppler and
 * searching the pixels for a colour. One further test makes the delete fail and checks that
 * nothing changed.
 */
#include "data/connection.h"
#include "data/repositories/pathologists.h"
#include "data/repositories/report_links.h"
#include "operations/pathologists/pathologists_service.h"
#include "operations/reports/reports_service.h"
#include "operations/reports/stored_report_pages.h"
#include "render/output/pdf_export.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A report on a real database file, with Dr A (the laboratory's default, with a signature
// image) and Dr B on the books; the report is linked to the pathologists named in `signers`.
struct SignedReport {
    // The order matters: the picture is saved before Dr A's record names it, and both pathologists
    // exist before ids_of turns the signers' names into ids. With no signers the report is given
    // an empty list, which stands for one that was never given a signer.
    explicit SignedReport(const QStringList& signers)
    {
        Db& conn = db.conn();
        signature = QDir(pictures.path()).filePath(QStringLiteral("a.png"));
        QImage ink(240, 90, QImage::Format_RGB32);
        ink.fill(QColor(255, 0, 255));  // an ink nothing else on the page has
        ink.save(signature);
        a = create_pathologist(committed(conn), {{"name", "Dr A"}, {"is_default", 1}, {"signature", signature}});
        b = create_pathologist(committed(conn), {{"name", "Dr B"}});
        conn.commit();
        patient = db.add_patient();
        test = db.add_test(QStringLiteral("CBC"), 100);
        report = db.add_report(patient, test);
        sample = db.add_sample(patient);
        db.link_report_sample(report, sample);
        assign_pathologists(committed(conn), report, ids_of(signers));
    }

    QVariantList ids_of(const QStringList& names) const
    {
        QVariantList ids;
        // "A" gives Dr A and any other name gives Dr B, so a misspelt name in a test row would
        // silently mean Dr B.
        for (const QString& name : names) ids << (name == QLatin1String("A") ? a : b);
        return ids;
    }

    // Saved again through the report form with these pathologists ticked.
    void resave(const QStringList& ticked)
    {
        // Patient, sample and test are the report's own, so the save is about the choice of
        // pathologists.
        ReportEntry entry{.patient_id = patient,
                          .sample_id = sample,
                          .test_ids = {test},
                          .report_date = QStringLiteral("2026-01-10"),
                          .result_text = {},
                          .referral_doctor_id = std::nullopt,
                          .pathologist_ids = {},
                          .test_groups = {}};
        for (const QVariant& id : ids_of(ticked)) entry.pathologist_ids << id.toLongLong();
        ReportsService(db.conn()).update(report, entry);
    }

    // The signers as the printed page and the template preview read them; they must agree.
    QStringList signer_names()
    {
        // Dereferenced without a check below, so the report must exist when this is called.
        const std::optional<ReportContent> content = load_report_content(db.conn(), report);
        QStringList printed;
        for (const SigningPathologist& signer : content->pathologists) printed << signer.name;
        QStringList previewed;
        for (const SigningPathologist& signer : ReportsService(db.conn()).signers_of(report)) previewed << signer.name;
        // No pathologist has this name, so a disagreement between the two paths fails whichever
        // comparison the caller makes.
        return printed == previewed ? printed : QStringList{QStringLiteral("disagree")};
    }

    // Read through a second connection, which sees committed data alone. It needs no WHERE because
    // the database holds a single report.
    QVariant mark() { return db.other_connection()->scalar(QStringLiteral("SELECT signers_deleted FROM reports")); }

    // Members are destroyed in reverse order, so the folder with the signature outlives the
    // database declared after it.
    QTemporaryDir pictures;
    RepoDatabase db;
    QString signature;
    qint64 a = 0;
    qint64 b = 0;
    qint64 patient = 0;
    qint64 test = 0;
    qint64 report = 0;
    qint64 sample = 0;
};

// Whether a page of the PDF, as poppler draws it, shows the signature's magenta ink.
bool shows_signature(const QString& pdf)
{
    const QString prefix = QFileInfo(pdf).absolutePath() + QStringLiteral("/page");
    // pdftoppm adds a page number and ".png" to the prefix. A low resolution is enough to find a
    // solid patch of colour and leaves fewer pixels to scan.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("48"), QStringLiteral("-png"), pdf, prefix});
    // The filter matters: the signature picture a.png lies in the same folder, and scanning it
    // would find the ink whatever the PDF shows.
    const QFileInfoList pages = QDir(QFileInfo(pdf).absolutePath()).entryInfoList({QStringLiteral("page*.png")});
    // Without this, a missing or failing pdftoppm would look like a page without a signature, and
    // the cases that expect none would pass.
    if (pages.isEmpty()) qFatal("poppler drew no page");
    for (const QFileInfo& file : pages) {
        const QImage page = QImage(file.filePath()).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QRgb ink = page.pixel(x, y);
                // The bounds are loose because scaling blends the ink with its surroundings. White
                // paper fails on green, which is 255 there, and black text fails on red.
                if (qRed(ink) > 200 && qGreen(ink) < 60 && qBlue(ink) > 200) return true;
            }
        }
    }
    return false;
}

}  // namespace

// A report must never print under a pathologist who did not sign it: one whose chosen signers
// were all deleted goes unsigned, not under the laboratory's defaults.
class DeletedSignersTest : public QObject {
    Q_OBJECT

private slots:
    void who_signs_after_a_delete_data()
    {
        QTest::addColumn<QStringList>("signers");
        QTest::addColumn<bool>("bulk");  // deleted with the bulk delete
        QTest::addColumn<QStringList>("resaved");
        // Separate from the list of ticked names because saving with nobody ticked is a case of
        // its own, different from not saving at all.
        QTest::addColumn<bool>("resave");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("B's own, B deleted") << QStringList{"B"} << false << QStringList{} << false << QStringList{};
        QTest::newRow("B's own, B deleted in bulk")
            << QStringList{"B"} << true << QStringList{} << false << QStringList{};
        QTest::newRow("never given a signer")
            << QStringList{} << false << QStringList{} << false << QStringList{"Dr A"};
        QTest::newRow("A and B, B deleted")
            << QStringList{"A", "B"} << false << QStringList{} << false << QStringList{"Dr A"};
        QTest::newRow("re-saved with A") << QStringList{"B"} << false << QStringList{"A"} << true
                                         << QStringList{"Dr A"};
        // The form can tick none of the deleted signers: a save with none keeps it unsigned.
        QTest::newRow("re-saved with none ticked")
            << QStringList{"B"} << false << QStringList{} << true << QStringList{};
        QTest::newRow("deleted in bulk, re-saved with none ticked")
            << QStringList{"B"} << true << QStringList{} << true << QStringList{};
        // The counterpart of the rows above: the same empty save, but the default still signs. An
        // empty list of links cannot tell these two reports apart, so the save has to respect what
        // was recorded at the delete.
        QTest::newRow("never given a signer, re-saved with none ticked")
            << QStringList{} << false << QStringList{} << true << QStringList{"Dr A"};
    }

    void who_signs_after_a_delete()
    {
        QFETCH(QStringList, signers);
        QFETCH(bool, bulk);
        QFETCH(QStringList, resaved);
        QFETCH(bool, resave);
        QFETCH(QStringList, printed);
        // Dr B is deleted in every row, also where the report never had him as a signer.
        SignedReport desk(signers);
        PathologistsService pathologists(desk.db.conn());
        // The bulk delete returns a count of failures instead of throwing: 0 here, and 1 in the
        // refused delete further down.
        if (bulk)
            QCOMPARE(pathologists.remove_each({desk.b}), 0);
        else
            QVERIFY(pathologists.remove(desk.b));
        QVERIFY(!desk.db.conn().in_transaction());
        if (resave) desk.resave(resaved);
        QCOMPARE(desk.signer_names(), printed);
    }

    void the_exported_pdf_carries_no_signature_of_a_non_signer_data()
    {
        QTest::addColumn<QStringList>("signers");
        QTest::addColumn<bool>("resave");  // saved again after the delete
        QTest::addColumn<QStringList>("resaved");
        QTest::addColumn<bool>("signed_by_a");
        QTest::newRow("never given a signer: A's signature") << QStringList{} << false << QStringList{} << true;
        QTest::newRow("B's own, B deleted: none") << QStringList{"B"} << false << QStringList{} << false;
        QTest::newRow("B's own, B deleted, saved with none: none")
            << QStringList{"B"} << true << QStringList{} << false;
        QTest::newRow("B's own, B deleted, saved with A: A's signature")
            << QStringList{"B"} << true << QStringList{"A"} << true;
    }

    // Follows the same rule through page building and export, because a correct list of names does
    // not prove that the right picture, or none, was drawn.
    void the_exported_pdf_carries_no_signature_of_a_non_signer()
    {
        QFETCH(QStringList, signers);
        QFETCH(bool, resave);
        QFETCH(QStringList, resaved);
        QFETCH(bool, signed_by_a);
        SignedReport desk(signers);
        QVERIFY(PathologistsService(desk.db.conn()).remove(desk.b));
        if (resave) desk.resave(resaved);
        Json styling = get_active_styling(desk.db.conn());
        const ReportPages built = build_pages_for_report(desk.db.conn(), desk.report, styling, true);
        // Without pages, the absence of the signature would prove nothing.
        QVERIFY(!built.pages.isEmpty());
        const QString pdf = QDir(desk.pictures.path()).filePath(QStringLiteral("report.pdf"));
        QCOMPARE(export_report_pdf(built.pages, built.layout_options, pdf), pdf);
        QCOMPARE(shows_signature(pdf), signed_by_a);
    }

    void a_failed_delete_leaves_links_and_mark_as_they_were()
    {
        SignedReport desk({QStringLiteral("B")});
        Db& conn = desk.db.conn();
        // Refuses the delete of Dr B alone. The id is put into the text because SQLite allows no
        // bound parameters in a trigger.
        conn.execute(QStringLiteral("CREATE TRIGGER keep_b BEFORE DELETE ON pathologists WHEN old.id = %1 "
                                    "BEGIN SELECT RAISE(ABORT, 'kept'); END")
                         .arg(desk.b));
        conn.commit();
        PathologistsService pathologists(conn);
        QVERIFY_THROWS_EXCEPTION(std::exception, pathologists.remove(desk.b));
        // The same refusal through the bulk delete, which must undo its work as fully as the
        // single one that threw.
        QCOMPARE(pathologists.remove_each({desk.b}), 1);
        QVERIFY(!conn.in_transaction());
        // The mark and the link are read through another connection, so a half-finished change
        // committed by either attempt would show.
        QVERIFY(desk.mark().isNull());
        QCOMPARE(desk.db.other_connection()->scalar(QStringLiteral("SELECT COUNT(*) FROM report_pathologists")).toInt(),
                 1);
        QCOMPARE(desk.signer_names(), QStringList{"Dr B"});
    }
};

// Creates a GUI application, unlike the guiless main, because laying out and painting text with
// fonts needs one.
QTEST_MAIN(DeletedSignersTest)
#include "test_deleted_signers.moc"
