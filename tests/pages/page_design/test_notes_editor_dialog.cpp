// The notes editor's own toolbar driven as the user does: its buttons, the size box, the colour
// dialog and the state that follows the cursor, read back from the editor's document.
#include "pages/page_design/pagination_engine/notes_editor_dialog.h"
#include "support/program_style.h"
#include "support/scripted_seams.h"
#include "support/shot_window.h"
#include "support/spin_arrow.h"

#include <QFrame>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QtTest>

#include <functional>
#include <utility>

namespace {

// Selects the characters [from, to) of the editor's text as the editor's own selection.
void select(QTextEdit* editor, int from, int to)
{
    // `textCursor` returns a copy, so nothing moves in the editor until `setTextCursor` hands it
    // back. The first `setPosition` moves anchor and position together and the second only the
    // position, so equal `from` and `to` simply place the cursor with nothing selected.
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

// The character format at `position` (of the character after it).
QTextCharFormat format_at(QTextEdit* editor, int position)
{
    // A cursor reports the format of the character before it, hence the step past the wanted one:
    // for position 3 it stands at 4. It is a cursor of its own on the document, so the editor's
    // cursor and the toolbar that follows it stay put.
    QTextCursor cursor(editor->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// Sends the click straight to the button, so it works on a dialog that was never shown. It does
// not go through the window; the typing test does that itself, because there the keyboard focus
// matters.
void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Where a tool is clicked: a widget of the editor and the point in it.
using ToolAim = std::function<std::pair<QWidget*, QPoint>(NotesEditorDialog&)>;
// What the text typed after the click must show, read at its first character.
using TypedCheck = std::function<bool(const QTextCursor&)>;

// The point is in the widget's own coordinates; the caller has to map it to the window.
std::pair<QWidget*, QPoint> centre_of(QWidget* widget) { return {widget, widget->rect().center()}; }

}  // namespace

// Test data travels in a `QVariant`, so both function types must be known to the meta-type system
// before `addColumn` and `QFETCH` use them. The macros have to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(ToolAim)
Q_DECLARE_METATYPE(TypedCheck)

class NotesEditorDialogTest : public QObject {
    Q_OBJECT

private slots:
    void the_toolbar_is_its_own()
    {
        NotesEditorDialog dialog;
        struct Expected {
            QPushButton* button;
            const char* label;
            const char* tooltip;
            bool checkable;
        };
        // The table is in toolbar order as well: each row is compared with the button at the same
        // place in the frame, so moving a row matters as much as changing it.
        const QList<Expected> expected{
            {dialog._bold_btn, "\U0001D401", "Bold", true},
            {dialog._italic_btn, "\U0001D43C", "Italic", true},
            {dialog._underline_btn, "U\u0332", "Underline", true},
            {dialog._strike_btn, "S\u0336", "Strikethrough", true},
            {dialog._color_btn, "🎨", "Text Color", false},
            {dialog._bullet_btn, "•", "Bullet List", true},
            {dialog._number_btn, "1.", "Numbered List", true},
            {dialog._align_left, "⫷", "Align Left", true},
            {dialog._align_center, "☰", "Align Center", true},
            {dialog._align_right, "⫸", "Align Right", true},
            {dialog._clear_btn, "✕", "Clear Formatting", false},
        };
        // The frame is reached through one of its buttons, and the cast gives null if the parent
        // is some other kind of widget.
        auto* toolbar = qobject_cast<QFrame*>(dialog._bold_btn->parentWidget());
        QVERIFY(toolbar);
        QCOMPARE(toolbar->height(), 36);
        // Equal minimum and maximum pin the height, so no layout can stretch or squeeze the
        // toolbar.
        QCOMPARE(toolbar->minimumHeight(), 36);
        QCOMPARE(toolbar->maximumHeight(), 36);
        QList<QPushButton*> in_order;
        // Children come in the order they were added to the frame; those that are not push buttons
        // are passed over.
        for (QObject* child : toolbar->children()) {
            if (auto* button = qobject_cast<QPushButton*>(child)) in_order << button;
        }
        // Must come before the loop: a failed comparison leaves the test, so the loop cannot index
        // past the end of the shorter list.
        QCOMPARE(in_order.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(in_order.at(i), expected.at(i).button);
            QCOMPARE(expected.at(i).button->text(), QString::fromUtf8(expected.at(i).label));
            QCOMPARE(expected.at(i).button->toolTip(), QString::fromUtf8(expected.at(i).tooltip));
            QCOMPARE(expected.at(i).button->isCheckable(), expected.at(i).checkable);
            // A new dialog shows no button as checked, not even one of the alignments.
            QVERIFY(!expected.at(i).button->isChecked());
            QVERIFY(expected.at(i).button->shortcut().isEmpty());
        }
        QCOMPARE(dialog._font_size_spin->minimum(), 7);
        QCOMPARE(dialog._font_size_spin->maximum(), 28);
        QCOMPARE(dialog._font_size_spin->value(), 11);
        // Its start value set no size on the text.
        QCOMPARE(dialog._editor->textCursor().charFormat().fontPointSize(), 0.0);
    }

    void bold_turns_on_what_is_not_exactly_bold_data()
    {
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("after");
        // Only a weight of exactly 700 counts as bold. The click therefore makes 600 and 800 into
        // 700, and takes only 700 back to normal.
        QTest::newRow("600") << 600 << int(QFont::Bold);
        QTest::newRow("700") << 700 << int(QFont::Normal);
        QTest::newRow("800") << 800 << int(QFont::Bold);
    }
    void bold_turns_on_what_is_not_exactly_bold()
    {
        QFETCH(int, weight);
        QFETCH(int, after);
        NotesEditorDialog dialog(
            QStringLiteral("<p><span style=\"font-weight:%1\">Fasting</span> sample</p>").arg(weight));
        // Characters 0 to 6 are "Fasting". Position 3 is read inside the selection and position 9,
        // in "sample", outside it, to show that the click stays within the selection.
        select(dialog._editor, 0, 7);
        click(dialog._bold_btn);
        QCOMPARE(format_at(dialog._editor, 3).fontWeight(), after);
        QCOMPARE(format_at(dialog._editor, 9).fontWeight(), int(QFont::Normal));
    }

    void strikethrough_toggles_the_selection_and_the_next_text()
    {
        NotesEditorDialog dialog(QStringLiteral("Fasting sample"));
        QTextEdit* editor = dialog._editor;
        // Selects "sample", characters 8 to 13; position 10 lies inside it and position 2 does
        // not.
        select(editor, 8, 14);
        click(dialog._strike_btn);
        QVERIFY(format_at(editor, 10).fontStrikeOut());
        QVERIFY(!format_at(editor, 2).fontStrikeOut());
        click(dialog._strike_btn);
        QVERIFY(!format_at(editor, 10).fontStrikeOut());

        // With nothing selected only what is typed next is struck out.
        editor->moveCursor(QTextCursor::End);
        click(dialog._strike_btn);
        QTest::keyClicks(editor, QStringLiteral(" x"));
        QCOMPARE(editor->toPlainText(), QStringLiteral("Fasting sample x"));
        // The typed blank is character 14 and the "x" is 15. Position 10 is read too, since the
        // click must not strike out text that was already there.
        QVERIFY(format_at(editor, 15).fontStrikeOut());
        QVERIFY(!format_at(editor, 10).fontStrikeOut());
    }

    void clear_formatting_empties_every_character_format_and_keeps_the_paragraphs()
    {
        // Bold, colour, size, italic and strikethrough are spread over two paragraphs, one centred
        // and one a list item, so both the character formats and what must outlive them are
        // present.
        NotesEditorDialog dialog(
            QStringLiteral("<p align=\"center\"><b>Fasting</b> <span style=\"color:#ff0000; font-size:20pt\">sample"
                           "</span></p><ul><li><i><s>repeat</s></i></li></ul>"));
        QTextEdit* editor = dialog._editor;
        // Only three letters are selected, yet the loop below expects the whole document emptied:
        // the button does not stop at the selection.
        select(editor, 0, 3);
        click(dialog._clear_btn);
        // The user's own selection comes back, not the whole text.
        QCOMPARE(editor->textCursor().anchor(), 0);
        QCOMPARE(editor->textCursor().position(), 3);
        // `characterCount` includes the closing paragraph mark. The text here has 22 characters
        // with its two marks, so `at` ends at 20 and the cursor at 21, the last valid position.
        for (int at = 0; at < editor->document()->characterCount() - 1; ++at) {
            QTextCursor cursor(editor->document());
            cursor.setPosition(at + 1);
            const QTextCharFormat fmt = cursor.charFormat();
            // Asks whether each property is present, not what it reads: a weight set to normal
            // would look plain but would still be a format of its own.
            for (const int property :
                 {int(QTextFormat::FontWeight), int(QTextFormat::FontItalic), int(QTextFormat::FontStrikeOut),
                  int(QTextFormat::FontPointSize), int(QTextFormat::ForegroundBrush)}) {
                QVERIFY2(!fmt.hasProperty(property), qPrintable(QStringLiteral("%1 at %2").arg(property).arg(at)));
            }
        }
        const QTextBlock first = editor->document()->firstBlock();
        // The mask drops the vertical flags that share the same value, leaving just the horizontal
        // part to compare.
        QCOMPARE(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignHCenter));
        // Checked first because the next line follows this pointer, which is null for a paragraph
        // outside a list.
        QVERIFY(first.next().textList());
        QCOMPARE(first.next().textList()->format().style(), QTextListFormat::ListDisc);
    }

    void clear_formatting_gives_back_the_cursor_and_what_is_typed_next_is_plain()
    {
        NotesEditorDialog dialog(
            QStringLiteral("<p><span style=\"font-size:28pt; font-weight:700\"><s>Fasting</s></span> sample</p>"));
        QTextEdit* editor = dialog._editor;
        editor->setFocus();
        editor->moveCursor(QTextCursor::Start);
        // Equal ends place the cursor inside "Fasting" with nothing selected, and the toolbar
        // takes up the bold and the 28 points found there.
        select(editor, 2, 2);
        QVERIFY(dialog._bold_btn->isChecked());
        QCOMPARE(dialog._font_size_spin->value(), 28);
        click(dialog._clear_btn);
        QVERIFY(!editor->textCursor().hasSelection());
        QCOMPARE(editor->textCursor().position(), 2);
        // The buttons and the size box must follow the cleared text although the cursor has not
        // moved; the box goes back to 11, as for text without a size.
        QVERIFY(!dialog._bold_btn->isChecked());
        QVERIFY(!dialog._strike_btn->isChecked());
        QCOMPARE(dialog._font_size_spin->value(), 11);

        // Text typed at the very start takes over the format of what stands there, so any leftover
        // bold, strikethrough or size would show in the "X".
        editor->moveCursor(QTextCursor::Start);
        QTest::keyClicks(editor, QStringLiteral("X"));
        QCOMPARE(editor->toPlainText(), QStringLiteral("XFasting sample"));
        QCOMPARE(format_at(editor, 0).fontWeight(), int(QFont::Normal));
        QVERIFY(!format_at(editor, 0).fontStrikeOut());
        // A size of 0 means that none is set, so the character follows the editor's own font.
        QCOMPARE(format_at(editor, 0).fontPointSize(), 0.0);
    }

    void the_colour_dialog_always_starts_dark_and_a_cancel_changes_nothing()
    {
        ScriptedColourDialog colours;
        // Just one answer is queued, so the first dialog gives this red and the second one, with
        // nothing left to give, stands for the cancel.
        colours.answers << QColor(QStringLiteral("#C62828"));
        // The first word is already green, so a dialog that started from the colour of the text
        // would ask with green and not with #222222.
        NotesEditorDialog dialog(QStringLiteral("<span style=\"color:#00ff00\">Fasting</span> sample"));
        QTextEdit* editor = dialog._editor;
        select(editor, 0, 7);
        click(dialog._color_btn);
        QCOMPARE(colours.questions.size(), 1);
        QCOMPARE(colours.questions.first().initial, QColor(QStringLiteral("#222222")));
        QCOMPARE(colours.questions.first().title, QStringLiteral("Text Color"));
        QCOMPARE(format_at(editor, 3).foreground().color(), QColor(QStringLiteral("#C62828")));
        // No brush at all means that the text has no colour of its own, which differs from text
        // set to black.
        QCOMPARE(format_at(editor, 9).foreground().style(), Qt::NoBrush);

        select(editor, 8, 14);
        click(dialog._color_btn);
        QCOMPARE(colours.questions.size(), 2);
        // The start colour is fixed: it follows neither the red picked just before nor the
        // selected text.
        QCOMPARE(colours.questions.last().initial, QColor(QStringLiteral("#222222")));
        // After the cancel "sample" still has no colour and "Fasting" keeps its red.
        QCOMPARE(format_at(editor, 9).foreground().style(), Qt::NoBrush);
        QCOMPARE(format_at(editor, 3).foreground().color(), QColor(QStringLiteral("#C62828")));
    }

    void the_toolbar_follows_the_cursor_without_changing_the_text()
    {
        // The characters are "plain" 0 to 4, "big" 6 to 8 and "small" 10 to 14, so the cursor
        // stops below at 7, 12 and 2 fall in one run each.
        NotesEditorDialog dialog(
            QStringLiteral("<p>plain <span style=\"font-size:36pt; font-weight:700\"><s>big</s>"
                           "</span> <span style=\"font-size:10.5pt\"><u>small</u></span></p>"));
        QTextEdit* editor = dialog._editor;
        // Moves the size box off 11 and an alignment button on, so that following the cursor has
        // something to change. The snapshot is taken after this, because the alignment does alter
        // the document.
        dialog._font_size_spin->setValue(14);
        click(dialog._align_right);
        editor->moveCursor(QTextCursor::Start);
        const QString before = editor->toHtml();

        select(editor, 7, 7);
        QVERIFY(dialog._bold_btn->isChecked());
        QVERIFY(dialog._strike_btn->isChecked());
        QVERIFY(!dialog._underline_btn->isChecked());
        // The box ends at 28, so text of 36 points shows as 28. The next line checks that this
        // shortened number is not written back into the text.
        QCOMPARE(dialog._font_size_spin->value(), 28);
        QCOMPARE(format_at(editor, 6).fontPointSize(), 36.0);

        select(editor, 12, 12);
        QVERIFY(!dialog._bold_btn->isChecked());
        QVERIFY(dialog._underline_btn->isChecked());
        // The box holds whole points, and 10.5 shows as 10, not 11.
        QCOMPARE(dialog._font_size_spin->value(), 10);

        // Text of no size of its own shows the editor's own size.
        select(editor, 2, 2);
        QCOMPARE(dialog._font_size_spin->value(), 11);
        QVERIFY(!dialog._underline_btn->isChecked());
        // Comparing the whole HTML catches a format written by any of the toolbar updates,
        // wherever it landed.
        QCOMPARE(editor->toHtml(), before);
        // All three stops are in one paragraph, so its alignment button stays as it was.
        QVERIFY(dialog._align_right->isChecked());
        QVERIFY(!dialog._align_left->isChecked());
    }

    void lists_and_alignments_are_checked_by_their_clicks()
    {
        NotesEditorDialog dialog(QStringLiteral("Repeat after 6 weeks"));
        QTextEdit* editor = dialog._editor;
        // Two alignments in a row: the second must release the first, so that one button at most
        // is checked.
        click(dialog._align_left);
        click(dialog._align_center);
        QVERIFY(!dialog._align_left->isChecked());
        QVERIFY(dialog._align_center->isChecked());
        QCOMPARE(editor->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::Alignment(Qt::AlignHCenter));

        click(dialog._number_btn);
        QVERIFY(dialog._number_btn->isChecked());
        QCOMPARE(editor->textCursor().currentList()->format().style(), QTextListFormat::ListDecimal);
        // The other list button leaves the paragraph in its list as it is, and so do the buttons.
        click(dialog._bullet_btn);
        QCOMPARE(editor->textCursor().currentList()->format().style(), QTextListFormat::ListDecimal);
        QVERIFY(dialog._number_btn->isChecked());
        QVERIFY(!dialog._bullet_btn->isChecked());
    }

    void lists_and_alignments_follow_the_cursor_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("checked");
        // "Fasting sample" (0-14), "Repeat" (15-21), "Urgent" (22-28).
        QTest::newRow("right-aligned paragraph") << 3 << "right";
        // A list item without an alignment counts as left-aligned, so two buttons are expected to
        // be checked.
        QTest::newRow("bullet item") << 17 << "bullet left";
        QTest::newRow("numbered centred item") << 24 << "number center";
    }
    void lists_and_alignments_follow_the_cursor()
    {
        QFETCH(int, position);
        QFETCH(QString, checked);
        NotesEditorDialog dialog(QStringLiteral(
            "<p align=\"right\">Fasting sample</p><ul><li>Repeat</li></ul><ol><li align=\"center\">Urgent</li></ol>"));
        QTextEdit* editor = dialog._editor;
        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
        const QStringList names = checked.split(QLatin1Char(' '));
        // Arrow keys move the cursor as the user does.
        const int steps = editor->textCursor().position() - position;
        for (int i = 0; i < steps; ++i) QTest::keyClick(editor, Qt::Key_Left);
        QCOMPARE(editor->textCursor().position(), position);
        const QList<std::pair<QPushButton*, QString>> buttons{
            {dialog._bullet_btn, QStringLiteral("bullet")}, {dialog._number_btn, QStringLiteral("number")},
            {dialog._align_left, QStringLiteral("left")},   {dialog._align_center, QStringLiteral("center")},
            {dialog._align_right, QStringLiteral("right")},
        };
        for (const auto& [button, name] : buttons) {
            // Works both ways: a named button must be checked and every other one in the list must
            // not be.
            QVERIFY2(button->isChecked() == names.contains(name), qPrintable(name));
        }
    }

    void the_size_box_sizes_the_selection()
    {
        NotesEditorDialog dialog(QStringLiteral("Fasting sample"));
        select(dialog._editor, 0, 7);
        // The box starts at 11, so one step gives the selected word 12 points; "sample" still has
        // no size of its own.
        dialog._font_size_spin->stepUp();
        QCOMPARE(format_at(dialog._editor, 3).fontPointSize(), 12.0);
        QCOMPARE(format_at(dialog._editor, 9).fontPointSize(), 0.0);
    }

    void typing_after_a_tool_click_lands_in_the_text_data()
    {
        // The rows hold functions because no dialog exists yet when they are made; each is handed
        // the dialog, or the cursor in its text, once the test has one.
        QTest::addColumn<ToolAim>("aim");
        QTest::addColumn<TypedCheck>("shows");
        QTest::newRow("bold") << ToolAim([](NotesEditorDialog& d) {
            return centre_of(d._bold_btn);
        }) << TypedCheck([](const QTextCursor& at) { return at.charFormat().fontWeight() == QFont::Bold; });
        QTest::newRow("italic") << ToolAim([](NotesEditorDialog& d) { return centre_of(d._italic_btn); })
                                << TypedCheck([](const QTextCursor& at) { return at.charFormat().fontItalic(); });
        QTest::newRow("underline") << ToolAim([](NotesEditorDialog& d) { return centre_of(d._underline_btn); })
                                   << TypedCheck([](const QTextCursor& at) { return at.charFormat().fontUnderline(); });
        QTest::newRow("strikethrough") << ToolAim([](NotesEditorDialog& d) {
            return centre_of(d._strike_btn);
        }) << TypedCheck([](const QTextCursor& at) { return at.charFormat().fontStrikeOut(); });
        QTest::newRow("bullet list") << ToolAim([](NotesEditorDialog& d) {
            return centre_of(d._bullet_btn);
        }) << TypedCheck([](const QTextCursor& at) {
            // The list is null outside a list, so it is tested before its style is read.
            return at.currentList() && at.currentList()->format().style() == QTextListFormat::ListDisc;
        });
        QTest::newRow("centred") << ToolAim([](NotesEditorDialog& d) {
            return centre_of(d._align_center);
        }) << TypedCheck([](const QTextCursor& at) {
            return (at.blockFormat().alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignHCenter;
        });
        QTest::newRow("a size up") << ToolAim([](NotesEditorDialog& d) {
            // Aims at the up arrow and not at the middle of the box. One step from 11 gives the 12
            // points that the check expects.
            return std::pair<QWidget*, QPoint>(d._font_size_spin, up_arrow_centre(d._font_size_spin));
        }) << TypedCheck([](const QTextCursor& at) { return at.charFormat().fontPointSize() == 12.0; });
    }
    // The tools are clicked and the keys typed through the window, as the window system sends them.
    void typing_after_a_tool_click_lands_in_the_text()
    {
        QFETCH(ToolAim, aim);
        QFETCH(TypedCheck, shows);
        style_as_the_program(QStringLiteral("light"));
        // The dialog is a child of this widget on the stack and is deleted with it, also when a
        // failed check leaves the test early.
        QWidget host;
        auto* dialog = new NotesEditorDialog(QString(), &host);
        dialog->show();
        // The window handle taken next exists only once the dialog has a native window, and the
        // clicks need that window on screen.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QWindow* window = dialog->windowHandle();
        QTextEdit* editor = dialog->_editor;
        // The dialog is a window itself, so its coordinates are those of the window. This click
        // gives the editor the keyboard focus.
        QTest::mouseClick(window, Qt::LeftButton, {}, editor->mapTo(dialog, editor->rect().center()));
        for (const char letter : QByteArrayLiteral("Fasting ")) QTest::keyClick(window, letter);
        QCOMPARE(editor->toPlainText(), QStringLiteral("Fasting "));

        const auto [tool, point] = aim(*dialog);
        QTest::mouseClick(window, Qt::LeftButton, {}, tool->mapTo(dialog, point));
        // Keys sent to the window go to whatever widget has the focus. If the tool had kept it
        // after its click, these letters would never reach the text.
        for (const char letter : QByteArrayLiteral("urgent")) QTest::keyClick(window, letter);
        // Saved before the checks, so the picture is there to look at when one of them fails.
        dialog->grab().save(shot_path(QStringLiteral("notes_editor_typed_after_") + QTest::currentDataTag()));
        QVERIFY(editor->hasFocus());
        QCOMPARE(editor->toPlainText(), QStringLiteral("Fasting urgent"));
        QTextCursor at(editor->document());
        // Nine characters in, the cursor stands just behind the "u", so its character format is
        // that of the first letter typed after the click.
        at.setPosition(QStringLiteral("Fasting u").size());
        QVERIFY(shows(at));
        dialog->close();
        drop_program_style();
    }

    void screenshots_data() { add_theme_rows(); }
    void screenshots()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        QWidget host;
        auto* dialog = new NotesEditorDialog(
            QStringLiteral("<p><b>Fasting</b> sample, <s>haemolysed</s></p><ul><li>Repeat after 6 weeks</li></ul>"),
            &host);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Leaves part of the bold word selected, so the picture shows the selection colour of the
        // theme too.
        select(dialog->_editor, 0, 3);
        QVERIFY(dialog->grab().save(shot_path(QStringLiteral("notes_editor_") + theme)));
        dialog->close();
    }
};

QTEST_MAIN(NotesEditorDialogTest)
#include "test_notes_editor_dialog.moc"
