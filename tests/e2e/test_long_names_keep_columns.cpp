// Long names chosen in a form's boxes, in the real main window at the front desk's smallest
// screen: the columns beside the box keep their room and every total stays in sight; a box's
// placeholder reads whole.
#include "core/isolated_text.h"
#include "data/connection.h"
#include "pages/forms/new_report_wizard_form.h"
#include "pages/patients/patients_page.h"
#include "pages/receipts/billing_page.h"
#include "pages/receipts/receipt_form_widget.h"
#include "pages/samples/sample_combo_box.h"
#include "pages/samples/sample_form_widget.h"
#include "pages/samples/samples_page.h"
#include "support/clinical_rows.h"
#include "support/desk_window.h"
#include "support/program_style.h"
#include "support/shot_path.h"
#include "support/signed_in_user.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/test_multi_select.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QtTest>

#include <algorithm>

namespace {

const QSize kSmallScreen(1366, 768);

// How much of `widget`'s width a person sees: inside the window and every view above it.
// A column that scrolls up and down may hold the widget below the fold.
int width_seen(const QWidget* widget)
{
    // All edges are put in the window's coordinates, because the parents sit at different depths
    // and their own coordinates cannot be compared with each other.
    int left = widget->mapTo(widget->window(), QPoint(0, 0)).x();
    int right = left + widget->width();
    // Each parent can only narrow the span. A box running from 900 to 1300 inside a view that ends
    // at 1200 is cut to 900 to 1200, so 300 of its 400 pixels count as seen.
    for (const QWidget* above = widget->parentWidget(); above; above = above->parentWidget()) {
        const int above_left = above->mapTo(widget->window(), QPoint(0, 0)).x();
        left = std::max(left, above_left);
        right = std::min(right, above_left + above->width());
    }
    // A widget pushed wholly outside one of its parents ends with its right edge left of its left
    // edge; that counts as 0 and not as a negative width.
    return std::max(0, right - left);
}

bool seen_across(const QWidget* widget) { return !widget->isHidden() && width_seen(widget) == widget->width(); }

// Picks the first entry whose text, passed through without_isolates, begins with `start`. Setting
// the index fires the box's usual change signals, so the form reacts to the choice.
void choose_entry_starting(QComboBox* combo, const QString& start)
{
    for (int index = 0; index < combo->count(); ++index) {
        if (without_isolates(combo->itemText(index)).startsWith(start)) {
            combo->setCurrentIndex(index);
            return;
        }
    }
    // qFail marks the running test as failed but does not by itself leave it: the caller goes on
    // with the box unchanged.
    QTest::qFail(qPrintable(QStringLiteral("no entry %1").arg(start)), __FILE__, __LINE__);
}

}  // namespace

// The first two tests share one method: measure the neighbours of a box while it is empty, choose
// a very long name, let the layout settle and measure again. The third compares each placeholder's
// text width with the room its field has.
class LongNamesKeepColumnsTest : public QObject {
    Q_OBJECT

private slots:
    // The forms are shot in the look the program gives them.
    void initTestCase() { style_as_the_program(ThemeManager::current().name); }

    void the_receipt_totals_stay_in_sight_beside_a_long_patient_name()
    {
        // Declared before the window, so it is destroyed after it; the window is handed this
        // user's auth manager.
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        Db& conn = user.database().get_connection();
        // 67 characters with its title, as the front desk typed it.
        const QString first = QStringLiteral("Venkata Satya Lakshmi Narasimha");
        const QString last = QStringLiteral("Raghavendra Subrahmanyam Ayyar");
        QCOMPARE((QStringLiteral("Mrs. ") + first + QLatin1Char(' ') + last).size(), 67);
        const qint64 patient = add_patient(conn, first, last, QStringLiteral("Mrs."));
        const qint64 cbc = add_test(conn, QStringLiteral("Complete Blood Count (CBC)"));
        add_report(conn, patient, cbc);
        conn.commit();

        DeskWindow desk(*user.auth(), kSmallScreen);
        desk.window.switch_page(QStringLiteral("receipts"));
        auto* page = qobject_cast<BillingPage*>(desk.window.pages.value(QStringLiteral("receipts")));
        QVERIFY(page);
        page->show_create_dialog();
        ReceiptFormWidget* form = page->form_widget();
        // Layouts are recalculated through posted events. Without a turn of the event loop the
        // widths read next could be those from before the form was laid out.
        QTest::qWait(50);
        const QList<QWidget*> totals{form->amt_paid, form->f_disc_flat, form->lbl_grand, form->lbl_due};
        QList<int> widths;
        // These widths, taken before a patient is chosen, are what the later ones must equal.
        for (QWidget* shown : totals) widths << shown->width();

        choose_entry_starting(form->pt_combo, QStringLiteral("Mrs. ") + first);
        QTest::qWait(50);
        desk.window.grab().save(shot_path(QStringLiteral("receipt_form_long_patient_name_1366")));
        for (int i = 0; i < totals.size(); ++i) {
            // The position in `totals` is added to the message so that a failure can be told apart
            // even where a widget has no object name.
            QVERIFY2(seen_across(totals.at(i)), qPrintable(totals.at(i)->objectName() + QString::number(i)));
            // Being in sight is not enough: a column squeezed to half its width would still pass
            // seen_across.
            QCOMPARE(totals.at(i)->width(), widths.at(i));
        }
        // The box shows the name from its start.
        QCOMPARE(form->pt_combo->lineEdit()->cursorPosition(), 0);
    }

    void the_wizard_test_list_keeps_its_room_beside_a_long_doctor_name()
    {
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        Db& conn = user.database().get_connection();
        add_test(conn, QStringLiteral("Complete Blood Count (CBC)"));
        // Five characters repeated 60 times make a name of 300, far wider than the whole window.
        const QString doctor = QStringLiteral("Rama ").repeated(60);
        add_doctor(conn, doctor);
        conn.commit();

        DeskWindow desk(*user.auth(), kSmallScreen);
        desk.window.switch_page(QStringLiteral("patients"));
        auto* page = qobject_cast<PatientsPage*>(desk.window.pages.value(QStringLiteral("patients")));
        QVERIFY(page);
        page->add_patient_wizard();
        NewReportWizardForm* wizard = page->new_report_wizard();
        QTest::keyClicks(wizard->fname_input, QStringLiteral("Meera"));
        QTest::mouseClick(wizard->btn_next, Qt::LeftButton);
        // Stops the test here if Next kept the wizard on its first step, since the test list would
        // otherwise be measured while its step is not showing.
        QCOMPARE(wizard->wizard_stack->currentIndex(), 1);
        QTest::qWait(50);
        const int list_width = wizard->test_widget->width();

        // The doctor was stored without a title, while the entry in the box begins with one.
        choose_entry_starting(wizard->doctor_combo, QStringLiteral("Dr. Rama Rama"));
        QTest::qWait(50);
        desk.window.grab().save(shot_path(QStringLiteral("wizard_long_doctor_name_1366")));
        QCOMPARE(wizard->test_widget->width(), list_width);
        QVERIFY(seen_across(wizard->test_widget));
        QVERIFY(seen_across(wizard->doctor_combo));
    }

    void the_sample_form_placeholders_read_whole()
    {
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        DeskWindow desk(*user.auth(), kSmallScreen);
        desk.window.switch_page(QStringLiteral("samples"));
        auto* page = qobject_cast<SamplesPage*>(desk.window.pages.value(QStringLiteral("samples")));
        QVERIFY(page);
        page->add_sample();
        SampleFormWidget* form = page->form_widget();
        QTest::qWait(50);
        desk.window.grab().save(shot_path(QStringLiteral("sample_form_placeholders_1366")));
        // The casts give the four boxes one common type, which the braced list needs to be
        // iterated.
        for (QComboBox* picker : {static_cast<QComboBox*>(form->patient_combo), static_cast<QComboBox*>(form->doctor_combo),
                                  static_cast<QComboBox*>(form->collector_combo),
                                  static_cast<QComboBox*>(form->center_combo)}) {
            QLineEdit* field = picker->lineEdit();
            // Measured in the field's own font, so a change of style or font size is taken into
            // account. A text 120 pixels wide needs a field of at least 124.
            const int needed = field->fontMetrics().horizontalAdvance(field->placeholderText());
            // The field's own side margins take a few pixels of its contents.
            QVERIFY2(needed + 4 <= field->contentsRect().width(),
                     qPrintable(QStringLiteral("\"%1\" needs %2, has %3")
                                    .arg(field->placeholderText())
                                    .arg(needed)
                                    .arg(field->contentsRect().width())));
            QVERIFY(seen_across(picker));
        }
    }
};

QTEST_MAIN(LongNamesKeepColumnsTest)
#include "test_long_names_keep_columns.moc"
