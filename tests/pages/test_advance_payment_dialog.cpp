/*
 * Opens the advance payment dialog over a seeded database, drives it with simulated keys, clicks
 * and focus changes, and checks the widgets as well as the stored rows. A test builds a
 * DialogDesk, adds any further rows, calls open(), and then usually fill() and focus() before
 * press() sends Return to whatever widget has the focus. The dialog pointer is null until open()
 * has run, so the helpers that reach into the dialog depend on that order. Key tests also rely on
 * the application-wide focus widget, which is why open() waits for the window to become active.
 * Expected mark styles are built from the shared current theme, which init() sets to light.
 */
#include "data/connection.h"
#include "data/repositories/receipts.h"
#include "operations/advance_payments/advance_payment.h"
#include "operations/advance_payments/advance_payments_service.h"
#include "pages/advance_payments/advance_payment_dialog.h"
#include "permissions/guards.h"
#include "support/committed.h"
#include "support/repo_database.h"
#include "support/shot_path.h"
#include "support/shot_window.h"
#include "support/shown_box.h"
#include "support/signed_in_user.h"
#include "support/toast_texts.h"
#include "ui/icon_combo_box.h"
#include "ui/theme.h"
#include "ui/widgets/form_navigation/enter_navigation.h"
#include "ui/widgets/form_navigation/nav_highlight.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTextLayout>
#include <QtTest>

#include <memory>

namespace {

// Handed to the dialog as its clock, so the default date and the stored "2025-02-03" do not depend
// on the day the tests run.
const QDate kToday(2025, 2, 3);

// The dialog as the dashboard opens it: over a page that knows the signed-in user, on a
// database with one patient and one report.
struct DialogDesk {
    // With no argument the user is a super_admin with "{}" as permissions. A non-empty JSON string
    // signs in a staff user holding just those permissions, as the_save_needs_the_create_right()
    // does.
    explicit DialogDesk(const QString& permissions = {})
    {
        const bool staff = !permissions.isEmpty();
        // qFail is called directly, without the return that the QFAIL macro adds, so the failure
        // is recorded and by default the constructor runs on.
        if (!user.sign_in(QStringLiteral("desk"), staff ? QStringLiteral("staff") : QStringLiteral("super_admin"),
                          staff ? permissions : QStringLiteral("{}")))
            QTest::qFail("sign-in refused", __FILE__, __LINE__);
        // The signed-in user is attached to the opener, not to the dialog, so this has to happen
        // before open() passes the opener on.
        set_auth_manager(&opener, user.auth());
        patient = db.add_patient(QStringLiteral("Asha"), QStringLiteral("Rao"));
        // One CBC report at 450. Once its patient is chosen it reads "2025-01-31 — CBC (₹450)" in
        // the report box.
        report = db.add_report(patient, db.add_test(QStringLiteral("CBC"), 450), QStringLiteral("2025-01-31"));
    }

    // Builds and shows the dialog, replacing and destroying one opened earlier. The returned
    // reference is valid as long as the desk keeps this dialog.
    AdvancePaymentDialog& open()
    {
        dialog = std::make_unique<AdvancePaymentDialog>(advances, &opener, [] { return kToday; });
        dialog->show();
        // Keys go to QApplication::focusWidget(), which is null while no window of the application
        // is active, so the wait has to succeed before a key is sent. The QFAIL macro would not
        // compile here, because its bare return does not fit a function that returns a reference.
        if (!QTest::qWaitForWindowActive(dialog.get())) QTest::qFail("dialog not shown", __FILE__, __LINE__);
        return *dialog;
    }

    // Chooses the first patient and types the amount.
    void fill(const QString& amount = QStringLiteral("250"))
    {
        // Index 0 is the "Select a patient…" prompt, so 1 is the first real patient. Choosing it
        // also loads the patient's reports. The tests that save never pick a report themselves, so
        // they rely on one being selected by this step.
        dialog->pt_combo->setCurrentIndex(1);
        dialog->amount_input->setText(amount);
    }

    // The field the focus is in: the navigation field that holds the focused widget.
    QWidget* focused_field() const
    {
        // A compound field may give the focus to an inner widget, so both the field and its focus
        // target are compared. For a match the outer field is returned, which lets tests compare
        // it with field().
        QWidget* focus = QApplication::focusWidget();
        for (const NavEntry& entry : dialog->navigation().targets()) {
            if (entry.widget == focus || entry.target == focus) return entry.widget;
        }
        // Focus outside the navigation fields comes back as the raw widget, or null when nothing
        // has the focus, so a comparison with an expected navigation field fails instead of
        // matching by chance.
        return focus;
    }

    // Turns the names used in the data rows into widgets of the open dialog. Any name not listed
    // falls through to the notes, so a new row has to spell its field exactly as here.
    QWidget* field(const QString& name) const
    {
        if (name == QLatin1String("patient")) return dialog->pt_combo;
        if (name == QLatin1String("report")) return dialog->report_combo;
        if (name == QLatin1String("amount")) return dialog->amount_input;
        if (name == QLatin1String("mode")) return dialog->mode_combo;
        if (name == QLatin1String("date")) return dialog->date_edit;
        return dialog->notes_input;
    }

    void focus(const QString& name) const
    {
        // The focus goes to the inner widget that Enter navigation would choose. If there is no
        // such widget, the field itself takes it.
        QWidget* target = EnterNavigation::focus_target(field(name));
        (target ? target : field(name))->setFocus();
    }

    // Declaration order matters: advances is built from db.conn(), so db has to exist first.
    RepoDatabase db;
    AdvancesService advances{db.conn()};
    SignedInUser user;
    QWidget opener;
    // Declared after db, advances, user and opener, so it is destroyed before them and does not
    // outlive the service and the opener it was given.
    std::unique_ptr<AdvancePaymentDialog> dialog;
    qint64 patient = 0;
    qint64 report = 0;
};

// Sends Return to the focused widget, as the keyboard would, instead of to a named field.
// Something must have the focus, so tests call focus() first or continue from where the previous
// key left it.
void press(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, modifiers);
}

// Builds the exact style text expected on a marked field. The inner arg() first puts the text
// colour into the %1 of padding_and_font; the outer call then fills %1 to %4 in one pass. For
// "QLineEdit" and "padding: 7px 11px; color: %1;" the result starts with a newline and
// QLineEdit[navFocus="true"], and ends with the padding, the colour, a brace and a newline.
// Spacing counts, since the comparison is literal.
QString mark_rule(const QString& selector, const QString& padding_and_font)
{
    // The colours are read when the rows are built, not when they run, so the same theme has to be
    // current at both times.
    const Theme& theme = current_theme;
    return QStringLiteral(
               "\n%1[navFocus=\"true\"] { border: 2px solid %2; border-radius: 8px; background-color: %3; "
               "%4 }\n")
        .arg(selector, theme.primary, theme.bg_surface, padding_and_font.arg(theme.text_primary));
}

}  // namespace

// The quick advance payment dialog: what it opens with, its keys and their mark, and its ends.
class AdvancePaymentDialogTest : public QObject {
    Q_OBJECT

private slots:
    // The dialog's look comes from the application's sheet, as in the program.
    void init() { use_theme(QStringLiteral("light")); }

    // Checks the untouched state, so neither fill() nor focus() is called here.
    void opens_ready_for_a_payment()
    {
        DialogDesk desk;
        // The currency setting is changed to "$" on purpose: the amount label is still expected to
        // show the rupee sign further down.
        desk.db.conn().execute(QStringLiteral("UPDATE system_settings SET currency_symbol = '$'"));
        desk.db.conn().commit();
        AdvancePaymentDialog& dialog = desk.open();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Register Advance Payment"));
        QCOMPARE(dialog.pt_combo->currentText(), QStringLiteral("Select a patient\u2026"));
        // U+2068 and U+2069 isolate the name and the phone, so the direction of one cannot reorder
        // the other or the dash. The 555 is the phone add_patient() gives.
        QCOMPARE(dialog.pt_combo->itemText(1), QStringLiteral("\u2068Asha Rao\u2069 \u2014 \u2068555\u2069"));
        // The report box stays empty until a patient is chosen.
        QCOMPARE(dialog.report_combo->count(), 0);
        QCOMPARE(dialog.mode_combo->currentText(), QStringLiteral("Cash"));
        QCOMPARE(dialog.date_edit->date(), kToday);
        QCOMPARE(dialog.amount_input->placeholderText(), QStringLiteral("0.00"));
        QCOMPARE(dialog.notes_input->placeholderText(), QStringLiteral("Optional notes\u2026"));
        QVERIFY(dialog.width() >= 620);
        QVERIFY(dialog.notes_input->maximumHeight() == 70);
        QStringList labels;
        for (QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
        QVERIFY(labels.contains(QStringLiteral("Amount (\u20B9) *")));
        // The mark belongs to moves made with Enter, so a freshly opened dialog shows none.
        QVERIFY(!dialog.navigation().last_highlighted());
    }

    // Laid out as the list draws it, a right-to-left name keeps the phone's digits in their
    // order after the dash, whether or not a title leads.
    void each_field_of_a_patient_entry_keeps_its_direction_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("with a title") << "Mr.";
        QTest::newRow("without one") << "";
    }
    void each_field_of_a_patient_entry_keeps_its_direction()
    {
        QFETCH(QString, title);
        DialogDesk desk;
        // Inserted directly, because the row needs a title and its own phone as well as the names.
        desk.db.conn().execute(QStringLiteral("INSERT INTO patients (title, first_name, last_name, phone) "
                                              "VALUES (?, 'ليلى 😀', 'حسن', '+91 9833333333')"),
                               {title});
        desk.db.conn().commit();
        AdvancePaymentDialog& dialog = desk.open();
        const int index = dialog.pt_combo->findText(QStringLiteral("حسن"), Qt::MatchContains);
        // Rules out both -1, nothing found, and 0, the prompt.
        QVERIFY(index > 0);
        const QString entry = dialog.pt_combo->itemText(index);
        // Lays the entry out as a single line with its direction taken from the text. The checks
        // below expect it to read from left to right as name, dash, phone.
        QTextLayout layout(entry, dialog.pt_combo->font());
        QTextOption option;
        option.setTextDirection(Qt::LayoutDirectionAuto);
        layout.setTextOption(option);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        // Gives the horizontal position of the cursor just before a character: the start of part,
        // moved on by offset characters.
        const auto x = [&](const QString& part, int offset = 0) {
            return layout.lineAt(0).cursorToX(entry.indexOf(part) + offset);
        };
        const qreal dash = x(QStringLiteral("\u2014"));
        QVERIFY(x(QStringLiteral("+91")) > dash);
        QVERIFY(x(QStringLiteral("+91")) < x(QStringLiteral("9833333333")));
        // Offset 9 is the last of the ten digits, so the first digit has to lie to the left of the
        // last.
        QVERIFY(x(QStringLiteral("9833333333")) < x(QStringLiteral("9833333333"), 9));
        // In a right-to-left word the position before its first letter is the word's right edge,
        // so this puts the whole word to the left of the dash.
        QVERIFY(x(QStringLiteral("حسن")) < dash);
        QVERIFY(x(QStringLiteral("ليلى")) < dash);
        if (!title.isEmpty()) QVERIFY(x(title) < x(QStringLiteral("ليلى")));
    }

    // A row names the starting field, whether Shift is held, the field reached and the style
    // expected on it. An empty rule means that the key must move nothing and mark nothing.
    void enter_moves_and_marks_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("reached");
        QTest::addColumn<QString>("rule");
        // The %1 stays open here for mark_rule() to fill with the theme's text colour.
        const QString combo = QStringLiteral("padding: 7px 11px; padding-right: 31px; color: %1; font-size: 14px;");
        QTest::newRow("patient to report") << "patient" << false << "report" << mark_rule("QComboBox", combo);
        QTest::newRow("amount to mode") << "amount" << false << "mode" << mark_rule("QComboBox", combo);
        QTest::newRow("report to amount")
            << "report" << false << "amount"
            << mark_rule("QLineEdit", QStringLiteral("padding: 7px 11px; color: %1; font-size: 14px;"));
        QTest::newRow("mode to date") << "mode" << false << "date"
                                      << mark_rule(
                                             "QDateEdit",
                                             QStringLiteral("padding: 7px 35px 7px 11px; color: %1; font-size: 14px;"));
        QTest::newRow("back from report to the patient")
            << "report" << true << "patient" << mark_rule("QComboBox", combo);
        QTest::newRow("back from date to mode") << "date" << true << "mode" << mark_rule("QComboBox", combo);
        // The patient is the first field, so Shift+Enter has nowhere to go back to.
        QTest::newRow("back from the patient: nothing") << "patient" << true << "patient" << QString();
    }

    void enter_moves_and_marks()
    {
        QFETCH(QString, start);
        QFETCH(bool, shift);
        QFETCH(QString, reached);
        QFETCH(QString, rule);
        DialogDesk desk;
        desk.open();
        desk.fill();
        desk.focus(start);
        // Kept to show that Shift+Enter on the first field leaves the text of the editable box as
        // it was.
        const QString typed = desk.dialog->pt_combo->lineEdit()->text();
        press(shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(desk.focused_field(), desk.field(reached));
        QWidget* marked = desk.dialog->navigation().last_highlighted();
        if (rule.isEmpty()) {
            QVERIFY(!marked);
            QCOMPARE(desk.dialog->pt_combo->lineEdit()->text(), typed);
            return;
        }
        QCOMPARE(marked, desk.field(reached));
        QCOMPARE(marked->property("navFocus").toBool(), true);
        // Just the end is compared, so a style the widget already carries may stand in front of
        // the mark's rule.
        QVERIFY2(marked->styleSheet().endsWith(rule), qPrintable(marked->styleSheet()));
        // When a line edit takes the focus, its whole text must be selected, so that typing
        // replaces it. The check is retried because the selection may arrive through the event
        // loop after the key. Fields without a line edit skip it.
        if (auto* line = qobject_cast<QLineEdit*>(EnterNavigation::focus_target(marked))) {
            QTRY_COMPARE(line->selectedText(), line->text());
        }
    }

    void enter_on_the_date_saves_like_the_button()
    {
        DialogDesk desk;
        desk.open();
        desk.fill(QStringLiteral("99.5"));
        // The blanks and the line break around the note must be gone in the stored row, which
        // holds "paid at the desk".
        desk.dialog->notes_input->setPlainText(QStringLiteral("  paid at the desk \n"));
        QSignalSpy accepted(desk.dialog.get(), &QDialog::accepted);
        desk.focus(QStringLiteral("date"));
        press();
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(desk.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(toast_texts().count(QStringLiteral("Advance payment saved!")), 1);
        // Read through a second connection, which cannot see uncommitted changes of the first, so
        // a row found here shows that the save was committed.
        const Record stored = *desk.db.other_connection()->query_one(QStringLiteral(
            "SELECT patient_id, report_id, amount, payment_mode, payment_date, notes FROM advance_payments"));
        // The test never chose a report; the stored id shows that picking the patient selected it.
        QCOMPARE(stored.value("report_id").toLongLong(), desk.report);
        QCOMPARE(stored.value("amount").toDouble(), 99.5);
        QCOMPARE(stored.value("payment_mode").toString(), QStringLiteral("Cash"));
        QCOMPARE(stored.value("payment_date").toString(), QStringLiteral("2025-02-03"));
        QCOMPARE(stored.value("notes").toString(), QStringLiteral("paid at the desk"));
    }

    void enter_on_the_date_with_a_bad_entry_warns_and_stays()
    {
        DialogDesk desk;
        desk.open();
        desk.fill(QStringLiteral("abc"));
        // Starting one field early makes the first Enter leave a mark on the date. Without it, the
        // later check that the failed save removes the mark would prove nothing.
        desk.focus(QStringLiteral("mode"));
        press();
        QVERIFY(desk.dialog->navigation().last_highlighted());
        // Set up before the key because the warning appears while press() is still running; its
        // message is read afterwards.
        const auto shown = answer_box();
        press();
        QCOMPARE(shown->message, QStringLiteral("Please enter a valid amount."));
        QVERIFY(desk.dialog->isVisible());
        QVERIFY(!desk.dialog->navigation().last_highlighted());
        QCOMPARE(desk.db.count(QStringLiteral("advance_payments")), 0);
    }

    void skipped_fields_are_passed_and_the_end_saves()
    {
        DialogDesk desk;
        desk.open();
        desk.fill();
        // A read-only field and a disabled one are both passed over, in both directions: Enter
        // goes from report straight to date, and Shift+Enter goes straight back.
        desk.dialog->amount_input->setReadOnly(true);
        desk.dialog->mode_combo->setEnabled(false);
        desk.focus(QStringLiteral("report"));
        press();
        QCOMPARE(desk.focused_field(), desk.field(QStringLiteral("date")));
        press(Qt::ShiftModifier);
        QCOMPARE(desk.focused_field(), desk.field(QStringLiteral("report")));

        // With the date hidden as well, no usable field follows the report, so Enter there saves
        // just as it does on the date.
        desk.dialog->date_edit->hide();
        QSignalSpy accepted(desk.dialog.get(), &QDialog::accepted);
        press();
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(desk.db.count(QStringLiteral("advance_payments")), 1);
    }

    // An Arabic name with an emoji, isolated in its entry beside the phone: typing the entry as it
    // reads, across the name and the dash, finds it, and the pick selects that patient.
    void a_patient_is_found_by_the_entry_as_it_reads()
    {
        DialogDesk desk;
        const qint64 ahmad = desk.db.add_patient(QStringLiteral("أحمد"), QStringLiteral("الفارس 🩺"));
        // A phone of its own, so the digits typed later belong to this patient and not to the
        // seeded one with 555.
        desk.db.conn().execute(QStringLiteral("UPDATE patients SET phone = '98450' WHERE id = ?"), {ahmad});
        desk.db.conn().commit();
        desk.open();
        desk.focus(QStringLiteral("patient"));
        QLineEdit* text = desk.dialog->pt_combo->lineEdit();
        // Emptied first, so the typed keys form the whole search text instead of being added to
        // the prompt.
        text->clear();
        // Key by key, as the keyboard sends them: the emoji is one key of two UTF-16 units.
        for (const QString& key :
             QStringList{"ا", "ل", "ف", "ا", "ر", "س", " ", "🩺", " ", "\u2014", " ", "9", "8", "4"})
            QTest::sendKeyEvent(QTest::Click, text, Qt::Key_unknown, key, Qt::NoModifier);
        // The typed text holds no isolate marks, while the entry has U+2069 between the emoji and
        // the space before the dash. A plain substring search would therefore miss it, so the
        // lookup has to disregard those marks.
        QCOMPARE(text->text(), QStringLiteral("الفارس 🩺 \u2014 984"));
        QCompleter* completer = desk.dialog->pt_combo->completer();
        QTRY_VERIFY(completer->popup()->isVisible());
        // The seeded patient must be filtered out, leaving one match.
        QCOMPARE(completer->completionCount(), 1);
        QAbstractItemView* popup = completer->popup();
        QCOMPARE(
            popup->model()->index(0, 0).data().toString(),
            QStringLiteral("\u2068أحمد الفارس 🩺\u2069 \u2014 \u2068") + QStringLiteral("98450\u2069"));
        popup->grab().save(shot_path(QStringLiteral("advance_dialog_isolated_patient_list")));
        // The popup shows the completer's filtered model, so the row is taken from
        // completionModel() and not from the box's own list, where the same patient has another
        // index.
        popup->setCurrentIndex(completer->completionModel()->index(0, 0));
        QTest::keyClick(popup, Qt::Key_Return);
        // The item data is the patient's id. The pick may be applied after the key returns, hence
        // the retry.
        QTRY_COMPARE(desk.dialog->pt_combo->currentData().toLongLong(), ahmad);
        // The box shows the entry itself, its name isolated.
        QTRY_COMPARE(text->text(), desk.dialog->pt_combo->itemText(desk.dialog->pt_combo->currentIndex()));
    }

    void an_open_completer_keeps_enter()
    {
        DialogDesk desk;
        desk.db.add_patient(QStringLiteral("Ravi"), QStringLiteral("Kumar"));
        desk.open();
        desk.focus(QStringLiteral("patient"));
        QLineEdit* text = desk.dialog->pt_combo->lineEdit();
        text->clear();
        QTest::keyClicks(text, QStringLiteral("asha"));
        QCompleter* completer = desk.dialog->pt_combo->completer();
        QTRY_VERIFY(completer->popup()->isVisible());
        QAbstractItemView* popup = completer->popup();
        popup->setCurrentIndex(completer->completionModel()->index(0, 0));
        QTest::keyClick(popup, Qt::Key_Return);
        QTRY_COMPARE(desk.dialog->pt_combo->currentText(),
                     QStringLiteral("\u2068Asha Rao\u2069 \u2014 \u2068555\u2069"));
        // Picking from the list loads and selects the patient's report, just as choosing by index
        // does.
        QCOMPARE(desk.dialog->report_combo->currentText(), QStringLiteral("2025-01-31 \u2014 CBC (\u20B9450)"));
        // The Return that accepted the entry was used up by the list, so it must not also move on
        // to the report.
        QCOMPARE(desk.focused_field(), desk.field(QStringLiteral("patient")));

        // The key sent to the text while the list is open is left to the list too.
        text->clear();
        QTest::keyClicks(text, QStringLiteral("ra"));
        QTRY_VERIFY(completer->popup()->isVisible());
        // Sent to the line edit this time, not to the popup as above. With the list open,
        // navigation must still leave the key alone: no move and no mark.
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(desk.focused_field(), desk.field(QStringLiteral("patient")));
        QVERIFY(!desk.dialog->navigation().last_highlighted());
    }

    void the_mark_leaves_with_the_focus_outside_the_fields()
    {
        DialogDesk desk;
        desk.open();
        desk.focus(QStringLiteral("amount"));
        // Enter on the amount moves to the mode and marks it, which gives the rest of the test a
        // mark to follow.
        press();
        QWidget* mode = desk.field(QStringLiteral("mode"));
        QCOMPARE(desk.dialog->navigation().last_highlighted(), mode);
        desk.focus(QStringLiteral("patient"));
        // Moving the focus to another navigation field must keep the mark. The pause gives a
        // delayed removal time to happen, so the next check does not pass just by being early.
        QTest::qWait(120);
        QCOMPARE(mode->property("navFocus").toBool(), true);
        // The notes are not one of the fields Enter walks through, so the focus arriving here
        // takes the mark away.
        desk.dialog->notes_input->setFocus();
        QTRY_COMPARE(mode->property("navFocus").toBool(), false);
        QVERIFY(!desk.dialog->navigation().last_highlighted());
        // In the notes Enter keeps its ordinary meaning and adds a line break; it neither moves
        // nor saves.
        QTest::keyClick(desk.dialog->notes_input, Qt::Key_Return);
        QCOMPARE(desk.dialog->notes_input->toPlainText(), QStringLiteral("\n"));
    }

    void every_way_out_rejects_and_writes_nothing_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("Cancel") << "Cancel";
        // The values for the two buttons are their captions, since the test looks the button up by
        // its text.
        QTest::newRow("close button") << "\u2715";
    }

    void every_way_out_rejects_and_writes_nothing()
    {
        QFETCH(QString, way);
        DialogDesk desk;
        desk.open();
        // A complete, valid payment is entered, so the empty table at the end means that leaving
        // discarded it, not that it could not be saved.
        desk.fill();
        QSignalSpy rejected(desk.dialog.get(), &QDialog::rejected);
        if (way == QLatin1String("Escape")) {
            desk.focus(QStringLiteral("amount"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            for (QPushButton* button : desk.dialog->findChildren<QPushButton*>()) {
                if (button->text() == way) QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        // Also catches a caption that matches no button: nothing would be clicked and the count
        // would stay at 0.
        QCOMPARE(rejected.count(), 1);
        QCOMPARE(desk.dialog->result(), int(QDialog::Rejected));
        QCOMPARE(desk.db.count(QStringLiteral("advance_payments")), 0);
    }

    void the_save_needs_the_create_right()
    {
        // The right to read is granted but not the right to create. The dialog still opens, and
        // the refusal comes at the save.
        DialogDesk desk(QStringLiteral(R"({"advance_payments": ["read"]})"));
        desk.open();
        desk.fill();
        const auto shown = answer_box();
        for (QPushButton* button : desk.dialog->findChildren<QPushButton*>()) {
            // The two leading spaces are part of the caption, and the comparison is exact. If the
            // caption changes, nothing is clicked and the check for the denial box fails.
            if (button->text() == QStringLiteral("  Save Payment")) QTest::mouseClick(button, Qt::LeftButton);
        }
        QVERIFY(shown->labels.contains(QStringLiteral("Access Denied")));
        QVERIFY(desk.dialog->isVisible());
        QCOMPARE(desk.db.count(QStringLiteral("advance_payments")), 0);
    }
    // A report a receipt bills takes no advance, so it is not offered; the others are.
    void offers_only_reports_without_a_receipt()
    {
        DialogDesk desk;
        const qint64 billed = desk.db.add_report(desk.patient, desk.db.add_test(QStringLiteral("LFT"), 800),
                                                 QStringLiteral("2025-01-20"));
        // The receipt's item carries the report's id, which ties the receipt to that report. The
        // amounts describe a fully paid bill of 800.
        create_receipt(committed(desk.db.conn()),
                       {{"patient_id", desk.patient},
                        {"patient_name_snapshot", "Asha Rao"},
                        {"total_amount", 800.0},
                        {"discount", 0.0},
                        {"tax", 0.0},
                        {"grand_total", 800.0},
                        {"payment_status", "Paid"},
                        {"amount_paid", 800.0},
                        {"due_amount", 0.0}},
                       {{{"report_id", billed},
                         {"test_name_snapshot", "LFT"},
                         {"unit_price_snapshot", 800.0},
                         {"quantity", 1},
                         {"subtotal", 800.0}}});
        AdvancePaymentDialog& dialog = desk.open();
        dialog.pt_combo->setCurrentIndex(1);
        // The patient has two reports, and just the one without a receipt may be left. The item
        // data then confirms which one it is.
        QCOMPARE(dialog.report_combo->count(), 1);
        QCOMPARE(dialog.report_combo->itemData(0).value<AdvanceReport>().report_id, desk.report);
    }

    // The report box shows a report of several tests whole, and its list opens inside the dialog.
    void the_report_box_has_room_for_a_report()
    {
        DialogDesk desk;
        const qint64 many = desk.db.add_report(desk.patient, desk.db.add_test(QStringLiteral("Lipid Profile"), 600),
                                               QStringLiteral("2025-02-01"));
        // Two further tests are linked to the same report, so its entry has to name three tests in
        // one line.
        desk.db.link_report_test(many, desk.db.add_test(QStringLiteral("Thyroid Profile"), 700));
        desk.db.link_report_test(many, desk.db.add_test(QStringLiteral("Vitamin D3"), 900));
        AdvancePaymentDialog& dialog = desk.open();
        dialog.pt_combo->setCurrentIndex(1);
        QVERIFY(dialog.report_combo->count() == 2);
        for (int i = 0; i < dialog.report_combo->count(); ++i) {
            const QString text = dialog.report_combo->itemText(i);
            const int room = dialog.report_combo->width() - 40;  // the padding and the arrow
            QVERIFY2(dialog.report_combo->fontMetrics().horizontalAdvance(text) <= room,
                     qPrintable(text + " in " + QString::number(dialog.report_combo->width())));
        }
        dialog.report_combo->showPopup();
        // The view sits inside a separate popup window. Its frame geometry and the dialog's are
        // both in screen coordinates, so the rectangles can be compared directly.
        QWidget* list = dialog.report_combo->view()->window();
        QTRY_VERIFY(list->isVisible());
        const QRect inside = dialog.frameGeometry();
        QVERIFY2(
            inside.contains(list->frameGeometry()),
            qPrintable(
                QStringLiteral("%1,%2 %3x%4").arg(list->x()).arg(list->y()).arg(list->width()).arg(list->height())));
        // The picture is for looking at; its result is not checked.
        dialog.grab().save(shot_path(QStringLiteral("advance_dialog_reports")));
        dialog.report_combo->hidePopup();
    }

    // A report of more tests than the dialog is wide: its list opens inside the dialog, the
    // entry ends in "…" and its tooltip, like the box's, holds the whole text.
    void a_report_wider_than_the_dialog_keeps_its_list_inside()
    {
        DialogDesk desk;
        const qint64 many =
            desk.db.add_report(desk.patient, desk.db.add_test(QStringLiteral("Complete Blood Count with ESR"), 600),
                               QStringLiteral("2025-02-01"));
        // With the first test this makes a report of fourteen, long enough to outgrow the dialog.
        for (const char* name : {"Calcium", "Sodium", "Potassium", "Chloride", "Magnesium", "Phosphorus", "Bilirubin",
                                 "Creatinine", "Ferritin", "Amylase", "Lipase", "Prolactin", "Cortisol"})
            desk.db.link_report_test(many, desk.db.add_test(QString::fromLatin1(name), 700));
        AdvancePaymentDialog& dialog = desk.open();
        dialog.pt_combo->setCurrentIndex(1);
        // Finds the long report by its text length, so the test does not depend on the order in
        // which the reports are listed.
        int longest = 0;
        for (int i = 0; i < dialog.report_combo->count(); ++i) {
            if (dialog.report_combo->itemText(i).size() > dialog.report_combo->itemText(longest).size()) longest = i;
        }
        const QString text = dialog.report_combo->itemText(longest);
        // Confirms the premise: if the whole text fitted the dialog, the checks below would not
        // exercise the shortened case.
        QVERIFY2(dialog.report_combo->fontMetrics().horizontalAdvance(text) > dialog.width(), qPrintable(text));
        dialog.report_combo->setCurrentIndex(longest);
        dialog.report_combo->showPopup();
        QWidget* list = dialog.report_combo->view()->window();
        QTRY_VERIFY(list->isVisible());
        QVERIFY2(dialog.frameGeometry().contains(list->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5 px")
                                .arg(list->x())
                                .arg(list->y())
                                .arg(list->width())
                                .arg(list->height())
                                .arg(dialog.width())));
        // The item text and its tooltip stay complete, so the shortening affects the drawing alone
        // and nothing is lost to the user.
        QCOMPARE(dialog.report_combo->itemData(longest, Qt::ToolTipRole).toString(), text);
        QCOMPARE(dialog.report_combo->toolTip(), text);
        dialog.grab().save(shot_path(QStringLiteral("advance_dialog_long_report")));
        list->grab().save(shot_path(QStringLiteral("advance_dialog_long_report_list")));
        dialog.report_combo->hidePopup();
    }
};

// Supplies main() with a QApplication and runs the private slots as tests. The moc file is
// included below because a class with Q_OBJECT defined in a source file needs its generated code
// in the same translation unit.
QTEST_MAIN(AdvancePaymentDialogTest)
#include "test_advance_payment_dialog.moc"
