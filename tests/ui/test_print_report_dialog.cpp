/*
 * Checks that the print preview, the exported PDF and the job a print queue receives all show the
 * same report pages. Reports are built by paginating made-up result rows, then compared as images:
 * two previews driven through the same steps, or images pulled out of a PDF against a page painted
 * straight onto a screen image. Queue tests talk to a private CUPS server that is started once in
 * initTestCase, before any printer object exists, and shared by the later tests. Its queues are
 * put into different states there, so a failed print can be matched with the reason it should
 * give.
 */
#include "print_server/private_cups_server.h"
#include "render/output/pdf_export.h"
#include "render/page/page_buffer.h"
#include "render/page/pagination.h"
#include "render/render_helpers.h"
#include "services/printing/print_system.h"
#include "support/shown_box.h"
#include "ui/print_preview_look.h"
#include "ui/print_report_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include <cups/cups.h>

#include <memory>
#include <optional>

namespace {

// Builds a one-test report with as many parameters as asked for. Rows 0, 9, 18 and so on get 22,
// outside the 10 - 15 range, and the rest get 12, so a page mixes abnormal and normal results.
QList<PageDescriptor> report_pages(int rows_count)
{
    Records rows;
    for (int i = 0; i < rows_count; ++i) {
        rows.append({{"test_name", "Liver Function Test"},
                     {"parameter_name", QStringLiteral("Parameter %1").arg(i)},
                     {"result_value", i % 9 == 0 ? "22" : "12"},
                     {"reference_range", "10 - 15"},
                     {"unit", "U/L"}});
    }
    return PaginationManager::paginate(Json::object(), {}, rows, {}, {});
}

// 80 rows fill three pages under the current pagination. The zoomed preview row asks for page 3
// and the PDF test checks the count, so a change in row height or page capacity may need a new
// number here.
QList<PageDescriptor> three_pages() { return report_pages(80); }

// Gives back what the program wrote to standard output, waiting up to two minutes. Neither a
// failed start nor the exit code is reported, so a caller has to notice failure by what is missing
// afterwards.
QString run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page images of a PDF as poppler extracts them, in page order.
QList<QImage> page_images(const QString& pdf)
{
    // The images land beside the PDF under a prefix made from its own name, so a second PDF in the
    // same directory does not add to the first one's list. pdfimages appends zero-padded numbers,
    // which is why sorting by name gives page order.
    const QString prefix = pdf + QStringLiteral("-image");
    run(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, prefix});
    const QFileInfo stem(prefix);
    QList<QImage> images;
    for (const QFileInfo& file :
         QDir(stem.absolutePath())
             .entryInfoList({stem.fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name)) {
        // QImage equality needs equal formats as well as equal pixels, so this side and
        // previewed_page both end in RGB888.
        images.append(QImage(file.filePath()).convertToFormat(QImage::Format_RGB888));
    }
    return images;
}

// The page as the print preview paints it on a screen, at the export's raster resolution.
QImage previewed_page(const PageDescriptor& page)
{
    QImage screen(A4_WIDTH * _PDF_RENDER_SCALE, A4_HEIGHT * _PDF_RENDER_SCALE, QImage::Format_RGB32);
    // Black stands out against a page: an area that the painting leaves uncovered stays black and
    // shows up as a difference from the exported image.
    screen.fill(Qt::black);
    QPainter painter(&screen);
    paint_preview_page(painter, QRectF(screen.rect()), page, {});
    painter.end();
    return screen.convertToFormat(QImage::Format_RGB888);
}

// What the view of a shown preview dialog shows of `page` at `zoom` (0: the whole page),
// `scrolled` pixels further down.
QImage preview_view(QPrintPreviewDialog& dialog, int page, double zoom, QPageLayout::Orientation orientation,
                    int scrolled)
{
    // Both previews under comparison get the same size, since the view's size decides how a fitted
    // page is scaled and what a grab covers.
    dialog.resize(1000, 800);
    dialog.show();
    // A null image tells the caller that the window never appeared. Callers test the expected
    // image for null, because two null images would compare equal.
    if (!QTest::qWaitForWindowExposed(&dialog)) return {};
    auto* preview = dialog.findChild<QPrintPreviewWidget*>();
    auto* view = preview->findChild<QGraphicsView*>();
    // Painted once as it opens, before the sheet is turned or the view moved.
    view->viewport()->grab();
    preview->setOrientation(orientation);
    // A zoom factor of 0 stands for fitting the page. A value such as 1.37 is applied as it is.
    if (zoom > 0) {
        preview->setZoomFactor(zoom);
    } else {
        preview->fitInView();
    }
    // Pages count from 1 here. This comes after the orientation and zoom, which change the layout,
    // and before the scroll, which is measured from where the page change left the view.
    preview->setCurrentPage(page);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + scrolled);
    return view->viewport()->grab().toImage();
}

// The preview's view of every page once its layout has settled.
QImage all_pages_view(QPrintPreviewDialog& dialog)
{
    dialog.resize(1000, 800);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) return {};
    auto* preview = dialog.findChild<QPrintPreviewWidget*>();
    preview->setAllPagesViewMode();
    // Lets the event loop run, so that the layout triggered by the mode change is done before the
    // grab. A report drawn over several turns may still be incomplete by then.
    QTest::qWait(200);
    return preview->findChild<QGraphicsView*>()->viewport()->grab().toImage();
}

// A preview given the drawing of every page at once, as Qt's own preview is used.
struct EveryPagePreview {
    // Serves as the reference for make_print_preview's dialog: each paint request draws the whole
    // list of pages in one go. The handler captures this, so the object has to stay where it was
    // built.
    explicit EveryPagePreview(const QList<PageDescriptor>& pages) : pages_(pages)
    {
        fit_print_preview_look(dialog);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this](QPrinter* sheet) {
            QPainter painter(sheet);
            for (qsizetype i = 0; i < pages_.size(); ++i) {
                // A break goes between pages and not before the first, since the painter already
                // starts on a fresh sheet. Three pages give two calls; a third would leave a blank
                // sheet.
                if (i > 0) sheet->newPage();
                paint_preview_page(painter, sheet->pageRect(QPrinter::DevicePixel), pages_.at(i), {});
            }
        });
    }
    QList<PageDescriptor> pages_;
    // Members are built in this order and destroyed in reverse. The dialog below holds a plain
    // pointer to this printer, so the printer must be declared first to exist before the dialog
    // and outlive it.
    std::unique_ptr<QPrinter> printer = make_report_printer();
    QPrintPreviewDialog dialog{printer.get()};
};

// What the queue test checks about a job, copied into Qt types so that it stays valid after the
// CUPS structures are freed.
struct QueuedJob {
    QString name;
    QString colour_mode;
    ipp_jstate_t state = IPP_JSTATE_PENDING;
};

// The jobs of a queue as the print system keeps them, newest last.
QList<QueuedJob> jobs_of(const QString& queue)
{
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of every user and CUPS_WHICHJOBS_ALL includes finished ones, so a
    // job that has already printed is still counted. An error gives a negative count, which skips
    // the loop and returns an empty list.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    QList<QueuedJob> found;
    for (int i = 0; i < count; ++i) {
        QueuedJob job{QString::fromUtf8(jobs[i].title), {}, jobs[i].state};
        // The job list carries no colour mode, so each job is asked for its attributes in a
        // request of its own, addressed by the job's id.
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/jobs/%d",
                         jobs[i].id);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
        // cupsDoRequest frees the request it is given, so only the answer is deleted below.
        ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
        // A job without the attribute keeps an empty colour mode, which then fails the caller's
        // comparison with "color".
        if (ipp_attribute_t* mode = ippFindAttribute(answer, "print-color-mode", IPP_TAG_KEYWORD)) {
            job.colour_mode = QString::fromUtf8(ippGetString(mode, 0, nullptr));
        }
        ippDelete(answer);
        found.append(job);
    }
    cupsFreeJobs(count, jobs);
    return found;
}

}  // namespace

class PrintReportDialogTest : public QObject {
    Q_OBJECT

private:
    // Declared before the server so that it is destroyed after it: the server's files live in this
    // directory, which is removed together with the object.
    QTemporaryDir dir_;
    std::unique_ptr<PrivateCupsServer> cups_;

    // Returns a report printer aimed at a queue of the private server. The queue should still
    // exist at this point; the test of a removed queue deletes it after this call.
    std::unique_ptr<QPrinter> printer_for(const QString& queue)
    {
        auto printer = make_report_printer();
        printer->setPrinterName(queue);
        printer->setOutputFormat(QPrinter::NativeFormat);
        return printer;
    }

    // Only a machine without cupsd skips; one that has it must print.
    void need_cups()
    {
        if (!cups_->installed()) QSKIP("cupsd is not installed (scripts/setup installs it)");
        QVERIFY2(cups_->running(), qPrintable(cups_->why_not()));
    }

private slots:
    void initTestCase()
    {
        // Before any printer exists, so Qt's print support sees this server's queues alone.
        cups_ = std::make_unique<PrivateCupsServer>(dir_.filePath(QStringLiteral("cups")));
        // Leaves without failing, so the preview and PDF tests still run on a machine where the
        // server cannot start.
        if (!cups_->running()) return;
        for (const char* queue : {"accepting", "rejecting", "stopped", "removed"}) QVERIFY(cups_->add_queue(queue));
        // The text after -r is the reason CUPS stores for the queue. The tests look for "Out of
        // paper" in the failure message, so the two must stay in step.
        QVERIFY(cups_->admin(QStringLiteral("cupsreject"), {"-r", "Out of paper", "rejecting"}));
        // A disabled queue still accepts jobs but does not print them. That is the difference from
        // the rejecting queue, which takes none.
        QVERIFY(cups_->admin(QStringLiteral("cupsdisable"), {"-r", "Paper jam", "stopped"}));
    }

    void preview_is_titled_and_sized()
    {
        const auto printer = make_report_printer();
        std::unique_ptr<QPrintPreviewDialog> dialog(
            make_print_preview(nullptr, printer.get(), three_pages(), {}, QStringLiteral("Asha Rao - LFT")));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Print Preview - Report"));
        // 1000 x 800 at least, or what the screen's free area holds of it.
        const QSize least = dialog->minimumSize();
        // The minimum size may be cut down to fit the screen, so the exact 1000 x 800 is demanded
        // only with room to spare. A free area of 1920 x 1040 gets the exact check; one of 1024 x
        // 768 gets just the upper bounds.
        const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
        QVERIFY(least.width() <= 1000 && least.height() <= 800);
        QVERIFY(least.width() <= room.width() && least.height() <= room.height());
        if (room.width() > 1100 && room.height() > 900) QCOMPARE(least, QSize(1000, 800));
        // The name passed in becomes the print job's name, while the window title stays the same
        // whatever the report is called.
        QCOMPARE(printer->docName(), QStringLiteral("Asha Rao - LFT"));
        QVERIFY(printer->fullPage());
        QCOMPARE(printer->pageLayout().pageSize().id(), QPageSize::A4);
        QCOMPARE(printer->pageLayout().orientation(), QPageLayout::Portrait);
    }

    void the_preview_shows_each_page_as_the_drawing_of_every_page_would_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        QTest::addColumn<int>("scrolled");
        QTest::newRow("first page whole") << 1 << 0.0 << QPageLayout::Portrait << 0;
        QTest::newRow("last page zoomed in") << 3 << 1.37 << QPageLayout::Portrait << 0;
        // Inside the sheet: where its edge falls between pixels, the edge's shade depends on
        // what the view painted before.
        QTest::newRow("first page on a sheet turned") << 1 << 1.37 << QPageLayout::Landscape << 150;
    }

    // The preview records a page when it is first shown; it shows just what a preview given
    // the drawing of every page at once does, also once the sheet is turned.
    void the_preview_shows_each_page_as_the_drawing_of_every_page_would()
    {
        QFETCH(int, page);
        QFETCH(double, zoom);
        QFETCH(QPageLayout::Orientation, orientation);
        QFETCH(int, scrolled);
        const QList<PageDescriptor> pages = three_pages();
        const auto printer = make_report_printer();
        std::unique_ptr<QPrintPreviewDialog> shown(
            make_print_preview(nullptr, printer.get(), pages, {}, QStringLiteral("Report")));
        EveryPagePreview every_page(pages);
        // Both dialogs go through the same steps with the same arguments, so a difference in the
        // images comes from how the pages were supplied.
        const QImage expected = preview_view(every_page.dialog, page, zoom, orientation, scrolled);
        QVERIFY(!expected.isNull());
        QVERIFY(preview_view(*shown, page, zoom, orientation, scrolled) == expected);
    }

    // The view of every page of a long report draws a few pages a turn; once they are drawn it
    // shows each page as the drawing of every page at once does.
    void the_view_of_every_page_fills_in_every_page()
    {
        const QList<PageDescriptor> pages = report_pages(500);
        // Keeps the report long enough for this test even if more rows come to fit on a page.
        QVERIFY(pages.size() > 12);
        const auto printer = make_report_printer();
        std::unique_ptr<QPrintPreviewDialog> shown(
            make_print_preview(nullptr, printer.get(), pages, {}, QStringLiteral("Report")));
        EveryPagePreview every_page(pages);
        const QImage expected = all_pages_view(every_page.dialog);
        QVERIFY(!expected.isNull());
        // Called for its effect, to show the dialog and switch it to the view of every page. Its
        // image is dropped because pages may still be undrawn; the comparison at the end takes
        // fresh grabs.
        all_pages_view(*shown);
        auto* view = shown->findChild<QGraphicsView*>();
        // Inside each sheet: a sheet's edge falls between pixels, and its shade depends on what
        // the view painted before.
        const auto insides = [view](const QImage& image) {
            QList<QImage> parts;
            // The page items' children hold the sheets' contents, each a sheet's size.
            for (QGraphicsItem* item : view->scene()->items(Qt::AscendingOrder)) {
                if (!item->parentItem()) continue;
                const QRect sheet = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
                // Trims two pixels from each side, so a sheet of 100 x 141 is compared over 96 x
                // 137.
                parts << image.copy(sheet.adjusted(2, 2, -2, -2));
            }
            return parts;
        };
        const QList<QImage> expected_insides = insides(expected);
        // One part for each page; without this check two empty lists would pass as equal.
        QCOMPARE(expected_insides.size(), pages.size());
        // Grabs again until the pages match or 20 seconds pass. The waiting runs the event loop,
        // which the preview needs to draw its remaining pages.
        QTRY_VERIFY_WITH_TIMEOUT(insides(view->viewport()->grab().toImage()) == expected_insides, 20000);
    }

    // Printing to a PDF file writes the report export: each page image, decoded, is the page
    // the print preview paints on a screen at the same resolution, pixel for pixel.
    void a_pdf_file_holds_the_previewed_pages_pixel_for_pixel()
    {
        const QList<PageDescriptor> pages = three_pages();
        QCOMPARE(pages.size(), 3);
        const QString pdf = dir_.filePath(QStringLiteral("printed.pdf"));
        const auto printer = make_report_printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        // An empty optional means the print succeeded; a failure would carry its message.
        QCOMPARE(handle_print_requested(printer.get(), pages, {}, QStringLiteral("Report"), platform_print_system()),
                 std::nullopt);
        const QList<QImage> images = page_images(pdf);
        QCOMPARE(images.size(), pages.size());
        for (qsizetype page = 0; page < pages.size(); ++page) {
            // The comparison is exact, so the export has to store its page images without loss.
            // Even slight compression noise would fail here.
            QVERIFY2(images.at(page) == previewed_page(pages.at(page)),
                     qPrintable(QStringLiteral("page %1 differs").arg(page + 1)));
        }
    }

    void a_pdf_file_that_cannot_be_written_is_a_failure()
    {
        // An ordinary file stands where the path needs a directory, so opening the PDF fails
        // whatever rights the test runs with. A read-only directory would not stop root.
        const QString blocker = dir_.filePath(QStringLiteral("a file"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const auto printer = make_report_printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(blocker + QStringLiteral("/report.pdf"));
        const std::optional<QString> failure =
            handle_print_requested(printer.get(), three_pages(), {}, QStringLiteral("Report"), platform_print_system());
        QVERIFY(failure);
        QVERIFY2(failure->contains(QStringLiteral("Cannot write the PDF file")), qPrintable(*failure));
    }

    void a_queue_gets_the_named_colour_job_or_the_reason_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<int>("jobs");
        QTest::newRow("accepting") << "accepting" << QString() << true << 1;
        QTest::newRow("rejecting jobs") << "rejecting"
                                        << "Out of paper" << false << 0;
        // Handing over a job to a stopped queue counts as success: no reason is given and one job
        // is queued, but no document comes out.
        QTest::newRow("stopped: the job waits") << "stopped" << QString() << false << 1;
        QTest::newRow("removed once chosen") << "removed"
                                             << "does not exist" << false << 0;
    }

    void a_queue_gets_the_named_colour_job_or_the_reason()
    {
        need_cups();
        QFETCH(QString, queue);
        QFETCH(QString, reason);
        QFETCH(bool, printed);
        QFETCH(int, jobs);
        const QList<PageDescriptor> pages = three_pages();
        // The server and its documents are shared by the data rows, so the test measures the
        // increase and not the total.
        const qsizetype documents_before = cups_->documents().size();
        const auto printer = printer_for(queue);
        // Deletes the queue after the printer was set up with it, as when a queue disappears
        // between choosing it and printing.
        if (queue == QLatin1String("removed")) QVERIFY(cups_->admin(QStringLiteral("lpadmin"), {"-x", queue}));
        const std::optional<QString> failure =
            handle_print_requested(printer.get(), pages, {}, QStringLiteral("Asha Rao - LFT"), platform_print_system());
        if (reason.isEmpty()) {
            QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
        } else {
            QVERIFY(failure);
            QVERIFY2(failure->contains(reason, Qt::CaseInsensitive), qPrintable(*failure));
        }
        const QList<QueuedJob> queued = jobs_of(queue);
        // Finished jobs are counted too, so the expected numbers hold because each data row prints
        // to a queue of its own.
        QCOMPARE(queued.size(), jobs);
        for (const QueuedJob& job : queued) {
            QCOMPARE(job.name, QStringLiteral("Asha Rao - LFT"));
            QCOMPARE(job.colour_mode, QStringLiteral("color"));
            // Waiting, running and completed jobs all pass, since the state at this moment depends
            // on timing. Only a job that was aborted or cancelled fails.
            QVERIFY(job.state != IPP_JSTATE_ABORTED && job.state != IPP_JSTATE_CANCELED);
        }
        // Printing goes on after the job is handed over, so the document is waited for. With none
        // before, the accepting row expects 1 and the other rows expect the count to stay as it
        // was.
        const QStringList documents = cups_->wait_for_documents(int(documents_before) + (printed ? 1 : 0), 30000);
        QCOMPARE(documents.size(), documents_before + (printed ? 1 : 0));
        if (!printed) return;
        const QList<QImage> images = page_images(documents.last());
        QCOMPARE(images.size(), pages.size());
        for (qsizetype page = 0; page < pages.size(); ++page) {
            QVERIFY2(images.at(page) == previewed_page(pages.at(page)),
                     qPrintable(QStringLiteral("page %1 differs").arg(page + 1)));
        }
    }

    void a_refused_print_says_why_in_a_box()
    {
        need_cups();
        const auto printer = printer_for(QStringLiteral("rejecting"));
        // Taken before the paint request and read after it, since the box appears during that
        // call.
        const auto shown = answer_box();
        answer_paint_request(nullptr, printer.get(), three_pages(), {}, QStringLiteral("Report"));
        QCOMPARE(shown->kind, QStringLiteral("error"));
        QVERIFY2(shown->message.startsWith(QStringLiteral("The report could not be printed: ")),
                 qPrintable(shown->message));
        QVERIFY2(shown->message.contains(QStringLiteral("Out of paper")), qPrintable(shown->message));
    }
};

// Supplies main with a QApplication, which the widgets need. The moc include below is required
// because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(PrintReportDialogTest)
#include "test_print_report_dialog.moc"
