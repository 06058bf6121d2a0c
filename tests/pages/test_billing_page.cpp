/*
 * Drives the billing page through its real widgets with QtTest and checks both what the screen
 * shows and what the database holds. A test builds its own `BillingDesk`, seeds patients, reports,
 * advances or receipts, and then opens the page as the "billing" or the "receipts" module. From
 * there it works the list or the receipt form by keys and clicks. Message boxes and file dialogs
 * block the code that opens them, so their answers are set up before the action that brings them
 * up. The list loads and searches with a delay, which is why results are read after `settle()` or
 * polled with the QTRY macros.
 */
#include "billing_desk.h"
#include "data/repositories/settings.h"
#include "data/repositories/system_settings.h"
#include "pages/base/list_page.h"
#include "support/committed.h"
#include "support/scripted_seams.h"
#include "support/time_zone.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/list_table.h"

#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Column positions in the receipts list, as passed to `visible()` and `row_where()`. They must
// follow the column order of the page's table, or the tests read the wrong cells.
constexpr int kNumber = 0;
constexpr int kDate = 1;
constexpr int kPatient = 2;
constexpr int kAmount = 3;
constexpr int kStatus = 4;
constexpr int kMode = 5;

// Runs the external `pdfinfo` tool on the file and returns what it prints, waiting up to two
// minutes. If the tool cannot be started the text is empty, so callers see a failed match and not
// a separate error.
QString pdf_info(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Picks the page count out of the `pdfinfo` text: a line such as "Pages:   3" gives 3. Text
// without that line gives -1, which fails a check for more than one page.
int pdf_pages(const QString& path)
{
    const QRegularExpressionMatch found = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(pdf_info(path));
    return found.hasMatch() ? found.captured(1).toInt() : -1;
}

// One patient, Mr Test Patient, with one report of two linked tests worth 1000.
struct Billable {
    // The report links both tests, so a form that ticks it gets two lines, 400 and 600. A patient
    // without a report is not offered in the form's patient box, so the report is what makes this
    // one billable.
    explicit Billable(RepoDatabase& db)
        : patient(add_billed_patient(db, "Mr", "Test", "Patient")),
          thyroid(db.add_test("Thyroid Profile (T3, T4, TSH)", 400)), cbc(db.add_test("CBC", 600)),
          report(add_linked_report(db, patient, {thyroid, cbc}))
    {}
    // Members are initialised in this order, whatever the order of the initialiser list. `report`
    // is built from the other three ids and must stay last.
    qint64 patient, thyroid, cbc, report;
};

// Opens the form the way the shortcut does, including the permission check in
// `show_create_dialog()`, and returns the page's own form widget. The page keeps using that one
// widget, so the pointer stays good for later receipts on the same desk.
ReceiptFormWidget* open_form(BillingDesk& desk)
{
    desk.page->show_create_dialog();
    return desk.page->form_widget();
}

// Clicks the cards that are enabled and not yet checked. Reports already billed have disabled
// cards and are passed over, and a card already ticked is left alone, so the call can be repeated.
void tick_all(ReceiptFormWidget* form)
{
    for (ReportCardWidget* card : form->_report_cards) {
        if (card->isEnabled() && !card->isChecked()) QTest::mouseClick(card, Qt::LeftButton);
    }
}

// Replaces the content of a field by real key presses, so the form reacts to each character as it
// would for a user.
void type_into(QLineEdit* input, const QString& text)
{
    input->selectAll();
    // Sending no keys would leave the selected old text in place, so an empty value has to clear
    // the field itself.
    if (text.isEmpty()) {
        input->clear();
        return;
    }
    QTest::keyClicks(input, text);
}

// Returns the receipt with the highest id, the one saved last. The result is dereferenced
// unchecked, so at least one receipt must exist when this is called.
Record stored_receipt(Db& conn)
{
    return *conn.query_one(QStringLiteral("SELECT * FROM receipts ORDER BY id DESC LIMIT 1"));
}

}  // namespace

// QtTest runs the private slots as tests. A slot whose name ends in `_data` fills a table first,
// and the slot of the same name without the suffix then runs once per row. There is no shared
// setup or cleanup slot: what a test needs lives in its local variables and is destroyed on
// return, also when a failed QCOMPARE or QVERIFY returns early.
class BillingPageTest : public QObject {
    Q_OBJECT

private slots:
    void the_list_shows_local_times_amounts_and_status_colours()
    {
        // In this POSIX notation the sign is reversed, so the zone is 5 hours 30 minutes ahead of
        // UTC. It is declared before the desk so that it is in force for the desk's whole life.
        TimeZoneForTest zone("IST-5:30");
        BillingDesk desk;
        const qint64 patient = desk.db.add_patient();
        const QStringList statuses{"Paid", "Unpaid", "Partial", "Refunded"};
        for (const QString& status : statuses) {
            // Only the Paid receipt gets a payment mode. The other three store an empty one, which
            // the list has to show as "-".
            add_stored_receipt(desk.conn(), patient, "Asha " + status, 1700, status, status == "Paid" ? "UPI" : "");
        }
        // Gives the four receipts the UTC times 20:15:01 to 20:15:04, the id being the last digit.
        // That works for single-digit ids only. It fixes the newest-first order, and the late hour
        // makes the local date differ from the stored one.
        desk.conn().execute("UPDATE receipts SET created_at = '2026-03-04 20:15:0' || id");
        // Changes that are not committed are visible on this connection only.
        desk.conn().commit();
        desk.open(QStringLiteral("receipts"));
        QCOMPARE(desk.visible(kNumber), (QStringList{"RCPT-1004", "RCPT-1003", "RCPT-1002", "RCPT-1001"}));
        // 20:15 on 4 March plus 5:30 is 01:45 on 5 March, so both the day and the hour show that
        // the time was converted.
        QCOMPARE(desk.visible(kDate).first(), QStringLiteral("05 Mar 2026, 01:45 AM"));
        QCOMPARE(desk.visible(kAmount), QStringList(4, "Rs1700.00"));
        // Newest first puts the Paid receipt, which was stored first, in the last row.
        QCOMPARE(desk.visible(kMode), (QStringList{"-", "-", "-", "UPI"}));
        const QStringList colours{"#16A34A", "#DC2626", "#F59E0B"};
        // There are four statuses but three colours. Refunded, at index 3, has no colour of its
        // own and is expected in the theme's normal text colour.
        for (int i = 0; i < statuses.size(); ++i) {
            const QModelIndex cell = desk.page->table->rows()->index(desk.row_where(kStatus, statuses[i]), kStatus);
            QCOMPARE(cell.data(Qt::ForegroundRole).value<QBrush>().color(),
                     QColor(i < 3 ? colours[i] : current_theme.text_primary));
        }
        // The value may also carry a vertical alignment flag, so only the right-align bit is
        // tested.
        QVERIFY(desk.page->table->rows()->index(0, kAmount).data(Qt::TextAlignmentRole).value<Qt::Alignment>()
                & Qt::AlignRight);
        // The search ignores case and matches inside words, so "paid" finds Unpaid as well as
        // Paid.
        desk.search(QStringLiteral("paid"));
        QCOMPARE(desk.visible(kPatient), (QStringList{"Asha Unpaid", "Asha Paid"}));
        // A search of spaces alone counts as no search and brings all four rows back.
        desk.search(QStringLiteral("   "));
        QCOMPARE(desk.visible(kPatient).size(), 4);
    }

    void the_currency_is_the_laboratorys()
    {
        BillingDesk desk;
        // The symbol is stored before the page opens, so the list has it when it first formats
        // amounts. 99.5 is then shown with this symbol and two decimals.
        update_system_settings(committed(desk.conn()), {{"currency_symbol", "\u20B9"}});
        add_stored_receipt(desk.conn(), desk.db.add_patient(), "Asha", 99.5, "Paid", "Cash");
        desk.open(QStringLiteral("billing"));
        QCOMPARE(desk.visible(kAmount), QStringList{"\u20B9"
                                                    "99.50"});
    }

    // Deletes a receipt while a refresh is still running. The refresh may already have read the
    // deleted row, and that row must not come back when the refresh delivers its result.
    void a_receipt_deleted_during_a_load_disappears()
    {
        BillingDesk desk;
        const qint64 patient = desk.db.add_patient();
        const qint64 kept = add_stored_receipt(desk.conn(), patient, "Kept", 10, "Paid", "Cash");
        const qint64 gone = add_stored_receipt(desk.conn(), patient, "Gone", 20, "Paid", "Cash");
        desk.open(QStringLiteral("billing"));
        desk.page->refresh_data();
        // Makes sure the load is really under way; otherwise the delete below would not overlap
        // with it and the test would show nothing.
        QVERIFY(desk.page->is_loading());
        // Set up before `delete_receipt()`, because the confirmation box blocks that call until it
        // is answered. The returned object records what the box said.
        const auto asked = answer_box(QStringLiteral("Yes"));
        desk.page->delete_receipt(gone);
        QCOMPARE(asked->message, QStringLiteral("This cannot be undone."));
        desk.settle();
        QCOMPARE(desk.visible(kPatient), QStringList{"Kept"});
        QVERIFY(get_receipt_with_items(desk.conn(), kept));
        QVERIFY(!get_receipt_with_items(desk.conn(), gone));
    }

    // Stores one receipt more than the list loads at once, so the first one falls outside the
    // loaded rows and can be reached only by asking the database.
    void older_receipts_are_found_by_the_database_search()
    {
        BillingDesk desk;
        const qint64 patient = desk.db.add_patient();
        add_stored_receipt(desk.conn(), patient, "Oldest Patient", 10, "Paid", "Cash");
        for (int i = 0; i < ListPage::LIST_CUT; ++i)
            add_stored_receipt(desk.conn(), patient, "Newer", 10, "Paid", "Cash");
        desk.open(QStringLiteral("receipts"));
        QCOMPARE(desk.page->table->row_count(), ListPage::LIST_CUT);
        // The notice tells the user that the list was cut, and the next check confirms that the
        // oldest receipt is the one left out.
        QVERIFY(desk.page->cut_notice()->isVisible());
        QVERIFY(desk.row_where(kPatient, "Oldest Patient") < 0);
        desk.search(QStringLiteral("oldest"));
        // The database answers after the typing, so the result is polled for up to five seconds.
        // After `settle()` the single row must still be there.
        QTRY_COMPARE_WITH_TIMEOUT(desk.visible(kPatient), QStringList{"Oldest Patient"}, 5000);
        desk.settle();
        QCOMPARE(desk.visible(kNumber), QStringList{"RCPT-1001"});
    }

    void answering_no_keeps_the_receipt()
    {
        BillingDesk desk;
        const qint64 id = add_stored_receipt(desk.conn(), desk.db.add_patient(), "Asha", 10, "Paid", "Cash");
        desk.open(QStringLiteral("billing"));
        // The box is answered with No before Delete is pressed on the first row. Both the stored
        // receipt and its row must remain.
        answer_box(QStringLiteral("No"));
        desk.press(0, QStringLiteral("Delete"));
        desk.settle();
        QVERIFY(get_receipt_with_items(desk.conn(), id));
        QCOMPARE(desk.page->table->row_count(), 1);
    }

    // The page can run as "receipts" or as "billing". The rows show which right rules what: the
    // New and Delete buttons follow the rights of the module the page was opened as, while the
    // shortcut follows the create right of "billing" in either case.
    void each_instance_follows_its_own_module_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<bool>("new_button");
        QTest::addColumn<bool>("delete_button");
        QTest::addColumn<bool>("new_opens_the_form");
        QTest::addColumn<bool>("shortcut_opens_the_form");
        QTest::newRow("receipts with its own create")
            << "receipts"
            << R"({"receipts": ["read", "create", "delete"]})" << true << true << true << false;
        // Here the user may create and delete in "billing" but only read in "receipts". The
        // receipts page therefore offers neither button, yet the shortcut still opens the form.
        QTest::newRow("receipts under billing's create")
            << "receipts"
            << R"({"receipts": ["read"], "billing": ["create", "delete"]})" << false << false << false << true;
        // The delete right belongs to "receipts", so the page opened as "billing" must not offer
        // Delete.
        QTest::newRow("billing") << "billing"
                                 << R"({"receipts": ["delete"], "billing": ["read", "create"]})" << true << false
                                 << true << true;
    }
    // Opens the page as a staff user with the row's permissions and tries the ways into the form
    // one after the other, then the delete.
    void each_instance_follows_its_own_module()
    {
        QFETCH(QString, module);
        QFETCH(QString, permissions);
        QFETCH(bool, new_button);
        QFETCH(bool, delete_button);
        QFETCH(bool, new_opens_the_form);
        QFETCH(bool, shortcut_opens_the_form);
        BillingDesk desk(QStringLiteral("staff"), permissions);
        const qint64 id = add_stored_receipt(desk.conn(), desk.db.add_patient(), "Asha", 10, "Paid", "Cash");
        desk.open(module);
        QCOMPARE(desk.ribbon_button(QStringLiteral("New")) != nullptr, new_button);
        QStringList buttons{"PDF", "Print", "WhatsApp"};
        if (delete_button) buttons << "Delete";
        // The whole list is compared, so the order of the row's buttons counts too, with Delete
        // last when it is allowed.
        QCOMPARE(desk.tooltips_of(0), buttons);
        if (new_button) {
            QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
            // Index 0 of the stacked widget is the list and index 1 is the form.
            QCOMPARE(desk.page->stacked_widget->currentIndex(), new_opens_the_form ? 1 : 0);
            // Goes back to the list, so that a form left open by New is not taken for one opened
            // by the shortcut below.
            desk.page->_close_form();
        }
        std::shared_ptr<ShownBox> denied;
        // An answer is prepared only when a refusal is expected. `denied` otherwise stays null,
        // and the check of the refusal text is skipped.
        if (!shortcut_opens_the_form) denied = answer_box();
        desk.page->show_create_dialog();
        QCOMPARE(desk.page->stacked_widget->currentIndex(), shortcut_opens_the_form ? 1 : 0);
        if (denied) QVERIFY2(denied->labels.contains("Access Denied"), qPrintable(denied->labels.join('|')));
        desk.page->_close_form();
        // The delete asks for its right where it runs.
        if (!delete_button) {
            // Calls the delete directly, since there is no button to press. The refusal must come
            // from the method itself and leave the receipt stored.
            const auto refused = answer_box();
            desk.page->delete_receipt(id);
            QVERIFY(refused->labels.contains("Access Denied"));
            QVERIFY(get_receipt_with_items(desk.conn(), id));
        }
    }

    // The bill is always 1000. A flat 100 plus 10 % of 1000 makes a discount of 200, tax is 5 % of
    // the remaining 800, which is 40, and the total is 840.
    void a_bill_is_worked_out_and_stored_data()
    {
        QTest::addColumn<bool>("advance");
        // An empty amount paid means the field is left untouched, as it takes input only for the
        // status Partial.
        QTest::addColumn<QStringList>("typed");  // flat, percent, tax, status, amount paid
        QTest::addColumn<QString>("grand_shown");
        QTest::addColumn<QString>("due_shown");
        // discount, tax, grand_total, amount_paid, due_amount, payment_mode
        QTest::addColumn<QVariantList>("stored");
        QTest::newRow("paid") << false << QStringList{"100", "10", "5", "Paid", ""} << "840.00"
                              << "0.00" << QVariantList{200.0, 40.0, 840.0, 840.0, 0.0, "Cash"};
        // With an advance of 300 the form still shows 840.00 as the grand total, but the receipt
        // stores 840 - 300 = 540 as its total and as the amount paid.
        QTest::newRow("paid after an advance") << true << QStringList{"100", "10", "5", "Paid", ""} << "840.00"
                                               << "0.00" << QVariantList{200.0, 40.0, 540.0, 540.0, 0.0, "Cash"};
        // Nothing is paid, so the whole 840 is due and the stored payment mode is empty, although
        // the form has a mode selected.
        QTest::newRow("unpaid") << false << QStringList{"100", "10", "5", "Unpaid", ""} << "840.00"
                                << "840.00" << QVariantList{200.0, 40.0, 840.0, 0.0, 840.0, ""};
        // Without discount and tax, 1000 less the advance of 300 leaves 700 to pay. A payment of
        // 200.50 leaves 499.50 due.
        QTest::newRow("partial") << true << QStringList{"0", "0", "0", "Partial", "200.5"} << "1000.00"
                                 << "499.50" << QVariantList{0.0, 0.0, 700.0, 200.5, 499.5, "Cash"};
    }
    // Fills in one bill, compares the labels while the form is open, generates the receipt, and
    // then compares the stored row and the list with the same figures.
    void a_bill_is_worked_out_and_stored()
    {
        QFETCH(bool, advance);
        QFETCH(QStringList, typed);
        QFETCH(QString, grand_shown);
        QFETCH(QString, due_shown);
        QFETCH(QVariantList, stored);
        BillingDesk desk;
        const Billable lab(desk.db);
        // The advance is stored before the report is ticked, so the form can show it. Its id 7
        // appears in the reference padded to four digits, ADV-0007.
        if (advance) add_advance(desk.conn(), 7, lab.patient, lab.report, 300, "Cash");
        desk.open(QStringLiteral("billing"));
        ReceiptFormWidget* form = open_form(desk);
        QCOMPARE(desk.page->stacked_widget->currentWidget(), form);
        choose_patient(form, "Mr Test Patient");
        QCOMPARE(form->_report_cards.size(), 1);
        tick_all(form);
        // One line per test at its price; the name with commas stays one line.
        QCOMPARE(item_rows(form),
                 (QStringList{"Thyroid Profile (T3, T4, TSH) | 400.00 | 1 | 400.00", "CBC | 600.00 | 1 | 600.00"}));
        QCOMPARE(form->lbl_advance->text(), advance ? QStringLiteral("- Rs300.00") : QStringLiteral("- Rs0.00"));
        QCOMPARE(form->lbl_advance_ref->text(),
                 advance ? QStringLiteral("Ref: ADV-0007 (Cash, 2024-01-05)") : QString());
        type_into(form->f_disc_flat, typed[0]);
        type_into(form->f_disc_pct, typed[1]);
        type_into(form->f_tax, typed[2]);
        // The status comes before the amount paid, because the amount field is enabled only for
        // Partial and would not take the keys otherwise.
        form->pay_status->setCurrentText(typed[3]);
        if (!typed[4].isEmpty()) type_into(form->amt_paid, typed[4]);
        QCOMPARE(form->lbl_subtot->text(), QStringLiteral("1000.00"));
        QCOMPARE(form->lbl_grand->text(), grand_shown);
        QCOMPARE(form->lbl_due->text(), due_shown);
        QCOMPARE(form->amt_paid->isEnabled(), typed[3] == "Partial");

        QTest::mouseClick(form->btn_generate, Qt::LeftButton);
        // A successful save brings the page back to the list.
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
        const Record receipt = stored_receipt(desk.conn());
        QCOMPARE(receipt.value("patient_name_snapshot").toString(), QStringLiteral("Mr Test Patient"));
        QCOMPARE(receipt.value("total_amount").toDouble(), 1000.0);
        // The names stand in the same order as the first five values of `stored`. The sixth value,
        // the payment mode, is text and is compared on its own.
        const QStringList keys{"discount", "tax", "grand_total", "amount_paid", "due_amount"};
        for (int i = 0; i < keys.size(); ++i) QCOMPARE(receipt.value(keys[i]).toDouble(), stored[i].toDouble());
        QCOMPARE(receipt.value("payment_mode").toString(), stored[5].toString());
        QCOMPARE(receipt.value("payment_status").toString(), typed[3]);
        // Each of the two tests has its own receipt line. The lines point to the report and leave
        // `test_id` empty.
        QCOMPARE(desk.conn()
                     .scalar("SELECT COUNT(*) FROM receipt_items WHERE report_id = ? AND test_id IS NULL", {lab.report})
                     .toInt(),
                 2);
        desk.settle();
        // The list shows the stored total, from which the advance is already taken, so the second
        // row reads Rs540.00 where the form showed 840.00.
        QCOMPARE(desk.visible(kAmount), QStringList{"Rs" + QString::number(stored[2].toDouble(), 'f', 2)});
    }

    // A bill that would leave part of a discount or of the advance already taken on no document
    // says so in place of its figures, and its save stores nothing.
    void a_bill_below_its_discount_or_advance_is_refused_data()
    {
        QTest::addColumn<bool>("advance");
        QTest::addColumn<QStringList>("typed");  // flat, percent
        QTest::addColumn<QString>("refusal");
        // 1000 - 800 leaves 200, less than the 300 already paid.
        QTest::newRow("advance above the discounted bill")
            << true << QStringList{"800", "0"}
            << "The advance already paid (300.00) is more than the total after discount (200.00).";
        // 75 % of 1000 is 750, which leaves 250, again less than 300.
        QTest::newRow("percentage leaves less than the advance")
            << true << QStringList{"0", "75"}
            << "The advance already paid (300.00) is more than the total after discount (250.00).";
        // The flat 1500 and 10 % of 1000 add up to 1600. The percentage is taken from the full
        // subtotal, not from what the flat discount leaves.
        QTest::newRow("discount above the subtotal")
            << false << QStringList{"1500", "10"} << "The discount (1600.00) is more than the subtotal (1000.00).";
        // This bill fails on the discount and on the advance alike. The message about the discount
        // has precedence.
        QTest::newRow("whole bill off with an advance")
            << true << QStringList{"99999", "0"} << "The discount (99999.00) is more than the subtotal (1000.00).";
    }
    // Checks that the refusal appears while typing, that Generate repeats it word for word in a
    // box, and that the form recovers once the figures fit again.
    void a_bill_below_its_discount_or_advance_is_refused()
    {
        QFETCH(bool, advance);
        QFETCH(QStringList, typed);
        QFETCH(QString, refusal);
        BillingDesk desk;
        const Billable lab(desk.db);
        if (advance) add_advance(desk.conn(), 7, lab.patient, lab.report, 300, "Cash");
        desk.open(QStringLiteral("billing"));
        ReceiptFormWidget* form = open_form(desk);
        choose_patient(form, "Mr Test Patient");
        tick_all(form);
        type_into(form->f_disc_flat, typed[0]);
        type_into(form->f_disc_pct, typed[1]);
        // `isHidden()` tells whether the label itself was hidden, whereas `isVisible()` would also
        // depend on the widgets around it.
        QVERIFY(!form->lbl_bill_refusal->isHidden());
        QCOMPARE(form->lbl_bill_refusal->text(), refusal);
        QVERIFY(form->lbl_grand->text().isEmpty());
        QVERIFY(form->lbl_due->text().isEmpty());

        const auto shown = answer_box();
        QTest::mouseClick(form->btn_generate, Qt::LeftButton);
        QVERIFY2(shown->labels.contains("Validation Error"), qPrintable(shown->labels.join('|')));
        QCOMPARE(shown->message, refusal);
        // A refused bill must not leave a receipt behind.
        QCOMPARE(desk.conn().scalar("SELECT COUNT(*) FROM receipts").toInt(), 0);

        // Taking the discount back within the bill shows its figures again.
        type_into(form->f_disc_flat, "100");
        // Only the state after both fields are corrected is checked. With 75 % still in place, a
        // flat 100 would leave 150 and the bill would still be refused because of the advance.
        type_into(form->f_disc_pct, "0");
        QVERIFY(form->lbl_bill_refusal->isHidden());
        // 1000 - 100 is 900 in the rows with an advance as well, since this label shows the total
        // before the advance is taken off.
        QCOMPARE(form->lbl_grand->text(), QStringLiteral("900.00"));
    }

    // A percentage past the whole bill says so in place of the figures as it is typed, and
    // Generate refuses it with the same words and stores nothing.
    void a_percentage_past_the_whole_is_refused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        // The upper limit holds for tax too, although a high tax would not push the bill below
        // zero.
        QTest::newRow("tax of 99999 %") << "tax" << "99999" << "Tax % must be between 0 and 100.";
        // 150 % would also be a discount of 1500 on a bill of 1000. The expected text shows that
        // the percentage's own range is reported and not the comparison with the subtotal.
        QTest::newRow("discount of 150 %") << "percent" << "150" << "Discount % must be between 0 and 100.";
    }
    // Types a single percentage and leaves the other figures at their defaults, so the refusal can
    // come only from that field.
    void a_percentage_past_the_whole_is_refused()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        BillingDesk desk;
        const Billable lab(desk.db);
        desk.open(QStringLiteral("billing"));
        ReceiptFormWidget* form = open_form(desk);
        choose_patient(form, "Mr Test Patient");
        tick_all(form);
        type_into(field == "tax" ? form->f_tax : form->f_disc_pct, typed);
        QVERIFY(!form->lbl_bill_refusal->isHidden());
        QCOMPARE(form->lbl_bill_refusal->text(), refusal);
        QVERIFY(form->lbl_grand->text().isEmpty());
        const auto shown = answer_box();
        QTest::mouseClick(form->btn_generate, Qt::LeftButton);
        QVERIFY2(shown->labels.contains("Validation Error"), qPrintable(shown->labels.join('|')));
        QCOMPARE(shown->message, refusal);
        QCOMPARE(desk.conn().scalar("SELECT COUNT(*) FROM receipts").toInt(), 0);
    }

    // A figure Generate refuses is refused as it is typed, in the same words, in place of the
    // figures it leaves unknown; taken back, the figures show again.
    void a_figure_generate_refuses_is_refused_as_typed_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("grand_shown");
        // A wrong discount or tax leaves the grand total unknown, so its label is expected to be
        // empty. A wrong payment, in the later rows, leaves the total known and only the due
        // amount empty.
        QTest::newRow("negative flat discount") << "flat"
                                                << "-50"
                                                << "Flat discount cannot be negative." << "";
        QTest::newRow("negative discount %") << "percent"
                                             << "-10"
                                             << "Discount % cannot be negative." << "";
        QTest::newRow("negative tax") << "tax"
                                      << "-5"
                                      << "Tax % cannot be negative." << "";
        QTest::newRow("paid above the total") << "paid"
                                              << "5000"
                                              << "Amount paid (5000.00) cannot be more than the total to pay (900.00)."
                                              << "900.00";
        // One cent above the total is already too much: the comparison allows no tolerance. The
        // row before it tests a payment that is far too high.
        QTest::newRow("paid a cent above the total")
            << "paid"
            << "900.01"
            << "Amount paid (900.01) cannot be more than the total to pay (900.00)." << "900.00";
        QTest::newRow("negative payment") << "paid"
                                          << "-1"
                                          << "Amount paid cannot be negative." << "900.00";
    }
    // Types one bad figure into the chosen field, checks the labels and the box, and then replaces
    // the figure by 0.
    void a_figure_generate_refuses_is_refused_as_typed()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, grand_shown);
        BillingDesk desk;
        const Billable lab(desk.db);
        desk.open(QStringLiteral("billing"));
        ReceiptFormWidget* form = open_form(desk);
        choose_patient(form, "Mr Test Patient");
        tick_all(form);
        // Partial opens the amount paid for typing, which the payment rows need.
        form->pay_status->setCurrentText("Partial");
        // The payment rows get a discount of 100, so the limit to compare with is 900 and not the
        // plain subtotal of 1000.
        if (field == "paid") type_into(form->f_disc_flat, "100");
        // A name other than the first three selects the amount paid, so a mistyped field name in a
        // new data row would end up there.
        QLineEdit* input = field == "flat"      ? form->f_disc_flat
                           : field == "percent" ? form->f_disc_pct
                           : field == "tax"     ? form->f_tax
                                                : form->amt_paid;
        type_into(input, typed);
        QVERIFY(!form->lbl_bill_refusal->isHidden());
        QCOMPARE(form->lbl_bill_refusal->text(), refusal);
        QCOMPARE(form->lbl_grand->text(), grand_shown);
        QVERIFY(form->lbl_due->text().isEmpty());

        const auto shown = answer_box();
        QTest::mouseClick(form->btn_generate, Qt::LeftButton);
        QVERIFY2(shown->labels.contains("Validation Error"), qPrintable(shown->labels.join('|')));
        QCOMPARE(shown->message, refusal);
        QCOMPARE(desk.db.count("receipts"), 0);

        // Zero is accepted in all four fields, also as a partial payment, so the refusal goes away
        // and both figures are shown again.
        type_into(input, "0");
        QVERIFY(form->lbl_bill_refusal->isHidden());
        QVERIFY(!form->lbl_grand->text().isEmpty());
        QVERIFY(!form->lbl_due->text().isEmpty());
    }

    // Text that is no number in a figure is refused as it is typed, each field alike, in the words
    // Generate refuses it with; text on its way to a number is not, nor is it yet.
    void letters_in_a_figure_are_refused_as_typed_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("flat discount") << "flat" << "abc" << "Flat discount must be a valid number.";
        QTest::newRow("discount %") << "percent" << "ten" << "Discount % must be a valid number.";
        QTest::newRow("tax %") << "tax" << "abc" << "Tax % must be a valid number.";
        // Digits at the start are not enough: "5x" is refused as a whole and not read as 5.
        QTest::newRow("tax % after a figure") << "tax" << "5x" << "Tax % must be a valid number.";
        // A comma is not taken as a decimal point.
        QTest::newRow("tax % of a comma") << "tax" << "5,5" << "Tax % must be a valid number.";
        QTest::newRow("tax % of a name") << "tax" << "GST" << "Tax % must be a valid number.";
        QTest::newRow("amount paid") << "paid" << "abc" << "Amount paid must be a valid number.";
    }
    // Uses the same form for both sides of the rule: beginnings of a number are tolerated while
    // typing, text that cannot become a number is not.
    void letters_in_a_figure_are_refused_as_typed()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        BillingDesk desk;
        const Billable lab(desk.db);
        desk.open(QStringLiteral("billing"));
        ReceiptFormWidget* form = open_form(desk);
        choose_patient(form, "Mr Test Patient");
        tick_all(form);
        form->pay_status->setCurrentText("Partial");
        QLineEdit* input = field == "flat"      ? form->f_disc_flat
                           : field == "percent" ? form->f_disc_pct
                           : field == "tax"     ? form->f_tax
                                                : form->amt_paid;
        // On its way to a number nothing is refused yet.
        for (const QString& under_way : {QStringLiteral("-"), QStringLiteral("."), QStringLiteral("1e")}) {
            // Each beginning replaces the one before it. "-" could become "-5", "." could become
            // ".5" and "1e" could become "1e2", so a refusal here would interrupt someone typing a
            // number.
            type_into(input, under_way);
            QVERIFY2(form->lbl_bill_refusal->isHidden(),
                     qPrintable(under_way + QStringLiteral(": ") + form->lbl_bill_refusal->text()));
        }
        type_into(input, typed);
        QVERIFY(!form->lbl_bill_refusal->isHidden());
        QCOMPARE(form->lbl_bill_refusal->text(), refusal);
        // The totals count it as nothing meanwhile; what is due is not known.
        QCOMPARE(form->lbl_grand->text(), QStringLiteral("1000.00"));
        // The due amount is left empty, although the grand total goes on showing the bill without
        // the unreadable figure.
        QVERIFY(form->lbl_due->text().isEmpty());

        const auto shown = answer_box();
        QTest::mouseClick(form->btn_generate, Qt::LeftButton);
        QVERIFY2(shown->labels.contains("Validation Error"), qPrintable(shown->labels.join('|')));
        QCOMPARE(shown->message, refusal);
        QCOMPARE(desk.db.count("receipts"), 0);

        type_into(input, "0");
        QVERIFY2(form->lbl_bill_refusal->isHidden(), qPrintable(form->lbl_bill_refusal->text()));
        QVERIFY(!form->lbl_due->text().isEmpty());
    }

    // Covers text that the form only refuses on Generate or that looks like a number to a parser.
    // Qt's conversion to double accepts "inf" and "nan", so a successful conversion alone does not
    // make an amount.
    void figures_that_are_no_amounts_are_refused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters paid") << "paid"
                                      << "abc"
                                      << "Amount paid must be a valid number.";
        QTest::newRow("infinite tax") << "tax"
                                      << "inf"
                                      << "Tax % must be a valid number.";
        QTest::newRow("nan percent") << "percent"
                                     << "nan"
                                     << "Discount % must be a valid number.";
        // Quantities must be whole, and the message names the test on the line, here the first
        // one, with the commas of its name intact.
        QTest::newRow("fractional quantity") << "quantity"
                                             << "2.5"
                                             << "The quantity of Thyroid Profile (T3, T4, TSH) must be a whole number.";
    }
    // Enters one figure that cannot be billed, checks that the running totals survive it, and then
    // checks that Generate refuses it and stays on the form.
    void figures_that_are_no_amounts_are_refused()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        BillingDesk desk;
        Billable lab(desk.db);
        desk.open(QStringLiteral("billing"));
        ReceiptFormWidget* form = open_form(desk);
        choose_patient(form, "Mr Test Patient");
        tick_all(form);
        form->pay_status->setCurrentText("Partial");
        // The quantity is a cell of the lines table and not a field of the form, so it is typed
        // through the table's editor.
        if (field == "quantity") {
            type_quantity(form, 0, text);
        } else {
            type_into(field == "paid"   ? form->amt_paid
                      : field == "flat" ? form->f_disc_flat
                      : field == "tax"  ? form->f_tax
                                        : form->f_disc_pct,
                      text);
        }
        // What cannot be read counts as nothing while typing.
        QVERIFY(!form->lbl_grand->text().isEmpty());
        // Column 3 is the line's subtotal. It stays at 400.00 in the quantity row too, where 2.5
        // must not turn into 1000.00.
        QCOMPARE(line_cell(form, 0, 3), QStringLiteral("400.00"));
        const auto shown = answer_box();
        QTest::mouseClick(form->btn_generate, Qt::LeftButton);
        QVERIFY2(shown->labels.contains("Validation Error"), qPrintable(shown->labels.join('|')));
        QCOMPARE(shown->message, message);
        QCOMPARE(desk.db.count("receipts"), 0);
        // After a refusal the form stays open, so the user can correct the figure.
        QCOMPARE(desk.page->stacked_widget->currentWidget(), form);
    }

    void quantities_multiply_their_line()
    {
        BillingDesk desk;
        Billable lab(desk.db);
        desk.open(QStringLiteral("billing"));
        ReceiptFormWidget* form = open_form(desk);
        choose_patient(form, "Mr Test Patient");
        tick_all(form);
        type_quantity(form, 1, "3");
        QCOMPARE(line_cell(form, 1, 3), QStringLiteral("1800.00"));
        QCOMPARE(form->lbl_grand->text(), QStringLiteral("2200.00"));
        // A quantity below 1 is billed as 1, and the cell says so once the edit ends.
        for (const QString& below_one : {QStringLiteral("-2"), QStringLiteral("0")}) {
            // The last argument is the text the cell should show after the edit. It differs from
            // what was typed, because the model corrects the quantity to 1.
            type_quantity(form, 0, below_one, QStringLiteral("1"));
            QCOMPARE(line_cell(form, 0, 3), QStringLiteral("400.00"));
        }
        QTest::mouseClick(form->btn_generate, Qt::LeftButton);
        // The subtotals are floating-point columns, so SQLite writes them as 400.0 and 1800.0. The
        // corrected quantity 1 must be what is stored, not the 0 typed last.
        QCOMPARE(
            desk.conn().scalar("SELECT group_concat(quantity || 'x' || subtotal, ' ') FROM receipt_items").toString(),
            QStringLiteral("1x400.0 3x1800.0"));
    }

    void only_the_quantity_opens_for_typing_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("editable");
        // The columns are cast to int because QtTest requires a cell's type to match the type its
        // column was declared with.
        QTest::newRow("name") << int(BillingLinesModel::NAME) << false;
        QTest::newRow("price") << int(BillingLinesModel::PRICE) << false;
        QTest::newRow("quantity") << int(BillingLinesModel::QUANTITY) << true;
        QTest::newRow("subtotal") << int(BillingLinesModel::SUBTOTAL) << false;
    }
    // Tries to edit one cell of the first line in the given column.
    void only_the_quantity_opens_for_typing()
    {
        QFETCH(int, column);
        QFETCH(bool, editable);
        BillingDesk desk;
        Billable lab(desk.db);
        desk.open(QStringLiteral("billing"));
        ReceiptFormWidget* form = open_form(desk);
        choose_patient(form, "Mr Test Patient");
        tick_all(form);
        QTableView* grid = form->items_table;
        grid->setCurrentIndex(form->billing_lines->index(0, column));
        // F2 is the standard edit key of Qt's item views. When a cell may be edited, its line edit
        // appears as a child of the viewport, so finding one there tells whether editing began.
        QTest::keyClick(grid, Qt::Key_F2);
        QCOMPARE(grid->viewport()->findChild<QLineEdit*>() != nullptr, editable);
    }

    void nothing_chosen_is_refused_data()
    {
        QTest::addColumn<bool>("patient");
        QTest::addColumn<QString>("message");
        QTest::newRow("no patient") << false << "Please select a patient first.";
        // Here the patient is chosen but no card is ticked, so the patient check passes and the
        // report check has to stop the save.
        QTest::newRow("no report") << true << "Please select at least one report.";
    }
    void nothing_chosen_is_refused()
    {
        QFETCH(bool, patient);
        QFETCH(QString, message);
        BillingDesk desk;
        Billable lab(desk.db);
        desk.open(QStringLiteral("billing"));
        ReceiptFormWidget* form = open_form(desk);
        if (patient) choose_patient(form, "Mr Test Patient");
        const auto shown = answer_box();
        // Return in the status box triggers the save, so this also covers generating a receipt
        // from the keyboard.
        QTest::keyClick(form->pay_status, Qt::Key_Return);
        QCOMPARE(shown->message, message);
        // The title is "Validation" here, unlike the "Validation Error" shown for bad figures.
        QVERIFY(shown->labels.contains("Validation"));
        QCOMPARE(desk.db.count("receipts"), 0);
    }

    // Another desk takes an advance for the report while this form shows it without one.
    void an_advance_recorded_meanwhile_is_deducted_and_shown()
    {
        BillingDesk desk;
        const Billable lab(desk.db);
        desk.open(QStringLiteral("billing"));
        ReceiptFormWidget* form = open_form(desk);
        choose_patient(form, "Mr Test Patient");
        tick_all(form);
        // Confirms that the form does not know of any advance yet; otherwise the deduction later
        // on would prove nothing.
        QCOMPARE(form->lbl_advance->text(), QStringLiteral("- Rs0.00"));
        // Written through a second connection, so the open form gets no notice of it. The save has
        // to read the advance again.
        add_advance(*desk.db.other_connection(), 7, lab.patient, lab.report, 300, "Cash");

        const auto shown = answer_box();
        QTest::mouseClick(form->btn_generate, Qt::LeftButton);
        QVERIFY(shown->labels.contains("Receipt Saved"));
        // 1000 - 300 leaves 700. With the status Paid, the amount paid follows the new total, so
        // nothing is due, and the box tells the user about the deduction.
        QVERIFY2(shown->message.contains("Advance: Rs300.00\nTotal: Rs700.00\nPaid: Rs700.00\nDue: Rs0.00"),
                 qPrintable(shown->message));
        const Record receipt = stored_receipt(desk.conn());
        QCOMPARE(receipt.value("grand_total").toDouble(), 700.0);
        QCOMPARE(receipt.value("amount_paid").toDouble(), 700.0);
        QCOMPARE(receipt.value("due_amount").toDouble(), 0.0);
    }

    // Without a discount the limit is the full 1000. Besides the refusal, it checks that the form
    // and the typed amount are still there afterwards.
    void a_partial_payment_above_the_bill_is_refused()
    {
        BillingDesk desk;
        const Billable lab(desk.db);
        desk.open(QStringLiteral("billing"));
        ReceiptFormWidget* form = open_form(desk);
        choose_patient(form, "Mr Test Patient");
        tick_all(form);
        form->pay_status->setCurrentText("Partial");
        type_into(form->amt_paid, "5000");
        QCOMPARE(form->lbl_bill_refusal->text(),
                 QStringLiteral("Amount paid (5000.00) cannot be more than the total to pay (1000.00)."));
        QVERIFY(form->lbl_due->text().isEmpty());
        const auto shown = answer_box();
        QTest::mouseClick(form->btn_generate, Qt::LeftButton);
        QVERIFY(shown->labels.contains("Validation Error"));
        QCOMPARE(shown->message,
                 QStringLiteral("Amount paid (5000.00) cannot be more than the total to pay (1000.00)."));
        QCOMPARE(desk.db.count("receipts"), 0);
        QCOMPARE(desk.page->stacked_widget->currentWidget(), form);
        QCOMPARE(form->amt_paid->text(), QStringLiteral("5000"));
    }

    // Two pages show the same unbilled report. The first to save wins, and the second, which still
    // has the report ticked, must be refused by the save itself.
    void a_report_billed_by_the_other_page_is_refused()
    {
        BillingDesk desk;
        const Billable lab(desk.db);
        desk.open(QStringLiteral("billing"));
        // A second page on the same receipts object, with a form of its own. It is declared after
        // the desk and is therefore destroyed before it.
        BillingPage other(desk.receipts, QStringLiteral("receipts"));
        // The second page needs the signed-in user before its form is opened, because opening it
        // checks the user's rights.
        set_auth_manager(&other, desk.user.auth());
        ReceiptFormWidget* stale = other.form_widget();
        other.show_create_dialog();
        choose_patient(stale, "Mr Test Patient");
        tick_all(stale);

        ReceiptFormWidget* form = open_form(desk);
        choose_patient(form, "Mr Test Patient");
        tick_all(form);
        QTest::mouseClick(form->btn_generate, Qt::LeftButton);
        QCOMPARE(desk.db.count("receipts"), 1);

        // The stale form still holds its ticks from before the first save and knows nothing of the
        // new receipt.
        const auto shown = answer_box();
        QTest::mouseClick(stale->btn_generate, Qt::LeftButton);
        QVERIFY(shown->labels.contains("DB Error"));
        QCOMPARE(shown->message,
                 QStringLiteral("Failed to save receipt: Report #%1 is already billed on receipt RCPT-1001.")
                     .arg(lab.report));
        QCOMPARE(desk.db.count("receipts"), 1);
        // The two lines belong to the first receipt, so the refused save added none.
        QCOMPARE(desk.db.count("receipt_items"), 2);
        // The failed save must not leave its transaction open on the shared connection, where
        // later writes would end up inside it.
        QVERIFY(!desk.conn().in_transaction());

        // Opened again, the report is a disabled card with its badge.
        other.show_create_dialog();
        // All of this patient's reports are now billed, so the entry carries the mark without a
        // count. The patient can still be chosen.
        choose_patient(stale, "Mr Test Patient  [\u2714 Receipted]");
        QCOMPARE(stale->_report_cards.size(), 1);
        QVERIFY(!stale->_report_cards.first()->isEnabled());
        QCOMPARE(stale->_report_cards.first()->toolTip(), QStringLiteral("Already receipted"));
    }

    // Sam gets three reports, one of them on a receipt, which should give the mark 1/3. The
    // patient without reports must not be listed.
    void the_patient_box_lists_and_finds_billable_patients()
    {
        BillingDesk desk;
        const Billable lab(desk.db);
        const qint64 sam = add_billed_patient(desk.db, "", "Sam", "Stone");
        const qint64 test = desk.db.add_test("ESR", 100);
        // The billed report is the latest of Sam's three but is added first, so the date shown as
        // "Last" must come from comparing dates and not from the order of insertion.
        const qint64 billed = add_linked_report(desk.db, sam, {test}, "2026-02-01");
        add_linked_report(desk.db, sam, {test}, "2026-01-01");
        add_linked_report(desk.db, sam, {test}, "2026-01-15");
        add_stored_receipt(desk.conn(), sam, "Sam Stone", 100, "Paid", "Cash",
                           {{{"report_id", billed},
                             {"test_name_snapshot", "ESR"},
                             {"unit_price_snapshot", 100.0},
                             {"quantity", 1},
                             {"subtotal", 100.0}}});
        desk.db.add_patient("No", "Reports");
        desk.open(QStringLiteral("billing"));
        ReceiptFormWidget* form = open_form(desk);
        // A blank entry plus two patients. The one with the latest report comes first after the
        // blank.
        QCOMPARE(form->pt_combo->count(), 3);
        QCOMPARE(form->pt_combo->itemText(0), QString());
        QCOMPARE(form->pt_combo->itemText(1), isolated("Mr Test Patient") + "  |  Reports: 1  |  Last: 2026-03-01");
        QCOMPARE(form->pt_combo->itemText(2),
                 isolated("Sam Stone") + "  [\u2714 1/3 Receipted]  |  Reports: 3  |  Last: 2026-02-01");

        // "st p" spans the end of the first name and the start of the last name in "Test Patient".
        // "Sam Stone" does not contain it.
        QTest::keyClicks(form->pt_combo->lineEdit(), "st p");
        QTRY_COMPARE(form->pt_combo->count(), 2);
        QVERIFY(form->pt_combo->itemText(1).startsWith(isolated("Mr Test Patient")));
        // The list is refilled while the user types, and this must neither change the typed text
        // nor choose a patient.
        QCOMPARE(form->pt_combo->lineEdit()->text(), QStringLiteral("st p"));
        QCOMPARE(form->_report_cards.size(), 0);

        form->pt_combo->lineEdit()->selectAll();
        // One Backspace removes the selected text, and the empty box lists everyone again.
        QTest::keyClick(form->pt_combo->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(form->pt_combo->count(), 3);

        choose_patient(form, "Sam Stone");
        QCOMPARE(form->_report_cards.size(), 3);
        int disabled = 0;
        for (ReportCardWidget* card : form->_report_cards) disabled += card->isEnabled() ? 0 : 1;
        QCOMPARE(disabled, 1);
        QTest::mouseClick(form->btn_sel_all, Qt::LeftButton);
        // Select All takes the two open reports and leaves out the billed one. The button then
        // offers the opposite action.
        QCOMPARE(form->selected_reports.size(), 2);
        QCOMPARE(form->btn_sel_all->text(), QStringLiteral("Deselect All"));
        QTest::mouseClick(form->btn_sel_all, Qt::LeftButton);
        QVERIFY(form->selected_reports.isEmpty());
        QCOMPARE(form->btn_sel_all->text(), QStringLiteral("Select All"));
    }

    void the_patient_box_asks_the_database_as_the_user_types_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        const QStringList sam = {isolated("Sam Stone") + "  |  Reports: 1  |  Last: 2026-01-05"};
        QTest::newRow("name") << "ston" << sam;
        // The start of a phone number is enough, and so is the start of an id in the next row.
        QTest::newRow("phone") << "55512" << sam;
        QTest::newRow("id") << "505" << sam;
        // Upper and lower case must match for accented letters too. SQLite's own LIKE ignores case
        // for ASCII letters only.
        QTest::newRow("accented name") << "\u00C9MILE"
                                       << QStringList{isolated("\u00C9mile Zola")
                                                      + "  |  Reports: 1  |  Last: 2026-01-02"};
        QTest::newRow("nobody") << "Nobody" << QStringList{};
        // "%" and "_" are wildcards in SQL patterns but are searched here as plain characters, so
        // they match nobody.
        QTest::newRow("wildcards") << "%_%" << QStringList{};
        // Typed SQL is only text to look for. The test counts the patients afterwards to show that
        // none were removed.
        QTest::newRow("statement") << "'; DELETE FROM patients; --" << QStringList{};
    }

    // The box lists what the database found, the popup all of it (a phone or an id is not in
    // an entry's text), and a found patient is billed as one from the list.
    void the_patient_box_asks_the_database_as_the_user_types()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        BillingDesk desk;
        const Billable lab(desk.db);
        add_linked_report(desk.db, add_billed_patient(desk.db, "", "\u00C9mile", "Zola", "777"), {lab.cbc},
                          "2026-01-02");
        const qint64 sam = add_billed_patient(desk.db, "", "Sam", "Stone", "5551234");
        // The id is changed before the report is added, so the report can be linked to 5050 from
        // the start. The id then contains "505" and the phone number does not.
        desk.conn().execute("UPDATE patients SET id = 5050 WHERE id = ?", {sam});
        desk.conn().commit();
        add_linked_report(desk.db, 5050, {lab.cbc}, "2026-01-05");
        desk.open(QStringLiteral("billing"));
        ReceiptFormWidget* form = open_form(desk);
        QTest::keyClicks(form->pt_combo->lineEdit(), typed);
        // Collects the listed entries without the blank one at index 0. It is a function because
        // the polling below has to read the box anew each time.
        const auto entries = [form] {
            QStringList texts;
            for (int index = 1; index < form->pt_combo->count(); ++index) texts << form->pt_combo->itemText(index);
            return texts;
        };
        QTRY_COMPARE(entries(), listed);
        QCOMPARE(form->pt_combo->lineEdit()->text(), typed);
        // The popup has a model of its own. It must hold as many rows as were found, also when the
        // typed phone number or id does not occur in the entry text.
        QTRY_COMPARE(form->pt_combo->completer()->completionModel()->rowCount(), listed.size());
        QCOMPARE(desk.db.count("patients"), 3);
        // Rows that expect nobody have no entry to choose, so they end here.
        if (listed.isEmpty()) return;

        form->pt_combo->setCurrentIndex(1);
        QCOMPARE(form->_report_cards.size(), 1);
        tick_all(form);
        QCOMPARE(item_rows(form), QStringList{"CBC | 600.00 | 1 | 600.00"});
    }

    // Fills the box to its limit with recent patients so that one with a report from 2020 drops
    // out, then finds that patient by typing and bills them.
    void the_box_lists_the_latest_patients_and_finds_the_others()
    {
        BillingDesk desk;
        const Billable lab(desk.db);
        const qint64 oldest = add_billed_patient(desk.db, "Ms", "Oldest", "Person");
        add_linked_report(desk.db, oldest, {lab.cbc}, "2020-01-01");
        for (int day = 1; day <= ReceiptFormWidget::PATIENT_CHOICES; ++day) {
            // `day % 28 + 1` stays between 1 and 28 however large the limit is, for example 28
            // gives 1 and 30 gives 3. Padded to two digits, it is a valid December date each time.
            add_linked_report(desk.db, desk.db.add_patient(QStringLiteral("Recent%1").arg(day), "Person"), {lab.cbc},
                              QStringLiteral("2025-12-%1").arg(day % 28 + 1, 2, 10, QLatin1Char('0')));
        }
        desk.open(QStringLiteral("billing"));
        ReceiptFormWidget* form = open_form(desk);
        // The limit counts patients, and the blank entry comes on top of it.
        QCOMPARE(form->pt_combo->count(), ReceiptFormWidget::PATIENT_CHOICES + 1);
        QVERIFY(form->pt_combo->findText("Ms Oldest Person", Qt::MatchStartsWith) < 0);

        QTest::keyClicks(form->pt_combo->lineEdit(), "oldest");
        QTRY_COMPARE(form->pt_combo->count(), 2);
        choose_patient(form, "Ms Oldest Person");
        tick_all(form);
        form->save();
        // The receipt must belong to the patient found by the search and not to one who held the
        // same position in the list before.
        QCOMPARE(stored_receipt(desk.conn()).value("patient_id").toLongLong(), oldest);
    }

    // First changes the patient with a report ticked and an advance shown, then resets a form
    // whose fields have been changed. Nothing of the earlier patient or input may remain.
    void a_new_patient_or_a_reset_starts_clean()
    {
        BillingDesk desk;
        const Billable lab(desk.db);
        add_advance(desk.conn(), 7, lab.patient, lab.report, 300, "Cash");
        const qint64 sam = add_billed_patient(desk.db, "", "Sam", "Stone");
        add_linked_report(desk.db, sam, {lab.cbc}, "2026-01-01");
        desk.open(QStringLiteral("billing"));
        ReceiptFormWidget* form = open_form(desk);
        choose_patient(form, "Mr Test Patient");
        tick_all(form);
        QCOMPARE(form->lbl_advance->text(), QStringLiteral("- Rs300.00"));

        choose_patient(form, "Sam Stone");
        QCOMPARE(form->_report_cards.size(), 1);
        // Both patients' reports contain the CBC test, so a leftover tick or line could easily
        // pass unnoticed without these checks.
        QVERIFY(form->selected_reports.isEmpty());
        QCOMPARE(line_count(form), 0);
        QCOMPARE(form->lbl_advance->text(), QStringLiteral("- Rs0.00"));
        QVERIFY(form->lbl_advance_ref->text().isEmpty());
        QCOMPARE(form->lbl_grand->text(), QStringLiteral("0.00"));

        tick_all(form);
        // Moves status, mode and tax away from their defaults, so the checks after the reset can
        // tell a real reset from fields that were never touched.
        form->pay_status->setCurrentText("Partial");
        form->pay_mode->setCurrentText("Bank Transfer");
        type_into(form->f_tax, "18");
        form->reset_form();
        QCOMPARE(form->pt_combo->currentIndex(), 0);
        QVERIFY(form->_report_cards.isEmpty());
        QCOMPARE(line_count(form), 0);
        QCOMPARE(form->f_tax->text(), QStringLiteral("0"));
        QCOMPARE(form->pay_mode->currentText(), QStringLiteral("Cash"));
        QCOMPARE(form->pay_status->currentText(), QStringLiteral("Paid"));
        QCOMPARE(form->amt_paid->text(), QStringLiteral("0.00"));
        // The reset returns the status to Paid, and with it the amount field must be closed for
        // typing again.
        QVERIFY(!form->amt_paid->isEnabled());
    }

    // Each way of leaving a receipt with a patient in its box, as a user does it with real keys
    // and clicks: picked from the type-ahead list by keys or by a click, then the receipt made, the
    // form cancelled, or the page left while the name is half typed. "New" then opens an empty
    // box: no text, the cursor at its start, no patient chosen, no list left open or filtered.
    void a_new_receipt_starts_with_an_empty_patient_box_data()
    {
        QTest::addColumn<bool>("by_click");
        QTest::addColumn<QString>("leave");
        // Four ways of leaving, each after picking by keys and by click, give eight rows. In "half
        // typed" nothing is picked, so its two rows run the same steps.
        for (const char* leave : {"generate", "cancel", "switch page", "half typed"}) {
            QTest::addRow("keys, %s", leave) << false << QString::fromLatin1(leave);
            QTest::addRow("click, %s", leave) << true << QString::fromLatin1(leave);
        }
    }
    void a_new_receipt_starts_with_an_empty_patient_box()
    {
        QFETCH(bool, by_click);
        QFETCH(QString, leave);
        BillingDesk desk;
        const Billable lab(desk.db);
        add_billed_patient(desk.db, "Ms", "Tessa", "Rowe");
        desk.open(QStringLiteral("receipts"));
        QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
        ReceiptFormWidget* form = desk.page->form_widget();
        QLineEdit* box = form->pt_combo->lineEdit();
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, QStringLiteral("Tes"));
        QAbstractItemView* list = form->pt_combo->completer()->popup();
        // The suggestions come after a delay, so the test waits until the list is open and has
        // rows.
        QTRY_VERIFY(list->isVisible() && list->model()->rowCount() > 0);
        if (leave != QLatin1String("half typed")) {
            int row = 0;
            // Looks the patient up by name instead of assuming a position. The entries wrap names
            // in isolating characters, which have to be removed before the text can be compared.
            while (row < list->model()->rowCount()
                   && !without_isolates(list->model()->index(row, 0).data().toString()).startsWith("Mr Test Patient"))
                ++row;
            QVERIFY(row < list->model()->rowCount());
            if (by_click) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualRect(list->model()->index(row, 0)).center());
            } else {
                // The list opens with no row selected, so the first Down reaches row 0 and row n
                // takes n + 1 presses.
                for (int step = 0; step <= row; ++step) QTest::keyClick(list, Qt::Key_Down);
                QTest::keyClick(list, Qt::Key_Return);
            }
            QTRY_COMPARE(form->_report_cards.size(), 1);
            QVERIFY(without_isolates(box->text()).startsWith("Mr Test Patient"));
        }
        if (leave == QLatin1String("generate")) {
            tick_all(form);
            QTest::mouseClick(form->btn_generate, Qt::LeftButton);
            QTRY_COMPARE(desk.page->stacked_widget->currentIndex(), 0);
        } else if (leave == QLatin1String("cancel")) {
            QTest::mouseClick(form->btn_cancel, Qt::LeftButton);
            QTRY_COMPARE(desk.page->stacked_widget->currentIndex(), 0);
        } else {
            // Another page is shown in its place, then this one again, still on the form.
            desk.page->hide();
            // Gives work still waiting from the typing time to run while the page is hidden.
            QTest::qWait(350);
            desk.page->show();
            QCOMPARE(desk.page->stacked_widget->currentWidget(), form);
            QTest::mouseClick(form->btn_cancel, Qt::LeftButton);
            QTRY_COMPARE(desk.page->stacked_widget->currentIndex(), 0);
        }
        QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
        QCOMPARE(desk.page->stacked_widget->currentWidget(), form);
        // A late search or popup from the previous receipt would show up during this wait and be
        // caught by the checks below.
        QTest::qWait(400);
        QCOMPARE(box->text(), QString());
        QCOMPARE(box->cursorPosition(), 0);
        QCOMPARE(form->pt_combo->currentIndex(), 0);
        QVERIFY(form->_report_cards.isEmpty());
        // The completer keeps its filter apart from the text in the box. A prefix left over here
        // would narrow the next list although the box looks empty.
        QCOMPARE(form->pt_combo->completer()->completionPrefix(), QString());
        QVERIFY(!form->pt_combo->completer()->popup()->isVisible());
        // What is typed next is the whole search.
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, QStringLiteral("Ro"));
        // Text left from the receipt before would stand in front of or behind the new letters, so
        // the whole content is compared.
        QCOMPARE(box->text(), QStringLiteral("Ro"));
    }

    // A patient picked from the type-ahead list, by a click or by keys, shows from the start of
    // the entry (the name, not "Reports: … | Last: …") while the box keeps the focus, and again
    // once Tab takes the focus on from a cursor put at the end.
    void the_patient_box_shows_its_entry_from_its_start_data()
    {
        QTest::addColumn<bool>("by_click");
        QTest::newRow("picked by a click") << true;
        QTest::newRow("picked by keys") << false;
    }
    void the_patient_box_shows_its_entry_from_its_start()
    {
        QFETCH(bool, by_click);
        BillingDesk desk;
        const qint64 patient = add_billed_patient(desk.db, "Ms", "Fatima", "Khan Siddiqui Rahmatullah Begum");
        add_linked_report(desk.db, patient, {desk.db.add_test("CBC", 600)});
        desk.open(QStringLiteral("receipts"));
        QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
        ReceiptFormWidget* form = desk.page->form_widget();
        QLineEdit* box = form->pt_combo->lineEdit();
        QTest::mouseClick(box, Qt::LeftButton);
        // The text runs across first and last name and matches this one patient, so the list has a
        // single row and one Down selects it.
        QTest::keyClicks(box, QStringLiteral("ima Kh"));
        QAbstractItemView* list = form->pt_combo->completer()->popup();
        QTRY_VERIFY(list->isVisible() && list->model()->rowCount() == 1);
        if (by_click) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        } else {
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        }
        QTRY_COMPARE(form->_report_cards.size(), 1);
        QVERIFY(without_isolates(box->text()).startsWith(QStringLiteral("Ms Fatima Khan")));
        QVERIFY(box->hasFocus());
        // A line edit scrolls to keep its cursor in view, so a cursor at 0 means the start of the
        // entry, with the name, is what shows.
        QTRY_COMPARE(box->cursorPosition(), 0);
        // Offscreen leaves the closed list as the active window, where a window system hands the
        // activation back to the form's window.
        form->window()->activateWindow();
        // Focus moves by Tab only within the active window, so the test waits for the activation.
        QVERIFY(QTest::qWaitForWindowActive(form->window()));

        // A click near the right edge puts the cursor well into the text. The check that follows
        // makes sure it has moved, or position 0 after Tab would prove nothing.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
        QVERIFY(box->cursorPosition() > 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!box->hasFocus());
        QCOMPARE(box->cursorPosition(), 0);
    }

    // The patient box's own list, opened by a click on its arrow and by F4: the patients to bill
    // and no blank row, also when there is none to bill.
    void the_patient_list_shows_no_blank_row_data()
    {
        QTest::addColumn<bool>("with_patient");
        QTest::addColumn<bool>("by_key");
        QTest::newRow("no patient, click") << false << false;
        QTest::newRow("no patient, F4") << false << true;
        QTest::newRow("one patient, click") << true << false;
        QTest::newRow("one patient, F4") << true << true;
    }
    // Opens the box's full list, not the type-ahead popup, and collects the rows a user would see.
    void the_patient_list_shows_no_blank_row()
    {
        QFETCH(bool, with_patient);
        QFETCH(bool, by_key);
        BillingDesk desk;
        // The variable is gone at the end of this statement, but `Billable` only holds ids, so the
        // rows it added stay in the database.
        if (with_patient) const Billable lab(desk.db);
        desk.open(QStringLiteral("receipts"));
        QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
        ReceiptFormWidget* form = desk.page->form_widget();
        IconComboBox* box = form->pt_combo;
        if (by_key) {
            box->lineEdit()->setFocus();
            QTest::keyClick(box->lineEdit(), Qt::Key_F4);
        } else {
            // Eight pixels from the right edge is on the arrow and not in the text field.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 8, box->height() / 2));
        }
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        QStringList shown;
        // Only `QListView` can tell whether a row is hidden, so the view has to be of that type.
        auto* rows = qobject_cast<QListView*>(list);
        QVERIFY(rows);
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            // The blank entry is still in the model, where index 0 stands for no patient chosen.
            // It is only hidden in the view, so counting model rows would not do.
            if (!rows->isRowHidden(row)) shown << without_isolates(list->model()->index(row, 0).data().toString());
        }
        QCOMPARE(shown.size(), with_patient ? 1 : 0);
        if (with_patient) QVERIFY2(shown.first().startsWith("Mr Test Patient"), qPrintable(shown.first()));
        box->hidePopup();
        // Closing the list without a choice leaves the box on the blank entry.
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(box->lineEdit()->text(), QString());
    }

    // Makes queries fail by renaming the tables they read, first for the list of patients and then
    // for the reports of the chosen one.
    void a_database_error_is_shown_and_the_box_keeps_working()
    {
        BillingDesk desk;
        const Billable lab(desk.db);
        desk.open(QStringLiteral("billing"));
        ReceiptFormWidget* form = open_form(desk);
        desk.conn().execute("ALTER TABLE receipt_items RENAME TO receipt_lines");
        desk.conn().commit();
        const auto refill = answer_box();
        form->load_patients();
        QVERIFY2(refill->message.startsWith("Failed to load patients:\n"), qPrintable(refill->message));
        // Only the blank entry is left after the failed load.
        QCOMPARE(form->pt_combo->count(), 1);
        // Signals left blocked after an error would leave the box deaf to later choices, so both
        // failures check for it.
        QVERIFY(!form->pt_combo->signalsBlocked());

        desk.conn().execute("ALTER TABLE receipt_lines RENAME TO receipt_items");
        desk.conn().commit();
        // Loads the patients again with the table back in place, so there is someone to choose for
        // the second failure.
        form->load_patients();
        // The list of patients is already loaded, so only the query for the chosen patient's
        // reports runs into the renamed table.
        desk.conn().execute("ALTER TABLE diagnostic_tests RENAME TO catalogue");
        desk.conn().commit();
        const auto choosing = answer_box();
        choose_patient(form, "Mr Test Patient");
        QVERIFY2(choosing->message.startsWith("Failed to load the patient's reports:\n"),
                 qPrintable(choosing->message));
        QVERIFY(form->_report_cards.isEmpty());
        QVERIFY(!form->pt_combo->signalsBlocked());
        desk.conn().execute("ALTER TABLE catalogue RENAME TO diagnostic_tests");
        desk.conn().commit();
    }

    // Takes one receipt through a saved PDF, a failed save, a cancelled dialog and finally a
    // receipt that no longer exists.
    void the_pdf_is_saved_where_chosen_and_opened()
    {
        BillingDesk desk;
        const Billable lab(desk.db);
        // Four earlier receipts make the tested one the fifth, RCPT-1005, so a fixed first number
        // or row could not pass by chance.
        for (int i = 0; i < 4; ++i) add_stored_receipt(desk.conn(), lab.patient, "Earlier", 10, "Paid", "Cash");
        const qint64 id = add_stored_receipt(desk.conn(), lab.patient, "Mr Test Patient", 1700, "Paid", "Cash",
                                             {{{"test_name_snapshot", "Thyroid Profile (T3, T4, TSH)"},
                                               {"unit_price_snapshot", 1700.0},
                                               {"quantity", 1},
                                               {"subtotal", 1700.0}}});
        desk.open(QStringLiteral("billing"));
        QTemporaryDir dir;
        ScriptedFileDialogs files;
        // The chosen name has no extension. The page has to add ".pdf", which the path checked
        // below expects.
        files.file_answers << dir.filePath("chosen");
        RecordedUrls urls;
        const auto done = answer_box();
        desk.press(desk.row_where(kNumber, "RCPT-1005"), QStringLiteral("PDF"));
        // The dialog is asked with a title, a suggested name and a filter. Spaces in the patient's
        // name become underscores.
        QCOMPARE(files.questions.first(),
                 (QStringList{"Save Receipt PDF", "Receipt_RCPT-1005_Mr_Test_Patient.pdf", "PDF Files (*.pdf)"}));
        const QString path = dir.filePath("chosen.pdf");
        QCOMPARE(done->message, "PDF saved to:\n" + path);
        QCOMPARE(urls.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
        const QString info = pdf_info(path);
        // The line break after the 1 is part of the pattern, so 10 or more pages do not match.
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(info));
        QVERIFY2(info.contains("(A4)"), qPrintable(info));
        // The page as a picture, for a person to look at.
        const QString pictures = QDir(QT_TESTCASE_BUILDDIR).filePath("screenshots");
        QDir().mkpath(pictures);
        // Writes a single PNG at 60 dpi. The result is not checked, so the test does not depend on
        // this tool being installed.
        QProcess::execute("pdftoppm",
                          {"-png", "-r", "60", "-singlefile", path, QDir(pictures).filePath("receipt_pdf")});

        // A file where the folder should be: the export says so and opens nothing.
        QFile blocker(dir.filePath("folder"));
        // Creates a plain file named "folder", so a path inside it cannot be written.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        files.file_answers << dir.filePath("folder/receipt.PDF");
        const auto failed = answer_box();
        desk.page->download_receipt_pdf(id);
        QVERIFY2(failed->message.startsWith("PDF export failed: "), qPrintable(failed->message));
        // Still the one address from the first save, so the failed export opened nothing.
        QCOMPARE(urls.opened.size(), 1);

        // Cancelled: nothing.
        desk.page->download_receipt_pdf(id);
        // No answer was left for this dialog, which counts as cancelling. It is the third question
        // so far, and no further file was opened.
        QCOMPARE(files.questions.size(), 3);
        QCOMPARE(urls.opened.size(), 1);

        conn_delete(desk, id);
        const auto missing = answer_box();
        desk.page->download_receipt_pdf(id);
        QCOMPARE(missing->message, QStringLiteral("Receipt not found."));
        // Still three questions: the receipt is looked up before the dialog opens, so the user is
        // not asked for a name in vain.
        QCOMPARE(files.questions.size(), 3);
    }

    void the_save_dialog_opens_in_the_report_folder_data()
    {
        QTest::addColumn<bool>("folder_there");
        QTest::newRow("configured folder") << true;
        QTest::newRow("configured folder missing") << false;
    }

    // When the configured folder exists, the dialog starts with the full path in it. When it does
    // not, the dialog gets the bare file name.
    void the_save_dialog_opens_in_the_report_folder()
    {
        QFETCH(bool, folder_there);
        BillingDesk desk;
        const Billable lab(desk.db);
        const qint64 id = add_stored_receipt(desk.conn(), lab.patient, "Mr Test Patient", 100, "Paid", "Cash");
        QTemporaryDir reports;
        const QString folder = QDir(reports.path()).filePath(QStringLiteral("lab reports"));
        if (folder_there) QVERIFY(QDir().mkpath(folder));
        set_setting(committed(desk.conn()), QStringLiteral("report_download_path"), folder);
        desk.conn().commit();
        desk.open(QStringLiteral("billing"));
        ScriptedFileDialogs files;
        // An empty answer cancels the dialog. The test needs only the question, not a file.
        files.file_answers << QString();
        desk.page->download_receipt_pdf(id);
        const QString name = QStringLiteral("Receipt_RCPT-1001_Mr_Test_Patient.pdf");
        QCOMPARE(files.questions.first().value(1), folder_there ? QDir(folder).filePath(name) : name);
    }

    // Prints a receipt of 60 lines through the preview dialog, with the printer switched to a PDF
    // file so that the sheets can be counted.
    void printing_reaches_a_pdf_printer()
    {
        BillingDesk desk;
        const qint64 patient = desk.db.add_patient();
        Records items;
        for (int i = 0; i < 60; ++i) {
            items.append({{"test_name_snapshot", QStringLiteral("Test %1").arg(i + 1)},
                          {"unit_price_snapshot", 10.0},
                          {"quantity", 1},
                          {"subtotal", 10.0}});
        }
        const qint64 id = add_stored_receipt(desk.conn(), patient, "Asha Rao", 600, "Paid", "Cash", items);
        desk.open(QStringLiteral("billing"));
        QTemporaryDir dir;
        const QString path = dir.filePath("printed.pdf");
        QString title;
        // The preview blocks `preview_and_print()`, so the steps inside it are handed over
        // beforehand. The captured variables are still alive then, because the dialog runs and
        // closes within this test. A failed QVERIFY in here leaves only this function and not the
        // whole test.
        answer_next_modal([&](QDialog* dialog) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog);
            QVERIFY(preview);
            title = preview->windowTitle();
            // The output must be set to a file before printing starts, or the job would go to a
            // real printer.
            preview->printer()->setOutputFormat(QPrinter::PdfFormat);
            preview->printer()->setOutputFileName(path);
            preview->findChild<QPrintPreviewWidget*>()->print();
            // Closes the preview, so that `preview_and_print()` can return.
            preview->reject();
        });
        desk.page->preview_and_print(id);
        QCOMPARE(title, QStringLiteral("Print Preview - Invoice"));
        // Every item is printed, over as many sheets as they need.
        QVERIFY2(pdf_pages(path) > 1, qPrintable(pdf_info(path)));
    }

    // Covers a patient with a phone number, one without, and a browser that refuses the address.
    void whatsapp_carries_the_bill_to_the_patient()
    {
        TimeZoneForTest zone("IST-5:30");
        BillingDesk desk;
        const Billable lab(desk.db);
        for (int i = 0; i < 4; ++i) add_stored_receipt(desk.conn(), lab.patient, "Earlier", 10, "Paid", "Cash");
        add_stored_receipt(desk.conn(), lab.patient, "Mr Test Patient", 1700, "Paid", "Cash");
        // The empty QVariant stores no phone number. This receipt is the sixth, RCPT-1006.
        const qint64 nobody = add_billed_patient(desk.db, "", "No", "Phone", QVariant());
        add_stored_receipt(desk.conn(), nobody, "No Phone", 5, "Unpaid", "");
        // 20:15 UTC is already the next day in the chosen zone, so the message has to say
        // 2026-03-05.
        desk.conn().execute("UPDATE receipts SET created_at = '2026-03-04 20:15:00'");
        desk.conn().commit();
        desk.open(QStringLiteral("billing"));
        RecordedUrls urls;
        desk.press(desk.row_where(kNumber, "RCPT-1005"), QStringLiteral("WhatsApp"));
        QCOMPARE(urls.opened.size(), 1);
        // The encoded form is compared because it shows exactly what the browser gets, with spaces
        // as %20 and line breaks as %0A.
        QCOMPARE(QString::fromUtf8(urls.opened.first().toEncoded()),
                 QStringLiteral("https://web.whatsapp.com/send?phone=919876543210&text=Dear%20Mr%20Test%20Patient%2C"
                                "%0A%0AYour%20receipt%20is%20ready.%0AReceipt%20No%3A%20RCPT-1005%0AAmount%3A%20"
                                "Rs1700.00%0AStatus%3A%20Paid%0ADate%3A%202026-03-05%0A%0AThank%20you%20for%20"
                                "choosing%20Laboratory%21%0A"));

        const auto note = answer_box();
        desk.press(desk.row_where(kNumber, "RCPT-1006"), QStringLiteral("WhatsApp"));
        // Without a number WhatsApp Web is still opened, only without a recipient or text, and the
        // box says why.
        QCOMPARE(urls.opened.last(), QUrl("https://web.whatsapp.com/"));
        QVERIFY(note->labels.contains("WhatsApp"));
        QCOMPARE(note->message, QStringLiteral("No phone number on file.\nWhatsApp Web opened."));

        // A browser that does not take the address is said so.
        urls.taken = false;
        // `taken` is now false, so opening an address is reported as failed and the user must be
        // told.
        const auto refused = answer_box();
        desk.press(desk.row_where(kNumber, "RCPT-1005"), QStringLiteral("WhatsApp"));
        QCOMPARE(refused->message, QStringLiteral("WhatsApp Web could not be opened."));
    }

private:
    // Deletes through the repository and not through the page, so no confirmation box appears and
    // the page is not told.
    static void conn_delete(BillingDesk& desk, qint64 id) { delete_receipt(committed(desk.conn()), id); }
};

// Supplies `main()` with the application object that widgets need. The class with Q_OBJECT is
// declared in this source file, so its generated moc code has to be included here for the test to
// link.
QTEST_MAIN(BillingPageTest)
#include "test_billing_page.moc"
