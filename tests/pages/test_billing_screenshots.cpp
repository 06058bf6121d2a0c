/*
 * Renders the billing page, saves pictures of it and measures the spots where cut-off text or a
 * wrong colour can be told by number. Each test builds its own database, service and signed-in
 * user, stores its rows, opens the page through on_page_shown and waits for the load before it
 * saves or measures. A function ending in _data supplies the rows for the test of the same name,
 * and the row's theme is set before the widgets are built. The window is declared after the
 * database, service and user, so it is destroyed before them.
 */
#include "billing_desk.h"
#include "support/in_view.h"
#include "support/shot_window.h"
#include "support/time_zone.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/theme_colors.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/list_table.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QScrollArea>
#include <QtTest>

// The receipts list and the new-receipt form with its cards and its patient search, at 1366 x 768
// in both themes, for a person to look at.
class BillingScreenshots : public QObject {
    Q_OBJECT
    // The receipts' stored times are shown in the local zone.
    const TimeZoneForTest zone_{"IST-5:30"};

private slots:
    // QtTest calls this after each data row, also when a QVERIFY has returned early, so a dark row
    // cannot leave its theme to the next one.
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void list_and_form_data() { add_theme_rows(); }
    // Takes one page through its list, a filled form and an open patient search, with a picture of
    // each. Only the waits and the saving can fail: no picture is compared with another, so a poor
    // layout passes and shows to the eye alone.
    void list_and_form()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        RepoDatabase db;
        ReceiptsService receipts(db.conn());
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        const qint64 patient = add_billed_patient(db, "Mr", "Test", "Patient");
        const qint64 thyroid = db.add_test("Thyroid Profile (T3, T4, TSH)", 550);
        const qint64 cbc = db.add_test("Complete Blood Count (CBC)", 450);
        const qint64 lipid = db.add_test("Lipid Profile", 800);
        // The first report is the one on the stored receipt below, the second is on no receipt and
        // has an advance of 300, the third has neither. The form's cards so differ within one
        // picture.
        const qint64 billed = add_linked_report(db, patient, {cbc}, "2026-02-10");
        const qint64 report = add_linked_report(db, patient, {thyroid, cbc}, "2026-03-01");
        add_linked_report(db, patient, {lipid}, "2026-02-20");
        add_advance(db.conn(), 7, patient, report, 300, "Cash");
        add_stored_receipt(db.conn(), patient, "Mr Test Patient", 450, "Paid", "UPI",
                           {{{"report_id", billed},
                             {"test_name_snapshot", "Complete Blood Count (CBC)"},
                             {"unit_price_snapshot", 450.0},
                             {"quantity", 1},
                             {"subtotal", 450.0}}});
        const qint64 other = add_billed_patient(db, "Ms", "Meera", "Iyer — ಮೀರಾ");
        add_linked_report(db, other, {lipid}, "2026-01-05");
        add_stored_receipt(db.conn(), other, "Ms Meera Iyer — ಮೀರಾ", 1250.5, "Partial", "Card");
        // The tags and the ampersand have to show as typed characters; a cell that took the name
        // for rich text would print it bold and lose the tags.
        add_stored_receipt(db.conn(), other, "<b>Not bold</b> & Co", 99, "Unpaid", "");

        ShotWindow window;
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        auto* page = new BillingPage(receipts, QStringLiteral("receipts"));
        set_auth_manager(page, user.auth());
        window.stack(page, 1);
        window.show();
        page->on_page_shown(ribbon->nav_bar.get());
        QTest::qWait(50);
        // Both halves are needed: a page that has not begun to load is not loading either, but its
        // table cannot hold the three receipts stored above.
        QVERIFY(QTest::qWaitFor([page] { return !page->is_loading() && page->table->row_count() == 3; }, 5000));
        QVERIFY(window.save(QStringLiteral("billing_%1_list").arg(theme)));

        page->show_create_dialog();
        ReceiptFormWidget* form = page->form_widget();
        choose_patient(form, "Mr Test Patient");
        QTest::qWait(50);
        for (ReportCardWidget* card : form->_report_cards) {
            // The card is found by its report id, so the test does not lean on the order of the
            // cards.
            if (card->report_data.report_id == report) card->setChecked(true);
        }
        // The chosen report holds tests priced 550 and 450, 1000 together, so a flat discount, a
        // percentage and a tax all have something to work on and fill their lines in the picture.
        form->f_disc_flat->setText("100");
        form->f_disc_pct->setText("10");
        form->f_tax->setText("5");
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("billing_%1_form").arg(theme)));

        // Both patients hold this phone: the popup lists what the database found.
        form->pt_combo->lineEdit()->clear();
        // Key events make the line edit emit textEdited as a user's typing does, which setText
        // would not.
        QTest::keyClicks(form->pt_combo->lineEdit(), "98765");
        QAbstractItemView* popup = nullptr;
        QVERIFY(QTest::qWaitFor(
            [form, &popup] {
                // The pointer is set anew at each poll and stays null until the combo holds its
                // three entries, so a popup still showing older entries does not end the wait. It
                // is captured by reference because the picture below needs it.
                popup = form->pt_combo->count() == 3 ? form->pt_combo->completer()->popup() : nullptr;
                return popup && popup->isVisible();
            },
            5000));
        QVERIFY(window.save(QStringLiteral("billing_%1_patient_search").arg(theme)));
        // A completer's popup is a window of its own, so it is grabbed separately from the page's
        // window.
        QVERIFY(popup->grab().save(shot_path(QStringLiteral("billing_%1_patient_search_popup").arg(theme))));
    }
    // The list beside the shut and the open sidebar of a 1024 x 768 window and the open one of a
    // 1366 x 768 window, both themes: every receipt number and amount reads whole.
    void numbers_and_amounts_read_whole_data()
    {
        QTest::addColumn<int>("page_width");
        QTest::addColumn<QString>("theme");
        // The widths come to 952, 774 and 1116 pixels; with two themes that makes six rows, named
        // like "952 light".
        for (const int width : {1024 - 72, 1024 - 250, 1366 - 250}) {
            for (const char* theme : {"light", "dark"})
                QTest::addRow("%d %s", width, theme) << width << QString::fromLatin1(theme);
        }
    }
    // Measures the two columns that may not be cut, at each page width. The long patient name
    // competes with them for room, and the larger amount, 1234567.89, is the harder one to fit.
    void numbers_and_amounts_read_whole()
    {
        QFETCH(int, page_width);
        QFETCH(QString, theme);
        use_theme(theme);
        RepoDatabase db;
        ReceiptsService receipts(db.conn());
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        const qint64 patient = add_billed_patient(db, "Ms", "Ananya", "Krishnamurthy Venkataraman");
        add_stored_receipt(db.conn(), patient, "Ms Ananya Krishnamurthy Venkataraman", 300, "Paid", "Cash");
        add_stored_receipt(db.conn(), patient, "Ms Ananya Krishnamurthy Venkataraman", 1234567.89, "Partial",
                           "Bank Transfer");
        ShotWindow window;
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        auto* page = new BillingPage(receipts, QStringLiteral("receipts"));
        set_auth_manager(page, user.auth());
        window.stack(page, 1);
        // Sized before it is shown and loaded, so that the columns are laid out for the width
        // under test.
        window.resize(page_width, 768 - 40);
        window.show();
        page->on_page_shown(ribbon->nav_bar.get());
        QVERIFY(QTest::qWaitFor([page] { return !page->is_loading() && page->table->row_count() == 2; }, 5000));
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("billing_%1_list_%2").arg(theme).arg(page_width)));
        const ListTable* table = page->table;
        for (const int col : {0, BillingPage::AMOUNT_COLUMN}) {
            for (int row = 0; row < table->row_count(); ++row) {
                const QString text = table->text(row, col);
                // Compares the width the cell needs for its text with the width the column has. On
                // failure the message gives the text and both numbers, which tells how many pixels
                // are short.
                QVERIFY2(table->cell_width_for(col, text) <= table->columnWidth(col),
                         qPrintable(QStringLiteral("%1 needs %2, has %3")
                                        .arg(text)
                                        .arg(table->cell_width_for(col, text))
                                        .arg(table->columnWidth(col))));
            }
        }
    }

    // Under the title bar and the ribbon of a 1366 x 768 window: what to charge (grand total,
    // advance, due) shows whole once the column scrolls to it, the billed badge is whole, and
    // "Amount Paid" of a paid receipt is greyed out.
    void what_to_charge_in_view_data() { add_theme_rows(); }
    // Checks the form at its fullest: six tests on one report, an advance, and a second report
    // that is already billed. Positions are taken against the whole window, so the bars above the
    // page count as lost height.
    void what_to_charge_in_view()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        RepoDatabase db;
        ReceiptsService receipts(db.conn());
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        const qint64 patient = add_billed_patient(db, "Mr", "Test", "Patient");
        QList<qint64> tests;
        // Six tests of 450 make a report of 2700, long enough to press on the room left for the
        // totals. The first of them is also the only test of the billed report.
        for (const char* name : {"Complete Blood Count (CBC)", "Lipid Profile", "Liver Function Test (LFT)",
                                 "Thyroid Profile (T3, T4, TSH)", "Vitamin D3", "HbA1c"}) {
            tests << db.add_test(QString::fromLatin1(name), 450);
        }
        const qint64 billed = add_linked_report(db, patient, {tests.at(0)}, "2026-02-10");
        const qint64 report = add_linked_report(db, patient, tests, "2026-03-01");
        add_advance(db.conn(), 7, patient, report, 300, "Cash");
        add_stored_receipt(db.conn(), patient, "Mr Test Patient", 450, "Paid", "UPI",
                           {{{"report_id", billed},
                             {"test_name_snapshot", "Complete Blood Count (CBC)"},
                             {"unit_price_snapshot", 450.0},
                             {"quantity", 1},
                             {"subtotal", 450.0}}});

        ShotWindow window;
        // An empty widget 32 pixels high takes up the title bar's room, so the page gets no more
        // height than it would have under one.
        auto* title_bar = new QWidget;
        title_bar->setFixedHeight(32);
        window.stack(title_bar);
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        auto* page = new BillingPage(receipts, QStringLiteral("receipts"));
        set_auth_manager(page, user.auth());
        window.stack(page, 1);
        window.show();
        page->on_page_shown(ribbon->nav_bar.get());
        QVERIFY(QTest::qWaitFor([page] { return !page->is_loading(); }, 5000));
        page->show_create_dialog();
        ReceiptFormWidget* form = page->form_widget();
        choose_patient(form, "Mr Test Patient");
        for (ReportCardWidget* card : form->_report_cards) {
            if (card->report_data.report_id == report) card->setChecked(true);
        }
        form->pay_status->setCurrentText(QStringLiteral("Paid"));
        QTest::qWait(50);
        // One line for each of the six tests of the chosen report; it also proves that the card
        // was found and ticked before anything is measured.
        QCOMPARE(line_count(form), 6);
        auto* column = form->findChild<QScrollArea*>(QStringLiteral("ReceiptTotalsScroll"));
        // The braced list needs a single element type, hence the casts to QWidget.
        for (QWidget* figure : {static_cast<QWidget*>(form->lbl_grand), static_cast<QWidget*>(form->lbl_advance),
                                static_cast<QWidget*>(form->lbl_due)}) {
            // Each figure is scrolled to and checked in turn, so the three need not fit in the
            // column at the same time.
            column->ensureWidgetVisible(figure);
            QVERIFY2(wholly_in_view(figure, &window), qPrintable(figure->objectName()));
        }
        auto* badge = form->findChild<QLabel*>(QStringLiteral("ReceiptedBadge"));
        QVERIFY(badge);
        QVERIFY(wholly_in_view(badge, &window));
        QFont bold = badge->font();
        QVERIFY2(bold.bold(), "the sheet's bold font");
        // Being in view does not show that the text fits its label. The width is measured in the
        // badge's own bold font, since a regular one would give too small a number and let a cut
        // text pass.
        QVERIFY(badge->contentsRect().width() >= QFontMetrics(bold).horizontalAdvance(badge->text()));

        QVERIFY(!form->amt_paid->isEnabled());
        const QImage paid = form->amt_paid->grab().toImage();
        // Reads one pixel of the field's ground, 12 in from the right edge at mid height. A
        // disabled field that kept its usual ground would pass the check above and fail here.
        QCOMPARE(paid.pixelColor(paid.width() - 12, paid.height() / 2).name().toUpper(),
                 QColor(theme_colors(current_theme).disabled_bg).name().toUpper());
        QVERIFY(window.save(QStringLiteral("billing_%1_form_1366").arg(theme)));
    }
};

// A Q_OBJECT class declared in a .cpp needs its moc output included after it, as the next line
// does.
QTEST_MAIN(BillingScreenshots)
#include "test_billing_screenshots.moc"
