// Leaving every record form of the real main window, by Back, by the form's own Close or Cancel
// and by closing the window: a form holding typed input asks before it drops it, an untouched
// one closes at once.
#include "app/main_window.h"
#include "pages/page_hooks.h"
#include "support/desk_window.h"
#include "support/modal_answer.h"
#include "support/program_style.h"
#include "support/shot_path.h"
#include "support/shown_box.h"
#include "support/signed_in_user.h"
#include "ui/ribbon/ribbon_toolbar.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QtTest>

namespace {

// The first text field of the open form a person would type into; the notes of a form whose
// other fields are all pickers.
QWidget* first_text_field(QWidget* form)
{
    for (QLineEdit* field : form->findChildren<QLineEdit*>()) {
        const QWidget* owner = field->parentWidget();
        if (qobject_cast<const QComboBox*>(owner) || qobject_cast<const QAbstractSpinBox*>(owner)) continue;
        if (field->isVisible() && field->isEnabled() && !field->isReadOnly()) return field;
    }
    for (QTextEdit* notes : form->findChildren<QTextEdit*>()) {
        if (notes->isVisible() && notes->isEnabled() && !notes->isReadOnly()) return notes;
    }
    return nullptr;
}

QString text_of(const QWidget* field)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(field)) return line->text();
    return qobject_cast<const QTextEdit*>(field)->toPlainText();
}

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
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        if ((button->text() == QLatin1String("Close") || button->text() == QLatin1String("Cancel"))
            && button->isVisible())
            return button;
    }
    return nullptr;
}

enum class Leave { Back, FormButton, WindowClose };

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

}  // namespace

Q_DECLARE_METATYPE(Leave)

class FormsAskBeforeLeavingTest : public QObject {
    Q_OBJECT

private slots:
    // The forms are shot in the look the program gives them.
    void initTestCase() { style_as_the_program(ThemeManager::current().name); }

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
        QVERIFY(QTest::qWaitFor([&] { return (add = ribbon_button(window, QStringLiteral("New"))) != nullptr; }));
        QTest::mouseClick(add, Qt::LeftButton);
        auto* page = dynamic_cast<FormStackPage*>(window.pages.value(page_id));
        QVERIFY(page);
        QStackedWidget* stack = page->form_stack();
        const int form_view = stack->currentIndex();
        QVERIFY(form_view > 0);

        if (!typed) {
            leave(window, stack, way);
            QVERIFY(QApplication::activeModalWidget() == nullptr);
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
        QTest::keyClicks(field, QStringLiteral("Typed 7"));
        const QString kept = text_of(field);

        // No keeps the form with what was typed; Yes drops it.
        for (const QString& answer : {QStringLiteral("No"), QStringLiteral("Yes")}) {
            auto shown = std::make_shared<ShownBox>();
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
                QCOMPARE(text_of(field), kept);
                if (way == Leave::Back)
                    window.grab().save(shot_path(QStringLiteral("form_kept_after_back_") + page_id));
            }
        }
        if (way == Leave::WindowClose) {
            QVERIFY(!window.isVisible());
            return;
        }
        QCOMPARE(stack->currentIndex(), 0);
        QCOMPARE(window._current_page, page_id);
    }
};

QTEST_MAIN(FormsAskBeforeLeavingTest)
#include "test_forms_ask_before_leaving.moc"
