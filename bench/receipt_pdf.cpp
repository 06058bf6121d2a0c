// Writes a stored receipt of three tests as a PDF in a whole process of its own (start, database,
// pages, file, exit) and, round by round in turn with it, wkhtmltopdf writing the same receipt's
// HTML twin; prints the median wall time of each, the export call's own median inside the
// process, and both files' sizes. Target: the receipt's process no slower than wkhtmltopdf's.
// Pass a folder to keep the files.
#include "bench_platform.h"
#include "data/local_db.h"
#include "data/repositories/patients.h"
#include "data/repositories/receipts.h"
#include "data/transaction.h"
#include "operations/receipts/receipt_invoice.h"
#include "operations/receipts/receipts_service.h"
#include "unwired/operations/receipts/receipt_html.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// The loop below counts from 0 to 9, so it makes ten passes and records nine. An odd count gives
// the median a true middle value: index 9 / 2 = 4 of the sorted nine, with four on either side.
constexpr int kRounds = 9;

// Takes the list by value, so sorting leaves the caller's rounds in their order. An even count
// yields the upper of the two middle values, and an empty list yields 0 without reaching at().
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// The receipt's PDF as the Receipts page writes it; prints the export call's ms.
int write_case(const QString& db_path, qint64 receipt_id, const QString& pdf)
{
    LocalDatabase db(db_path);
    Db& conn = db.get_connection();
    ReceiptsService receipts(conn);
    // The id must name a stored receipt, as the result is dereferenced without a test; main passes
    // the id it has just created.
    const Receipt receipt = *receipts.receipt(receipt_id);
    // Started after the database is open and the receipt read, so those count only towards the
    // whole process. The invoice settings are read as an argument of the export call and so fall
    // inside this time.
    QElapsedTimer timer;
    timer.start();
    write_receipt_pdf(receipts.invoice_settings(), receipt, pdf);
    // Standard output is the channel back to the parent, which parses all of it as one number, so
    // nothing else may be printed there in this mode.
    std::printf("%.1f\n", timer.nsecsElapsed() / 1e6);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    choose_bench_platform();
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    // Five arguments are the program's name, the flag, the database, the receipt id and the PDF
    // path. Anything else falls through to the parent's run, where the first argument is taken as
    // the folder.
    if (args.size() == 5 && args.at(1) == QLatin1String("--write")) {
        return write_case(args.at(2), args.at(3).toLongLong(), args.at(4));
    }
    QTemporaryDir scratch;
    const QString out_dir = args.size() > 1 ? args.at(1) : scratch.path();
    QDir().mkpath(out_dir);
    const QString db_path = QDir(out_dir).filePath(QStringLiteral("receipt_bench.db"));
    // A kept folder may still hold the database of an earlier run; seeding starts from a new file.
    QFile::remove(db_path);
    qint64 receipt_id = 0;
    {
        LocalDatabase db(db_path);
        Db& conn = db.get_connection();
        Transaction seed(conn);
        const qint64 patient =
            create_patient(seed, {{"first_name", "Asha"}, {"last_name", "Rao"}, {"age", 42}, {"gender", "Female"}});
        Records items;
        for (const auto& [name, price] :
             {std::pair{"Complete Blood Count", 450.0}, std::pair{"Thyroid Profile (T3, T4, TSH)", 900.0},
              std::pair{"Lipid Profile", 450.0}}) {
            items.append(
                {{"test_name_snapshot", name}, {"unit_price_snapshot", price}, {"quantity", 1}, {"subtotal", price}});
        }
        // The totals are written out, not computed, so they must follow the items: 450 + 900 + 450
        // = 1800, less 100 discount is 1700, all paid, leaving 0 due.
        receipt_id = create_receipt(seed,
                                    {{"patient_id", patient},
                                     {"patient_name_snapshot", "Asha Rao"},
                                     {"total_amount", 1800.0},
                                     {"discount", 100.0},
                                     {"tax", 0.0},
                                     {"grand_total", 1700.0},
                                     {"payment_status", "Paid"},
                                     {"amount_paid", 1700.0},
                                     {"due_amount", 0.0},
                                     {"payment_mode", "Cash"}},
                                    items);
        seed.complete();
        // The block's end destroys this QFile, which flushes and closes it before wkhtmltopdf
        // reads the page.
        QFile html(QDir(out_dir).filePath(QStringLiteral("receipt.html")));
        if (!html.open(QIODevice::WriteOnly)) return 1;
        html.write(generate_receipt_html(conn, receipt_id).toUtf8());
    }
    const QString ours_pdf = QDir(out_dir).filePath(QStringLiteral("receipt.pdf"));
    const QString twin_pdf = QDir(out_dir).filePath(QStringLiteral("receipt_wkhtmltopdf.pdf"));
    const QString wkhtmltopdf = QStandardPaths::findExecutable(QStringLiteral("wkhtmltopdf"));
    QList<double> ours_ms, call_ms, twin_ms;
    for (int round = 0; round <= kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        QProcess child;
        child.start(QApplication::applicationFilePath(),
                    {QStringLiteral("--write"), db_path, QString::number(receipt_id), ours_pdf});
        child.waitForFinished(120000);
        // Taken before the output is parsed, so the time covers only the child's start, run and
        // exit.
        const double ours = timer.nsecsElapsed() / 1e6;
        const double call = child.readAllStandardOutput().trimmed().toDouble();
        double twin = 0;
        if (!wkhtmltopdf.isEmpty()) {
            timer.restart();
            QProcess::execute(wkhtmltopdf, {QStringLiteral("-q"), QStringLiteral("-s"), QStringLiteral("A4"),
                                            QDir(out_dir).filePath(QStringLiteral("receipt.html")), twin_pdf});
            twin = timer.nsecsElapsed() / 1e6;
        }
        if (round == 0) continue;  // the first round warms the caches of both
        ours_ms << ours;
        call_ms << call;
        twin_ms << twin;
    }
    // Every round overwrites the same PDF, so the size is that of the last one written.
    std::printf("receipt PDF, whole process: %7.1f ms (export call %.1f ms), %7.1f KiB\n", median(ours_ms),
                median(call_ms), QFileInfo(ours_pdf).size() / 1024.0);
    if (wkhtmltopdf.isEmpty()) {
        std::printf("wkhtmltopdf not installed\n");
        return 0;
    }
    std::printf("wkhtmltopdf, whole process: %7.1f ms,                    %7.1f KiB\n", median(twin_ms),
                QFileInfo(twin_pdf).size() / 1024.0);
    // The unrounded medians are compared: 200.04 against 200.01 prints as 200.0 twice, yet reads
    // "NOT met". The exit code is 0 either way.
    std::printf("medians of %d rounds in turn; target: the receipt's process <= wkhtmltopdf's: %s\n", kRounds,
                median(ours_ms) <= median(twin_ms) ? "met" : "NOT met");
    return 0;
}
