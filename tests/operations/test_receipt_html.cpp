/*
 * Stores receipts in a database, has generate_receipt_html turn them into HTML and checks the
 * result in two forms. The raw markup shows escaping, inline styles and image addresses; the plain
 * text that QTextDocument makes of it shows what a reader sees and in which order. Settings,
 * template rows and advances are written first, because the generator is given just a connection
 * and a receipt id and has to read the rest itself. The test functions share db_, which is
 * replaced around each of them, so no test may count on rows another one wrote.
 */
#include "data/connection.h"
#include "data/repositories/receipts.h"
#include "data/repositories/system_settings.h"
#include "support/committed.h"
#include "support/repo_database.h"
#include "support/time_zone.h"
#include "unwired/operations/receipts/receipt_html.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {

// The rupee sign, written as an escape so that the expected text does not depend on how the source
// file is encoded. It is the currency shown when no setting names one.
const QString kRupee = QStringLiteral("\u20B9");

// The amounts go in as given and nothing here checks that they agree, so the caller passes a grand
// total that already has discount, tax and advance worked in: 1800 less 100 is 1700. That total is
// also the amount paid, which is why the due amount can stay 0.
Record stored_bill(qint64 patient, double total, double discount, double tax, double grand_total)
{
    return {{"patient_id", patient},
            {"patient_name_snapshot", "Mr Test Patient"},
            {"total_amount", total},
            {"discount", discount},
            {"tax", tax},
            {"grand_total", grand_total},
            {"payment_status", "Paid"},
            {"amount_paid", grand_total},
            {"due_amount", 0.0},
            {"payment_mode", "Cash"}};
}

// The quantity is fixed at 1, so the subtotal equals the price. Without a report_id the line
// belongs to no report, and so no advance can be reached through it.
Record line(const QString& name, double price, const QVariant& report_id = {})
{
    return {{"test_name_snapshot", name},
            {"unit_price_snapshot", price},
            {"quantity", 1},
            {"subtotal", price},
            {"report_id", report_id}};
}

// Repository writes are handed committed(conn) and need no commit here, while a plain execute in
// these tests is followed by conn.commit().
void set_settings(Db& conn, const SettingValues& values) { update_system_settings(committed(conn), values); }

// Inserts the row flagged as default, which the generator picks its design from. The styling is
// bound as it comes, so a test can store text that is not valid JSON. Call it once per database: a
// second call would leave two default rows.
void add_template(Db& conn, const QVariant& styling, const QVariant& header = {})
{
    conn.execute("INSERT INTO invoice_templates (name, styling, header_img_path, is_default) VALUES ('T', ?, ?, 1)",
                 {styling, header});
    conn.commit();
}

// The document as a person reads it.
QString shown_text(const QString& html)
{
    // setHtml drops the tags and decodes the entities, so an escaped name comes back with its
    // angle brackets while a real tag would vanish from the text.
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

}  // namespace

// The HTML form of a stored receipt, read back as markup and as the text Qt's rich text shows.
class ReceiptHtmlTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after every test function and every data row, also when
    // the row failed. Data-driven tests that add a template therefore start each row with a
    // database that has none.
    void init() { db_ = std::make_unique<RepoDatabase>(); }
    void cleanup() { db_.reset(); }

    void a_missing_receipt_says_so()
    {
        // The whole output is compared, so an unknown id gives the bare heading with no body tag
        // or styling around it.
        QCOMPARE(generate_receipt_html(conn(), 404), QStringLiteral("<h1>Receipt Not Found</h1>"));
    }

    void with_nothing_set_every_default_applies()
    {
        // In a POSIX zone string the sign is reversed: -5:30 means five and a half hours ahead of
        // UTC. The object has to live until the HTML is generated, since the receipt's date is
        // converted then.
        TimeZoneForTest zone("IST-5:30");
        const qint64 id = create_receipt(committed(conn()), stored_bill(patient(), 1800, 100, 0, 1700),
                                         {line("Thyroid Profile (T3, T4, TSH)", 1800)});
        // 20:15 UTC plus 5:30 is 01:45 on the following day, so the receipt must show 2026-03-05.
        // There is a single receipt in the database, hence no WHERE.
        conn().execute("UPDATE receipts SET created_at = '2026-03-04 20:15:00'");
        conn().commit();
        const QString html = generate_receipt_html(conn(), id);
        QVERIFY(html.startsWith(
            "<html><body style=\"background-color: #FFFFFF; font-family: 'Segoe UI', Arial, "
            "sans-serif; font-size: 12px; color: #333333; margin: 0; padding: 15px 15px 15px 15px;\">"));
        const QString text = shown_text(html);
        const QStringList in_order{"Laboratory Name",
                                   "OFFICIAL RECEIPT",
                                   "Receipt No:",
                                   "RCPT-1001",
                                   "2026-03-05",
                                   "Mr Test Patient",
                                   "Description (Test Name)",
                                   "Thyroid Profile (T3, T4, TSH)",
                                   kRupee + "1800.00",
                                   "Subtotal:",
                                   "- " + kRupee + "100.00",
                                   "Net Total:",
                                   kRupee + "1700.00",
                                   "Paid (Cash):",
                                   "Balance Due:",
                                   "Authorized Signature",
                                   "Terms & Conditions:",
                                   "1. All bills are final and non-refundable.",
                                   "Thank you for choosing Laboratory Name. We wish you good health!"};
        // Each search starts where the previous phrase was found, so a phrase that stands too
        // early gives -1 and fails just like one that is absent. This ties an amount to its place:
        // 1700.00 has to come after "Net Total:", and the closing thanks cannot be satisfied by
        // the laboratory name at the top.
        qsizetype at = 0;
        for (const QString& phrase : in_order) {
            const qsizetype found = text.indexOf(phrase, at);
            // Names the phrase and prints the text, because the line number is the same for every
            // phrase in the loop.
            QVERIFY2(found >= 0, qPrintable(phrase + "\n" + text));
            at = found;
        }
        QVERIFY(!text.contains("Advance Payment"));
        // With no signature image set, a row of underscores is printed to sign on.
        QVERIFY(html.contains("_________________________"));
        // All styling has to be inline: neither classes nor a style block may appear.
        QVERIFY(!html.contains("class=") && !html.contains("<style"));
    }

    void texts_are_escaped_wherever_they_go()
    {
        // The name holds all five characters that HTML gives a meaning to: ampersand, both angle
        // brackets, double and single quote. The address adds a line break, which has to survive
        // as a visible one.
        set_settings(conn(),
                     {{"billing_company_name", "A & <B> \"Lab\" 'One'"}, {"billing_address", "Line 1\nLine <2>"}});
        Record bill = stored_bill(patient(), 100, 0, 0, 100);
        bill.insert("patient_name_snapshot", "<script>alert('x')</script>");
        const qint64 id = create_receipt(committed(conn()), bill, {line("A & <B>", 100)});
        const QString html = generate_receipt_html(conn(), id);
        QVERIFY(!html.contains("<B>") && !html.contains("<script>") && !html.contains("'One'"));
        // Two places print the company name, the company block and the closing thanks. The test
        // item "A & <B>" does not add to the count because the searched text goes on to "Lab".
        QCOMPARE(html.count("A &amp; &lt;B&gt; &quot;Lab&quot; &#39;One&#39;"), 2);
        // Shows the order of the two steps: the text is escaped first and its line break turned
        // into a br tag afterwards. The other way round the tag itself would be escaped and shown
        // as text.
        QVERIFY(html.contains("Line 1<br>Line &lt;2&gt;"));
        const QString text = shown_text(html);
        QVERIFY(text.contains("Thank you for choosing A & <B> \"Lab\" 'One'."));
        QVERIFY(text.contains("<script>alert('x')</script>"));
        QVERIFY(text.contains("A & <B>"));
    }

    void the_advance_row_shows_what_billing_deducted()
    {
        const qint64 who = patient();
        const qint64 test = db_->add_test("CBC", 500);
        const qint64 first = db_->add_report(who, test);
        const qint64 second = db_->add_report(who, test);
        // The ids are set by hand to have one and two digits, so that the padding to four places
        // shows in both: ADV-0003 and ADV-0012. Two advances of 250 make up the 500 deducted
        // below.
        for (const auto& [advance_id, report] : {std::pair{3, first}, std::pair{12, second}}) {
            conn().execute(
                "INSERT INTO advance_payments (id, patient_id, report_id, amount, payment_mode, created_at) "
                "VALUES (?, ?, ?, 250, 'Cash', '2026-01-01 09:00:00')",
                {advance_id, who, report});
        }
        conn().commit();
        // Billed at 1000 with 500 deducted; an advance taken after billing changes nothing.
        const qint64 id = create_receipt(committed(conn()), stored_bill(who, 1000, 0, 0, 500),
                                         {line("CBC", 500, first), line("CBC", 500, second)});
        // One hour after the two advances, so both were taken before the bill.
        conn().execute("UPDATE receipts SET created_at = '2026-01-01 10:00:00' WHERE id = ?", {id});
        // No id is given, so the row gets the one after 12. That is why ADV-0013 is the reference
        // that must not turn up, along with its amount of 9999.
        conn().execute("INSERT INTO advance_payments (patient_id, report_id, amount) VALUES (?, ?, 9999)",
                       {who, first});
        conn().commit();
        const QString text = shown_text(generate_receipt_html(conn(), id));
        QVERIFY2(text.contains("Advance Payment"), qPrintable(text));
        QVERIFY2(text.contains("Ref: ADV-0003, ADV-0012"), qPrintable(text));
        QVERIFY(!text.contains("ADV-0013"));
        // The bill's own figures give the same amount: 1000 less a grand total of 500, with no
        // discount or tax between them.
        QVERIFY(text.contains("- " + kRupee + "500.00"));
        QVERIFY(!text.contains("9999"));

        // The same patient still has advances, but this line names no report and the total equals
        // the grand total, so the row has to stay away.
        const qint64 plain = create_receipt(committed(conn()), stored_bill(who, 100, 0, 0, 100), {line("Visit", 100)});
        QVERIFY(!shown_text(generate_receipt_html(conn(), plain)).contains("Advance Payment"));
    }

    void the_design_comes_from_the_default_template_data()
    {
        // "styling" goes into the default template row, "older" into the invoice_template_json
        // setting, and "title_style" is the exact inline style expected for the title. Together
        // the rows fix which source wins and what counts as a usable design.
        QTest::addColumn<QVariant>("styling");
        QTest::addColumn<QString>("older");
        QTest::addColumn<QString>("title_style");
        // The template's colour beats the older one, and a title_size of 30 comes out as 28px.
        QTest::newRow("template design")
            << QVariant("{\"title_color\": \"#112233\", \"title_size\": 30}")
            << QString("{\"title_color\": \"#445566\"}")
            << "font-size: 28px; font-weight: bold; letter-spacing: 2px; margin: 15px 0; color: #112233;";
        // An empty object is still a design that was read. The title takes the built-in #333333
        // and not the older #445566.
        QTest::newRow("empty template design is loaded")
            << QVariant("{}") << QString("{\"title_color\": \"#445566\"}")
            << "font-size: 18px; font-weight: bold; letter-spacing: 2px; margin: 15px 0; color: #333333;";
        // Text that cannot be parsed counts as no template design at all, so the older setting
        // gets its turn.
        QTest::newRow("unreadable template design falls back")
            << QVariant("{nope") << QString("{\"title_color\": \"#445566\"}")
            << "font-size: 18px; font-weight: bold; letter-spacing: 2px; margin: 15px 0; color: #445566;";
        // Both texts are valid JSON but not objects, so neither supplies a value and the built-in
        // style remains.
        QTest::newRow("a list is no design") << QVariant("[1, 2]") << QString("[3]")
                                             << "font-size: 18px; font-weight: bold; letter-spacing: 2px; margin: "
                                                "15px 0; color: #333333;";
        // Each value is replaced by its default on its own. The colour contains a quote that would
        // end the style attribute, "big" is no number, and 1e999 is beyond the range of a double,
        // so 18px, 2px and #333333 are used.
        QTest::newRow("colour and sizes that are no such thing")
            << QVariant(
                   "{\"title_color\": \"red\\\" onload=\\\"x\", \"title_size\": \"big\", \"letter_spacing\": "
                   "\"1e999\"}")
            << QString() << "font-size: 18px; font-weight: bold; letter-spacing: 2px; margin: 15px 0; color: #333333;";
    }
    void the_design_comes_from_the_default_template()
    {
        QFETCH(QVariant, styling);
        QFETCH(QString, older);
        QFETCH(QString, title_style);
        add_template(conn(), styling);
        set_settings(conn(), {{"invoice_template_json", older}});
        const qint64 id =
            create_receipt(committed(conn()), stored_bill(patient(), 100, 0, 0, 100), {line("Visit", 100)});
        const QString html = generate_receipt_html(conn(), id);
        QVERIFY2(html.contains(title_style), qPrintable(html));
        // Checked for every row, though only the last one stores the word: it must not reach the
        // markup in any form.
        QVERIFY(!html.contains("onload"));
    }

    void blocks_follow_the_section_order()
    {
        // Unknown names are skipped, a name given twice prints its block twice, and a section that
        // is not listed is not printed.
        add_template(
            conn(),
            "{\"section_order\": [\"totals\", \"nonsense\", \"header\", \"totals\"], \"show_patient_info\": false}");
        const qint64 id =
            create_receipt(committed(conn()), stored_bill(patient(), 100, 0, 0, 100), {line("Visit", 100)});
        const QString text = shown_text(generate_receipt_html(conn(), id));
        QCOMPARE(text.count("Net Total:"), 2);
        // The count above proves that "Net Total:" is there, so its position is at least 0 and
        // this comparison also fails when the laboratory name is absent.
        QVERIFY(text.indexOf("Net Total:") < text.indexOf("Laboratory Name"));
        QVERIFY(!text.contains("OFFICIAL RECEIPT") && !text.contains("Description") && !text.contains("Receipt No:"));
    }

    void images_are_file_addresses_of_files_that_are_there()
    {
        QTemporaryDir data;
        // The blank in the folder and the # in the file name are there on purpose: unencoded, the
        // # would start a URL fragment and cut the file name short.
        const QString folder = QDir(data.path()).filePath("my lab");
        QDir().mkpath(folder);
        const QString logo = QDir(folder).filePath("logo #1.png");
        const QString header = QDir(folder).filePath("header.png");
        QImage(10, 10, QImage::Format_RGB32).save(logo);
        QImage(10, 10, QImage::Format_RGB32).save(header);
        // The signature path names a file that is never created, so the underscores have to appear
        // instead. The header height of 0 is not used as it stands; the image is written with a
        // height of 80.
        set_settings(conn(), {{"billing_logo_path", logo},
                              {"signature_img_path", QDir(folder).filePath("missing.png")},
                              {"invoice_header_img_height", 0}});
        add_template(conn(), "{\"header_mode\": \"image\"}", header);
        const qint64 id =
            create_receipt(committed(conn()), stored_bill(patient(), 100, 0, 0, 100), {line("Visit", 100)});
        const QString html = generate_receipt_html(conn(), id);
        const QString header_source = QUrl::fromLocalFile(header).toString(QUrl::FullyEncoded);
        QVERIFY2(html.contains("<img src=\"" + header_source + "\" width=\"100%\" height=\"80\">"), qPrintable(html));
        // The header image takes the place of the company block, logo and all.
        QVERIFY(!html.contains(QUrl::fromLocalFile(logo).toString(QUrl::FullyEncoded)));
        QVERIFY(html.contains("_________________________"));

        // The row keeps its header_img_path, but without header_mode the company block and its
        // logo return. The receipt is the same one as before, so the design is read at each
        // generation and not stored with the bill.
        conn().execute("UPDATE invoice_templates SET styling = '{}'");
        conn().commit();
        const QString with_logo = generate_receipt_html(conn(), id);
        QVERIFY2(with_logo.contains("<img src=\"" + QUrl::fromLocalFile(logo).toString(QUrl::FullyEncoded)
                                    + "\" width=\"120\""),
                 qPrintable(with_logo));
        // Spells the encoding out, %20 for the blank and %23 for the #, so that the check does not
        // rest on QUrl producing both sides.
        QVERIFY(with_logo.contains("%20lab/logo%20%231.png"));
        // Qt's rich text finds the picture behind the address.
        QTextDocument document;
        document.setHtml(with_logo);
        QVERIFY(!document.resource(QTextDocument::ImageResource, QUrl::fromLocalFile(logo)).isNull());
    }

private:
    Db& conn() { return db_->conn(); }
    // Inserts another patient on every call. A test that needs the same patient twice has to keep
    // the id, as the advance test does.
    qint64 patient() { return db_->add_patient("Test", "Patient"); }

    std::unique_ptr<RepoDatabase> db_;
};

// QTEST_MAIN and not the guiless form, since laying out a QTextDocument needs a GUI application
// for its fonts.
QTEST_MAIN(ReceiptHtmlTest)
#include "test_receipt_html.moc"
