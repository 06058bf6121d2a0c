/*
 * Drives the text prompt as a user would and checks the returned text and flag, the initial focus
 * and selection, and the dialog's size. Because show_input() returns only when the dialog is
 * closed, the tests first hand a callback to answer_next_modal() and let it act on the open
 * dialog. The width depends on the primary screen, so those rows start child processes that run
 * one test slot of this same class.
 */
#include "support/modal_answer.h"
#include "support/screen_process.h"
#include "ui/input_dialog.h"

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

QPushButton* close_button(QDialog* dialog)
{
    // Searches only below the title bar, so that the buttons of the dialog's body are not picked
    // up. Both lookups have to succeed.
    return dialog->findChild<QWidget*>(QStringLiteral("inputTitleBar"))->findChild<QPushButton*>();
}

// Plays the steps on the open dialog: "type:<text>" types at the caret, "Upload"/"Cancel"
// click, "close" presses the title bar's close button, "Escape"/"Return" press the key, and
// "open" checks that the dialog is still open.
void play(QDialog* dialog, const QStringList& steps)
{
    auto* field = dialog->findChild<QLineEdit*>();
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1String("type:"))) {
            QTest::keyClicks(field, step.mid(5));
        } else if (step == QLatin1String("close")) {
            QTest::mouseClick(close_button(dialog), Qt::LeftButton);
        } else if (step == QLatin1String("Escape")) {
            QTest::keyClick(field, Qt::Key_Escape);
        } else if (step == QLatin1String("Return")) {
            QTest::keyClick(field, Qt::Key_Return);
        } else if (step == QLatin1String("open")) {
            QVERIFY(dialog->isVisible());
        } else {
            // Any other step is taken as a button's caption, so a misspelt step ends up here too.
            click_button(dialog, step);
        }
    }
}

}  // namespace

class InputDialogTest : public QObject {
    Q_OBJECT

private slots:
    void answers_data()
    {
        QTest::addColumn<QString>("default_text");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        // The default is selected when the dialog opens, so typing replaces it and the result does
        // not begin with the default.
        QTest::newRow("typed name is trimmed")
            << "My Report Template" << QStringList{"type:  Lab Report \t", "Upload"} << "Lab Report" << true;
        QTest::newRow("untouched default")
            << "  My Invoice Template " << QStringList{"Upload"} << "My Invoice Template" << true;
        // Upload on an empty field must leave the dialog open, so the row needs Cancel to end the
        // modal call.
        QTest::newRow("empty field stays open") << "" << QStringList{"Upload", "open", "Cancel"} << "" << false;
        QTest::newRow("spaces and tabs stay open")
            << "x" << QStringList{"type: \t ", "Upload", "open", "Cancel"} << "" << false;
        QTest::newRow("blank default needs a name")
            << "   " << QStringList{"Upload", "open", "type:Cloud", "Upload"} << "Cloud" << true;
        // Each way of backing out gives an empty text, not what was typed.
        QTest::newRow("typed then cancelled") << "" << QStringList{"type:Kept?", "Cancel"} << "" << false;
        QTest::newRow("typed then closed") << "" << QStringList{"type:Kept?", "close"} << "" << false;
        QTest::newRow("typed then Escape") << "" << QStringList{"type:Kept?", "Escape"} << "" << false;
        QTest::newRow("Return neither confirms nor cancels")
            << "" << QStringList{"type:Name", "Return", "open", "Upload"} << "Name" << true;
    }

    void answers()
    {
        QFETCH(QString, default_text);
        QFETCH(QStringList, steps);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        answer_next_modal([steps](QDialog* dialog) { play(dialog, steps); });
        const auto [answer, confirmed] =
            show_input(nullptr, QStringLiteral("Upload to Cloud"),
                       QStringLiteral("Enter a name for this cloud template:"), default_text);
        QCOMPARE(answer, text);
        QCOMPARE(confirmed, ok);
    }

    void opens_with_the_default_selected_under_the_caret()
    {
        answer_next_modal([](QDialog* dialog) {
            auto* field = dialog->findChild<QLineEdit*>();
            QCOMPARE(field->text(), QStringLiteral("My Report Template"));
            QCOMPARE(field->selectedText(), QStringLiteral("My Report Template"));
            // Focus arrives through the event loop once the window is active, so it is polled
            // instead of checked once.
            QTRY_VERIFY(field->hasFocus());
            // Closes the dialog; show_input() below would not return otherwise.
            dialog->reject();
        });
        show_input(nullptr, QStringLiteral("Upload to Cloud"), QStringLiteral("Enter a name for this cloud template:"),
                   QStringLiteral("My Report Template"));
    }

    void height_is_that_of_its_contents_data()
    {
        QTest::addColumn<QString>("label");
        QTest::newRow("report prompt") << "Enter a name for this cloud template:";
        QTest::newRow("prompt wider than the dialog")
            << "A prompt label much wider than the dialog could ever be, kept on one line";
    }

    void height_is_that_of_its_contents()
    {
        QFETCH(QString, label);
        StyledInputDialog dialog(nullptr, QStringLiteral("Upload to Cloud"), label,
                                 QStringLiteral("My Report Template"));
        dialog.show();
        // Showing the dialog settles its layout, so sizes are read only after it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.height(), dialog.layout()->totalSizeHint().height());
        // Below "Upload" only the button row's 24 px, the card's border and the shadow's 12 px remain.
        QPushButton* upload = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String("Upload")) upload = button;
        }
        QVERIFY(upload);
        const QRect in_dialog(upload->mapTo(&dialog, QPoint(0, 0)), upload->size());
        // bottom() is the last pixel row inside the button, hence the extra 1. In a dialog 300 px
        // high it has to be 262, as 300 - 1 - 262 = 37.
        QCOMPARE(dialog.height() - 1 - in_dialog.bottom(), 24 + 1 + 12);
        QCOMPARE(dialog.findChild<QLineEdit*>()->height(), 42);
    }

    void width_follows_the_primary_screen_data()
    {
        QTest::addColumn<int>("screen_width");
        QTest::addColumn<int>("dialog_width");
        // The rows fit 35 percent of the screen width, rounded down: 1024 * 0.35 = 358.4, 1257 *
        // 0.35 = 439.95 and 1258 * 0.35 = 440.3.
        QTest::newRow("1024") << 1024 << 358;
        QTest::newRow("1257") << 1257 << 439;
        QTest::newRow("1258") << 1258 << 440;
    }

    void width_follows_the_primary_screen()
    {
        QFETCH(int, screen_width);
        QFETCH(int, dialog_width);
        QString output;
        const int code = run_test_on_screen(screen_width, QStringLiteral("dialog_width_on_this_screen"),
                                            QString::number(dialog_width), &output);
        QVERIFY2(code == 0, qPrintable(output));
        // A skipped test also exits with 0, so the PASS line is needed to prove that the child
        // really made its comparison.
        QVERIFY2(output.contains(QStringLiteral("PASS   : InputDialogTest::dialog_width_on_this_screen()")),
                 qPrintable(output));
    }

    // Runs in the child processes started above.
    void dialog_width_on_this_screen()
    {
        const QString expected = qEnvironmentVariable("CORVUN_CHILD_ARGUMENT");
        // In a normal run the variable is unset and there is no expected width to compare with.
        if (expected.isEmpty()) QSKIP("runs only in a child process with its own screen");
        const StyledInputDialog dialog(
            nullptr, QStringLiteral("Upload to Cloud"),
            QStringLiteral("A prompt label much wider than the dialog could ever be, kept on one line"));
        // The dialog is never shown, so the constructor alone has to set the width, and the long
        // label must not stretch it.
        QCOMPARE(dialog.width(), expected.toInt());
    }
};

QTEST_MAIN(InputDialogTest)
#include "test_input_dialog.moc"
