// Back on every record form of the real main window: a form holding typed input asks before it
// drops it, an untouched one closes at once.
#include "app/main_window.h"
#include "pages/page_hooks.h"
#include "support/desk_window.h"
#include "support/modal_answer.h"
#include "support/shot_path.h"
#include "support/shown_box.h"
#include "support/signed_in_user.h"
#include "ui/ribbon/ribbon_toolbar.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

namespace {

// The first text field of the open form a person would type into.
QLineEdit* first_text_field(QWidget* form)
{
    for (QLineEdit* field : form->findChildren<QLineEdit*>()) {
        const QWidget* owner = field->parentWidget();
        if (qobject_cast<const QComboBox*>(owner) || qobject_cast<const QAbstractSpinBox*>(owner)) continue;
        if (field->isVisible() && field->isEnabled() && !field->isReadOnly()) return field;
    }
    return nullptr;
}

QPushButton* ribbon_button(const MainWindow& window, const QString& text)
{
    for (QPushButton* button : window.ribbon->findChildren<QPushButton*>()) {
        if (button->text() == text && button->isVisible()) return button;
    }
    return nullptr;
}

}  // namespace

class FormsAskBeforeLeavingTest : public QObject {
    Q_OBJECT

private slots:
    void back_asks_before_a_changed_form_is_dropped_data()
    {
        QTest::addColumn<QString>("page_id");
        QTest::addColumn<bool>("typed");
        for (const char* page : {"doctors", "clinics", "collection_centers", "sample_collectors", "pathologists",
                                 "test_categories", "diagnostic_tests", "samples", "user_management"}) {
            QTest::addRow("%s, typed", page) << QString::fromLatin1(page) << true;
            QTest::addRow("%s, untouched", page) << QString::fromLatin1(page) << false;
        }
    }
    void back_asks_before_a_changed_form_is_dropped()
    {
        QFETCH(QString, page_id);
        QFETCH(bool, typed);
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
            emit window.ribbon->back_requested();
            QVERIFY(QApplication::activeModalWidget() == nullptr);
            QCOMPARE(stack->currentIndex(), 0);
            return;
        }
        QLineEdit* field = first_text_field(stack->currentWidget());
        QVERIFY(field);
        QTest::keyClicks(field, QStringLiteral("Typed 7"));
        const QString kept = field->text();

        // No keeps the form with what was typed; Yes drops it.
        for (const QString& answer : {QStringLiteral("No"), QStringLiteral("Yes")}) {
            auto shown = std::make_shared<ShownBox>();
            answer_next_modal([shown, answer](QDialog* box) {
                *shown = read_box(box);
                click_button(box, answer);
            });
            emit window.ribbon->back_requested();
            QVERIFY(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
            QCOMPARE(shown->kind, QStringLiteral("question"));
            QVERIFY2(shown->labels.contains(QStringLiteral("Discard unsaved changes?")), qPrintable(shown->message));
            if (answer == QLatin1String("No")) {
                QCOMPARE(stack->currentIndex(), form_view);
                QCOMPARE(field->text(), kept);
                window.grab().save(shot_path(QStringLiteral("form_kept_after_back_") + page_id));
            }
        }
        QCOMPARE(stack->currentIndex(), 0);
        QCOMPARE(window._current_page, page_id);
    }
};

QTEST_MAIN(FormsAskBeforeLeavingTest)
#include "test_forms_ask_before_leaving.moc"
