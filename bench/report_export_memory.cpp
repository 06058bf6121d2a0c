// Exports stored reports of 2,400, 10,000 and 30,000 result rows (tests of 30 rows each) to PDF,
// each in a process of its own so that no size inherits another's memory, as the Download button
// does: the report read, its pages laid out, the file written. Prints per size the pages, the
// resident memory once the pages are laid out, the process's peak resident memory (VmHWM) and
// the time to the file. Pass a folder to keep the database and the files.
#include "bench_platform.h"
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
#include "render/output/pdf_export.h"
#include "render/page/report_pages.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr double kPeakTargetMib = 250;
constexpr int kRowsPerTest = 30;

// A figure of /proc/self/status in MiB: VmHWM is the peak resident memory, VmRSS the present.
double status_mib(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const auto match = QRegularExpression(QLatin1String(key) + QStringLiteral(":\\s+(\\d+) kB"))
                           .match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : -1;
}

// In the child: the export of one report; prints pages, MiB laid out, peak MiB, ms, KiB.
int export_one(const QString& db_path, qint64 report, const QString& pdf)
{
    QElapsedTimer timer;
    timer.start();
    LocalDatabase db(db_path);
    Db& conn = db.get_connection();
    Json styling = get_active_styling(conn);
    ReportPages built = build_pages_for_report(conn, report, styling);
    const qsizetype pages = built.pages.size();
    const double laid_out = status_mib("VmRSS");
    export_report_pdf(std::move(built.pages), built.layout_options, pdf);
    std::printf("%lld %.1f %.1f %.1f %.1f\n", static_cast<long long>(pages), laid_out, status_mib("VmHWM"),
                timer.nsecsElapsed() / 1e6, QFileInfo(pdf).size() / 1024.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    choose_bench_platform();
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 5 && args.at(1) == QLatin1String("--export")) {
        return export_one(args.at(2), args.at(3).toLongLong(), args.at(4));
    }
    QTemporaryDir scratch;
    const QString out_dir = args.size() > 1 ? args.at(1) : scratch.path();
    QDir().mkpath(out_dir);
    const QString db_path = QDir(out_dir).filePath(QStringLiteral("bench.db"));
    QFile::remove(db_path);
    QList<std::pair<int, qint64>> reports;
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
        const Records catalogue = list_tests(conn);
        for (const int rows : {2400, 10000, 30000}) {
            const qint64 report = make_bench_report(seed, patient, catalogue, rows, kRowsPerTest);
            assign_pathologists(seed, report, {signer});
            reports.append({rows, report});
        }
        seed.complete();
    }
    std::printf("%7s %6s %14s %10s %10s %10s\n", "rows", "pages", "laid out MiB", "peak MiB", "ms", "KiB");
    std::fflush(stdout);
    for (const auto& [rows, report] : reports) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--export"), db_path, QString::number(report),
                     QDir(out_dir).filePath(QStringLiteral("report_%1_rows.pdf").arg(rows))});
        child.waitForFinished(-1);
        const QList<QByteArray> parts = child.readAllStandardOutput().simplified().split(' ');
        if (child.exitCode() != 0 || parts.size() < 5) {
            std::printf("%7d export failed\n", rows);
            continue;
        }
        std::printf("%7d %6lld %14.1f %10.1f %10.0f %10.0f   (target: peak <= %.0f MiB)\n", rows,
                    parts.at(0).toLongLong(), parts.at(1).toDouble(), parts.at(2).toDouble(), parts.at(3).toDouble(),
                    parts.at(4).toDouble(), kPeakTargetMib);
        std::fflush(stdout);
    }
    return 0;
}
