/*
 * Follows a stored receipt to the invoice it prints as. receipt_invoice_settings merges the
 * template row, the stored settings and the built-in defaults into one map, and write_receipt_pdf
 * takes that map together with the typed receipt and a path. The merged map and the file name are
 * checked directly, the PDF by reading the written file back for its pages and text. Tests that
 * need stored data create a RepoDatabase of their own, so they can run in any order.
 */
#include "core/errors.h"
#include "core/uploads.h"
#include "data/connection.h"
#include "data/repositories/receipts.h"
#include "data/repositories/system_settings.h"
#include "operations/receipts/receipt_invoice.h"
#include "operations/receipts/receipts_service.h"
#include "support/committed.h"
#include "support/pdf_read_back.h"
#include "support/repo_database.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Fixed figures that agree with each other: 1800 less 100 is 1700, paid in full. They need not
// match the items; sixty lines of 30 make 1800, but three make 90 and are stored all the same.
Record bill(qint64 patient)
{
    return {{"patient_id", patient},
            {"patient_name_snapshot", "Mr Test Patient"},
            {"total_amount", 1800.0},
            {"discount", 100.0},
            {"tax", 0.0},
            {"grand_total", 1700.0},
            {"payment_status", "Paid"},
            {"amount_paid", 1700.0},
            {"due_amount", 0.0},
            {"payment_mode", "Cash"}};
}

// Numbers the names from 1, so the name of the last item tells whether the end of the list was
// printed.
Records lines(int count)
{
    Records items;
    for (int i = 0; i < count; ++i) {
        items.append({{"test_name_snapshot", QStringLiteral("Test %1").arg(i + 1)},
                      {"unit_price_snapshot", 30.0},
                      {"quantity", 1},
                      {"subtotal", 30.0}});
    }
    return items;
}

// Header and footer become NULL unless given. The row is the default template, so a database
// should get only one.
void add_template(Db& conn, const QVariant& styling, const QVariant& header = {}, const QVariant& footer = {})
{
    conn.execute(
        "INSERT INTO invoice_templates (name, styling, header_img_path, footer_img_path, is_default) "
        "VALUES ('T', ?, ?, ?, 1)",
        {styling, header, footer});
    conn.commit();
}

}  // namespace

// The invoice a stored receipt prints as: its design, its file name and its PDF, read back with
// pdfinfo, pdftoppm and OCR.
class ReceiptInvoiceTest : public QObject {
    Q_OBJECT

private slots:
    void the_design_is_layered_data()
    {
        // An invalid QVariant in "styling" stands for a database without any template row, which
        // is not the same as a row whose design cannot be read.
        QTest::addColumn<QVariant>("styling");
        QTest::addColumn<QString>("older");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("primary");
        QTest::newRow("no template, older design") << QVariant() << "{\"primary_color\": \"#445566\"}"
                                                   << "Sun Lab"
                                                   << "#445566";
        // A company name inside the design beats the billing_company_name setting, just as its
        // colour beats the older one.
        QTest::newRow("template over the identity")
            << QVariant("{\"primary_color\": \"#112233\", \"company_name\": \"Designed\"}")
            << "{\"primary_color\": \"#445566\"}"
            << "Designed"
            << "#112233";
        // The older colour is not used here: once a template row exists, an unreadable design
        // leads to the built-in #0067C0. The HTML receipt behaves differently and falls back to
        // the older design in this case.
        QTest::newRow("unreadable template design") << QVariant("{oops") << "{\"primary_color\": \"#445566\"}"
                                                    << "Sun Lab"
                                                    << "#0067C0";
        QTest::newRow("a design that is a list") << QVariant() << "[1]"
                                                 << "Sun Lab"
                                                 << "#0067C0";
    }
    void the_design_is_layered()
    {
        QFETCH(QVariant, styling);
        QFETCH(QString, older);
        QFETCH(QString, company);
        QFETCH(QString, primary);
        RepoDatabase db;
        update_system_settings(committed(db.conn()),
                               {{"billing_company_name", "Sun Lab"}, {"invoice_template_json", older}});
        // Skipped for the rows with an invalid value, so that no template row exists at all.
        if (styling.isValid()) add_template(db.conn(), styling);
        const QVariantMap settings = receipt_invoice_settings(db.conn());
        QCOMPARE(settings.value("company_name").toString(), company);
        QCOMPARE(settings.value("primary_color").toString(), primary);
        // No row sets a currency or a section order, so this and the next check show that the
        // defaults fill in whatever the designs leave out.
        QCOMPARE(settings.value("currency_symbol").toString(), QStringLiteral("\u20B9"));
        QVERIFY(settings.contains("section_order"));
    }

    void images_are_the_files_their_stored_paths_name()
    {
        RepoDatabase db;
        add_template(
            db.conn(),
            "{\"header_img_path\": \"uploads/invoice/inside.png\", \"logo_path\": \"uploads/invoice/logo.png\"}",
            "uploads/invoice/row.png");
        const QVariantMap settings = receipt_invoice_settings(db.conn());
        // The template row's own header beats the one inside its styling.
        QCOMPARE(settings.value("header_img_path").toString(), resolve_stored_path("uploads/invoice/row.png"));
        QCOMPARE(settings.value("logo_path").toString(), resolve_stored_path("uploads/invoice/logo.png"));
        // The comparisons above have resolve_stored_path on both sides and would hold even if it
        // returned its argument unchanged. This one proves that the relative path was really
        // resolved.
        QVERIFY(QDir::isAbsolutePath(settings.value("logo_path").toString()));
        // A path that was never set stays an empty string and is not resolved into the name of a
        // folder.
        QCOMPARE(settings.value("footer_img_path").toString(), QString());
    }

    void file_names_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("patient");
        QTest::addColumn<QString>("name");
        QTest::newRow("blanks") << "RCPT-1005"
                                << "Mr Test Patient"
                                << "Receipt_RCPT-1005_Mr_Test_Patient.pdf";
        // Forbidden characters are dropped, not replaced, and only the blank turns into an
        // underscore: RCPT/1:5 becomes RCPT15, and the patient becomes ABC_DEF.
        QTest::newRow("forbidden characters") << "RCPT/1:5"
                                              << "A*B?\"C\" <D>|E\\F"
                                              << "Receipt_RCPT15_ABC_DEF.pdf";
        QTest::newRow("unicode kept") << "RCPT-1001"
                                      << "ಅನಿಲ್ Kumar"
                                      << "Receipt_RCPT-1001_ಅನಿಲ್_Kumar.pdf";
    }
    void file_names()
    {
        QFETCH(QString, number);
        QFETCH(QString, patient);
        QFETCH(QString, name);
        // The name is built from these two fields alone, so no database is needed.
        Receipt receipt;
        receipt.receipt_number = number;
        receipt.patient_name = patient;
        QCOMPARE(receipt_pdf_file_name(receipt), name);
    }

    void the_pdf_holds_every_page_the_items_need_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("one_page");
        QTest::newRow("three items") << 3 << true;
        QTest::newRow("sixty items") << 60 << false;
    }
    void the_pdf_holds_every_page_the_items_need()
    {
        QFETCH(int, items);
        QFETCH(bool, one_page);
        RepoDatabase db;
        const qint64 id = create_receipt(committed(db.conn()), bill(db.add_patient()), lines(items));
        // Dereferenced without a check because the receipt was stored on the line before.
        const Receipt receipt = *ReceiptsService(db.conn()).receipt(id);
        QTemporaryDir dir;
        const QString path = dir.filePath("receipt.pdf");
        write_receipt_pdf(receipt_invoice_settings(db.conn()), receipt, path);
        const PdfReadBack read = read_back_pdf(path, QDir(QT_TESTCASE_BUILDDIR).filePath("receipt_pdf"), 150);
        // Comes first, so that a failure to read the PDF is reported with its own message and not
        // as a wrong page count.
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QVERIFY(read.all_pages_a4());
        // Compares two truth values: sixty items may take any number of pages other than one.
        QCOMPARE(read.pages == 1, one_page);
        // The last item is the telling one. "Test 1" is also part of "Test 10", but "Test 60" is
        // found only if the list was carried on to its end, and the total has to follow as well.
        const QStringList missing = read.missing({"OFFICIAL RECEIPT", "RCPT-1001", "Mr Test Patient", "Test 1",
                                                  QStringLiteral("Test %1").arg(items), "Grand Total"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ") + "\n" + read.text));
    }

    void a_file_that_cannot_be_written_is_refused()
    {
        RepoDatabase db;
        const qint64 id = create_receipt(committed(db.conn()), bill(db.add_patient()), lines(1));
        const Receipt receipt = *ReceiptsService(db.conn()).receipt(id);
        QTemporaryDir dir;
        // A file where the folder should be.
        const QString blocker = dir.filePath("reports");
        // A plain file in the place of the folder makes the path impossible to create for any
        // user, whereas a write-protected folder would not stop an administrator.
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep");
        file.close();
        QVERIFY_THROWS_EXCEPTION(DataError,
                                 write_receipt_pdf(receipt_invoice_settings(db.conn()), receipt, blocker + "/r.pdf"));
        // The content must be unchanged, which shows that the failed write neither emptied the
        // file nor put a folder in its place.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("keep"));
    }
};

// Painting text into a PDF needs fonts and thus a GUI application, which QTEST_MAIN sets up.
QTEST_MAIN(ReceiptInvoiceTest)
#include "test_receipt_invoice.moc"
