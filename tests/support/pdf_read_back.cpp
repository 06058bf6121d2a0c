/*
 * Turns a PDF into page sizes, page images, recognised words and code texts by running
 * command-line tools one after another and parsing what they print. Each run goes through one
 * helper that gives back either the output or a failure text. In the full read the first failure
 * ends the work and is returned in `error`, with whatever was gathered before it still filled in.
 * Phrase checks then work on the stored text alone, folding both sides the same way, so they start
 * no tool.
 */
#include "support/pdf_read_back.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>

namespace {

// The limit holds for each tool run, not for the whole read: a three-page document may start
// tesseract three times, each with its own two minutes.
constexpr int kToolTimeoutMs = 120000;

// `out` is filled only when `ran` is true and `failure` only when it is false, so callers test
// `ran` first.
struct ToolOutput {
    bool ran = false;
    QByteArray out;
    QString failure;
};

ToolOutput run_tool(const QString& program, const QStringList& args)
{
    ToolOutput output;
    QProcess process;
    // The machine is shared: OCR on one core is fast enough for a few pages.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.start(program, args);
    // A program that cannot be started also ends up here, because waitForFinished() returns false
    // for it too; errorString() tells that apart from a timeout.
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        // Waits for the killed process to end, so that the QProcess is not destroyed while it
        // still runs.
        process.waitForFinished();
        output.failure = QStringLiteral("%1 did not finish: %2").arg(program, process.errorString());
        return output;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        output.failure = QStringLiteral("%1 %2 failed (%3): %4")
                             .arg(program, args.join(QLatin1Char(' ')), QString::number(process.exitCode()),
                                  QString::fromUtf8(process.readAllStandardError()));
        return output;
    }
    output.ran = true;
    output.out = process.readAllStandardOutput();
    return output;
}

// Every run of blanks and line breaks one blank, each set of glyphs OCR takes for one another
// ("I", "l", "|" and "1"; "O" and "0") one glyph, then lower case.
QString folded(const QString& text)
{
    // Lower case has to come last: "ID 10" becomes "lD lO" and then "ld lo". Lowered first, "I"
    // would turn into "i", escape the replacement and no longer equal a misread "l".
    QString plain = text.simplified();
    for (QChar& c : plain) {
        if (c == QLatin1Char('I') || c == QLatin1Char('|') || c == QLatin1Char('1')) c = QLatin1Char('l');
        if (c == QLatin1Char('0')) c = QLatin1Char('O');
    }
    return plain.toLower();
}

// Half a unit either way, so a width of 595 passes for 595.28 and a height of 842 for 841.89.
bool near(double value, double wanted) { return std::abs(value - wanted) <= 0.5; }

// Phrases come back in their own spelling, not folded, so a failed check shows what was asked for.
QStringList missing_in(const QString& text, const QStringList& phrases)
{
    const QString read = folded(text);
    QStringList absent;
    for (const QString& phrase : phrases) {
        if (!read.contains(folded(phrase))) absent << phrase;
    }
    return absent;
}

}  // namespace

bool PdfReadBack::all_pages_a4() const
{
    // Without this the loop would pass on an empty list, as left by a failed pdfinfo.
    if (page_sizes.isEmpty()) return false;
    for (const QSizeF& size : page_sizes) {
        if (!near(size.width(), 595.28) || !near(size.height(), 841.89)) return false;
    }
    return true;
}

QStringList PdfReadBack::missing(const QStringList& phrases) const { return missing_in(text, phrases); }

QStringList PdfReadBack::missing_on_page(int page, const QStringList& phrases) const
{
    // value() gives an empty string for a page out of range, so every phrase with visible text
    // counts as missing there.
    return missing_in(page_texts.value(page), phrases);
}

PdfReadBack read_back_pdf(const QString& pdf_path, const QString& work_folder, int dpi)
{
    PdfReadBack read;
    // The page range makes pdfinfo print a size line for each page, which the second pattern below
    // relies on.
    const ToolOutput info =
        run_tool(QStringLiteral("pdfinfo"),
                 {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("100000"), pdf_path});
    if (!info.ran) {
        read.error = info.failure;
        return read;
    }
    const QString info_text = QString::fromUtf8(info.out);
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral(R"(^Pages:\s+(\d+)$)"), QRegularExpression::MultilineOption).match(info_text);
    read.pages = pages.hasMatch() ? pages.captured(1).toInt() : 0;
    static const QRegularExpression page_size(QStringLiteral(R"(^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)"),
                                              QRegularExpression::MultilineOption);
    // A line "Page    1 size: 595.28 x 841.89 pts" gives QSizeF(595.28, 841.89).
    for (auto it = page_size.globalMatch(info_text); it.hasNext();) {
        const QRegularExpressionMatch size = it.next();
        read.page_sizes.append(QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble()));
    }

    QDir folder(work_folder);
    folder.mkpath(QStringLiteral("."));
    // Pages of an earlier, longer document would otherwise be listed with the new ones: after five
    // pages, a two-page file would still show page-3 to page-5.
    for (const QString& old : folder.entryList({QStringLiteral("page-*.png")}, QDir::Files)) folder.remove(old);
    const ToolOutput raster =
        run_tool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                              pdf_path, folder.filePath(QStringLiteral("page"))});
    if (!raster.ran) {
        read.error = raster.failure;
        return read;
    }
    // pdftoppm pads the page numbers to the same width, so the names sort in page order.
    for (const QString& name : folder.entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name)) {
        read.page_images << folder.filePath(name);
    }

    for (const QString& image : read.page_images) {
        const ToolOutput words = run_tool(QStringLiteral("tesseract"), {image, QStringLiteral("stdout"),
                                                                        QStringLiteral("-l"), QStringLiteral("eng")});
        if (!words.ran) {
            read.error = words.failure;
            return read;
        }
        // Appended even when nothing was recognised, which keeps the index in `page_texts` equal
        // to the page index.
        read.page_texts << QString::fromUtf8(words.out);
        read.text += read.page_texts.last() + QLatin1Char('\n');

        const ToolOutput scan = run_tool(QStringLiteral("ZXingReader"), {image});
        if (!scan.ran) {
            read.error = scan.failure;
            return read;
        }
        // The raw bytes of each symbol, which keep line breaks the "Text:" line escapes.
        for (const QByteArray& line : scan.out.split('\n')) {
            if (line.startsWith("Bytes:")) {
                // "Bytes: 41 42" loses its label, then its blanks, and "4142" decodes to "AB".
                read.codes << QString::fromUtf8(QByteArray::fromHex(line.mid(6).simplified().replace(' ', "")));
            }
        }
    }
    return read;
}

ScatteredWords read_scattered_words(const QString& image)
{
    // Page segmentation mode 11 is tesseract's sparse text mode, which looks for text anywhere
    // instead of assuming one block.
    const ToolOutput read =
        run_tool(QStringLiteral("tesseract"), {image, QStringLiteral("stdout"), QStringLiteral("--psm"),
                                               QStringLiteral("11"), QStringLiteral("-l"), QStringLiteral("eng")});
    if (!read.ran) return {{}, read.failure};
    return {QString::fromUtf8(read.out).simplified(), {}};
}
