// Times the pagination of reports of 300 to 2,400 result rows in three tests, and the print
// preview of the 2,400-row one switched to its view of every page (--all-pages-only: just that,
// until its last page is painted, with the longest hold of the window's thread); then, for stored
// reports of 600 and 2,000 rows, writes the PDF in a whole process of its own (start, pages,
// file, exit), prints it through a queue of a private cupsd and opens its print preview, each
// in a fresh process; prints per page the median wall time of five rounds (and the whole
// document's), the CPU time, the file size and the process's peak resident memory, and sets
// each page's size beside what libdeflate's level 6 makes of the same page image.
// wkhtmltopdf, where installed, writes the report's HTML twin round by round in turn with the
// export, so that both meet the same machine.
// Each figure with a target prints it. Pass a folder to keep the files.
#include "bench_platform.h"
#include "hold_watch.h"

#include "bench_report.h"
#include "data/default_styling.h"
#include "data/local_db.h"
#include "data/repositories/pathologists.h"
#include "data/repositories/patients.h"
#include "data/repositories/report_links.h"
#include "data/repositories/report_parameters.h"
#include "data/repositories/report_templates.h"
#include "data/repositories/reports.h"
#include "data/repositories/tests.h"
#include "data/transaction.h"
#include "operations/reports/stored_report_pages.h"
#include "print_server/private_cups_server.h"
#include "render/output/pdf_export.h"
#include "render/page/page_buffer.h"
#include "render/page/page_painter.h"
#include "render/page/report_pages.h"
#include "render/render_helpers.h"
#include "services/printing/print_system.h"
#include "ui/print_report_dialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <libdeflate.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

constexpr int kRounds = 5;
constexpr char kQueue[] = "bench";
constexpr double kPeakTargetMib = 250;

// The same report as one HTML document laid out as the report is, so both have as many pages:
// its margins, row height and type size, each test's table on a page of its own as the
// report's 30-row groups come out, and the notes and signature on the last page.
QString html_twin(const Records& catalogue, int rows)
{
    QString html = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset='utf-8'><style>"
        "body{font-family:'DejaVu Sans';font-size:8pt;margin:0}"
        "table{width:100%;border-collapse:collapse}td,th{border:1px solid #E0E0E0;padding:0 4px;height:6.3mm}"
        "th{background:#0D9488;color:#fff;text-align:left}tr:nth-child(even){background:#F8FAFC}"
        "h3{color:#0D9488;margin:3mm 0 2mm;border-bottom:2px solid #0D9488}.page{page-break-before:always}"
        "thead{display:table-header-group}tr{page-break-inside:avoid}"
        "</style></head><body>"
        "<p>Patient: Asha Rao &nbsp; Age: 42 &nbsp; Gender: Female &nbsp; Date: 2026-12-21</p>");
    for (int i = 0; i < rows; ++i) {
        if (i % 30 == 0) {
            if (i > 0) html += QStringLiteral("</tbody></table><div class='page'></div>");
            html += QStringLiteral(
                        "<h3>%1</h3><table><thead><tr><th>Investigation</th><th>Result</th><th>Ref. Range</th>"
                        "<th>Units</th></tr></thead><tbody>")
                        .arg(catalogue.at((i / 30) % catalogue.size()).value("name").toString().toHtmlEscaped());
        }
        html += QStringLiteral("<tr><td>Parameter %1</td><td>%2</td><td>10 - 15</td><td>mg/dL</td></tr>")
                    .arg(i)
                    .arg(8 + i % 9);
    }
    return html
           + QStringLiteral(
               "</tbody></table><div class='page'></div><p>Fasting sample.</p><p style='text-align:right'>"
               "<b>Dr. Meera Iyer</b><br>Consultant Pathologist</p></body></html>");
}

// A figure of /proc/self/status in MiB: VmHWM is the peak resident memory, VmRSS the present.
double status_mib(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const auto match = QRegularExpression(QLatin1String(key) + QStringLiteral(":\\s+(\\d+) kB"))
                           .match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : -1;
}

double peak_resident_mib() { return status_mib("VmHWM"); }

double cpu_ms() { return std::clock() * 1000.0 / CLOCKS_PER_SEC; }

double children_cpu_ms()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Figures {
    double wall_ms = 0;
    double cpu_ms = 0;
};

// Median wall time and mean CPU time of `kRounds` calls.
Figures time_rounds(const std::function<void()>& call)
{
    QList<double> walls;
    const double cpu_before = cpu_ms();
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        call();
        walls << timer.nsecsElapsed() / 1e6;
    }
    std::sort(walls.begin(), walls.end());
    return {walls.at(walls.size() / 2), (cpu_ms() - cpu_before) / kRounds};
}

// Two programs timed in turn, a round of one then a round of the other, so that a drift in the
// machine's speed falls on both alike: each one's median wall time and mean CPU time (of the
// processes it waited for).
std::pair<Figures, Figures> time_paired_rounds(const std::function<void()>& first, const std::function<void()>& second)
{
    std::array<QList<double>, 2> walls;
    std::array<double, 2> cpu{};
    for (int round = 0; round < kRounds; ++round) {
        for (size_t which = 0; which < 2; ++which) {
            const double cpu_before = children_cpu_ms();
            QElapsedTimer timer;
            timer.start();
            (which == 0 ? first : second)();
            walls[which] << timer.nsecsElapsed() / 1e6;
            cpu[which] += children_cpu_ms() - cpu_before;
        }
    }
    for (QList<double>& times : walls) std::sort(times.begin(), times.end());
    return {{walls[0].at(kRounds / 2), cpu[0] / kRounds}, {walls[1].at(kRounds / 2), cpu[1] / kRounds}};
}

void print_row(const char* path, qsizetype pages, const Figures& figures, double kib, double peak, double laid_out = 0)
{
    std::printf("%-9s %6lld %10.1f %10.0f %12.1f %10.1f %10.0f %10.0f\n", path, static_cast<long long>(pages),
                figures.wall_ms / pages, figures.wall_ms, figures.cpu_ms / pages, kib / pages, peak, laid_out);
    std::fflush(stdout);
}

// Page `page` (from 1) of a PDF's page images, as poppler extracts it.
QImage page_image(const QString& pdf, int page, const QString& prefix)
{
    const QString number = QString::number(page);
    QProcess::execute(QStringLiteral("pdfimages"), {QStringLiteral("-png"), QStringLiteral("-f"), number,
                                                    QStringLiteral("-l"), number, pdf, prefix});
    const QFileInfo stem(prefix);
    QImage image;
    for (const QFileInfo& file :
         QDir(stem.absolutePath()).entryInfoList({stem.fileName() + QStringLiteral("-*.png")}, QDir::Files)) {
        image = QImage(file.filePath()).convertToFormat(QImage::Format_RGB888);
        QFile::remove(file.filePath());
    }
    return image;
}

// Whether two PDFs hold the same page images, held one page at a time.
bool same_page_images(const QString& a, const QString& b, qsizetype pages, const QString& prefix)
{
    for (int page = 1; page <= pages; ++page) {
        const QImage first = page_image(a, page, prefix + QStringLiteral("_a"));
        if (first.isNull() || first != page_image(b, page, prefix + QStringLiteral("_b"))) return false;
    }
    return true;
}

// The size in KiB of each page's image stream to the byte, from the /Length of each image
// object, which the writer puts in page order: pdfimages -list rounds to whole KiB, too coarse
// to set a page beside its level 6 figure.
QList<double> image_stream_kib(const QString& pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromLatin1(file.readAll());
    static const QRegularExpression length(QStringLiteral("/Subtype /Image [^>]*/Length (\\d+)"));
    QList<double> sizes;
    for (QRegularExpressionMatchIterator it = length.globalMatch(text); it.hasNext();) {
        sizes << it.next().captured(1).toDouble() / 1024.0;
    }
    return sizes;
}

// The page's image as the PDF writer paints it, compressed whole by libdeflate at level 6.
double level6_kib(const PageDescriptor& page, const QVariantMap& layout_options)
{
    QImage picture(A4_WIDTH * _PDF_RENDER_SCALE, A4_HEIGHT * _PDF_RENDER_SCALE, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    apply_pdf_render_hints(painter);
    painter.scale(_PDF_RENDER_SCALE, _PDF_RENDER_SCALE);
    _render_page_content(painter, page, layout_options);
    painter.end();
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray samples;
    samples.reserve(qsizetype(rgb.width()) * 3 * rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        samples.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
    }
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    QByteArray out(qsizetype(libdeflate_zlib_compress_bound(compressor, size_t(samples.size()))), Qt::Uninitialized);
    const size_t written = libdeflate_zlib_compress(compressor, samples.constData(), size_t(samples.size()), out.data(),
                                                    size_t(out.size()));
    libdeflate_free_compressor(compressor);
    return double(written) / 1024.0;
}

// The paints of a widget: wait_for_quiet() runs the event loop until none came for kQuietMs and
// returns the ms from restart() to the end of the last one.
class PaintsSeen : public QObject {
public:
    static constexpr int kQuietMs = 500;

    explicit PaintsSeen(QWidget* widget) : widget_(widget)
    {
        widget_->installEventFilter(this);
        restart();
    }
    void restart()
    {
        clock_.start();
        last_paint_ms_ = 0;
    }
    double wait_for_quiet()
    {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (clock_.nsecsElapsed() / 1e6 - last_paint_ms_ > kQuietMs) loop.quit();
        });
        poll.start(20);
        loop.exec();
        return last_paint_ms_;
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget_ && event->type() == QEvent::Paint) {
            // Marked once the paint is over: the filter runs before it.
            QTimer::singleShot(0, this, [this] { last_paint_ms_ = clock_.nsecsElapsed() / 1e6; });
        }
        return false;
    }

private:
    QWidget* widget_;
    QElapsedTimer clock_;
    double last_paint_ms_ = 0;
};

// One measurement, in the process the parent started for it: `what` is export, print, preview,
// preview_all (the preview switched to its view of every page) or sizes.
int run_case(const QString& what, const QString& db_path, qint64 report, const QString& out_dir,
             const QString& cups_folder)
{
    if (what == QLatin1String("paginate")) {
        LocalDatabase db(db_path);
        Db& conn = db.get_connection();
        const std::optional<ReportContent> content = load_report_content(conn, report);
        if (!content) return 1;
        Json styling = get_active_styling(conn);
        // The type is loaded by a first small report, as a program that has shown anything has.
        ReportContent first_row = *content;
        first_row.parameters = {Record{{"parameter_name", "Warm-up"}, {"result_value", "1"}}};
        Json warm_styling = styling;
        paginate_report(first_row, warm_styling);
        QElapsedTimer timer;
        timer.start();
        const qsizetype pages = paginate_report(*content, styling).pages.size();
        std::printf("%lld %.2f\n", static_cast<long long>(pages), timer.nsecsElapsed() / 1e6);
        return 0;
    }
    if (what == QLatin1String("export")) {
        // The whole of what a user waits for, from the report's id to the file.
        QElapsedTimer timer;
        timer.start();
        LocalDatabase db(db_path);
        Db& conn = db.get_connection();
        Json styling = get_active_styling(conn);
        const ReportPages built = build_pages_for_report(conn, report, styling);
        const double paginated_ms = timer.nsecsElapsed() / 1e6;
        const QString pdf = QDir(out_dir).filePath(QStringLiteral("report_%1.pdf").arg(report));
        export_report_pdf(built.pages, built.layout_options, pdf);
        std::printf("%lld %.1f %.1f %.1f %.1f\n", static_cast<long long>(built.pages.size()), paginated_ms,
                    timer.nsecsElapsed() / 1e6, QFileInfo(pdf).size() / 1024.0, peak_resident_mib());
        return 0;
    }
    LocalDatabase db(db_path);
    Db& conn = db.get_connection();
    Json styling = get_active_styling(conn);
    const ReportPages built = build_pages_for_report(conn, report, styling);
    const qsizetype pages = built.pages.size();
    const double laid_out = status_mib("VmRSS");
    const QString stem = QDir(out_dir).filePath(QStringLiteral("report_%1").arg(report));
    if (what == QLatin1String("sizes")) {
        const QString pdf = stem + QStringLiteral("_sizes.pdf");
        export_report_pdf(built.pages, built.layout_options, pdf);
        const QList<double> written = image_stream_kib(pdf);
        int larger = 0;
        double worst_ratio = 0;
        double worst = 0;
        double worst_level6 = 0;
        for (qsizetype page = 0; page < std::min(pages, written.size()); ++page) {
            const double level6 = level6_kib(built.pages.at(page), built.layout_options);
            if (written.at(page) > level6) ++larger;
            if (written.at(page) / level6 > worst_ratio) {
                worst_ratio = written.at(page) / level6;
                worst = written.at(page);
                worst_level6 = level6;
            }
        }
        std::printf(
            "          page images: %d of %lld larger than libdeflate level 6 makes of them (target 0);"
            " the largest against it %.1f KiB to %.1f KiB\n",
            larger, static_cast<long long>(pages), worst, worst_level6);
        return 0;
    }
    if (what == QLatin1String("preview_all")) {
        const auto printer = make_report_printer();
        QList<double> holds;
        QList<double> filled;
        for (int round = 0; round < kRounds; ++round) {
            std::unique_ptr<QPrintPreviewDialog> dialog(
                make_print_preview(nullptr, printer.get(), built.pages, built.layout_options, "Report"));
            dialog->resize(1200, 900);
            dialog->show();
            auto* widget = dialog->findChild<QPrintPreviewWidget*>();
            auto* view = widget ? widget->findChild<QGraphicsView*>() : nullptr;
            if (!view) return 1;
            PaintsSeen paints(view->viewport());
            paints.wait_for_quiet();
            QAction* overview = nullptr;
            for (QAction* action : dialog->findChildren<QAction*>()) {
                if (action->text().contains(QLatin1String("overview"), Qt::CaseInsensitive)) overview = action;
            }
            HoldWatch hold;
            paints.restart();
            if (overview) {
                overview->trigger();
            } else {
                widget->setAllPagesViewMode();
            }
            filled << paints.wait_for_quiet();
            holds << hold.longest_ms();
        }
        std::sort(holds.begin(), holds.end());
        std::sort(filled.begin(), filled.end());
        std::printf(
            "all pages %lld pages: until the last page painted %.0f ms; longest hold of the window's thread"
            " median %.1f ms, worst %.1f ms (target: under 100 ms)\n",
            static_cast<long long>(pages), filled.at(kRounds / 2), holds.at(kRounds / 2), holds.last());
        return 0;
    }
    if (what == QLatin1String("preview")) {
        const auto printer = make_report_printer();
        int shown = 0;
        const Figures figures = time_rounds([&] {
            std::unique_ptr<QPrintPreviewDialog> dialog(
                make_print_preview(nullptr, printer.get(), built.pages, built.layout_options, "Report"));
            dialog->show();
            QApplication::processEvents();
            const auto* widget = dialog->findChild<QPrintPreviewWidget*>();
            shown = widget ? widget->pageCount() : 0;
        });
        print_row("preview", pages, figures, 0, peak_resident_mib(), laid_out);
        std::printf("          the preview shows %d pages\n", shown);
        return 0;
    }
    PrivateCupsServer server(cups_folder);
    if (!server.running() || !server.add_queue(QString::fromLatin1(kQueue))) {
        std::printf("print     no private cupsd: %s\n", qPrintable(server.why_not()));
        return 0;
    }
    const auto printer = make_report_printer();
    printer->setPrinterName(QString::fromLatin1(kQueue));
    int printed = 0;
    const Figures figures = time_rounds([&] {
        const std::optional<QString> failure =
            handle_print_requested(printer.get(), built.pages, built.layout_options, "Report", platform_print_system());
        if (failure) std::printf("print failed: %s\n", qPrintable(*failure));
        server.wait_for_documents(++printed);
    });
    const QStringList documents = server.documents();
    const QString last = documents.isEmpty() ? QString() : documents.last();
    print_row("print", pages, figures, QFileInfo(last).size() / 1024.0, peak_resident_mib(), laid_out);
    const QString exported = stem + QStringLiteral("_reference.pdf");
    export_report_pdf(built.pages, built.layout_options, exported);
    std::printf("          printed pages pixel-equal to the export's: %s\n",
                same_page_images(exported, last, pages, stem) ? "yes" : "no");
    return 0;
}

// The PDF written by a process of its own, from its start to its exit; the figures it printed
// (pages, ms to the pages, ms in all, KiB, peak MiB) are left in `parts`.
void export_in_a_process(const QString& db_path, qint64 report, const QString& out_dir, QList<double>& parts)
{
    QProcess child;
    child.start(QApplication::applicationFilePath(), {QStringLiteral("--case"), QStringLiteral("export"), db_path,
                                                      QString::number(report), out_dir, QString()});
    child.waitForFinished(600000);
    parts.clear();
    for (const QByteArray& part : child.readAllStandardOutput().simplified().split(' ')) parts << part.toDouble();
}

qsizetype pdf_pages(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAll()));
    return match.hasMatch() ? match.captured(1).toInt() : 1;
}

// The report's PDF in processes of its own and, round by round in turn with it, wkhtmltopdf
// writing the report's HTML twin (where installed): prints both rows and sets the whole
// process's median ms per page beside wkhtmltopdf's.
void run_export_against_wkhtmltopdf(const QString& db_path, qint64 report, const QString& out_dir, const QString& html,
                                    const QString& twin_pdf)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("wkhtmltopdf"));
    QList<double> parts;
    const auto [exported, twin] = time_paired_rounds(
        [&] { export_in_a_process(db_path, report, out_dir, parts); },
        [&] {
            if (program.isEmpty()) return;
            QProcess::execute(
                program, {QStringLiteral("-q"), QStringLiteral("-s"), QStringLiteral("A4"), QStringLiteral("-T"),
                          QStringLiteral("25mm"), QStringLiteral("-B"), QStringLiteral("30mm"), QStringLiteral("-L"),
                          QStringLiteral("7mm"), QStringLiteral("-R"), QStringLiteral("7mm"), html, twin_pdf});
        });
    if (parts.size() < 5) {
        std::printf("export    failed\n");
        return;
    }
    const auto pages = static_cast<qsizetype>(parts.at(0));
    print_row("export", pages, exported, parts.at(3), parts.at(4));
    std::printf(
        "          the whole process, pages laid out %.0f ms after it started; peak %.0f MiB (target <= %.0f)\n",
        parts.at(1), parts.at(4), kPeakTargetMib);
    if (program.isEmpty()) {
        std::printf("wkhtml    not installed (scripts/setup installs it)\n");
        return;
    }
    const qsizetype twin_pages = pdf_pages(twin_pdf);
    print_row("wkhtml", twin_pages, twin, QFileInfo(twin_pdf).size() / 1024.0, 0);
    const double export_ms = exported.wall_ms / pages;
    const double wkhtml_ms = twin.wall_ms / twin_pages;
    std::printf(
        "          whole-process PDF %.1f ms/page against wkhtmltopdf's %.1f (target <= %.1f), rounds in turn\n",
        export_ms, wkhtml_ms, wkhtml_ms);
}

// Laying out the pages of a report of `rows` results in three tests, the report read first; one
// process a round, so that no round finds what an earlier one laid out.
void time_pagination(const QString& db_path, qint64 report, int rows, double target_ms)
{
    QList<double> times;
    qsizetype pages = 0;
    for (int round = 0; round < kRounds; ++round) {
        QProcess child;
        child.start(QApplication::applicationFilePath(), {QStringLiteral("--case"), QStringLiteral("paginate"), db_path,
                                                          QString::number(report), QString(), QString()});
        child.waitForFinished(600000);
        const QList<QByteArray> parts = child.readAllStandardOutput().simplified().split(' ');
        if (parts.size() < 2) continue;
        pages = parts.at(0).toLongLong();
        times << parts.at(1).toDouble();
    }
    if (times.isEmpty()) {
        std::printf("paginate %5d rows failed\n", rows);
        return;
    }
    std::sort(times.begin(), times.end());
    std::printf("paginate %5d rows, three tests: %3lld pages in %7.1f ms (median of %lld)", rows,
                static_cast<long long>(pages), times.at(times.size() / 2), static_cast<long long>(times.size()));
    if (target_ms > 0) std::printf(", target < %.0f ms", target_ms);
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    choose_bench_platform();
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() == 7 && args.at(1) == QLatin1String("--case")) {
        return run_case(args.at(2), args.at(3), args.at(4).toLongLong(), args.at(5), args.at(6));
    }
    QTemporaryDir scratch;
    const bool all_pages_only = args.contains(QStringLiteral("--all-pages-only"));
    const QString out_dir = args.size() > 1 && !all_pages_only ? args.at(1) : scratch.path();
    QDir().mkpath(out_dir);
    const QString db_path = QDir(scratch.path()).filePath(QStringLiteral("bench.db"));
    QList<std::pair<int, qint64>> reports;
    QList<std::pair<int, qint64>> three_tests;
    Records catalogue;
    {
        LocalDatabase db(db_path);
        Db& conn = db.get_connection();
        Transaction seed(conn);
        const qint64 patient =
            create_patient(seed, {{"first_name", "Asha"}, {"last_name", "Rao"}, {"age", 42}, {"gender", "Female"}});
        const qint64 signer =
            create_pathologist(seed, {{"name", "Dr. Meera Iyer"}, {"designation", "Consultant Pathologist"}});
        set_default_report_template(
            conn, create_report_template(conn, Json{{"name", "Standard"}, {"styling", get_default_styling()}}));
        catalogue = list_tests(conn);
        for (const int rows : {600, 2000}) {
            const qint64 report = make_bench_report(seed, patient, catalogue, rows);
            assign_pathologists(seed, report, {signer});
            reports.append({rows, report});
        }
        for (const int rows : {300, 600, 1200, 2400}) {
            const qint64 report = make_bench_report(seed, patient, catalogue, rows, rows / 3);
            assign_pathologists(seed, report, {signer});
            three_tests.append({rows, report});
        }
        seed.complete();
    }

    for (const auto& [rows, report] : three_tests) {
        time_pagination(db_path, report, rows, rows == 600 ? 60 : rows == 2400 ? 250 : 0);
    }
    std::printf("the print preview of the 2400-row report, switched to all pages\n");
    std::fflush(stdout);
    QProcess::execute(QApplication::applicationFilePath(),
                      {QStringLiteral("--case"), QStringLiteral("preview_all"), db_path,
                       QString::number(three_tests.last().second), out_dir, QString()});
    if (all_pages_only) return 0;
    std::printf("%-9s %6s %10s %10s %12s %10s %10s %10s\n", "path", "pages", "ms/page", "ms whole", "CPU ms/page",
                "KiB/page", "peak MiB", "laid out");
    for (const auto& [rows, report] : reports) {
        std::printf("%d result rows\n", rows);
        std::fflush(stdout);
        const QString html = QDir(out_dir).filePath(QStringLiteral("twin_%1.html").arg(rows));
        QFile twin(html);
        if (twin.open(QIODevice::WriteOnly)) twin.write(html_twin(catalogue, rows).toUtf8());
        twin.close();
        run_export_against_wkhtmltopdf(db_path, report, out_dir, html,
                                       QDir(out_dir).filePath(QStringLiteral("twin_%1.pdf").arg(rows)));
        for (const char* what : {"print", "preview", "sizes"}) {
            const QString cups = QDir(scratch.path()).filePath(QStringLiteral("cups_%1_%2").arg(what).arg(rows));
            QProcess::execute(QApplication::applicationFilePath(), {QStringLiteral("--case"), QString::fromLatin1(what),
                                                                    db_path, QString::number(report), out_dir, cups});
        }
        std::fflush(stdout);
    }
    return 0;
}
