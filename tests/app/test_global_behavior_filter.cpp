// The application-wide input filter on real fields: what the user types, what stays as typed.
#include "app/global_behavior_filter.h"
#include "app/input_casing.h"
#include "app/login/auth_input.h"
#include "app/login/login_window.h"
#include "app/login/registration_window.h"
#include "support/sign_in_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

namespace {

using FieldSetup = std::function<void(QLineEdit*)>;

FieldSetup named(const QString& name)
{
    return [name](QLineEdit* field) { field->setObjectName(name); };
}
FieldSetup placeholder(const QString& text)
{
    return [text](QLineEdit* field) { field->setPlaceholderText(text); };
}

}  // namespace

Q_DECLARE_METATYPE(FieldSetup)

class GlobalBehaviorFilterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qApp->installEventFilter(&filter_); }

    void the_casing_raises_word_initials_only_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cased");
        QTest::newRow("two names") << "anna maria"
                                   << "Anna Maria";
        QTest::newRow("only blanks separate words") << "mary-jane o'neil"
                                                    << "Mary-jane O'neil";
        QTest::newRow("blanks survive") << "  anna  "
                                        << "  Anna  ";
        QTest::newRow("no letter is lowered") << "mcDONALD"
                                              << "McDONALD";
        QTest::newRow("every word") << "van der berg"
                                    << "Van Der Berg";
        QTest::newRow("beyond latin") << "émile ölçer"
                                      << "Émile Ölçer";
        QTest::newRow("empty") << ""
                               << "";
    }
    void the_casing_raises_word_initials_only()
    {
        QFETCH(QString, typed);
        QFETCH(QString, cased);
        QCOMPARE(raise_word_initials(typed), cased);
    }

    void typing_into_a_field_data()
    {
        QTest::addColumn<FieldSetup>("setup");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const FieldSetup plain = [](QLineEdit*) {};
        QTest::newRow("a name field") << plain << "anna maria"
                                      << "Anna Maria";
        QTest::newRow("a search box") << placeholder("Search patients...") << "anna"
                                      << "Anna";
        QTest::newRow("a unit by its placeholder") << placeholder("Unit") << "mg/dL"
                                                   << "mg/dL";
        QTest::newRow("a unit by its object name") << named("unit_input") << "µmol/L"
                                                   << "µmol/L";
        QTest::newRow("a range") << placeholder("Normal range (e.g. 70-110)") << "neg to pos"
                                 << "neg to pos";
        QTest::newRow("a code") << named("testCodeEdit") << "hba1c"
                                << "hba1c";
        QTest::newRow("an ID") << placeholder("Sample ID") << "lab-001x"
                               << "lab-001x";
        QTest::newRow("an e-mail by placeholder") << placeholder("E-mail address") << "anna@lab.in"
                                                  << "anna@lab.in";
        QTest::newRow("an @ in the placeholder") << placeholder("name@lab.in") << "anna"
                                                 << "anna";
        QTest::newRow("an e-mail by object name") << named("contactEMAIL") << "anna"
                                                  << "anna";
        QTest::newRow("a URL") << placeholder("Website URL") << "www.lab.in"
                               << "www.lab.in";
        QTest::newRow("a password") << FieldSetup([](QLineEdit* f) { f->setEchoMode(QLineEdit::Password); })
                                    << "secret word"
                                    << "secret word";
    }
    void typing_into_a_field()
    {
        QFETCH(FieldSetup, setup);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QWidget screen;
        auto* field = new QLineEdit(new QWidget(&screen));
        setup(field);
        show_and_focus(&screen, field);
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), shown);
    }

    void screens_whose_fields_keep_their_case_data()
    {
        QTest::addColumn<QString>("class_name");
        QTest::addColumn<bool>("uncased");
        for (const char* screen : {"ParameterResultRow", "LoginWindow", "RegistrationWindow", "SettingsPage",
                                   "UserFormWidget", "UserManagementPage", "TestFormWidget", "ParameterInputRow"}) {
            QTest::newRow(screen) << screen << true;
        }
        QTest::newRow("a patient form") << "PatientFormWidget" << false;
        QTest::newRow("letter case matters") << "testformwidget" << false;
    }
    void screens_whose_fields_keep_their_case()
    {
        QFETCH(QString, class_name);
        QFETCH(bool, uncased);
        QCOMPARE(is_uncased_screen(class_name), uncased);
    }

    void the_sign_in_windows_fields_keep_their_case()
    {
        SignInFixture fixture;
        LoginWindow login(fixture.auth, SignInFixture::identity(), fixture.files());
        RegistrationWindow registration(fixture.auth, SignInFixture::identity(), fixture.files());
        for (QWidget* window : {static_cast<QWidget*>(&login), static_cast<QWidget*>(&registration)}) {
            for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
                if (field->echoMode() != QLineEdit::Normal || !field->isEnabled()) continue;
                show_and_focus(window, field);
                QTest::keyClicks(field, QStringLiteral("dr anna"));
                QCOMPARE(field->text(), QStringLiteral("dr anna"));
            }
        }
    }

    void text_set_by_the_program_is_never_cased()
    {
        QWidget screen;
        auto* field = new QLineEdit(&screen);
        show_and_focus(&screen, field);
        field->setText(QStringLiteral("anna maria"));
        QCOMPARE(field->text(), QStringLiteral("anna maria"));
    }

    void typing_inside_the_text_keeps_the_cursor()
    {
        QWidget screen;
        auto* field = new QLineEdit(&screen);
        show_and_focus(&screen, field);
        QTest::keyClicks(field, QStringLiteral("Anna"));
        field->setCursorPosition(0);
        QTest::keyClick(field, Qt::Key_Delete);
        QCOMPARE(field->text(), QStringLiteral("Nna"));
        QCOMPARE(field->cursorPosition(), 0);
    }

    void the_decision_is_taken_at_the_first_focus()
    {
        QWidget screen;
        auto* cased = new QLineEdit(&screen);
        auto* uncased = new QLineEdit(&screen);
        uncased->setEchoMode(QLineEdit::Password);
        show_and_focus(&screen, cased);
        show_and_focus(&screen, uncased);
        cased->setEchoMode(QLineEdit::Password);
        uncased->setEchoMode(QLineEdit::Normal);
        show_and_focus(&screen, cased);
        QTest::keyClicks(cased, QStringLiteral("anna"));
        show_and_focus(&screen, uncased);
        QTest::keyClicks(uncased, QStringLiteral("anna"));
        QCOMPARE(cased->text(), QStringLiteral("Anna"));
        QCOMPARE(uncased->text(), QStringLiteral("anna"));
    }

    void a_left_click_opens_an_editable_combos_suggestions_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("opens");
        QTest::newRow("left click, editable") << true << int(Qt::LeftButton) << true;
        QTest::newRow("right click") << true << int(Qt::RightButton) << false;
        QTest::newRow("not editable") << false << int(Qt::LeftButton) << false;
    }
    void a_left_click_opens_an_editable_combos_suggestions()
    {
        QFETCH(bool, editable);
        QFETCH(int, button);
        QFETCH(bool, opens);
        QWidget screen;
        auto* combo = new QComboBox(&screen);
        combo->addItems({QStringLiteral("Dr Sen"), QStringLiteral("Dr Rao")});
        combo->setEditable(true);
        combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
        QLineEdit* field = combo->lineEdit();
        show_and_focus(&screen, field);
        combo->setEditable(editable);
        QTest::mouseClick(field, Qt::MouseButton(button));
        QTest::qWait(50);
        QCOMPARE(QApplication::activePopupWidget() != nullptr, opens);
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

private:
    static void show_and_focus(QWidget* screen, QWidget* field)
    {
        screen->show();
        QApplication::setActiveWindow(screen);
        QVERIFY(QTest::qWaitForWindowActive(screen));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
    }

    GlobalBehaviorFilter filter_;
};

QTEST_MAIN(GlobalBehaviorFilterTest)
#include "test_global_behavior_filter.moc"
