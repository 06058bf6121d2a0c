/*
 * Drives a rich text editor widget and its dialog with simulated clicks and keys, then checks the
 * resulting document formats, toolbar state and HTML. Most tests load a short text, set the caret,
 * click a tool and read the character or block format back at a known position. Modal dialogs
 * block the click or exec() that opens them, so their answers are prepared beforehand. The theme
 * and the program style outlive a single test: init() sets the light theme again, and tests that
 * install the program style drop it at their end.
 */
#include "support/modal_answer.h"
#include "support/program_style.h"
#include "support/scripted_seams.h"
#include "support/shot_path.h"
#include "support/spin_arrow.h"
#include "ui/theme.h"
#include "ui/widgets/rich_text_editor/rich_text_editor_widget.h"
#include "unwired/ui/widgets/rich_text_editor/rich_text_editor_dialog.h"

#include <QColorDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>
#include <QtTest>

#include <functional>
#include <utility>

namespace {

// The caret at `position` with no selection, as a click there would leave it.
void place_caret(RichTextEditorWidget& widget, int position)
{
    QTextCursor cursor = widget._editor->textCursor();
    cursor.setPosition(position);
    widget._editor->setTextCursor(cursor);
}

// QTextCursor::charFormat() describes the character before the cursor, so the format of character
// `position` is read from `position + 1`: for index 0 the cursor stands at 1. The cursor is a
// separate one on the document, so reading leaves the editor's caret and its typing format alone.
// `position` must be the index of an existing character.
QTextCharFormat format_at(const RichTextEditorWidget& widget, int position)
{
    QTextCursor cursor(widget._editor->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// Call this before the click that opens the picker. The lambda copies its captures because it runs
// after this function has returned. With `accept` false it rejects before setCurrentColor(), so
// the passed colour does not even reach the picker. A failed QVERIFY leaves the lambda, not the
// calling test.
void answer_color_dialog(const QColor& color, bool accept)
{
    answer_next_modal([=](QDialog* dialog) {
        auto* picker = qobject_cast<QColorDialog*>(dialog);
        QVERIFY(picker);
        if (!accept) return dialog->reject();
        picker->setCurrentColor(color);
        dialog->accept();
    });
}

// Where a tool is clicked: a widget of the editor and the point in it.
using ToolAim = std::function<std::pair<QWidget*, QPoint>(RichTextEditorWidget&)>;
// What the text typed after the click must show, read at its first character.
using TypedCheck = std::function<bool(const QTextCursor&)>;

// The point is in the widget's own coordinates; the typing test maps it to the window before
// clicking.
std::pair<QWidget*, QPoint> centre_of(QWidget* widget) { return {widget, widget->rect().center()}; }

}  // namespace

// The data table stores its columns through QMetaType, and the macro must be used at global scope,
// hence its place after the anonymous namespace closes.
Q_DECLARE_METATYPE(ToolAim)
Q_DECLARE_METATYPE(TypedCheck)

class RichTextEditorTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init() before every test function and every data row, so expectations built from
    // current_theme start from light even after the screenshot test has gone through dark.
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void a_new_editor_starts_plain()
    {
        RichTextEditorWidget widget;
        widget.setPlaceholderText(QStringLiteral("Remarks"));
        QCOMPARE(widget._editor->placeholderText(), QStringLiteral("Remarks"));
        QCOMPARE(widget._font_size_spin->value(), 12);
        QVERIFY(!widget.btn_bold->isChecked() && !widget.btn_italic->isChecked() && !widget.btn_underline->isChecked());
        QCOMPARE(widget._current_color, QColor::fromString(current_theme.text_primary));
        // QColor::name() gives the #rrggbb form, so the match does not depend on how the theme
        // spells its colour.
        QVERIFY(widget._color_btn->styleSheet().contains(QColor::fromString(current_theme.text_primary).name()));
        const QString html = widget.toHtml();
        QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE HTML")));
        QVERIFY(html.contains(QStringLiteral("<p")));
    }

    void bold_with_a_bare_caret_takes_the_word_and_what_is_typed_next()
    {
        RichTextEditorWidget widget;
        widget.show();
        widget.setHtml(QStringLiteral("mild anaemia"));
        // Caret 2 lies inside "mild", which covers characters 0 to 3. Character 6 is the "n" of
        // "anaemia" and shows that the next word stays untouched.
        place_caret(widget, 2);
        QTest::mouseClick(widget.btn_bold, Qt::LeftButton);
        QVERIFY(widget.btn_bold->isChecked());
        for (int i = 0; i < 4; ++i) QCOMPARE(format_at(widget, i).fontWeight(), int(QFont::Bold));
        QCOMPARE(format_at(widget, 6).fontWeight(), int(QFont::Normal));
        // A selection left on the word would be replaced by the typed "xy" instead of being split
        // by it.
        QVERIFY(!widget._editor->textCursor().hasSelection());
        QTest::keyClicks(widget._editor, QStringLiteral("xy"));
        QCOMPARE(widget.toPlainText(), QStringLiteral("mixyld anaemia"));
        QCOMPARE(format_at(widget, 2).fontWeight(), int(QFont::Bold));

        // The caret now stands after "xy", at 4, still inside the single word "mixyld". The second
        // click therefore takes bold off the whole word, and character 0 is enough to show it.
        QTest::mouseClick(widget.btn_bold, Qt::LeftButton);
        QCOMPARE(format_at(widget, 0).fontWeight(), int(QFont::Normal));
    }

    void italic_formats_only_the_selection()
    {
        RichTextEditorWidget widget;
        widget.setHtml(QStringLiteral("one two three"));
        QTextCursor cursor = widget._editor->textCursor();
        cursor.setPosition(0);
        // KeepAnchor leaves the anchor at 0, so the selection is "one two", characters 0 to 6.
        // Index 5 is the "w" inside it and index 9 the "h" of "three" beyond it.
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        widget._editor->setTextCursor(cursor);
        QTest::mouseClick(widget.btn_italic, Qt::LeftButton);
        QVERIFY(format_at(widget, 0).fontItalic());
        QVERIFY(format_at(widget, 5).fontItalic());
        QVERIFY(!format_at(widget, 9).fontItalic());
    }

    // `shown` is the spin box value and `kept` the point size still in the text. Comparing both
    // proves that clamping 48 to 36 or truncating 10.5 to 10 changes the display without being
    // written back to the document. A `kept` of 0.0 is what fontPointSize() returns when the
    // format has no size.
    void the_size_box_follows_the_cursor_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("shown");
        QTest::addColumn<qreal>("kept");
        QTest::newRow("48 pt is clamped") << "<span style=\"font-size:48pt\">big</span>" << 36 << 48.0;
        QTest::newRow("10.5 pt is truncated") << "<span style=\"font-size:10.5pt\">small</span>" << 10 << 10.5;
        QTest::newRow("no size keeps the last") << "plain" << 20 << 0.0;
    }

    void the_size_box_follows_the_cursor()
    {
        QFETCH(QString, html);
        QFETCH(int, shown);
        QFETCH(qreal, kept);
        RichTextEditorWidget widget;
        {
            // The value is set with signals blocked so that no valueChanged handler applies 20 to
            // the text. Since 20 differs from the initial 12, the row without a size can tell
            // "keeps the last" from "falls back to the default".
            const QSignalBlocker blocker(widget._font_size_spin);
            widget._font_size_spin->setValue(20);
        }
        widget.setHtml(QStringLiteral("<p>start ") + html + QStringLiteral("</p>"));
        // Caret and check look at the same character. "start big" has 9 characters, so the caret
        // goes to 8 and takes its format from character 7, the one format_at() reads with 9 - 2.
        place_caret(widget, widget.toPlainText().size() - 1);
        QCOMPARE(widget._font_size_spin->value(), shown);
        QCOMPARE(format_at(widget, widget.toPlainText().size() - 2).fontPointSize(), kept);
    }

    void a_picked_colour_colours_the_text_and_the_button()
    {
        RichTextEditorWidget widget;
        widget.setHtml(QStringLiteral("red word"));
        place_caret(widget, 1);
        answer_color_dialog(QColor(Qt::red), true);
        QTest::mouseClick(widget._color_btn, Qt::LeftButton);
        QCOMPARE(widget._current_color, QColor(Qt::red));
        QCOMPARE(format_at(widget, 0).foreground().color(), QColor(Qt::red));
        QVERIFY(widget._color_btn->styleSheet().contains(QStringLiteral("#ff0000")));

        // Text without a foreground leaves the last colour; a cancelled dialog changes nothing.
        place_caret(widget, 6);
        QCOMPARE(widget._current_color, QColor(Qt::red));
        answer_color_dialog(QColor(Qt::blue), false);
        QTest::mouseClick(widget._color_btn, Qt::LeftButton);
        QCOMPARE(widget._current_color, QColor(Qt::red));
        // NoBrush means the format has no foreground at all, so the word received neither the
        // rejected blue nor the red still held as current colour.
        QCOMPARE(format_at(widget, 6).foreground().style(), Qt::NoBrush);
    }

    void the_colour_chooser_gets_the_current_colour_and_the_theme()
    {
        ScriptedColourDialog dialog;
        // The scripted answer stands in for the real picker and must be queued before the click;
        // what the editor asked for is then recorded in `questions`.
        dialog.answers << QColor(Qt::darkGreen);
        RichTextEditorWidget widget;
        widget.setHtml(QStringLiteral("green"));
        place_caret(widget, 1);
        // Taken before the click, because accepting a colour replaces _current_color.
        const QColor before = widget._current_color;
        QTest::mouseClick(widget._color_btn, Qt::LeftButton);
        QCOMPARE(dialog.questions.size(), 1);
        QCOMPARE(dialog.questions.first().initial, before);
        QCOMPARE(dialog.questions.first().title, QStringLiteral("Text Color"));
        QVERIFY(dialog.questions.first().style_sheet.contains(
            QStringLiteral("QColorDialog, QColorDialog QWidget { background-color: %1;").arg(current_theme.bg_main)));
        QCOMPARE(format_at(widget, 0).foreground().color(), QColor(Qt::darkGreen));
    }

    void list_buttons_make_and_switch_lists()
    {
        RichTextEditorWidget widget;
        widget.setHtml(QStringLiteral("<p>first</p>"));
        place_caret(widget, 1);
        QTest::mouseClick(widget.btn_numbered, Qt::LeftButton);
        QCOMPARE(widget.textCursor().currentList()->format().style(), QTextListFormat::ListDecimal);
        QTest::mouseClick(widget.btn_bullet, Qt::LeftButton);
        QCOMPARE(widget.textCursor().currentList()->format().style(), QTextListFormat::ListDisc);
        // Clicking the button of the list style already in force takes the paragraph out of the
        // list, which shows as an indent of 0. The click before it, on the other style, converted
        // the list instead.
        QTest::mouseClick(widget.btn_bullet, Qt::LeftButton);
        QCOMPARE(widget.textCursor().blockFormat().indent(), 0);
    }

    void bold_lists_and_colour_survive_a_round_trip()
    {
        RichTextEditorWidget source;
        // The paragraph separators count as characters: "bold" is 0 to 3, "item" 5 to 8 and "red"
        // 10 to 12. Carets 1, 6 and 11 thus fall inside one word each, and the list marker adds no
        // characters that would shift them.
        source.setHtml(QStringLiteral("<p>bold</p><p>item</p><p>red</p>"));
        place_caret(source, 1);
        QTest::mouseClick(source.btn_bold, Qt::LeftButton);
        place_caret(source, 6);
        QTest::mouseClick(source.btn_bullet, Qt::LeftButton);
        place_caret(source, 11);
        answer_color_dialog(QColor(0x12, 0x34, 0x56), true);
        QTest::mouseClick(source._color_btn, Qt::LeftButton);

        RichTextEditorWidget copy(source.toHtml());
        QCOMPARE(copy.toPlainText(), source.toPlainText());
        QCOMPARE(format_at(copy, 0).fontWeight(), int(QFont::Bold));
        QTextBlock item = copy._editor->document()->findBlockByNumber(1);
        QVERIFY(item.textList());
        QCOMPARE(item.textList()->format().style(), QTextListFormat::ListDisc);
        QCOMPARE(format_at(copy, 10).foreground().color(), QColor(0x12, 0x34, 0x56));
    }

    // The minimum height is the document height, cut to a whole number, plus 80, with a floor of
    // 150: a document 480.6 high would give 560. The last step checks that the height also shrinks
    // again.
    void the_minimum_height_follows_the_text()
    {
        RichTextEditorWidget widget;
        widget.resize(400, 200);
        widget.show();
        // Document height depends on the width the text is wrapped to, so the window has to be up
        // and laid out before heights are compared.
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QCOMPARE(widget.minimumHeight(), 150);
        widget.setHtml(QStringLiteral("<p style=\"margin:0\">line</p>").repeated(30));
        const int tall = static_cast<int>(widget._editor->document()->size().height()) + 80;
        // Guards the next comparison: with a shorter text the floor would apply and the sum would
        // go untested.
        QVERIFY(tall > 150);
        QCOMPARE(widget.minimumHeight(), tall);
        widget.setHtml(QStringLiteral("x"));
        QCOMPARE(widget.minimumHeight(), 150);
    }

    // The aims are functions because no editor exists yet when the rows are built; the test calls
    // them on its own widget. Character checks concern the newly typed text, whereas the list and
    // alignment checks read the whole paragraph.
    void typing_after_a_tool_click_lands_in_the_text_data()
    {
        QTest::addColumn<ToolAim>("aim");
        QTest::addColumn<TypedCheck>("shows");
        QTest::newRow("bold") << ToolAim([](RichTextEditorWidget& w) {
            return centre_of(w.btn_bold);
        }) << TypedCheck([](const QTextCursor& at) { return at.charFormat().fontWeight() == QFont::Bold; });
        QTest::newRow("italic") << ToolAim([](RichTextEditorWidget& w) { return centre_of(w.btn_italic); })
                                << TypedCheck([](const QTextCursor& at) { return at.charFormat().fontItalic(); });
        QTest::newRow("underline") << ToolAim([](RichTextEditorWidget& w) { return centre_of(w.btn_underline); })
                                   << TypedCheck([](const QTextCursor& at) { return at.charFormat().fontUnderline(); });
        QTest::newRow("numbered list") << ToolAim([](RichTextEditorWidget& w) {
            return centre_of(w.btn_numbered);
        }) << TypedCheck([](const QTextCursor& at) {
            return at.currentList() && at.currentList()->format().style() == QTextListFormat::ListDecimal;
        });
        QTest::newRow("right-aligned") << ToolAim([](RichTextEditorWidget& w) {
            return centre_of(w.btn_right);
        }) << TypedCheck([](const QTextCursor& at) {
            return (at.blockFormat().alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignRight;
        });
        // One step up from the initial size of 12 gives the expected 13.
        QTest::newRow("a size up") << ToolAim([](RichTextEditorWidget& w) {
            return std::pair<QWidget*, QPoint>(w._font_size_spin, up_arrow_centre(w._font_size_spin));
        }) << TypedCheck([](const QTextCursor& at) { return at.charFormat().fontPointSize() == 13.0; });
    }
    // The tools are clicked and the keys typed through the window, as the window system sends them.
    void typing_after_a_tool_click_lands_in_the_text()
    {
        QFETCH(ToolAim, aim);
        QFETCH(TypedCheck, shows);
        style_as_the_program(QStringLiteral("light"));
        RichTextEditorWidget widget;
        widget.resize(640, 260);
        widget.show();
        QApplication::setActiveWindow(&widget);
        QVERIFY(QTest::qWaitForWindowActive(&widget));
        QWindow* window = widget.windowHandle();
        QTextEdit* editor = widget._editor;
        // Gives the editor the focus through a real click. Keys sent to the window go to whichever
        // widget has focus, so a tool that kept it would swallow "urgent"; keys sent straight to
        // the editor would hide that.
        QTest::mouseClick(window, Qt::LeftButton, {}, editor->mapTo(&widget, editor->rect().center()));
        for (const char letter : QByteArrayLiteral("Fasting ")) QTest::keyClick(window, letter);
        QCOMPARE(widget.toPlainText(), QStringLiteral("Fasting "));

        const auto [tool, point] = aim(widget);
        QTest::mouseClick(window, Qt::LeftButton, {}, tool->mapTo(&widget, point));
        for (const char letter : QByteArrayLiteral("urgent")) QTest::keyClick(window, letter);
        // The picture is saved ahead of the checks below, so a failing row still leaves one to
        // look at.
        widget.grab().save(shot_path(QStringLiteral("rich_text_typed_after_") + QTest::currentDataTag()));
        QVERIFY(editor->hasFocus());
        QCOMPARE(widget.toPlainText(), QStringLiteral("Fasting urgent"));
        QTextCursor at(editor->document());
        // The cursor ends up at 9, just after the "u", so charFormat() describes the first letter
        // typed after the tool click.
        at.setPosition(QStringLiteral("Fasting u").size());
        QVERIFY(shows(at));
        drop_program_style();
    }

    // Under the program's sheet, as the report form shows it; the host's background reaches the
    // editor alone, not the toolbar's buttons.
    void screenshots_in_both_themes()
    {
        for (const QString& theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
            style_as_the_program(theme);
            RichTextEditorWidget widget(
                QStringLiteral("<p><b>Impression:</b> mild anaemia</p><ul><li>repeat CBC</li></ul>"
                               "<p style=\"color:#c00\">Critical value phoned</p>"));
            widget.setObjectName(QStringLiteral("RichTextHost"));
            // The id selector confines the background to the host itself; a bare declaration would
            // cascade to its children. The sheet is rebuilt on each pass from the current theme's
            // colour.
            widget.setStyleSheet(QStringLiteral("#RichTextHost { background: %1; }").arg(current_theme.bg_surface));
            widget.resize(640, 260);
            QVERIFY(widget.grab().save(shot_path(QStringLiteral("rich_text_editor_%1").arg(theme))));
        }
        drop_program_style();
    }

    void the_dialog_hands_back_html_only_after_apply_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("applied");
        QTest::newRow("apply") << "Apply" << true;
        QTest::newRow("cancel") << "Cancel" << false;
    }

    // Both rows type " more" before pressing their button, so the cancel row proves that a real
    // edit is thrown away and the original string comes back unchanged, not re-serialised as a
    // full HTML document.
    void the_dialog_hands_back_html_only_after_apply()
    {
        QFETCH(QString, button);
        QFETCH(bool, applied);
        const QString given = QStringLiteral("<b>kept</b>");
        RichTextEditorDialog dialog(given);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Notes — Rich Text"));
        QCOMPARE(dialog.minimumSize(), QSize(600, 420));
        QCOMPARE(dialog.size(), QSize(650, 480));
        // exec() does not return until the dialog closes, so the answer is set up first. Capturing
        // by reference is sound because the lambda runs inside exec(), while `dialog` and `button`
        // are still alive.
        answer_next_modal([&](QDialog* shown) {
            QTest::keyClicks(dialog.editor_widget->_editor, QStringLiteral(" more"));
            click_button(shown, button);
        });
        QCOMPARE(dialog.exec(), applied ? int(QDialog::Accepted) : int(QDialog::Rejected));
        if (!applied) {
            QCOMPARE(dialog.get_html(), given);
            return;
        }
        QCOMPARE(dialog.get_html(), dialog.editor_widget->toHtml());
        // Going through a fragment strips the markup, so "more" has to be in the visible text;
        // contains() leaves open where the caret stood when typing began.
        QVERIFY(QTextDocumentFragment::fromHtml(dialog.get_html()).toPlainText().contains(QStringLiteral("more")));
    }
};

// Supplies main() with the QApplication the widgets need. The moc output is included after it
// because a Q_OBJECT class defined in a .cpp file needs its generated code in the same translation
// unit.
QTEST_MAIN(RichTextEditorTest)
#include "test_rich_text_editor.moc"
