/*
 * Follows a signature from the file dialog to a printed page after the picked file has been
 * deleted. The pathologist is added through the page's own form, then assigned to a report, which
 * is exported as a PDF and read back as images. The signature is solid magenta, so counting
 * magenta pixels tells whether it was printed. The picked file must go after the save and before
 * the pages are built, or the test would not show that printing relies on the stored copy.
 */
#include "data/connection.h"
#include "data/repositories/report_links.h"
#include "operations/reports/stored_report_pages.h"
#include "pages/pathologists/file_upload_widget.h"
#include "pages/pathologists/pathologist_form_widget.h"
#include "pages/pathologists/pathologists_page.h"
#include "render/output/pdf_export.h"
#include "support/committed.h"
#include "support/page_desk.h"
#include "support/pdf_read_back.h"
#include "support/scripted_seams.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Pixels close to pure magenta, which nothing else on a report page uses.
int magenta_pixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Pure magenta is (255, 0, 255). The margins of 35 to 40 levels per channel still
            // count pixels shifted a little by scaling or compression, while black, white and grey
            // fail on green or on red and blue.
            if (pixel.red() > 220 && pixel.green() < 40 && pixel.blue() > 220) ++count;
        }
    }
    return count;
}

}  // namespace

class PathologistSignaturePrintTest : public QObject {
    Q_OBJECT

private slots:
    void a_signature_whose_original_is_gone_still_prints()
    {
        PageDesk<PathologistsPage> desk;
        auto scratch = std::make_unique<QTemporaryDir>();
        const QString original = scratch->filePath(QStringLiteral("signature.png"));
        QImage signature(160, 60, QImage::Format_RGB32);
        signature.fill(Qt::magenta);
        QVERIFY(signature.save(original, "PNG"));
        ScriptedFileDialogs files;
        files.file_answers << original;

        desk.open();
        desk.page->add_pathologist();
        PathologistFormWidget* form = desk.page->form_widget;
        QTest::keyClicks(form->name_input, QStringLiteral("Anil Kumar"));
        QTest::mouseClick(form->signature_input->browse_button, Qt::LeftButton);
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        // The form's save was the only insert, so the query needs no WHERE. An empty table would
        // give 0, which the next check rejects.
        const qint64 pathologist = desk.conn().scalar(QStringLiteral("SELECT id FROM pathologists")).toLongLong();
        QVERIFY(pathologist > 0);
        // Destroying the QTemporaryDir deletes the folder and the picked file with it.
        scratch.reset();
        QVERIFY(!QFileInfo::exists(original));

        const qint64 report = desk.db.add_report(desk.db.add_patient(), desk.db.add_test(QStringLiteral("CBC"), 100));
        assign_pathologists(committed(desk.conn()), report, {pathologist});
        Json styling = get_active_styling(desk.conn());
        const ReportPages built = build_pages_for_report(desk.conn(), report, styling);
        QVERIFY(!built.pages.isEmpty());
        QTemporaryDir out;
        const QString pdf = export_report_pdf(built.pages, built.layout_options, out.filePath(QStringLiteral("r.pdf")));
        const PdfReadBack read = read_back_pdf(pdf, out.filePath(QStringLiteral("pages")), 100);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.pages, 1);
        // The source picture has 160 x 60 = 9600 magenta pixels, and the print may scale it. The
        // limit of 500 asks for a clearly visible block without fixing its exact size.
        QVERIFY(magenta_pixels(QImage(read.page_images.first())) > 500);
    }
};

QTEST_MAIN(PathologistSignaturePrintTest)
#include "test_pathologist_signature_print.moc"
