/*
 * Checks the modal message boxes by opening them for real and answering them from inside their own
 * event loop. The show functions block until the box closes, so a test first hands a callback to
 * answer_next_modal, then calls the function; the callback inspects the open box and closes it,
 * and only then does the call return for the last comparison. Colours are judged from grabbed
 * pixels, which ties those tests to the current theme, global state that cleanup resets after each
 * row. Width depends on the primary screen, so that test starts child processes that run one slot
 * of this same class.
 */
#include "support/modal_answer.h"
#include "support/program_style.h"
#include "support/screen_process.h"
#include "support/shot_path.h"
#include "ui/icons.h"
#include "ui/message_box.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <algorithm>

namespace {

// Test data carries these values as int columns; the tests cast them back before calling run.
enum class Show { Info, Warning, Error, Question };

// Runs one of the four functions and returns what it returned (false for the three without a result).
bool run(Show which, QWidget* parent = nullptr, const QString& title = QStringLiteral("Title"),
         const QString& message = QStringLiteral("Message"))
{
    // There is no default branch, so a compiler that checks enum switches can point out a kind
    // added to Show but not handled here.
    switch (which) {
    case Show::Info: show_info(parent, title, message); return false;
    case Show::Warning: show_warning(parent, title, message); return false;
    case Show::Error: show_error(parent, title, message); return false;
    case Show::Question: return show_question(parent, title, message);
    }
    // Reached only by a value outside the four enumerators, which a cast from int could produce;
    // it keeps every path returning a value.
    return false;
}

// The colour a widget shows near its left edge, halfway down: its fill, clear of text and icon and
// inside a focus ring.
QColor fill_of(QWidget* widget) { return widget->grab().toImage().pixelColor(6, widget->height() / 2); }

// Whether `button` wears a ring of `ring` at its left edge, halfway down, as its window shows it:
// the outermost pixel in that colour with a gap of another inside it, which a button filled in
// the same colour to its edge has not.
bool wears_ring(QPushButton* button, const QColor& ring)
{
    // The whole window is grabbed rather than the button, so the pixels include whatever the box
    // paints around and beneath it. Positions are then in window coordinates, hence mapTo.
    QWidget* window = button->window();
    const QImage shot = window->grab().toImage();
    const QPoint edge = button->mapTo(window, QPoint(0, button->height() / 2));
    // Both tests compare exact colours: the pixel at x = 0 must be the ring and the one at x = 3
    // must not be. A ring therefore has to be at most 3 pixels wide to count, and a button filled
    // with the ring colour is told apart by the second test.
    return shot.pixelColor(edge) == ring && shot.pixelColor(edge + QPoint(3, 0)) != ring;
}

// The buttons of the button row, left to right, as "text" or "text*" for one filled in the
// theme's primary colour.
QStringList button_row(QDialog* box)
{
    // The row is looked up by object name and used without a null check, so the box must have a
    // child called msgBtnRow.
    auto* row = box->findChild<QWidget*>(QStringLiteral("msgBtnRow"));
    QList<QPushButton*> buttons = row->findChildren<QPushButton*>();
    // findChildren returns children in object order, which need not be the order on screen.
    // Sorting by x gives the visible order, which is meaningful only once the layout has placed
    // the buttons.
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    QStringList shown;
    for (QPushButton* button : buttons) {
        // The primary colour is read at the moment of the call, so the theme has to be set before
        // the box is opened. A question in the light theme comes out as "No", "Yes*".
        const bool primary = fill_of(button) == QColor(ThemeManager::current().primary);
        shown << button->text() + (primary ? QStringLiteral("*") : QString());
    }
    return shown;
}

// Finds the button by its place in the title bar, not by a caption, so tab_through can recognise
// it by comparing pointers.
QPushButton* close_button(QDialog* box)
{
    return box->findChild<QWidget*>(QStringLiteral("msgTitleBar"))->findChild<QPushButton*>();
}

// Presses Tab `tabs` times in the open box and names the button that then holds the focus: its
// text, "close" for the title bar's close button, empty when no button holds it.
QString tab_through(QDialog* box, int tabs)
{
    // The focus widget is asked for again on each round because every Tab may have moved it. With
    // tabs = 0 the loop does nothing and the function reports where the focus was when the box
    // opened.
    for (int press = 0; press < tabs; ++press) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The cast gives null both when nothing has the focus and when a widget other than a push
    // button has it; the two cases return the same empty string.
    auto* holder = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (!holder) return {};
    return holder == close_button(box) ? QStringLiteral("close") : holder->text();
}

// Recognises the icon by its exact size of 52 x 52, the first such label winning. It returns null
// when no label has that size, so callers check before using it.
QLabel* large_icon(QDialog* box)
{
    const QList<QLabel*> labels = box->findChildren<QLabel*>();
    const auto found = std::find_if(labels.begin(), labels.end(), [](QLabel* l) { return l->size() == QSize(52, 52); });
    return found == labels.end() ? nullptr : *found;
}

}  // namespace

// Each slot with a _data partner runs once per row of that table. Checks made inside a callback
// leave only the callback when they fail, which is why some tests also keep a flag that is set on
// its last line.
class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and every data row, also after a failed one, so
    // a dark theme or the program's style sheet never leaks into the next test.
    void cleanup()
    {
        ThemeManager::set_theme(QStringLiteral("light"));
        drop_program_style();
    }

    // The rows fit 35 % of the screen width, cut to whole pixels and capped at 440: 1024 gives
    // 358.4 and so 358, 1257 gives 439.95 and so 439, 1258 gives 440.3 and so 440, and 1920 would
    // give 672 but stays at 440. The two middle rows sit on either side of the cap.
    void width_follows_the_primary_screen_data()
    {
        QTest::addColumn<int>("screen_width");
        QTest::addColumn<int>("box_width");
        QTest::newRow("1024") << 1024 << 358;
        QTest::newRow("1257") << 1257 << 439;
        QTest::newRow("1258") << 1258 << 440;
        QTest::newRow("1920") << 1920 << 440;
    }

    // A running application keeps the screen it was started with, so each width needs a process of
    // its own. The expected box width goes along as text and the child makes the comparison.
    void width_follows_the_primary_screen()
    {
        QFETCH(int, screen_width);
        QFETCH(int, box_width);
        QString output;
        const int code = run_test_on_screen(screen_width, QStringLiteral("box_width_on_this_screen"),
                                            QString::number(box_width), &output);
        // The child's output is the failure message, since the reason for a failed comparison is
        // only visible there.
        QVERIFY2(code == 0, qPrintable(output));
        // Exit code 0 is not enough: a skipped test also ends with 0. Looking for the PASS line
        // proves that the child really compared the width and did not take the QSKIP path.
        QVERIFY2(output.contains(QStringLiteral("PASS   : MessageBoxTest::box_width_on_this_screen()")),
                 qPrintable(output));
    }

    // Runs in the child processes started above.
    void box_width_on_this_screen()
    {
        const QString expected = qEnvironmentVariable("CORVUN_CHILD_ARGUMENT");
        // In a normal run of the whole class the variable is unset and this slot skips itself,
        // because the width of the real screen is not known to it.
        if (expected.isEmpty()) QSKIP("runs only in a child process with its own screen");
        // The parent is narrower than every expected width, so a box that took its width from the
        // parent instead of the screen would not match.
        QWidget small_parent;
        small_parent.resize(200, 150);
        const StyledMessageBox box(&small_parent, QStringLiteral("info"), QStringLiteral("Title"),
                                   QStringLiteral("Message"));
        // The box is never shown: its width must already be settled when the constructor returns.
        QCOMPARE(box.width(), expected.toInt());
    }

    // The tint column repeats the icon colour with an alpha of 21: #0B5ED7 is 11, 94, 215 in
    // decimal. The hover colour depends on the theme alone, so the two dark rows share one value
    // and the light rows another.
    void buttons_and_icon_per_kind_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("icon_colour");
        QTest::addColumn<QColor>("icon_tint");
        QTest::addColumn<QString>("close_hover");
        QTest::newRow("info") << int(Show::Info) << "light" << QStringList{"OK*"} << "info-circle"
                              << "#0B5ED7" << QColor(11, 94, 215, 21) << "#EAF2FF";
        QTest::newRow("warning") << int(Show::Warning) << "light" << QStringList{"OK*"} << "alert-triangle"
                                 << "#F59E0B" << QColor(245, 158, 11, 21) << "#EAF2FF";
        QTest::newRow("warning, dark") << int(Show::Warning) << "dark" << QStringList{"OK*"} << "alert-triangle"
                                       << "#FBBF24" << QColor(251, 191, 36, 21) << "#2C3A4F";
        QTest::newRow("error, dark") << int(Show::Error) << "dark" << QStringList{"OK*"} << "exclamation-circle"
                                     << "#F87171" << QColor(248, 113, 113, 21) << "#2C3A4F";
        // A question is no success: it never shows the check mark of a done action. "No" is
        // outlined on the left, "Yes" filled on the right, whichever holds the focus.
        QTest::newRow("question") << int(Show::Question) << "light" << QStringList{"No", "Yes*"} << "help-circle"
                                  << "#0B5ED7" << QColor(11, 94, 215, 21) << "#EAF2FF";
    }

    void buttons_and_icon_per_kind()
    {
        QFETCH(int, which);
        QFETCH(QString, theme);
        QFETCH(QStringList, buttons);
        QFETCH(QString, icon);
        QFETCH(QString, icon_colour);
        QFETCH(QColor, icon_tint);
        QFETCH(QString, close_hover);
        ThemeManager::set_theme(theme);
        // Capturing by reference works because run blocks below until the box is closed, so the
        // fetched values outlive the callback.
        answer_next_modal([&](QDialog* box) {
            QCOMPARE(button_row(box), buttons);
            QLabel* shown = large_icon(box);
            QVERIFY(shown);
            // The background is read from the palette, not from pixels, as the icon drawn on top
            // and the translucent tint would both alter a grabbed colour.
            QCOMPARE(shown->palette().color(shown->backgroundRole()), icon_tint);
            // Asks the icon function for the same name, colour and size of 28 and compares the
            // pictures, so a wrong icon, colour or size each makes them differ.
            QCOMPARE(shown->pixmap().toImage(), get_icon_pixmap(icon, icon_colour, 28).toImage());
            // The box's own sheet shades its close button under the pointer.
            QCOMPARE(close_button(box)->property("look").toString(), QStringLiteral("dialog_close"));
            // The rule is searched for as literal text, so spacing and property order in the box's
            // style sheet must match this string exactly.
            const QString hover_rule =
                QStringLiteral("QPushButton[look=\"dialog_close\"]:hover { background-color: %1; }").arg(close_hover);
            QVERIFY2(box->styleSheet().contains(hover_rule), qPrintable(box->styleSheet()));
            // Closing the box is what lets run return. The result is of no interest here, so
            // rejecting serves all four kinds.
            box->reject();
        });
        run(static_cast<Show>(which));
    }

    // Covers each way out of a question; only the click on Yes may yield true. The first two
    // action names double as button captions.
    void the_question_is_yes_only_after_yes_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("answer");
        QTest::newRow("Yes") << "Yes" << true;
        QTest::newRow("No") << "No" << false;
        QTest::newRow("close button") << "close button" << false;
        QTest::newRow("Escape") << "Escape" << false;
        QTest::newRow("window closed") << "close window" << false;
    }

    void the_question_is_yes_only_after_yes()
    {
        QFETCH(QString, action);
        QFETCH(bool, answer);
        answer_next_modal([action, answer](QDialog* box) {
            auto* question = qobject_cast<StyledMessageBox*>(box);
            // The answer must be false before anything is done, otherwise the four rows that
            // expect false could not show that the action had left it alone.
            QVERIFY(question && !question->was_accepted());
            if (action == QLatin1String("close button")) {
                QTest::mouseClick(close_button(box), Qt::LeftButton);
            } else if (action == QLatin1String("Escape")) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else if (action == QLatin1String("close window")) {
                box->close();
            } else {
                click_button(box, action);
            }
            // Checked twice: on the box itself while it still exists, and below on the value that
            // show_question hands to its caller.
            QCOMPARE(question->was_accepted(), answer);
        });
        QCOMPARE(show_question(nullptr, QStringLiteral("Confirm Delete"), QStringLiteral("Delete this clinic?")),
                 answer);
    }

    // Return answers as the toolkit's own boxes do: it presses the button that holds the focus.
    // A question opens with the focus on No and is answered Yes only when Yes holds it; an OK box
    // opens on OK.
    void return_presses_the_button_that_holds_the_focus_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("tabs");  // presses of Tab after the box opens
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("to_window");  // sent to the box's window rather than the focused widget
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("answer");
        // Each case is listed twice, with the key sent to the focused button and to the window,
        // giving 16 rows. Tab goes round No, Yes, close and back to No, so three presses end where
        // none would; an OK box has only OK and close.
        for (const bool to_window : {false, true}) {
            const char* where = to_window ? ", sent to the window" : "";
            QTest::addRow("question, as it opens%s", where)
                << int(Show::Question) << 0 << int(Qt::Key_Return) << to_window << "No" << false;
            QTest::addRow("question, Yes focused%s", where)
                << int(Show::Question) << 1 << int(Qt::Key_Return) << to_window << "Yes" << true;
            QTest::addRow("question, keypad Enter on Yes%s", where)
                << int(Show::Question) << 1 << int(Qt::Key_Enter) << to_window << "Yes" << true;
            QTest::addRow("question, the close button focused%s", where)
                << int(Show::Question) << 2 << int(Qt::Key_Return) << to_window << "close" << false;
            QTest::addRow("question, round to No%s", where)
                << int(Show::Question) << 3 << int(Qt::Key_Return) << to_window << "No" << false;
            QTest::addRow("information, as it opens%s", where)
                << int(Show::Info) << 0 << int(Qt::Key_Return) << to_window << "OK" << false;
            QTest::addRow("warning, the close button focused%s", where)
                << int(Show::Warning) << 1 << int(Qt::Key_Return) << to_window << "close" << false;
            QTest::addRow("error, keypad Enter as it opens%s", where)
                << int(Show::Error) << 0 << int(Qt::Key_Enter) << to_window << "OK" << false;
        }
    }

    void return_presses_the_button_that_holds_the_focus()
    {
        QFETCH(int, which);
        QFETCH(int, tabs);
        QFETCH(int, key);
        QFETCH(bool, to_window);
        QFETCH(QString, focused);
        QFETCH(bool, answer);
        bool answered = false;
        answer_next_modal([&](QDialog* box) {
            // Without an active window the application has no focus widget, and tab_through sends
            // its key presses to that widget.
            QVERIFY(QTest::qWaitForWindowActive(box));
            QCOMPARE(tab_through(box, tabs), focused);
            auto* holder = qobject_cast<QPushButton*>(QApplication::focusWidget());
            if (to_window) {
                // sendEvent delivers the press to the box itself, past the focused button, so the
                // box's own key handling has to find that button. The keypad modifier goes with
                // Key_Enter, as on a real keypad.
                QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                QApplication::sendEvent(box, &press);
            } else {
                QTest::keyClick(holder, static_cast<Qt::Key>(key),
                                key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            }
            // Waits with the event loop running, so a button that acts slightly after the key
            // press is accepted too.
            QTRY_VERIFY(!box->isVisible());
            answered = true;
        });
        QCOMPARE(run(static_cast<Show>(which), nullptr, QStringLiteral("Invalid Image"),
                     QStringLiteral("The file is not a picture.")),
                 answer);
        // Most rows expect false, which a box closed in some other way would return as well. The
        // flag shows that the callback got through all its checks.
        QVERIFY(answered);
    }

    // After each Tab the focused button, and it alone, wears the inputs' focus ring, and Return
    // presses it; the fill stays where it belongs, on "OK" and "Yes". Under the program's sheet.
    void the_focus_shows_what_return_presses_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("ringed");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<bool>("answer");
        // The five cases run in both themes, since ring and fill colours come from the theme. The
        // fill column is the same for every question row: moving the focus must not move the star.
        for (const char* theme : {"light", "dark"}) {
            const QString name = QString::fromLatin1(theme);
            QTest::addRow("%s, question as it opens", theme)
                << name << int(Show::Question) << 0 << "No" << QStringList{"No", "Yes*"} << false;
            QTest::addRow("%s, question, Yes", theme)
                << name << int(Show::Question) << 1 << "Yes" << QStringList{"No", "Yes*"} << true;
            QTest::addRow("%s, question, close", theme)
                << name << int(Show::Question) << 2 << "close" << QStringList{"No", "Yes*"} << false;
            QTest::addRow("%s, warning as it opens", theme)
                << name << int(Show::Warning) << 0 << "OK" << QStringList{"OK*"} << false;
            QTest::addRow("%s, warning, close", theme)
                << name << int(Show::Warning) << 1 << "close" << QStringList{"OK*"} << false;
        }
    }

    void the_focus_shows_what_return_presses()
    {
        QFETCH(QString, theme);
        QFETCH(int, which);
        QFETCH(int, tabs);
        QFETCH(QString, ringed);
        QFETCH(QStringList, row);
        QFETCH(bool, answer);
        // Has to come before the ring colour is read and before the box opens, because both take
        // the theme that is current at that moment.
        style_as_the_program(theme);
        const QColor ring(theme_colors(ThemeManager::current()).input_focus_border_dark);
        bool answered = false;
        answer_next_modal([&](QDialog* box) {
            QVERIFY(QTest::qWaitForWindowActive(box));
            QCOMPARE(tab_through(box, tabs), ringed);
            auto* holder = qobject_cast<QPushButton*>(QApplication::focusWidget());
            // Lets the event loop run briefly so that pending repaints after the last Tab are done
            // before pixels are compared.
            QTest::qWait(20);
            // Turns the row name into a file name: "light, question, Yes" becomes
            // "light_question_Yes". The picture is for people to look at; whether saving it worked
            // is not checked.
            const QString tag = QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(',')).replace(' ', '_');
            box->grab().save(shot_path(QStringLiteral("message_box_focus_") + tag));
            QVERIFY(wears_ring(holder, ring));
            // The close button is among these too, so a ring left behind on any earlier stop of
            // the Tab key is noticed.
            for (QPushButton* other : box->findChildren<QPushButton*>()) {
                if (other != holder) QVERIFY2(!wears_ring(other, ring), qPrintable(other->text()));
            }
            QCOMPARE(button_row(box), row);
            QTest::keyClick(holder, Qt::Key_Return);
            QTRY_VERIFY(!box->isVisible());
            answered = true;
        });
        QCOMPARE(run(static_cast<Show>(which), nullptr, QStringLiteral("Confirm Delete"),
                     QStringLiteral("Delete this clinic?")),
                 answer);
        QVERIFY(answered);
    }

    void the_information_box_closes_itself_after_three_seconds()
    {
        answer_next_modal([](QDialog* box) {
            // The timer is found as a child object of the box. Reading its interval proves the
            // default of 3000 ms without making the test wait for it.
            auto* timer = box->findChild<QTimer*>();
            QVERIFY(timer);
            QVERIFY(timer->isActive());
            QVERIFY(timer->isSingleShot());
            QCOMPARE(timer->interval(), 3000);
            click_button(box, QStringLiteral("OK"));
        });
        show_info(nullptr, QStringLiteral("Success"), QStringLiteral("Saved"));

        // A short delay shows that the timer really closes it: nobody answers this one.
        bool returned = false;
        // show_info blocks, so it is started from the event loop that QTRY_VERIFY runs below. The
        // flag turns true only after the box has closed by itself, here after 40 ms.
        QTimer::singleShot(0, [&] {
            show_info(nullptr, QStringLiteral("Success"), QStringLiteral("Saved"), 40);
            returned = true;
        });
        QTRY_VERIFY(returned);
    }

    // Zero and negative delays must both mean "no timer"; a zero passed on to a timer would close
    // the box at once.
    void an_information_box_without_delay_waits_for_the_user_data()
    {
        QTest::addColumn<int>("auto_close_ms");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -1;
    }

    void an_information_box_without_delay_waits_for_the_user()
    {
        QFETCH(int, auto_close_ms);
        answer_next_modal([](QDialog* box) {
            QVERIFY(!box->findChild<QTimer*>());
            // The absence of a timer object is not the whole proof: the box must also still be
            // open after 100 ms, before Escape ends the test.
            QTest::qWait(100);
            QVERIFY(box->isVisible());
            QTest::keyClick(box, Qt::Key_Escape);
        });
        show_info(nullptr, QStringLiteral("Note"), QStringLiteral("Read me"), auto_close_ms);
    }

    // The texts hold tags, a bare ampersand and a link. Qt labels guess the format by default and
    // would render these as rich text, so each label must be set to plain text explicitly.
    void outside_text_is_never_read_as_markup()
    {
        const QString title = QStringLiteral("<i>Dr. Smith</i>");
        const QString message = QStringLiteral("Could not save <b>Dr. Smith</b> & <a href='x'>co</a>");
        answer_next_modal([&](QDialog* box) {
            QStringList plain;
            for (QLabel* label : box->findChildren<QLabel*>()) {
                // text() returns the source string whatever the format, so the labels are found
                // even if they would display it as markup.
                if (label->text() == title || label->text() == message) {
                    QCOMPARE(label->textFormat(), Qt::PlainText);
                    plain << label->text();
                }
            }
            // Exactly one label for the title and one for the message; without this count, a loop
            // that matched nothing would pass.
            QCOMPARE(plain.size(), 2);
            box->accept();
        });
        show_error(nullptr, title, message);
    }

    void a_long_message_wraps_and_makes_the_box_taller()
    {
        // 200 letters without a space offer no place to break a line, the hardest case for a title
        // that must neither wrap nor widen the box.
        const QString long_title(200, QLatin1Char('T'));
        StyledMessageBox short_box(nullptr, QStringLiteral("warning"), long_title, QStringLiteral("Short"));
        // Both boxes share kind and title and differ only in the message, here 300 characters, so
        // any difference in height comes from the message.
        StyledMessageBox long_box(nullptr, QStringLiteral("warning"), long_title,
                                  QStringLiteral("A much longer message that cannot fit on one line ").repeated(6));
        short_box.show();
        long_box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&long_box));
        QCOMPARE(long_box.width(), short_box.width());
        QVERIFY(long_box.height() > short_box.height() + 40);
        // The whole message is shown, however long the title.
        const QLabel* text = long_box.findChild<QLabel*>(QStringLiteral("msgText"));
        // heightForWidth tells how tall the wrapped text is at the label's present width; a
        // smaller label would cut off its last lines.
        QVERIFY(text->height() >= text->heightForWidth(text->width()));
        for (QLabel* label : long_box.findChildren<QLabel*>()) {
            if (label->text() == long_title) QVERIFY(!label->wordWrap());
        }
    }

    // "y=5" gives the height of the press inside the box, in the middle of its width, while
    // "title" stands for the centre of the title label. The rows at 40 and 50 lie on either side
    // of the point where the bar stops dragging.
    void dragging_by_the_title_bar_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("moves");
        QTest::newRow("left press in the top margin") << "y=5" << int(Qt::LeftButton) << true;
        QTest::newRow("left press on the title bar") << "y=40" << int(Qt::LeftButton) << true;
        QTest::newRow("left press on the title text") << "title" << int(Qt::LeftButton) << true;
        QTest::newRow("left press in the lowest 12 px of the bar") << "y=50" << int(Qt::LeftButton) << false;
        QTest::newRow("right press on the title bar") << "y=40" << int(Qt::RightButton) << false;
        QTest::newRow("left press in the body") << "y=120" << int(Qt::LeftButton) << false;
    }

    void dragging_by_the_title_bar()
    {
        QFETCH(QString, where);
        QFETCH(int, button);
        QFETCH(bool, moves);
        StyledMessageBox box(nullptr, QStringLiteral("info"), QStringLiteral("Drag me"), QStringLiteral("Message"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // A known starting point makes the expected end a fixed number; the move is awaited
        // because a window system may apply it late.
        box.move(100, 100);
        QTRY_COMPARE(box.pos(), QPoint(100, 100));
        // mid(2) drops "y=", so "y=40" gives 40. For "title" the conversion yields 0, and the
        // point is replaced just below.
        QPoint press(box.width() / 2, where.mid(2).toInt());
        if (where == QLatin1String("title")) {
            const QList<QLabel*> labels = box.findChildren<QLabel*>();
            const auto title = std::find_if(labels.begin(), labels.end(),
                                            [](QLabel* l) { return l->text() == QLatin1String("Drag me"); });
            press = (*title)->mapTo(&box, (*title)->rect().center());
        }
        const auto mouse_button = static_cast<Qt::MouseButton>(button);
        // The events go straight to the box in its own coordinates, not to the child under the
        // pointer, so it is the box that decides by position whether a drag begins.
        QTest::mousePress(&box, mouse_button, {}, press);
        QTest::mouseMove(&box, press + QPoint(30, 40));
        QTest::mouseRelease(&box, mouse_button, {}, press + QPoint(30, 40));
        if (moves) {
            // The pointer travels 30 right and 40 down, so the box must go from 100, 100 to 130,
            // 140: it follows by the same distance and does not jump to the pointer.
            QTRY_COMPARE(box.pos(), QPoint(130, 140));
        } else {
            // There is no event to wait for when nothing should happen, so a late move gets 50 ms
            // to show itself before the position is compared.
            QTest::qWait(50);
            QCOMPARE(box.pos(), QPoint(100, 100));
        }
    }
};

// Creates the application and runs the slots. The moc output is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MessageBoxTest)
#include "test_message_box.moc"
