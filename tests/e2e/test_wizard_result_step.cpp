// The new-report wizard's result step in the real main window at the screen sizes the front desk
// uses, in both themes: the result rows fill the height the step has.
#include "data/connection.h"
#include "pages/forms/new_report_wizard_form.h"
#include "pages/patients/patients_page.h"
#include "pages/reports/result_section.h"
#include "support/clinical_rows.h"
#include "support/desk_window.h"
#include "support/shot_window.h"
#include "support/signed_in_user.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/test_multi_select.h"

#include <QCheckBox>
#include <QScrollArea>
#include <QStackedWidget>
#include <QtTest>

class WizardResultStepTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { use_theme(QStringLiteral("light")); }

    void the_rows_fill_the_step_data() { add_screen_and_theme_rows(); }
    void the_rows_fill_the_step()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, theme);
        use_theme(theme);
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("amna"), QStringLiteral("super_admin")));
        Db& conn = user.database().get_connection();
        // One test of many ungrouped results, as an extended liver panel has.
        const qint64 panel = add_test(conn, QStringLiteral("Extended Liver Panel"));
        for (int i = 1; i <= 24; ++i) add_test_parameter(conn, panel, QStringLiteral("Result %1").arg(i), 1, 10);
        conn.commit();
        DeskWindow desk(*user.auth(), screen);
        MainWindow& window = desk.window;
        window.switch_page(QStringLiteral("patients"));
        auto* page = qobject_cast<PatientsPage*>(window.pages.value(QStringLiteral("patients")));
        QVERIFY(page);
        page->add_patient_wizard();
        NewReportWizardForm& form = *page->new_report_wizard();
        QTest::keyClicks(form.fname_input, QStringLiteral("Meera"));
        QTest::mouseClick(form.btn_next, Qt::LeftButton);
        QCheckBox* box = form.test_widget->checkboxes.value(panel);
        QVERIFY(box);
        box->setChecked(true);
        QTest::mouseClick(form.btn_next2, Qt::LeftButton);
        QCOMPARE(form.wizard_stack->currentIndex(), 2);
        QTest::qWait(50);
        const QString name =
            QStringLiteral("wizard_result_step_%1x%2_%3").arg(screen.width()).arg(screen.height()).arg(theme);
        QVERIFY(window.grab().save(shot_path(name)));

        auto* scroll = form.step3_widget->findChild<QScrollArea*>();
        QVERIFY(scroll);
        const QRect seen = scroll->viewport()->rect();
        int whole = 0;
        const QList<QWidget*>& rows = form.result_section->parameter_rows();
        QVERIFY(rows.size() > 2);
        const int pitch = rows.at(1)->y() - rows.at(0)->y();
        for (QWidget* row : rows) {
            if (seen.contains(QRect(row->mapTo(scroll->viewport(), QPoint(0, 0)), row->size()))) ++whole;
        }
        QVERIFY(pitch > 0);
        // Above the first result sit the step's heading, the test's title and the column titles,
        // three rows' worth, and the view's lower edge may cut one more; results take the rest.
        constexpr int kHeadingRows = 4;
        const int fit = seen.height() / pitch - kHeadingRows;
        QVERIFY2(whole >= fit, qPrintable(QStringLiteral("%1 whole rows of %2 px shown in %3 px, %4 fit")
                                              .arg(whole)
                                              .arg(pitch)
                                              .arg(seen.height())
                                              .arg(fit)));
    }
};

QTEST_MAIN(WizardResultStepTest)
#include "test_wizard_result_step.moc"
