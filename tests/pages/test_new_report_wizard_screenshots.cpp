/*
 * Drives the report wizard from the patient's details to the printed PDF, once per theme row, and
 * saves a picture at each stage. One WizardDesk holds the page and its data for the whole run, so
 * each stage builds on what the earlier ones typed, ticked or clicked. After the finish button,
 * the new report must have reached the list before its PDF action can be called. The file which
 * that action reports is what pdftoppm turns into the last picture.
 */
#include "support/shot_window.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"
#include "ui/widgets/rich_text_editor/rich_text_editor_widget.h"
#include "ui/widgets/row_actions.h"
#include "ui/widgets/row_actions_delegate.h"
#include "wizard_desk.h"

#include <QDir>
#include <QProcess>
#include <QScrollArea>
#include <QTextEdit>

// Pictures of each step and of the printed report, for a person to look at; they assert only
// that they were taken.
class TestNewReportWizardScreenshots : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row, so the theme one row sets does not carry over to
    // whatever runs next.
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void every_step_data() { add_theme_rows(); }

    void every_step()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        WizardDesk desk;
        add_collector(desk.conn(), QStringLiteral("Kiran"), QStringLiteral("Das"), desk.center);
        add_doctor(desk.conn(), QStringLiteral("Farah Khan"), desk.clinic);
        NewReportWizardForm& form = desk.open();
        desk.page->resize(1366, 720);
        // The short wait lets the event loop finish layout and painting before the grab. The theme
        // is part of the name, as in wizard_light_1_patient, so the rows do not overwrite each
        // other's pictures.
        auto shot = [&](const QString& step) {
            QTest::qWait(50);
            QVERIFY(desk.page->grab().save(shot_path(QStringLiteral("wizard_%1_%2").arg(theme, step))));
        };

        QTest::keyClicks(form.fname_input, QStringLiteral("Meera"));
        QTest::keyClicks(form.lname_input, QStringLiteral("Iyer"));
        QTest::keyClicks(form.age_input, QStringLiteral("42"));
        QTest::keyClicks(form.phone_input, QStringLiteral("98450 12345"));
        QTest::keyClicks(form.address_input, QStringLiteral("12 MG Road, Bengaluru"));
        shot(QStringLiteral("1_patient"));

        QTest::mouseClick(form.btn_next, Qt::LeftButton);
        form.doctor_combo->setCurrentIndex(1);
        desk.tick(kCbc);
        desk.tick(kUrine);
        desk.tick(kWidal);
        QTest::keyClicks(form.notes_input, QStringLiteral("Fasting since 8 pm"));
        shot(QStringLiteral("2_sample"));

        QTest::mouseClick(form.btn_next2, Qt::LeftButton);
        QTest::keyClicks(desk.row_named(QStringLiteral("Hemoglobin (Hb)"))->result_input, QStringLiteral("10.9"));
        QTest::keyClicks(desk.row_named(QStringLiteral("Hematocrit (HCT)"))->result_input, QStringLiteral("41"));
        TestResultCard* card = form.result_section->test_cards().first();
        QTest::mouseClick(card->_interp_active, Qt::LeftButton);
        QTest::keyClicks(card->_interp_text_input, QStringLiteral("Mild anaemia"));
        // The button is found by its caption, and the break leaves just the first match opened for
        // editing.
        for (QPushButton* button : form.result_section->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("✏ Edit")) {
                QTest::mouseClick(button, Qt::LeftButton);
                break;
            }
        }
        shot(QStringLiteral("3_report_top"));
        auto* scroll = form.step3_widget->findChild<QScrollArea*>();
        scroll->ensureWidgetVisible(desk.titration_table());
        shot(QStringLiteral("3_report_titration"));
        scroll->ensureWidgetVisible(form.report_notes_input);
        QTest::keyClicks(form.report_notes_input->_editor, QStringLiteral("Repeat in two weeks."));
        shot(QStringLiteral("3_report_notes"));

        QTest::mouseClick(form.btn_finish, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !desk.page->is_loading() && desk.page->table->row_count() == 1; }, 5000));
        QString pdf;
        // Both answers are queued before the PDF action runs, because a modal box holds up the
        // code that opened it. The second is queued inside the first, ahead of the click that
        // leads to it. The path is everything after the first line of the message:
        // "Saved\n/tmp/r.pdf" would give "/tmp/r.pdf".
        answer_next_modal([&pdf](QDialog* question) {
            answer_next_modal([&pdf](QDialog* box) {
                pdf = read_box(box).message.section(QLatin1Char('\n'), 1);
                click_button(box, QStringLiteral("OK"));
            });
            click_button(question, QStringLiteral("No (Blank Space)"));
        });
        const ListTableModel* rows = desk.page->table->rows();
        // The row's actions travel as model data in the last column, so the callback can be called
        // without aiming a click at a painted button.
        const RowActions actions =
            rows->index(0, rows->columnCount() - 1).data(RowActionsDelegate::ACTIONS_ROLE).value<RowActions>();
        for (const TableAction& action : actions.actions()) {
            if (action.tooltip == QStringLiteral("PDF")) action.callback();
        }
        QVERIFY(!pdf.isEmpty());
        QProcess rasteriser;
        // Renders page 1 only. With -singlefile, pdftoppm adds .png to the name it is given, so
        // the last four characters are taken off the shot path first.
        rasteriser.start(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"), QStringLiteral("-f"),
                          QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                          pdf, shot_path(QStringLiteral("wizard_%1_4_printed").arg(theme)).chopped(4)});
        QVERIFY(rasteriser.waitForFinished(60000));
        QCOMPARE(rasteriser.exitCode(), 0);
    }
};

QTEST_MAIN(TestNewReportWizardScreenshots)
#include "test_new_report_wizard_screenshots.moc"
