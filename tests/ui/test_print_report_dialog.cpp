#include "render/page/pagination.h"
#include "ui/print_report_dialog.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class PrintReportDialogTest : public QObject {
    Q_OBJECT

private:
    static QList<PageDescriptor> three_pages()
    {
        Records rows;
        for (int i = 0; i < 80; ++i) {
            rows.append({{"test_name", "Liver Function Test"},
                         {"parameter_name", QStringLiteral("Parameter %1").arg(i)},
                         {"result_value", "12"},
                         {"reference_range", "10 - 15"},
                         {"unit", "U/L"}});
        }
        return PaginationManager::paginate(Json::object(), {}, rows, {}, {});
    }

private slots:
    void preview_is_titled_and_sized()
    {
        const auto printer = make_report_printer();
        std::unique_ptr<QPrintPreviewDialog> dialog(make_print_preview(nullptr, printer.get(), three_pages(), {}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Print Preview - Report"));
        QCOMPARE(dialog->minimumSize(), QSize(1000, 800));
        QVERIFY(printer->fullPage());
        QCOMPARE(printer->pageLayout().pageSize().id(), QPageSize::A4);
        QCOMPARE(printer->pageLayout().orientation(), QPageLayout::Portrait);
    }

    void every_page_reaches_the_printer()
    {
        const QList<PageDescriptor> pages = three_pages();
        QCOMPARE(pages.size(), 3);
        QTemporaryDir dir;
        const auto printer = make_report_printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        handle_print_requested(printer.get(), pages, {});
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {dir.filePath(QStringLiteral("printed.pdf"))});
        QVERIFY(info.waitForFinished());
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))), qPrintable(text));
    }
};

QTEST_MAIN(PrintReportDialogTest)
#include "test_print_report_dialog.moc"
