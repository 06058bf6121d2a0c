/*
 * Runs the same checks against two ways of entering an advance payment, the page's form and the
 * stand-alone dialog. `ScreensDesk` stores a fixed set of patients and reports, opens the screen
 * named by the test row and puts its widgets into a common `Screen`, so the test bodies rarely
 * need to know which one they drive. A test chooses a patient, fills in fields and calls `save()`,
 * then compares the box text and the rows another connection can read. Expected amounts, dates and
 * list texts all depend on the data stored in the `ScreensDesk` constructor.
 */
#include "advance_desk.h"
#include "support/toast_texts.h"
#include "ui/theme.h"

#include <QPushButton>
#include <QtTest>

namespace {

// The longer text answers a report already listed as paid; the shorter one answers a report that
// was paid after the list was loaded. Both use the "title | message" form that `ScreensDesk::save`
// returns.
const QString kDuplicateListed = QStringLiteral(
    "Duplicate | This report already has an advance payment.\nEach report can only have ONE advance "
    "payment.");
const QString kDuplicateAtSave = QStringLiteral("Duplicate | This report already has an advance payment.");

// The fields both screens have, and how each saves and ends.
struct Screen {
    // The widgets belong to the page or dialog, so these pointers are valid only while the desk
    // that filled them exists.
    QComboBox* patients = nullptr;
    QComboBox* reports = nullptr;
    QLineEdit* amount = nullptr;
    QComboBox* mode = nullptr;
    QDateEdit* date = nullptr;
    QTextEdit* notes = nullptr;
    QPushButton* save = nullptr;
    // Tells whether the screen has closed after a successful save, which each screen shows in its
    // own way.
    std::function<bool()> done;
};

// Asha has the newest report (Lipid Profile, 849.5) and one already paid (CBC, 450, 200 paid);
// Ravi has one report at 450.75; Meena has none.
struct ScreensDesk {
    // "form" opens the page; any other name opens the dialog. The data is stored first so that it
    // is already there when the screen loads its lists.
    explicit ScreensDesk(const QString& screen)
    {
        asha = desk.add_patient(QStringLiteral("Asha"), QStringLiteral("Rao"), QStringLiteral("9876543210"),
                                QStringLiteral("Mrs"));
        ravi = desk.add_patient(QStringLiteral("Ravi"), QStringLiteral("Kumar"), QVariant());
        desk.add_patient(QStringLiteral("Meena"), QStringLiteral("Das"), QStringLiteral("91234"));
        lipid = desk.db.add_report(asha, desk.db.add_test(QStringLiteral("Lipid Profile"), 849.5),
                                   QStringLiteral("2025-02-01"));
        cbc = desk.db.add_report(asha, desk.db.add_test(QStringLiteral("Complete Blood Count (CBC)"), 450),
                                 QStringLiteral("2025-01-31"));
        // The advance gets id 1, which lets the tests pick out newly saved rows with "id <> 1".
        desk.add_advance(1, asha, cbc, 200, QStringLiteral("UPI"));
        desk.db.add_report(ravi, desk.db.add_test(QStringLiteral("ESR"), 450.75), QStringLiteral("2025-01-20"));

        if (screen == QLatin1String("form")) {
            desk.open_page();
            desk.page->show_create_dialog();
            AdvancePaymentFormWidget* form = desk.page->form_widget;
            // The values are matched to `Screen` by position. Both lists and the mode are combo
            // boxes, so swapping them would still compile; keep the order in step with the struct.
            fields = {form->pt_combo,     form->report_combo,
                      form->amount_input, form->mode_combo,
                      form->date_edit,    form->notes_input,
                      form->btn_save,     [this] { return desk.page->stacked_widget->currentIndex() == 0; }};
            return;
        }
        set_auth_manager(&opener, desk.user.auth());
        // The dialog gets a fixed day in place of the clock, so the stored date can be compared
        // with a constant.
        dialog = std::make_unique<AdvancePaymentDialog>(desk.advances, &opener, [] { return ADVANCE_TODAY; });
        dialog->show();
        QPushButton* save_button = nullptr;
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            // The text must match exactly, including its two leading spaces.
            if (button->text() == QStringLiteral("  Save Payment")) save_button = button;
        }
        fields = {
            dialog->pt_combo,     dialog->report_combo,
            dialog->amount_input, dialog->mode_combo,
            dialog->date_edit,    dialog->notes_input,
            save_button,          [this] { return dialog->result() == QDialog::Accepted && !dialog->isVisible(); }};
    }

    // Saves; with `box_expected`, answers the box and returns "title | message".
    QString save(bool box_expected)
    {
        // No answer is armed on this path, so a box that appears against expectation is not
        // clicked away unnoticed.
        if (!box_expected) {
            QTest::mouseClick(fields.save, Qt::LeftButton);
            return QString();
        }
        // Armed before the click, since the box opens while the click is being handled.
        const auto shown = answer_box();
        QTest::mouseClick(fields.save, Qt::LeftButton);
        QString title;
        for (const QString& label : shown->labels) {
            // The title is the last label that is neither empty nor the message. Labels
            // "Validation" and "Please select a patient." give "Validation | Please select a
            // patient.".
            if (!label.isEmpty() && label != shown->message) title = label;
        }
        return title + QStringLiteral(" | ") + shown->message;
    }

    // `dialog` is declared after `desk` and `opener`, so it is destroyed before the widget and the
    // service it was given.
    AdvanceDesk desk;
    QWidget opener;
    std::unique_ptr<AdvancePaymentDialog> dialog;
    Screen fields;
    qint64 asha = 0, ravi = 0, lipid = 0, cbc = 0;
};

}  // namespace

// What the page's form and the dashboard's dialog share: the report list, the checks of a
// save, what a save stores, and the refusal of a report another window paid meanwhile.
class AdvanceEntryScreensTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void reports_as_listed_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("patient");
        QTest::addColumn<QStringList>("expected");
        // The newest report comes first, and prices appear in whole rupees: 849.5 as 850 and,
        // further down, 450.75 as 451. The two screens word the paid mark differently, "Already
        // Paid" with an emoji-style sign against "Paid" with a plain one, so their expected texts
        // cannot be shared.
        QTest::newRow("form, paid report") << "form"
                                           << "Mrs Asha Rao"
                                           << QStringList{"2025-02-01 \u2014 Lipid (\u20B9850)",
                                                          "\u26A0\uFE0F 2025-01-31 \u2014 CBC (\u20B9450) (Already "
                                                          "Paid: \u20B9200)"};
        QTest::newRow("dialog, paid report")
            << "dialog"
            << "Mrs Asha Rao"
            << QStringList{"2025-02-01 \u2014 Lipid (\u20B9850)",
                           "\u26A0 2025-01-31 \u2014 CBC (\u20B9450) (Paid: \u20B9200)"};
        QTest::newRow("form, 450.75") << "form"
                                      << "Ravi" << QStringList{"2025-01-20 \u2014 ESR (\u20B9451)"};
        QTest::newRow("dialog, 450.75") << "dialog"
                                        << "Ravi" << QStringList{"2025-01-20 \u2014 ESR (\u20B9451)"};
        QTest::newRow("form, no reports") << "form"
                                          << "Meena" << QStringList{"No reports found"};
        QTest::newRow("dialog, no reports") << "dialog"
                                            << "Meena" << QStringList{"No reports found"};
    }

    void reports_as_listed()
    {
        QFETCH(QString, screen);
        QFETCH(QString, patient);
        QFETCH(QStringList, expected);
        ScreensDesk desk(screen);
        QCOMPARE(desk.fields.patients->itemText(0), QStringLiteral("Select a patient\u2026"));
        // Ravi was stored without a number, so his entry ends right after the dash.
        QVERIFY(entries(desk.fields.patients).contains(QStringLiteral("Ravi Kumar \u2014")));
        choose(desk.fields.patients, patient);
        QCOMPARE(entries(desk.fields.reports), expected);
        // Choosing a patient selects the first entry at once; the save tests rely on this when
        // they leave the report untouched.
        QCOMPARE(desk.fields.reports->currentIndex(), 0);
        // Going back to the prompt must empty the reports, or one of the previous patient's could
        // still be saved.
        choose(desk.fields.patients, QStringLiteral("Select a patient"));
        QCOMPARE(desk.fields.reports->count(), 0);
    }

    void checks_and_saves_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("patient");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("box");
        QTest::addColumn<double>("stored");
        const QString validation = QStringLiteral("Validation | ");
        for (const QString& screen : {QStringLiteral("form"), QStringLiteral("dialog")}) {
            // The helper prefixes the row with its screen, as in "form, nan". It holds `screen` by
            // reference, so it is valid only within this pass of the loop.
            const auto row = [&screen](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(screen + ", " + name));
            };
            // The amount "abc" is invalid as well, which pins the order of the checks: the missing
            // patient is reported first. The next two rows do the same for a missing and an
            // already paid report.
            row("no patient") << screen << ""
                              << ""
                              << "abc" << validation + "Please select a patient." << 0.0;
            row("no report") << screen << "Meena"
                             << ""
                             << "abc" << validation + "Please select a report." << 0.0;
            row("paid report") << screen << "Mrs Asha"
                               << "\u26A0"
                               << "abc" << kDuplicateListed << 0.0;
            row("letters") << screen << "Mrs Asha"
                           << ""
                           << "12a" << validation + "Please enter a valid amount." << 0.0;
            // Qt's number parsing accepts "nan" and "inf" as doubles, so these two rows make sure
            // they are still refused as amounts.
            row("nan") << screen << "Mrs Asha"
                       << ""
                       << "nan" << validation + "Please enter a valid amount." << 0.0;
            row("inf") << screen << "Mrs Asha"
                       << ""
                       << "inf" << validation + "Please enter a valid amount." << 0.0;
            // An empty amount is treated as zero and not as invalid text, hence the different
            // message.
            row("empty") << screen << "Mrs Asha"
                         << ""
                         << "" << validation + "Amount must be greater than zero." << 0.0;
            row("zero") << screen << "Mrs Asha"
                        << ""
                        << "0" << validation + "Amount must be greater than zero." << 0.0;
            row("negative") << screen << "Mrs Asha"
                            << ""
                            << "-20" << validation + "Amount must be greater than zero." << 0.0;
            row("decimals kept") << screen << "Mrs Asha"
                                 << ""
                                 << " 99.75 "
                                 << "" << 99.75;
            // Exponent notation is a valid number: "4e2" is stored as 400, which is below the
            // report's price of 849.5.
            row("exponent") << screen << "Mrs Asha"
                            << ""
                            << "4e2"
                            << "" << 400.0;
        }
    }

    void checks_and_saves()
    {
        QFETCH(QString, screen);
        QFETCH(QString, patient);
        QFETCH(QString, report);
        QFETCH(QString, amount);
        QFETCH(QString, box);
        QFETCH(double, stored);
        ScreensDesk desk(screen);
        // An empty name leaves the screen as it opened. An empty report keeps the entry selected
        // by default, which for Asha is the unpaid Lipid report.
        if (!patient.isEmpty()) choose(desk.fields.patients, patient);
        if (!report.isEmpty()) choose(desk.fields.reports, report);
        desk.fields.amount->setText(amount);
        desk.fields.notes->setPlainText(QStringLiteral("\n  paid at the desk  \n"));
        // Toasts from earlier rows may still be on screen, so the test later checks that the count
        // has grown by one and not that it is one.
        const QStringList toasts_before = toast_texts();

        // An empty `box` means that a plain save is expected; `save` then returns an empty string,
        // which equals it.
        QCOMPARE(desk.save(!box.isEmpty()), box);
        // Another connection sees only committed rows, so this also proves that the save was
        // committed.
        const Records rows = desk.desk.db.other_connection()->query(QStringLiteral(
            "SELECT report_id, amount, payment_mode, payment_date, notes FROM advance_payments WHERE id <> 1"));
        // After a refusal nothing is stored, the screen stays open and the typed amount is
        // unchanged, so the user can correct it.
        if (!box.isEmpty()) {
            QVERIFY(rows.isEmpty());
            QVERIFY(!desk.fields.done());
            QCOMPARE(desk.fields.amount->text(), amount);
            return;
        }
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("report_id").toLongLong(), desk.lipid);
        QCOMPARE(rows[0].value("amount").toDouble(), stored);
        // Mode and date were not touched, so these are the defaults the screen opened with. The
        // notes must have lost their outer spaces and line breaks but kept the text between.
        QCOMPARE(rows[0].value("payment_mode").toString(), QStringLiteral("Cash"));
        QCOMPARE(rows[0].value("payment_date").toString(), QStringLiteral("2025-02-03"));
        QCOMPARE(rows[0].value("notes").toString(), QStringLiteral("paid at the desk"));
        QCOMPARE(toast_texts().count(QStringLiteral("Advance payment saved!")),
                 toasts_before.count(QStringLiteral("Advance payment saved!")) + 1);
        QVERIFY(desk.fields.done());
    }

    void the_date_and_mode_shown_are_stored_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("form") << "form";
        QTest::newRow("dialog") << "dialog";
    }

    void the_date_and_mode_shown_are_stored()
    {
        QFETCH(QString, screen);
        ScreensDesk desk(screen);
        choose(desk.fields.patients, QStringLiteral("Ravi"));
        desk.fields.amount->setText(QStringLiteral("40"));
        // On a list that is not editable, `setCurrentText` works only if the entry exists, so the
        // text must match an offered mode exactly.
        desk.fields.mode->setCurrentText(QStringLiteral("Bank Transfer"));
        desk.fields.date->setDate(QDate(2024, 12, 31));
        QCOMPARE(desk.save(false), QString());
        // Dereferencing assumes that a row was found, which is the case once the save has gone
        // through.
        const Record row = *desk.desk.db.other_connection()->query_one(
            QStringLiteral("SELECT payment_mode, payment_date, notes FROM advance_payments WHERE id <> 1"));
        QCOMPARE(row.value("payment_mode").toString(), QStringLiteral("Bank Transfer"));
        QCOMPARE(row.value("payment_date").toString(), QStringLiteral("2024-12-31"));
        QCOMPARE(row.value("notes").toString(), QString());
    }

    // Only the screen's name varies here too, so the same two rows are used.
    void a_report_paid_from_another_window_is_refused_data() { the_date_and_mode_shown_are_stored_data(); }

    void a_report_paid_from_another_window_is_refused()
    {
        QFETCH(QString, screen);
        ScreensDesk desk(screen);
        choose(desk.fields.patients, QStringLiteral("Mrs Asha"));
        desk.fields.amount->setText(QStringLiteral("300"));
        const std::unique_ptr<Db> other = desk.desk.db.other_connection();
        // The report list was loaded when the patient was chosen, so paying the report over a
        // second connection now leaves the screen showing it as unpaid. The commit makes that
        // payment visible to the save below.
        other->execute(
            QStringLiteral("INSERT INTO advance_payments (patient_id, report_id, amount) VALUES (?, ?, 500)"),
            {desk.asha, desk.lipid});
        other->commit();
        QCOMPARE(desk.save(true), kDuplicateAtSave);
        // The two rows are the advance of 200 stored at the start and the other window's 500; the
        // 300 typed here was not added.
        QCOMPARE(desk.desk.db.count(QStringLiteral("advance_payments")), 2);
        // A refused save must not leave its transaction open on the connection the program goes on
        // using.
        QVERIFY(!desk.desk.conn().in_transaction());
        QVERIFY(!desk.fields.done());
        QCOMPARE(desk.fields.amount->text(), QStringLiteral("300"));
        // The list is not reloaded by the refusal: the entry still reads as unpaid and stays
        // selected.
        QCOMPARE(desk.fields.reports->currentText(), QStringLiteral("2025-02-01 \u2014 Lipid (\u20B9850)"));
    }
};

QTEST_MAIN(AdvanceEntryScreensTest)
#include "test_advance_entry_screens.moc"
