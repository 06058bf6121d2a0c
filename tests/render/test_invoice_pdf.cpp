/*
 * Checks what a reader of the printed invoice sees, by writing a PDF, extracting its words and
 * comparing them with the receipt that went in. Small builders make receipts that differ from the
 * sample in one respect, while stored_invoice turns a database row into the same structure, so
 * both kinds go through pdf_text. That function writes into a directory shared by the whole run
 * and returns the text of all pages. The last test works on word boxes instead, to measure the
 * gaps between labels and values. The run sets its own time zone first, because the printed date
 * depends on it.
 */
#include "invoice_pdf_text.h"

#include "data/repositories/receipts.h"
#include "support/committed.h"
#include "support/repo_database.h"
#include "support/shot_path.h"

#include <QTemporaryDir>
#include <QtTest>

#include <ctime>
#include <functional>
#include <limits>
#include <optional>

// Invoices painted through QPdfWriter and read back with pdftotext, from receipts built here and from
// receipts stored in a real database.
namespace {

const QString kRupee = QStringLiteral("\u20B9");

// The expected form of an amount: symbol, one space, digits. A minus belongs to the digits, so
// "-5.00" gives the symbol followed by " -5.00".
QString rupees(const QString& digits) { return kRupee + QLatin1Char(' ') + digits; }

InvoiceReceipt one_item(const InvoiceLine& line)
{
    InvoiceReceipt receipt;
    // The assignment replaces the sample's items, but the sample's totals remain and are printed
    // beside the single line.
    receipt.lines = {line};
    return receipt;
}

InvoiceReceipt no_lines()
{
    InvoiceReceipt receipt;
    // A default receipt is not empty: it holds the three sample tests, so an empty list has to be
    // made on purpose.
    receipt.lines.clear();
    return receipt;
}

InvoiceReceipt stamped_at(const QString& created_at)
{
    InvoiceReceipt receipt;
    receipt.created_at = created_at;
    return receipt;
}

InvoiceReceipt of_patient(const QString& receipt_number, const QString& name, const QString& status)
{
    InvoiceReceipt receipt;
    receipt.receipt_number = receipt_number;
    receipt.patient_name = name;
    receipt.payment_status = status;
    return receipt;
}

// A stored receipt row with its lines, handed over with the advance it deducted as the billing
// page hands it.
InvoiceReceipt stored_invoice(const Record& row, double advance)
{
    InvoiceReceipt receipt;
    receipt.receipt_number = row.value("receipt_number").toString();
    receipt.created_at = row.value("created_at").toString();
    receipt.patient_name = row.value("patient_name_snapshot").toString();
    receipt.payment_status = row.value("payment_status").toString();
    receipt.subtotal = row.value("total_amount").toDouble();
    receipt.discount = row.value("discount").toDouble();
    receipt.tax = row.value("tax").toDouble();
    // The advance is not read from the row, so the caller must pass the amount that was deducted.
    // The grand total below is taken as stored and is not worked out again from it.
    receipt.advance = advance;
    receipt.grand_total = row.value("grand_total").toDouble();
    receipt.amount_paid = row.value("amount_paid").toDouble();
    receipt.due_amount = row.value("due_amount").toDouble();
    // Without this the stored lines would follow the three sample items.
    receipt.lines.clear();
    for (const QVariant& item : row.value("items").toList()) {
        const Record line = item.toMap();
        // The order is name, unit price, quantity, line amount. The names and prices are the
        // snapshots kept with the receipt.
        receipt.lines.append({line.value("test_name_snapshot").toString(), line.value("unit_price_snapshot").toDouble(),
                              line.value("quantity").toLongLong(), line.value("subtotal").toDouble()});
    }
    return receipt;
}

Record stored_line(const QString& name, double price, int quantity)
{
    // The line amount is worked out here, so 100.0 with quantity 2 is stored with a subtotal of
    // 200.
    return {{"test_name_snapshot", name},
            {"unit_price_snapshot", price},
            {"quantity", quantity},
            {"subtotal", price * quantity}};
}

}  // namespace

// Qt Test calls initTestCase before the other slots and cleanupTestCase after them, and runs a
// test once for each row of the slot with the same name and "_data" at its end. pdf_text is a
// plain private method, so it is not run as a test.
class InvoicePdfTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sample_invoice_reads_back();
    void shown_texts_read_back_data();
    void shown_texts_read_back();
    void item_row_reads_in_column_order();
    void stored_receipt_reads_back();
    void stored_tax_and_advance_add_up();
    void patient_fields_keep_apart_data();
    void patient_fields_keep_apart();

private:
    QString pdf_text(const QVariantMap& overrides, const InvoiceReceipt& data);
    // Lives as long as the test object and is removed with it. The files inside are written again
    // under the same names by each data row, so a PDF must be read before the next one is written.
    QTemporaryDir dir_;
};

void InvoicePdfTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    // Five and a half hours east of UTC, so a stored evening stamp falls on the next local day.
    qputenv("TZ", "Asia/Kolkata");
    // The C library keeps the zone it has read, so a changed TZ counts for certain only after this
    // call.
    tzset();
}

void InvoicePdfTest::cleanupTestCase()
{
    qunsetenv("TZ");
    tzset();
}

QString InvoicePdfTest::pdf_text(const QVariantMap& overrides, const InvoiceReceipt& data)
{
    const QString path = QDir(dir_.path()).filePath(QStringLiteral("invoice.pdf"));
    write_invoice_pdf(path, invoice_design(overrides), data);
    const QStringList pages = pdf_page_texts(path);
    // A form feed stands between pages, so words at the end of one page cannot join those at the
    // start of the next.
    return pages.join(QLatin1Char('\f'));
}

void InvoicePdfTest::sample_invoice_reads_back()
{
    // Both arguments are defaults: the design without overrides and the receipt with its sample
    // values.
    const QString text = pdf_text({}, {});
    const QStringList expected{"Laboratory Name",
                               "OFFICIAL RECEIPT",
                               "Receipt No:",
                               "REC-001234",
                               "Date:",
                               "2026-02-28",
                               "Patient:",
                               "Sample Patient Name",
                               "Status:",
                               "Paid \u2713",
                               "Description",
                               "Unit Price",
                               "Qty",
                               "Amount",
                               "Complete Blood Count (CBC)",
                               "Liver Function Test (LFT)",
                               "Thyroid Profile (T3, T4, TSH)",
                               rupees("450.00"),
                               rupees("800.00"),
                               rupees("550.00"),
                               "Authorized Signature",
                               "Terms & Conditions:",
                               "1. All bills are final and non-refundable.",
                               "2. For discrepancies, contact administration within 7 days."};
    for (const QString& phrase : expected) QVERIFY2(text.contains(phrase), qPrintable(phrase + "\n" + text));
    // The figures belong together: 450 + 800 + 550 = 1800, less 100 is 1700, paid in full, so 0 is
    // due.
    const QList<QPair<QString, QString>> totals{
        {"Sub Total:", "1800.00"},   {"Discount:", "100.00"},     {"Tax:", "0.00"},
        {"Grand Total:", "1700.00"}, {"Amount Paid:", "1700.00"}, {"Amount Due:", "0.00"}};
    for (const auto& [label, amount] : totals) {
        // Takes what follows the label on its own line. Searching the whole text would not do, as
        // 1700.00 stands in two rows and 0.00 in two others.
        QCOMPARE(line_with(text, label).section(label, 1).trimmed(), rupees(amount));
    }
    // The sample has no advance to deduct, and then the row is left out rather than printed as
    // zero.
    QVERIFY(!text.contains("Advance"));
}

void InvoicePdfTest::shown_texts_read_back_data()
{
    QTest::addColumn<QVariantMap>("overrides");
    QTest::addColumn<InvoiceReceipt>("data");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("not_shown");
    // Quantity 1 with the same value as price and amount, so both columns show the figure under
    // test.
    const auto priced = [](double value) { return one_item({QStringLiteral("Lipid Profile"), value, 1, value}); };
    // Starts from the sample and changes only what the row is about; the other fields still print
    // their sample values.
    const auto with = [](const std::function<void(InvoiceReceipt&)>& change) {
        InvoiceReceipt receipt;
        change(receipt);
        return receipt;
    };
    QTest::newRow("two decimals") << QVariantMap{} << priced(1234.5) << QStringList{rupees("1234.50")} << QStringList{};
    QTest::newRow("no grouping of thousands")
        << QVariantMap{} << priced(1234567.0) << QStringList{rupees("1234567.00")} << QStringList{"1,234"};
    // The rupee sign must be gone from the whole page, totals included, not just from the item's
    // row.
    QTest::newRow("the design's currency symbol")
        << QVariantMap{{"currency_symbol", "Rs"}} << priced(450.0) << QStringList{"Rs 450.00"} << QStringList{kRupee};
    QTest::newRow("a negative amount keeps its minus after the symbol")
        << QVariantMap{} << with([](InvoiceReceipt& r) { r.discount = -5.0; }) << QStringList{rupees("-5.00")} << QStringList{};
    // The double nearest to 2.675 is slightly less than it, about 2.67499999999999982, so two
    // decimals give 2.67. Rounding the decimal text instead would give 2.68.
    QTest::newRow("a stored value just below the half rounds down")
        << QVariantMap{} << priced(2.675) << QStringList{rupees("2.67")} << QStringList{rupees("2.68")};
    // NaN stands for an amount that is no number. The sample's figures must not come back in place
    // of the zeros, which is why they are listed as not shown.
    QTest::newRow("null and non-numeric amounts show 0.00")
        << QVariantMap{}
        << with([](InvoiceReceipt& r) {
               r.subtotal = 0;
               r.discount = std::numeric_limits<double>::quiet_NaN();
               r.grand_total = 0;
               r.amount_paid = 0;
           })
        << QStringList{rupees("0.00")} << QStringList{"1800.00", "1700.00", "100.00"};
    // A line without a name is printed as "Item" and its prices as 0.00, so the row does not
    // vanish from the invoice.
    QTest::newRow("an item without name, quantity or prices")
        << QVariantMap{} << one_item({}) << QStringList{"Item", rupees("0.00")} << QStringList{"Complete Blood"};
    QTest::newRow("an empty item list shows the header row alone")
        << QVariantMap{} << no_lines() << QStringList{"Description", "Amount"}
        << QStringList{"Complete Blood", "Liver Function", "Thyroid"};
    // 20:00 UTC plus 5:30 is 01:30 on 2 March. The stored day must not appear, and neither must
    // the sample's.
    QTest::newRow("a stored evening stamp is the next local day")
        << QVariantMap{} << stamped_at("2025-03-01 20:00:00") << QStringList{"2025-03-02"}
        << QStringList{"2025-03-01", "2026-02-28"};
    // 10:22:05 UTC is 15:52:05 local time, still 14 March. Together with the row above this shows
    // that the day moves only when midnight is crossed.
    QTest::newRow("a morning stamp keeps its day")
        << QVariantMap{} << stamped_at("2025-03-14 10:22:05") << QStringList{"2025-03-14"}
        << QStringList{"2026-02-28"};
    // The date falls back to the sample when it is empty. The receipt number and the patient's
    // name do not, as the row on empty fields shows.
    QTest::newRow("an empty stamp shows the sample date")
        << QVariantMap{} << stamped_at("") << QStringList{"2026-02-28"} << QStringList{};
    QTest::newRow("a date without a time is shown as stored")
        << QVariantMap{} << stamped_at("2025-12-31") << QStringList{"2025-12-31"}
        << QStringList{"2026-02-28"};
    // The label is still printed, but with nothing after it: a real receipt must not borrow the
    // sample's number or patient.
    QTest::newRow("present but empty fields stay empty")
        << QVariantMap{} << with([](InvoiceReceipt& r) {
               r.receipt_number.clear();
               r.patient_name.clear();
           })
        << QStringList{"Receipt No:"} << QStringList{"REC-001234", "Sample Patient Name"};
    // Tags and quotes have to come out as typed, not be taken as markup. The name starts with
    // Devanagari letters, but only its Latin part is compared.
    QTest::newRow("hostile text is drawn as it is")
        << QVariantMap{{"company_name", "<b>Lab</b>'; DROP TABLE receipts;--"}}
        << with([](InvoiceReceipt& r) { r.patient_name = QStringLiteral("\u0906\u0936\u093E O'Brien <i>"); })
        << QStringList{"<b>Lab</b>'; DROP TABLE receipts;--", "O'Brien <i>"} << QStringList{};
    // The line break in the terms starts a new printed line, so the two sentences are looked for
    // separately.
    QTest::newRow("terms of the design") << QVariantMap{{"terms_title", "Notes:"},
                                                        {"terms_text", "Keep this bill.\nNo refunds."}}
                                         << InvoiceReceipt{} << QStringList{"Notes:", "Keep this bill.", "No refunds."}
                                         << QStringList{"Terms & Conditions:"};
}

void InvoicePdfTest::shown_texts_read_back()
{
    QFETCH(QVariantMap, overrides);
    QFETCH(InvoiceReceipt, data);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, not_shown);
    const QString text = pdf_text(overrides, data);
    // The match is by substring and case counts. The message carries the whole extracted text, so
    // a failure shows what was printed instead.
    for (const QString& phrase : shown) QVERIFY2(text.contains(phrase), qPrintable(phrase + "\n" + text));
    for (const QString& phrase : not_shown) QVERIFY2(!text.contains(phrase), qPrintable(phrase + "\n" + text));
}

void InvoicePdfTest::item_row_reads_in_column_order()
{
    const QString text = pdf_text({}, one_item({QStringLiteral("Lipid Profile"), 250.0, 3, 750.0}));
    // Price 250, quantity 3 and amount 750 all differ, so two swapped columns would change the
    // line.
    QCOMPARE(line_with(text, "Lipid Profile"), "Lipid Profile " + rupees("250.00") + " 3 " + rupees("750.00"));
}

void InvoicePdfTest::stored_receipt_reads_back()
{
    RepoDatabase db;
    const qint64 patient = db.add_patient("Meera", "Iyer");
    const qint64 id = create_receipt(committed(db.conn()),
                                     {{"patient_id", patient},
                                      {"patient_name_snapshot", "Meera Iyer"},
                                      {"total_amount", 1100.0},
                                      {"discount", 0.0},
                                      {"tax", 0.0},
                                      {"grand_total", 1100.0},
                                      {"payment_status", "Unpaid"},
                                      {"amount_paid", 0.0},
                                      {"due_amount", 1100.0}},
                                     {stored_line("Vitamin D3", 900.0, 1), stored_line("Urine Routine", 100.0, 2)});
    // The stamp is set by hand to make the printed day predictable: 19:45:10 UTC is 01:15:10 on 6
    // January in the test's zone, hence 2026-01-06 below.
    db.conn().execute("UPDATE receipts SET created_at = '2026-01-05 19:45:10' WHERE id = ?", {id});
    db.conn().commit();
    const std::optional<Record> receipt = get_receipt_with_items(db.conn(), id);
    // A failed QVERIFY leaves the test here, so the optional is not dereferenced when the receipt
    // was not found.
    QVERIFY(receipt.has_value());

    const QString text = pdf_text({{"auto_stamp", true}}, stored_invoice(*receipt, 300.0));
    // The receipt number is not given to create_receipt above, so the expected one is taken from
    // the row read back.
    for (const QString& phrase : {receipt->value("receipt_number").toString(), QStringLiteral("Meera Iyer"),
                                  QStringLiteral("Unpaid"), QStringLiteral("2026-01-06")}) {
        QVERIFY2(text.contains(phrase), qPrintable(phrase + "\n" + text));
    }
    QCOMPARE(line_with(text, "Vitamin D3"), "Vitamin D3 " + rupees("900.00") + " 1 " + rupees("900.00"));
    QCOMPARE(line_with(text, "Urine Routine"), "Urine Routine " + rupees("100.00") + " 2 " + rupees("200.00"));
    QCOMPARE(line_with(text, "Amount Due:"), "Amount Due: " + rupees("1100.00"));
    // "PAID" in capitals is the stamp's text. The status "Unpaid" does not contain it, as case
    // counts, so this shows that automatic stamping leaves an unpaid receipt alone.
    for (const QString& absent : QStringList{"Complete Blood", "Sample Patient Name", "PAID"}) {
        QVERIFY2(!text.contains(absent), qPrintable(absent));
    }
}

void InvoicePdfTest::stored_tax_and_advance_add_up()
{
    RepoDatabase db;
    const qint64 patient = db.add_patient();
    // Sub total 1000, discount 200, 5 % tax stored as its amount 40, and an advance of 300
    // deducted before the grand total.
    const qint64 id = create_receipt(committed(db.conn()),
                                     {{"patient_id", patient},
                                      {"patient_name_snapshot", "Asha Rao"},
                                      {"total_amount", 1000.0},
                                      {"discount", 200.0},
                                      {"tax", 40.0},
                                      {"grand_total", 540.0},
                                      {"payment_status", "Paid"},
                                      {"amount_paid", 540.0},
                                      {"due_amount", 0.0}},
                                     {stored_line("Lipid Profile", 1000.0, 1)});
    const std::optional<Record> receipt = get_receipt_with_items(db.conn(), id);
    QVERIFY(receipt.has_value());

    const QString text = pdf_text({{"auto_stamp", true}}, stored_invoice(*receipt, 300.0));
    // The advance is printed with a true minus sign, U+2212, before the currency symbol, unlike a
    // negative amount, whose hyphen follows the symbol.
    const QList<QPair<QString, QString>> lines{
        {"Sub Total:", rupees("1000.00")},  {"Discount:", rupees("200.00")},
        {"Tax:", rupees("40.00")},          {"Advance:", "\u2212 " + rupees("300.00")},
        {"Grand Total:", rupees("540.00")}, {"Amount Paid:", rupees("540.00")},
        {"Amount Due:", rupees("0.00")}};
    for (const auto& [label, amount] : lines) {
        QCOMPARE(line_with(text, label).section(label, 1).trimmed(), amount);
    }
    // The advance reads as the deduction it is: the page adds up as printed.
    const auto printed = [&text](const QString& label) {
        QString amount = line_with(text, label).section(label, 1).trimmed();
        const bool minus = amount.startsWith(QChar(0x2212));
        amount.remove(QChar(0x2212)).remove(kRupee);
        return (minus ? -1 : 1) * amount.trimmed().toDouble();
    };
    // The advance is added, since it already carries its minus: 1000 - 200 + 40 - 300 = 540.
    QCOMPARE(printed("Sub Total:") - printed("Discount:") + printed("Tax:") + printed("Advance:"),
             printed("Grand Total:"));
    // The status itself reads "Paid", so the capitals can only come from the stamp.
    QVERIFY(text.contains("PAID"));
    // If the stored 40 were taken as a rate, the tax on 1000 - 200 = 800 would be 320. It is an
    // amount and must be printed as it is.
    QVERIFY(!text.contains("320.00"));
}

void InvoicePdfTest::patient_fields_keep_apart_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("name");
    const QString long_name = QStringLiteral(
        "Venkataraghavan Subramaniam Krishnamurthy Iyengar Ramachandran Parthasarathy Sundararajan "
        "Chidambaram Balasubramanian Narayanaswamy");
    // Six rows in all: each of the three layouts with a name that fits and with one far too long
    // for its column.
    for (const char* layout : {"table", "vertical", "horizontal"}) {
        QTest::addRow("%s, a usual name", layout) << QString::fromLatin1(layout) << QStringLiteral("Meera Iyer");
        QTest::addRow("%s, a long name", layout) << QString::fromLatin1(layout) << long_name;
    }
}

// Every label stands apart from its value, and the patient's name stays in its own column:
// whole when it fits, else shortened with an ellipsis, never running into the next field.
void InvoicePdfTest::patient_fields_keep_apart()
{
    QFETCH(QString, layout);
    QFETCH(QString, name);
    const QString path = QDir(dir_.path()).filePath(QStringLiteral("patient.pdf"));
    write_invoice_pdf(path, invoice_design({{"patient_layout", layout}}), of_patient("RCPT-1001", name, "Unpaid"));
    const QList<PdfWord> words = pdf_words(path);
    // Returns the first word that matches exactly, or nothing. A label fused with its value is a
    // different word and is not found, so the check on both words fails.
    const auto find = [&](const QString& text) -> std::optional<PdfWord> {
        for (const PdfWord& word : words) {
            if (word.text == text) return word;
        }
        return std::nullopt;
    };
    const auto same_line = [](const PdfWord& a, const PdfWord& b) {
        // Words set in different fonts or weights may have slightly different boxes, so the
        // centres need only lie within 3 of each other.
        return std::abs(a.box.center().y() - b.box.center().y()) < 3;
    };
    // A label that touched its value would read as one word ("No:RCPT-1001").
    for (const auto& [label, value] : QList<QPair<QString, QString>>{{"No:", "RCPT-1001"}, {"Status:", "Unpaid"}}) {
        const auto label_word = find(label);
        const auto value_word = find(value);
        QVERIFY2(label_word && value_word, qPrintable(label + " / " + value));
        QVERIFY(same_line(*label_word, *value_word));
        // At least 3 between the two boxes. A value printed to the left of its label gives a
        // negative gap and fails as well.
        QVERIFY2(value_word->box.left() - label_word->box.right() >= 3, qPrintable(label));
    }
    const auto patient = find("Patient:");
    const auto status = find("Status:");
    QVERIFY(patient && status);
    // The name's words run from its label to the next label on the line, or to the block's edge.
    const double page_right = (A4_WIDTH - 25) * 72.0 / 96.0;
    // "Status:" limits the name only when it stands on the same line and to the right of
    // "Patient:". In a layout that puts it elsewhere, the name may run to the page's right margin.
    const double bound =
        same_line(*patient, *status) && status->box.left() > patient->box.right() ? status->box.left() : page_right;
    QStringList shown;
    for (const PdfWord& word : words) {
        // Leaves out other lines, the label itself with anything left of it, and words that begin
        // at or past the bound, which belong to the next field. A word that begins before the
        // bound and runs over it is kept and fails the next check.
        if (!same_line(word, *patient) || word.box.left() <= patient->box.right() || word.box.left() >= bound) continue;
        QVERIFY2(word.box.right() <= bound - 3, qPrintable(word.text));
        QVERIFY(word.box.left() - patient->box.right() >= 3);
        shown.append(word.text);
    }
    const QString read = shown.join(QLatin1Char(' '));
    // The same receipt is painted as an image and the patient block saved with 10 pixels around
    // it, for looking at by eye. The name's length in the file name keeps the two rows of a layout
    // apart. This comes before the checks on the name, so the picture exists even when they fail.
    const PaintedInvoice painted =
        paint_invoice({{"patient_layout", layout}}, of_patient("RCPT-1001", name, "Unpaid"));
    painted.image.copy(painted.rects.value("patient_info").adjusted(-10, -10, 10, 10))
        .save(shot_path(QStringLiteral("invoice_patient_%1_%2").arg(layout).arg(name.size())));
    // "Meera Iyer" has 10 characters and must be whole; the long name is far above 20 and must be
    // shortened.
    if (name.size() < 20) {
        QCOMPARE(read, name);
    } else {
        QVERIFY2(read.endsWith(QChar(0x2026)), qPrintable(read));
        // Without its ellipsis the text must be the beginning of the name: "Venkataraghavan Sub…"
        // would pass as "Venkataraghavan Sub". The minimum length rules out a name cut down to a
        // few letters, and trimming allows a cut just after a space.
        QVERIFY2(read.size() > 8 && name.startsWith(read.chopped(1).trimmed()), qPrintable(read));
    }
}

QTEST_MAIN(InvoicePdfTest)
#include "test_invoice_pdf.moc"
