/*
 * Switches the theme while a billing form is on screen and compares the colours its widgets then
 * hold with those of the new theme. Each test builds its form under the "built" theme, shows it,
 * calls use_theme with "shown" and lets events run before it reads the palettes. The forms get
 * empty callbacks, as nothing is saved or cancelled here.
 */
#include "billing_desk.h"
#include "operations/advance_payments/advance_payments_service.h"
#include "pages/advance_payments/advance_payment_form_widget.h"
#include "support/shot_window.h"
#include "ui/theme_colors.h"
#include "ui/widgets/color_tint.h"

#include <QLabel>
#include <QtTest>

namespace {

// Shared by both tests. The two directions matter because a colour fixed to one theme would look
// right in the row that ends in that theme.
void add_switch_rows()
{
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("shown");
    QTest::newRow("light to dark") << "light" << "dark";
    QTest::newRow("dark to light") << "dark" << "light";
}

}  // namespace

// Built under one theme and shown under the other, the billing screens take the new theme's
// colours: none of them keeps a sheet of the colours it was built in.
class BillingThemeSwitch : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { use_theme(QStringLiteral("light")); }

    void receipt_form_data() { add_switch_rows(); }
    void receipt_form()
    {
        QFETCH(QString, built);
        QFETCH(QString, shown);
        use_theme(built);
        RepoDatabase db;
        const qint64 patient = add_billed_patient(db, "Mr", "Test", "Patient");
        add_linked_report(db, patient, {db.add_test("Lipid Profile", 800)});
        ReceiptsService receipts(db.conn());
        ShotWindow window;
        auto* form = new ReceiptFormWidget(receipts, [] {}, [] {});
        window.stack(form, 1);
        window.show();
        choose_patient(form, "Mr Test Patient");
        QCOMPARE(form->_report_cards.size(), 1);
        ReportCardWidget* card = form->_report_cards.first();
        // Ticked before the switch, so the card already wears a tint of the old theme that has to
        // be replaced.
        card->setChecked(true);

        // Nothing is rebuilt from here on: the widgets made under the first theme have to recolour
        // themselves.
        use_theme(shown);
        QTest::qWait(20);
        const Theme& theme = current_theme;
        QCOMPARE(form->lbl_grand->palette().color(QPalette::WindowText), QColor(theme.primary));
        QCOMPARE(form->lbl_due->palette().color(QPalette::WindowText), QColor(theme_colors(theme).receipt_due));
        // The chosen card's tint follows the theme, and leaves with the choice.
        const auto ground = [card] { return card->palette().color(card->backgroundRole()).name(QColor::HexArgb); };
        // The names are compared with their alpha part, since a tint may differ from another
        // colour in transparency alone.
        QCOMPARE(ground(), style_sheet_color(color_tint(theme.primary, 0x12)).name(QColor::HexArgb));
        card->setChecked(false);
        QCOMPARE(ground(), QColor(theme.bg_surface).name(QColor::HexArgb));
    }

    void advance_form_data() { add_switch_rows(); }
    void advance_form()
    {
        QFETCH(QString, built);
        QFETCH(QString, shown);
        use_theme(built);
        RepoDatabase db;
        AdvancesService advances(db.conn());
        ShotWindow window;
        // The last callback hands the form a fixed day, so the test does not depend on the date it
        // runs.
        auto* form = new AdvancePaymentFormWidget(advances, [] {}, [] {}, nullptr, [] { return QDate(2026, 3, 1); });
        window.stack(form, 1);
        window.show();

        use_theme(shown);
        QTest::qWait(20);
        QCOMPARE(form->header_label->palette().color(QPalette::WindowText), QColor(current_theme.text_primary));
        // Base is the palette role a line edit fills its ground with.
        QCOMPARE(form->amount_input->palette().color(QPalette::Base), QColor(current_theme.bg_main));
    }
};

QTEST_MAIN(BillingThemeSwitch)
#include "test_billing_theme_switch.moc"
