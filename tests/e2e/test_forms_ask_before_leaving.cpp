// Leaving every record form of the real main window, by Back, by the form's own Close or Cancel,
// by closing the window and by a theme switch, which builds every page again: a form holding
// typed input asks before it drops it, an untouched one closes at once.
#include "app/app_controller.h"
#include "app/main_window.h"
#include "data/local_db.h"
#include "data/repositories/settings.h"
#include "pages/invoice_templates/invoice_templates_page.h"
#include "pages/page_design/invoice_editor/invoice_template_editor.h"
#include "pages/page_hooks.h"
#include "pages/profile/profile_page.h"
#include "pages/receipts/billing_page.h"
#include "pages/receipts/receipt_form_widget.h"
#include "pages/reports/parameter_result_row.h"
#include "pages/reports/report_form_widget.h"
#include "pages/reports/reports_page.h"
#include "pages/reports/result_section.h"
#include "pages/samples/sample_combo_box.h"
#include "pages/settings/general_settings_card.h"
#include "pages/settings/settings_page.h"
#include "support/clinical_rows.h"
#include "support/desk_window.h"
#include "support/known_account.h"
#include "support/modal_answer.h"
#include "support/program_style.h"
#include "support/shot_path.h"
#include "support/shown_box.h"
#include "support/signed_in_user.h"
#include "support/temp_app_data.h"
#include "support/typed_pick.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/inputs.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTextEdit>
#include <QtTest>

namespace {

// The first text field of the open form a person would type into; the notes of a form whose
// other fields are all pickers.
QWidget* first_text_field(QWidget* form)
{
    // Combo boxes and spin boxes keep a line edit of their own as a child. Typing there would pick
    // or step a value instead of entering text, so such fields are passed over, and so are hidden,
    // disabled and read-only ones.
    for (QLineEdit* field : form->findChildren<QLineEdit*>()) {
        const QWidget* owner = field->parentWidget();
        if (qobject_cast<const QComboBox*>(owner) || qobject_cast<const QAbstractSpinBox*>(owner)) continue;
        if (field->isVisible() && field->isEnabled() && !field->isReadOnly()) return field;
    }
    // Reached when no line edit qualifies; null means that the form has nothing to type into.
    for (QTextEdit* notes : form->findChildren<QTextEdit*>()) {
        if (notes->isVisible() && notes->isEnabled() && !notes->isReadOnly()) return notes;
    }
    return nullptr;
}

// Takes what first_text_field() returns. The second cast is not checked, so a widget that is
// neither a line edit nor a text edit must not be passed.
QString text_of(const QWidget* field)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(field)) return line->text();
    return qobject_cast<const QTextEdit*>(field)->toPlainText();
}

// Null as long as no visible button has the text. The callers poll with it after switching pages,
// until the ribbon shows the new page's buttons.
QPushButton* ribbon_button(const MainWindow& window, const QString& text)
{
    for (QPushButton* button : window.ribbon->findChildren<QPushButton*>()) {
        if (button->text() == text && button->isVisible()) return button;
    }
    return nullptr;
}

// The form's own button that closes it without saving.
QPushButton* close_button(QWidget* form)
{
    // Hidden buttons are passed over, so a Close on a part of the form that is not showing is not
    // pressed by mistake.
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        if ((button->text() == QLatin1String("Close") || button->text() == QLatin1String("Cancel"))
            && button->isVisible())
            return button;
    }
    return nullptr;
}

enum class Leave { Back, FormButton, WindowClose };

// When the form asks a question, this call does not return until it is answered, so the caller
// arms the answer first. QFAIL marks the test as failed but leaves this function alone, not the
// calling test.
void leave(MainWindow& window, QStackedWidget* stack, Leave way)
{
    switch (way) {
    case Leave::Back: emit window.ribbon->back_requested(); break;
    case Leave::FormButton:
        if (QPushButton* button = close_button(stack->currentWidget())) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QFAIL("the form has no Close or Cancel button");
        }
        break;
    case Leave::WindowClose: window.close(); break;
    }
}

// Entries that are not plain parameter rows are skipped. Null when the parameter has no row, or
// when its input is something other than a line edit.
QLineEdit* result_input(ReportFormWidget& form, const QString& parameter)
{
    for (QWidget* entry : form.result_section->parameter_rows()) {
        auto* row = qobject_cast<ParameterResultRow*>(entry);
        if (row && row->param_name == parameter) return qobject_cast<QLineEdit*>(row->result_input);
    }
    return nullptr;
}

// Unlike ribbon_button() this also finds a button that is not visible, and the first match wins.
QPushButton* button_named(QWidget* within, const QString& text)
{
    for (QPushButton* button : within->findChildren<QPushButton*>()) {
        if (button->text() == text) return button;
    }
    return nullptr;
}

// The program's window as start-up builds it, over a database of its own with a super admin
// signed in, and wired as start-up wires it: a saved theme builds every page again. The theme
// in use before comes back at the end.
struct ThemeSwitchDesk {
    // Two connections do the work: a changed theme restyles the program, and restyled widgets make
    // the controller reload its main window. They are kept as members, because both senders
    // outlive the fixture and would go on calling into it.
    ThemeSwitchDesk()
        : theme_before(current_theme.name),
          controller(std::make_unique<LocalDatabase>(data.root() + QStringLiteral("/lab.db"))),
          restyle(QObject::connect(ThemeManager::signal(), &ThemeSignal::theme_changed, qApp, &reapply_global_styles)),
          reload(QObject::connect(style_signal(), &StyleSignal::styles_reapplied, &controller,
                                  &AppController::soft_reload_main_window))
    {
        add_known_account(conn(), QStringLiteral("root"), QStringLiteral("super_admin"), QStringLiteral("{}"));
        // qFail() records the failure and returns, so the constructor runs to its end and the test
        // shows as failed.
        if (!controller.auth_manager->login(QStringLiteral("root"), kKnownPassword))
            QTest::qFail("sign-in refused", __FILE__, __LINE__);
    }
    // The connections are cut before the old theme is put back, so the restyling cannot set off
    // another reload of the window.
    ~ThemeSwitchDesk()
    {
        QObject::disconnect(restyle);
        QObject::disconnect(reload);
        style_as_the_program(theme_before);
    }

    Db& conn() { return controller.db->get_connection(); }

    // Builds and shows the window over what the database holds by then.
    MainWindow& open()
    {
        // The window belongs to the controller, because the connected reload slot is the
        // controller's and has to work on this very window. Tests add their rows before calling
        // this.
        controller.main_window =
            std::make_unique<MainWindow>(*controller.auth_manager, default_page_table(), hub, refused_probe_targets());
        MainWindow& window = *controller.main_window;
        window.resize(1366, 768);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) QTest::qFail("the window is not shown", __FILE__, __LINE__);
        return window;
    }

    // Ticks the settings page's dark theme and presses "Save UI Settings"; `answer` answers the
    // question it is to ask (none for an empty one), and what it showed is returned.
    std::shared_ptr<ShownBox> save_dark_theme(const QString& answer)
    {
        // A returned box with an empty kind means that no question was answered, which is how the
        // tests tell a silent switch from one that asked.
        MainWindow& window = *controller.main_window;
        // Goes to the settings by an ordinary page switch, so a form open on another page stays
        // there, out of sight, with its input.
        window.switch_page(QStringLiteral("settings"));
        auto* settings = qobject_cast<SettingsPage*>(window.pages.value(QStringLiteral("settings")));
        auto shown = std::make_shared<ShownBox>();
        if (!settings) {
            QTest::qFail("no settings page", __FILE__, __LINE__);
            return shown;
        }
        QCheckBox* dark = settings->general_settings->dark_mode;
        // click() toggles the box, so one already ticked would be switched off and the save would
        // not be a change to dark.
        if (dark->isChecked()) QTest::qFail("the dark theme is on already", __FILE__, __LINE__);
        dark->click();
        // Armed only when a question is expected: an answer left waiting could catch a later
        // dialog of the same test, such as the one at closing.
        if (!answer.isEmpty()) {
            answer_next_modal([shown, answer](QDialog* box) {
                *shown = read_box(box);
                click_button(box, answer);
            });
        }
        QPushButton* save = button_named(settings, QStringLiteral("Save UI Settings"));
        QTest::mouseClick(save, Qt::LeftButton);
        if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }))
            QTest::qFail("a box stays open", __FILE__, __LINE__);
        // Lets work that the save has put off to the event loop run before the caller looks at the
        // theme and the pages.
        QTest::qWait(50);
        return shown;
    }

    // The first member, so the theme's name is copied before any other part of the fixture is
    // built.
    const QString theme_before;
    TempAppData data;
    // The services outlive the window: its close hands the monitor to a worker.
    RecordingServices services;
    const ServiceHub hub = services.hub();
    // Declared after the data folder, the services and the hub, so it is destroyed before them and
    // takes the main window with it.
    AppController controller;
    const QMetaObject::Connection restyle;
    const QMetaObject::Connection reload;
};

}  // namespace

// Lets the enum travel through addColumn and QFETCH. The macro specialises a Qt template and
// therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Leave)

class FormsAskBeforeLeavingTest : public QObject {
    Q_OBJECT

private slots:
    // The forms are shot in the look the program gives them.
    void initTestCase() { style_as_the_program(ThemeManager::current().name); }

    // Ten pages, three ways to leave and both states of the form give 60 rows, with names such as
    // "doctors, typed, back".
    void back_asks_before_a_changed_form_is_dropped_data()
    {
        QTest::addColumn<QString>("page_id");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<Leave>("way");
        const std::pair<const char*, Leave> ways[] = {
            {"back", Leave::Back}, {"close button", Leave::FormButton}, {"window closed", Leave::WindowClose}};
        for (const char* page : {"doctors", "clinics", "collection_centers", "sample_collectors", "pathologists",
                                 "test_categories", "diagnostic_tests", "samples", "reports", "user_management"}) {
            for (const auto& [name, way] : ways) {
                QTest::addRow("%s, typed, %s", page, name) << QString::fromLatin1(page) << true << way;
                QTest::addRow("%s, untouched, %s", page, name) << QString::fromLatin1(page) << false << way;
            }
        }
    }
    void back_asks_before_a_changed_form_is_dropped()
    {
        QFETCH(QString, page_id);
        QFETCH(bool, typed);
        QFETCH(Leave, way);
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        DeskWindow desk(*user.auth(), QSize(1366, 768));
        MainWindow& window = desk.window;
        window.switch_page(page_id);
        QPushButton* add = nullptr;
        // The ribbon's New button may appear a little after the page switch. The lambda stores
        // what it finds, so add is set once the wait succeeds.
        QVERIFY(QTest::qWaitFor([&] { return (add = ribbon_button(window, QStringLiteral("New"))) != nullptr; }));
        QTest::mouseClick(add, Qt::LeftButton);
        // The page is reached as a FormStackPage, whatever its own class is, so one test body
        // serves all ten pages; null means it does not offer that interface.
        auto* page = dynamic_cast<FormStackPage*>(window.pages.value(page_id));
        QVERIFY(page);
        QStackedWidget* stack = page->form_stack();
        // Index 0 is the list and any higher one a form. The number is kept to tell later that No
        // left the same form open.
        const int form_view = stack->currentIndex();
        QVERIFY(form_view > 0);

        // No answer is armed on this path: an untouched form has to go without a question, and
        // nothing here would answer one.
        if (!typed) {
            leave(window, stack, way);
            QVERIFY(QApplication::activeModalWidget() == nullptr);
            // A closed window is hidden; the other two ways keep it open and lead back to the
            // list.
            if (way == Leave::WindowClose) {
                QVERIFY(!window.isVisible());
            } else {
                QCOMPARE(stack->currentIndex(), 0);
            }
            return;
        }
        // Some forms fill their pickers once the event loop runs again.
        QTest::qWait(50);
        QWidget* field = first_text_field(stack->currentWidget());
        QVERIFY(field);
        // Letters and a digit together, so that a field taking digits alone would still receive
        // the 7.
        QTest::keyClicks(field, QStringLiteral("Typed 7"));
        // Read back from the field and not taken from the typed text, because a field may refuse
        // or reshape some of the keys.
        const QString kept = text_of(field);

        // No keeps the form with what was typed; Yes drops it.
        for (const QString& answer : {QStringLiteral("No"), QStringLiteral("Yes")}) {
            // A fresh box for each round, so the second question cannot pass on what the first one
            // showed.
            auto shown = std::make_shared<ShownBox>();
            // No has to come first, because Yes ends the form. The same field is then left a
            // second time, which also shows that a refusal does not wear the question out.
            answer_next_modal([shown, answer](QDialog* box) {
                *shown = read_box(box);
                click_button(box, answer);
            });
            leave(window, stack, way);
            QVERIFY(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
            QCOMPARE(shown->kind, QStringLiteral("question"));
            QVERIFY2(shown->labels.contains(QStringLiteral("Discard unsaved changes?")), qPrintable(shown->message));
            if (answer == QLatin1String("No")) {
                QVERIFY(window.isVisible());
                QCOMPARE(stack->currentIndex(), form_view);
                // Compared with the text read before leaving, so a form that was rebuilt or
                // cleared behind the question fails.
                QCOMPARE(text_of(field), kept);
                if (way == Leave::Back)
                    window.grab().save(shot_path(QStringLiteral("form_kept_after_back_") + page_id));
            }
        }
        // After Yes a closed window has no list to return to, so the two checks below are for Back
        // and the form's button.
        if (way == Leave::WindowClose) {
            QVERIFY(!window.isVisible());
            return;
        }
        QCOMPARE(stack->currentIndex(), 0);
        // Back closes the form and stays on its page; it must not also step back to the page
        // visited before.
        QCOMPARE(window._current_page, page_id);
    }

    // Saving another theme in the settings while a report form on the reports page holds a typed
    // result asks first: No keeps the form, the result and the theme, Yes switches and drops them.
    void a_theme_switch_asks_before_a_changed_form_is_dropped_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("answer");
        QTest::newRow("typed, kept") << true << "No";
        QTest::newRow("typed, dropped") << true << "Yes";
        // An empty answer stands for no question at all, and save_dark_theme() then arms nothing.
        QTest::newRow("untouched") << false << "";
    }
    void a_theme_switch_asks_before_a_changed_form_is_dropped()
    {
        QFETCH(bool, typed);
        QFETCH(QString, answer);
        ThemeSwitchDesk desk;
        Db& conn = desk.conn();
        const QString theme_before = desk.theme_before;
        // The report form needs the whole chain: a patient, a sample of that patient, and a test
        // on the sample with a parameter Hb. Its range is 12 to 16, so the 13.5 typed later is an
        // ordinary value.
        const qint64 patient = add_patient(conn, QStringLiteral("Asha"), QStringLiteral("Rao"));
        const qint64 test = add_test(conn, QStringLiteral("Haemogram"));
        add_test_parameter(conn, test, QStringLiteral("Hb"), 12, 16);
        const qint64 sample = add_sample(conn, patient, QStringLiteral("LAB-7"));
        conn.execute(QStringLiteral("INSERT INTO sample_tests (sample_id, test_id) VALUES (?, ?)"), {sample, test});
        // Committed before the window is opened, so its pages read finished rows.
        conn.commit();
        MainWindow& window = desk.open();

        window.switch_page(QStringLiteral("reports"));
        QPushButton* add = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (add = ribbon_button(window, QStringLiteral("New"))) != nullptr; }));
        QTest::mouseClick(add, Qt::LeftButton);
        // A QPointer turns null when the page is destroyed, which is how the test sees that the
        // pages were built again.
        const QPointer<ReportsPage> reports = qobject_cast<ReportsPage*>(window.pages.value(QStringLiteral("reports")));
        QVERIFY(reports);
        // A plain pointer into the page. After the theme question it is used in the No branch
        // alone, where the page is known to have survived.
        ReportFormWidget* form = reports->form_widget();
        const int form_view = reports->stacked_widget->currentIndex();
        QVERIFY(form_view > 0);
        if (typed) {
            // The sample is picked first: its test brings the Hb row, and before that there is no
            // input to find.
            pick_by_typing(form->sample_combo, QStringLiteral("Asha"));
            QLineEdit* hb = result_input(*form, QStringLiteral("Hb"));
            QVERIFY(hb);
            QTest::keyClicks(hb, QStringLiteral("13.5"));
            // Checked before the theme is touched, so a missing question later points at the
            // switch and not at an edit that went unnoticed.
            QVERIFY(reports->has_unsaved_edits());
        }

        const std::shared_ptr<ShownBox> shown = desk.save_dark_theme(answer);
        // Asked exactly when something was typed: both a missing question and a needless one fail
        // here.
        QCOMPARE(shown->kind.isEmpty(), !typed);
        if (typed) {
            QCOMPARE(shown->kind, QStringLiteral("question"));
            QVERIFY2(shown->labels.contains(QStringLiteral("Discard unsaved changes?")), qPrintable(shown->message));
        }

        if (answer == QLatin1String("No")) {
            QCOMPARE(current_theme.name, theme_before);
            // The setting must be absent and not merely unchanged, since nothing has saved a theme
            // in this database before.
            QVERIFY(!get_setting(conn, QStringLiteral("theme_mode")));
            QVERIFY(reports);
            // The same object, not a new page under the same id; a rebuilt page would have lost
            // the form.
            QCOMPARE(window.pages.value(QStringLiteral("reports")), reports.data());
            // Saving left the window on the settings page, so the reports page is opened again to
            // see that the form still stands where it was.
            window.switch_page(QStringLiteral("reports"));
            QCOMPARE(window.content_area->currentWidget(), reports.data());
            QCOMPARE(reports->stacked_widget->currentIndex(), form_view);
            QCOMPARE(form->sample_combo->currentData().toLongLong(), sample);
            QCOMPARE(result_input(*form, QStringLiteral("Hb"))->text(), QStringLiteral("13.5"));
            // The page's ribbon and rows are laid out a turn of the event loop later.
            QTest::qWait(300);
            window.grab().save(shot_path(QStringLiteral("form_kept_after_theme_switch")));
        } else {
            // The old page may be deleted a little after the switch, so its end is waited for;
            // then the theme in use and the stored one both have to be dark.
            QTRY_VERIFY(!reports);
            QCOMPARE(current_theme.name, QStringLiteral("dark"));
            QCOMPARE(get_setting(conn, QStringLiteral("theme_mode")), QStringLiteral("dark"));
        }
        // The kept form asks once more as the window closes.
        auto asked_at_close = std::make_shared<ShownBox>();
        // After Yes, or with nothing typed, there is no input left to ask about, so no answer is
        // armed and the box stays empty for the last check.
        if (answer == QLatin1String("No")) {
            answer_next_modal([asked_at_close](QDialog* box) {
                *asked_at_close = read_box(box);
                click_button(box, QStringLiteral("Yes"));
            });
        }
        window.close();
        QVERIFY(QTest::qWaitFor([&window] { return !window.isVisible(); }));
        QCOMPARE(asked_at_close->kind.isEmpty(), answer != QLatin1String("No"));
    }

    // The pages whose input is not a record form's: the invoice designer, the receipt form
    // before any line, the own password and the settings page's other cards. Each holding typed
    // input is asked about before a theme switch builds it again, and No keeps the input; each
    // left untouched lets the switch go without a question.
    void a_theme_switch_asks_for_every_page_with_unsaved_input_data()
    {
        QTest::addColumn<QString>("page_id");
        QTest::addColumn<bool>("typed");
        for (const char* page : {"invoice_templates", "billing", "profile", "settings"}) {
            QTest::addRow("%s, typed", page) << QString::fromLatin1(page) << true;
            QTest::addRow("%s, untouched", page) << QString::fromLatin1(page) << false;
        }
    }
    void a_theme_switch_asks_for_every_page_with_unsaved_input()
    {
        QFETCH(QString, page_id);
        QFETCH(bool, typed);
        ThemeSwitchDesk desk;
        MainWindow& window = desk.open();
        window.switch_page(page_id);
        // Watches the page that is shown now: it has to turn null after a silent switch and stay
        // set after No.
        const QPointer<QWidget> page = window.pages.value(page_id);
        QVERIFY(page);
        // What the page shows of its input, read again after the question.
        std::function<QStringList()> shown_input;
        if (page_id == QLatin1String("invoice_templates")) {
            auto* library = qobject_cast<InvoiceTemplatesPage*>(page.data());
            QTRY_VERIFY(library->_new_btn->isVisible());
            QTest::mouseClick(library->_new_btn, Qt::LeftButton);
            // Index 1 is the designer; New alone does not count as input, which the untouched row
            // relies on.
            QCOMPARE(library->_stack->currentIndex(), 1);
            if (typed) {
                QTest::keyClicks(library->_name_input, QStringLiteral("Clinic Purple"));
                // A second kind of input next to the typed name: the Down key moves the focused
                // combo box to another entry.
                library->_editor->tbl_combo->setFocus();
                QTest::keyClick(library->_editor->tbl_combo, Qt::Key_Down);
            }
            // The lambda keeps plain pointers into the page, so it may be called only while the
            // page lives: before the switch and after a No. The lambdas of the other pages follow
            // the same rule.
            shown_input = [library] {
                return QStringList{QString::number(library->_stack->currentIndex()), library->_name_input->text(),
                                   library->_editor->tbl_combo->currentText()};
            };
        } else if (page_id == QLatin1String("billing")) {
            auto* billing = qobject_cast<BillingPage*>(page.data());
            QPushButton* add = nullptr;
            QVERIFY(QTest::qWaitFor([&] { return (add = ribbon_button(window, QStringLiteral("New"))) != nullptr; }));
            QTest::mouseClick(add, Qt::LeftButton);
            ReceiptFormWidget* form = billing->form_widget();
            QCOMPARE(billing->stacked_widget->currentWidget(), form);
            if (typed) {
                form->f_disc_flat->setFocus();
                // Selects the amount already in the field, so that 50 replaces it instead of being
                // written into it.
                QTest::keyClick(form->f_disc_flat, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(form->f_disc_flat, QStringLiteral("50"));
            }
            shown_input = [billing, form] {
                // The first two entries are the form's index and the current one. They are equal
                // while the form is open, so a form that was closed shows up as a difference.
                return QStringList{QString::number(billing->stacked_widget->indexOf(form)),
                                   QString::number(billing->stacked_widget->currentIndex()), form->f_disc_flat->text()};
            };
        } else if (page_id == QLatin1String("profile")) {
            auto* profile = qobject_cast<ProfilePage*>(page.data());
            QPushButton* change = nullptr;
            QTRY_VERIFY((change = button_named(profile, QStringLiteral("Change Password"))) != nullptr);
            QTest::mouseClick(change, Qt::LeftButton);
            QCOMPARE(profile->stacked->currentWidget(), profile->pwd_widget);
            if (typed) {
                // The confirmation is left empty: a half-filled form already counts as unsaved
                // input, and the empty field has to stay empty too.
                QTest::keyClicks(profile->_current_pwd, kKnownPassword);
                QTest::keyClicks(profile->_new_pwd, QStringLiteral("n3w-secret!"));
            }
            shown_input = [profile] {
                return QStringList{QString::number(profile->stacked->currentIndex()), profile->_current_pwd->text(),
                                   profile->_new_pwd->text(), profile->_confirm_pwd->text()};
            };
        } else {
            // Here the typed text is on the same page as the theme box, so the page that starts
            // the switch has to ask about its own input.
            auto* settings = qobject_cast<SettingsPage*>(page.data());
            ModernInput* lab_name = settings->general_settings->billing_company_name;
            if (typed) {
                lab_name->setFocus();
                // The quote and the dashes have to be in the field unchanged after the question,
                // character for character.
                QTest::keyClicks(lab_name, QStringLiteral("Typed Lab ' OR 1=1 --"));
            }
            shown_input = [lab_name] { return QStringList{lab_name->text()}; };
        }
        const QStringList before = shown_input();

        const std::shared_ptr<ShownBox> shown = desk.save_dark_theme(typed ? QStringLiteral("No") : QString());
        if (!typed) {
            QVERIFY2(shown->kind.isEmpty(), qPrintable(shown->message));
            QCOMPARE(current_theme.name, QStringLiteral("dark"));
            // The page was replaced, so shown_input must not be called any more; the branch closes
            // the window and returns.
            QTRY_VERIFY(!page);
            window.close();
            QVERIFY(QTest::qWaitFor([&window] { return !window.isVisible(); }));
            return;
        }
        QCOMPARE(shown->kind, QStringLiteral("question"));
        QVERIFY2(shown->labels.contains(QStringLiteral("Discard unsaved changes?")), qPrintable(shown->message));
        QCOMPARE(current_theme.name, desk.theme_before);
        QVERIFY(!get_setting(desk.conn(), QStringLiteral("theme_mode")));
        QVERIFY(page);
        QCOMPARE(window.pages.value(page_id), page.data());
        // One comparison for all four pages: which view is open, where there are several, and what
        // its fields hold.
        QCOMPARE(shown_input(), before);
        if (page_id == QLatin1String("settings"))
            window.grab().save(shot_path(QStringLiteral("settings_kept_after_theme_switch")));

        // The kept input asks once more as the window closes.
        auto asked_at_close = std::make_shared<ShownBox>();
        answer_next_modal([asked_at_close](QDialog* box) {
            *asked_at_close = read_box(box);
            click_button(box, QStringLiteral("Yes"));
        });
        window.close();
        QVERIFY(QTest::qWaitFor([&window] { return !window.isVisible(); }));
        // Answering No earlier saved nothing, so the input is still unsaved and closing has to ask
        // again; Yes then lets the window go.
        QCOMPARE(asked_at_close->kind, QStringLiteral("question"));
    }
};

QTEST_MAIN(FormsAskBeforeLeavingTest)
#include "test_forms_ask_before_leaving.moc"
