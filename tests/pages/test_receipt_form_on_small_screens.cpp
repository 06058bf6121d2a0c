// The new-receipt form in the real main window as it opens on the front desk's small screens:
// every field can be reached, scrolling where it must, and shows whole, beside no other, in
// both themes, with and without a refused bill.
#include "app/window_geometry.h"
#include "data/connection.h"
#include "pages/receipts/billing_page.h"
#include "pages/receipts/receipt_form_widget.h"
#include "pages/receipts/report_card_widget.h"
#include "support/clinical_rows.h"
#include "support/desk_window.h"
#include "support/in_view.h"
#include "support/real_wheel.h"
#include "support/shot_path.h"
#include "support/signed_in_user.h"
#include "ui/icon_combo_box.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include <algorithm>

namespace {

// A patient of three reports of six tests each, one of them paid in advance.
void seed(Db& conn)
{
    const qint64 patient = add_patient(conn, QStringLiteral("Lakshmi"), QStringLiteral("Narayanan"));
    QList<qint64> tests;
    for (const char* name : {"Complete Blood Count (CBC)", "Lipid Profile", "Liver Function Test (LFT)",
                             "Thyroid Profile (T3, T4, TSH)", "Vitamin D3", "HbA1c"}) {
        const qint64 test = add_test(conn, QString::fromLatin1(name));
        conn.execute(QStringLiteral("UPDATE diagnostic_tests SET price = 450 WHERE id = ?"), {test});
        tests << test;
    }
    for (int report_number = 0; report_number < 3; ++report_number) {
        const qint64 report = add_report(conn, patient, tests.first());
        for (const qint64 test : tests)
            conn.execute(QStringLiteral("INSERT INTO report_tests (report_id, test_id) VALUES (?, ?)"), {report, test});
        if (report_number == 0) {
            conn.execute(QStringLiteral("INSERT INTO advance_payments (patient_id, report_id, amount, payment_mode, "
                                        "payment_date, created_at) VALUES (?, ?, 300, 'Cash', '2026-12-27 10:30:00', "
                                        "'2026-12-27 10:30:00')"),
                         {patient, report});
        }
    }
    conn.commit();
}

// The scroll area `widget` lies in, if any.
QScrollArea* scroll_area_of(QWidget* widget)
{
    for (QWidget* at = widget->parentWidget(); at; at = at->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(at)) return area;
    }
    return nullptr;
}

// Turns the wheel over the scroll bar of the scroll area `field` lies in (over the area itself it
// may scroll a table inside), up to the top and then down, until the field shows whole; false
// when it never does.
bool scroll_into_view(QWidget* field, QWidget* window)
{
    // What the user sees: the layouts a turn of the wheel asked for have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (wholly_in_view(field, window)) return true;
    QScrollArea* area = scroll_area_of(field);
    if (!area || !area->verticalScrollBar()->isVisible()) return false;
    QScrollBar* bar = area->verticalScrollBar();
    turn_real_wheel_over(bar, 30, QPoint(0, 120));
    for (int notch = 0; notch < 30; ++notch) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (wholly_in_view(field, window)) return true;
        turn_real_wheel_over(bar, 1);
    }
    return wholly_in_view(field, window);
}

QRect in_window(const QWidget* widget, const QWidget* window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

}  // namespace

class ReceiptFormOnSmallScreensTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void every_field_is_reachable_and_whole_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("refused");
        for (const QSize size : {QSize(1366, 768), QSize(1024, 768)}) {
            for (const char* theme : {"light", "dark"}) {
                for (const bool refused : {false, true}) {
                    QTest::addRow("%dx%d %s%s", size.width(), size.height(), theme, refused ? " refused" : "")
                        << size << QString::fromLatin1(theme) << refused;
                }
            }
        }
    }
    void every_field_is_reachable_and_whole()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, theme);
        QFETCH(bool, refused);
        ThemeManager::set_theme(theme);
        apply_global_styles(qApp);
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        seed(user.database().get_connection());
        // The size the window opens at on that screen.
        DeskWindow desk(*user.auth(), main_window_geometry(screen).size());
        MainWindow& window = desk.window;
        window.switch_page(QStringLiteral("receipts"));
        auto* page = dynamic_cast<BillingPage*>(window.pages.value(QStringLiteral("receipts")));
        QVERIFY(page);
        page->show_create_dialog();
        ReceiptFormWidget* form = page->form_widget();
        QTRY_COMPARE(form->pt_combo->count(), 2);
        form->pt_combo->setCurrentIndex(1);
        QCOMPARE(form->_report_cards.size(), 3);
        // The cards are laid out once the event loop runs again.
        QTest::qWait(50);
        for (ReportCardWidget* card : form->_report_cards) {
            QVERIFY(scroll_into_view(card, &window));
            QTest::mouseClick(card, Qt::LeftButton);
        }
        QTRY_COMPARE(form->selected_reports.size(), 3);
        // Beside the totals bar, the column opens on its lines, the payment and every row of the
        // totals, whole above the bar without a turn of the wheel.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (QLabel* label : form->findChildren<QLabel*>()) {
            const QString look = label->property("look").toString();
            if (label->text() == QLatin1String("4. Payment & Totals") || look == QLatin1String("receipt_pay_caption")
                || look == QLatin1String("receipt_total_caption"))
                QVERIFY2(wholly_in_view(label, &window), qPrintable(label->text() + QStringLiteral(" is cut at opening")));
        }
        const QWidget* bar = form->findChild<QWidget*>(QStringLiteral("ReceiptGrandCard"));
        for (QWidget* field : QList<QWidget*>{form->items_table, form->pay_mode, form->pay_status, form->amt_paid,
                                              form->lbl_subtot, form->f_disc_flat, form->f_disc_pct, form->f_tax}) {
            QVERIFY2(wholly_in_view(field, &window), field->metaObject()->className());
            QVERIFY(in_window(field, &window).bottom() < in_window(bar, &window).top());
        }
        if (refused) {
            QVERIFY(scroll_into_view(form->f_disc_flat, &window));
            QTest::mouseClick(form->f_disc_flat, Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), form->f_disc_flat);
            form->f_disc_flat->selectAll();
            QTest::keyClicks(form->f_disc_flat, QStringLiteral("99999"));
            QVERIFY(form->lbl_bill_refusal->isVisible());
            // The refusal takes room from the column; the discount being typed stays whole.
            QTRY_VERIFY2(wholly_in_view(form->f_disc_flat, &window), "the typed discount is cut by the refusal");
        }
        QTest::qWait(50);
        const QString shot = QStringLiteral("receipt_form_%1x%2_%3%4")
                                 .arg(screen.width())
                                 .arg(screen.height())
                                 .arg(theme, refused ? QStringLiteral("_refused") : QString());
        QVERIFY(window.grab().save(shot_path(shot)));

        QList<QWidget*> fields{form->pt_combo,   form->btn_sel_all, form->items_table, form->pay_mode,
                               form->pay_status, form->amt_paid,    form->f_disc_flat, form->f_disc_pct,
                               form->f_tax,      form->lbl_subtot,  form->lbl_grand,   form->lbl_advance,
                               form->lbl_due,    form->btn_cancel,  form->btn_generate};
        for (ReportCardWidget* card : form->_report_cards) fields << card;
        // The headings and captions that say what each field is.
        for (QLabel* label : form->findChildren<QLabel*>()) {
            const QString look = label->property("look").toString();
            if (look == QLatin1String("receipt_section") || look == QLatin1String("receipt_pay_caption")
                || look == QLatin1String("receipt_total_caption"))
                fields << label;
        }
        fields << form->findChild<QWidget*>(QStringLiteral("ReceiptGrandCard"));
        if (refused) fields << form->lbl_bill_refusal;
        for (QWidget* field : fields) {
            const auto* label = qobject_cast<QLabel*>(field);
            const QString name = label                           ? label->text()
                                 : field->objectName().isEmpty() ? QString::fromLatin1(field->metaObject()->className())
                                                                 : field->objectName();
            QVERIFY2(scroll_into_view(field, &window), qPrintable(name + QStringLiteral(" is never shown whole")));
            // As high as it needs, or as its fixed height.
            const int needed = std::min(field->minimumSizeHint().height(), field->maximumHeight());
            QVERIFY2(field->height() >= needed,
                     qPrintable(QStringLiteral("%1 is %2 px high of %3").arg(name).arg(field->height()).arg(needed)));
            // Nothing else of the form lies over it.
            for (QWidget* other : fields) {
                if (other == field || !other->isVisible() || !wholly_in_view(other, &window)
                    || other->isAncestorOf(field) || field->isAncestorOf(other))
                    continue;
                QVERIFY2(!in_window(field, &window).intersects(in_window(other, &window)),
                         qPrintable(name + QStringLiteral(" overlaps ") + other->metaObject()->className()));
            }
        }
    }
};

QTEST_MAIN(ReceiptFormOnSmallScreensTest)
#include "test_receipt_form_on_small_screens.moc"
