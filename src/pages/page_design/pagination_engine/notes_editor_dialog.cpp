/*
 * A popup window for editing the notes as rich text, which hands the result back as HTML. Toolbar
 * buttons change the format at the text cursor or over its selection, and _update_toolbar_state
 * then sets the buttons and size box from what the text really holds. It also runs whenever the
 * cursor moves, so the toolbar follows the text and keeps no state of its own. Nothing leaves the
 * window until Apply emits `applied`; Cancel just closes it.
 */
#include "pages/page_design/pagination_engine/notes_editor_dialog.h"

#include "ui/colour_chooser.h"
#include "ui/text_tool_focus.h"
#include "ui/theme_colors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QVBoxLayout>

namespace {

// The size the size box shows for text that has none of its own: the editor's.
constexpr int DEFAULT_FONT_SIZE = 11;

// Texts that hold no note: the editor then starts empty rather than with a blank paragraph.
bool holds_notes(const QString& html)
{
    // Surrounding blanks are ignored, but the comparison is otherwise exact: "<p></p>" with a line
    // break after it holds no note, while "<p> </p>" does.
    const QString trimmed = html.trimmed();
    return !trimmed.isEmpty() && trimmed != QLatin1String("<p></p>")
           && trimmed != QLatin1String("<html><body></body></html>");
}

// Created without a parent; adding it to the toolbar's layout gives it one, which then owns it.
QFrame* separator()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFixedHeight(20);
    line->setProperty("look", QStringLiteral("notes-rule"));
    return line;
}

}  // namespace

NotesEditorDialog::NotesEditorDialog(const QString& initial_html, QWidget* parent, std::optional<QPoint> pos)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("NotesEditor"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    // The opening position at the end of the constructor uses half of each number, 260 and 210, so
    // change them together.
    setMinimumSize(520, 420);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);
    auto* title_row = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("📝 Notes Editor"));
    title->setObjectName(QStringLiteral("NotesEditorTitle"));
    title_row->addWidget(title);
    title_row->addStretch();
    layout->addLayout(title_row);

    auto* toolbar = new QFrame;
    toolbar->setFixedHeight(36);
    toolbar->setObjectName(QStringLiteral("NotesEditorTools"));
    auto* tools = new QHBoxLayout(toolbar);
    tools->setContentsMargins(6, 2, 6, 2);
    tools->setSpacing(2);
    // Adds the button to the toolbar as well as creating it, so the order of the calls is the
    // order on screen. Buttons that stand for a state of the text are checkable; Clear Formatting
    // has no state to show.
    const auto _tb_btn = [&](const QString& text, const QString& tooltip, bool checkable = true) {
        auto* button = new QPushButton(text);
        button->setToolTip(tooltip);
        button->setCheckable(checkable);
        button->setProperty("look", QStringLiteral("notes-tool"));
        tools->addWidget(button);
        return button;
    };
    _bold_btn = _tb_btn(QStringLiteral("\U0001D401"), QStringLiteral("Bold"));
    _italic_btn = _tb_btn(QStringLiteral("\U0001D43C"), QStringLiteral("Italic"));
    _underline_btn = _tb_btn(QStringLiteral("U\u0332"), QStringLiteral("Underline"));
    _strike_btn = _tb_btn(QStringLiteral("S\u0336"), QStringLiteral("Strikethrough"));
    tools->addWidget(separator());
    auto* size_label = new QLabel(QStringLiteral("Size:"));
    size_label->setObjectName(QStringLiteral("NotesEditorSizeCaption"));
    tools->addWidget(size_label);
    _font_size_spin = new QSpinBox;
    // The box also displays the size at the cursor, and a size outside this range shows as the
    // nearest limit: text of 40 points reads 28.
    _font_size_spin->setRange(7, 28);
    _font_size_spin->setValue(DEFAULT_FONT_SIZE);
    _font_size_spin->setFixedWidth(50);
    _font_size_spin->setObjectName(QStringLiteral("NotesEditorSize"));
    tools->addWidget(_font_size_spin);
    tools->addWidget(separator());
    _color_btn = new QPushButton(QStringLiteral("🎨"));
    _color_btn->setToolTip(QStringLiteral("Text Color"));
    _color_btn->setProperty("look", QStringLiteral("notes-tool"));
    tools->addWidget(_color_btn);
    tools->addWidget(separator());
    _bullet_btn = _tb_btn(QStringLiteral("•"), QStringLiteral("Bullet List"));
    _number_btn = _tb_btn(QStringLiteral("1."), QStringLiteral("Numbered List"));
    tools->addWidget(separator());
    _align_left = _tb_btn(QStringLiteral("⫷"), QStringLiteral("Align Left"));
    _align_center = _tb_btn(QStringLiteral("☰"), QStringLiteral("Align Center"));
    _align_right = _tb_btn(QStringLiteral("⫸"), QStringLiteral("Align Right"));
    tools->addWidget(separator());
    _clear_btn = _tb_btn(QStringLiteral("✕"), QStringLiteral("Clear Formatting"), false);
    tools->addStretch();
    layout->addWidget(toolbar);

    _editor = new QTextEdit;
    _editor->setAcceptRichText(true);
    // Must come before the cursor signal is connected below, so loading the text does not run the
    // toolbar update.
    if (holds_notes(initial_html)) _editor->setHtml(initial_html);
    _editor->setObjectName(QStringLiteral("NotesEditorText"));
    layout->addWidget(_editor, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setFixedSize(80, 30);
    cancel->setObjectName(QStringLiteral("NotesEditorCancel"));
    auto* apply = new QPushButton(QStringLiteral("✓ Apply"));
    apply->setObjectName(QStringLiteral("applyBtn"));
    apply->setFixedSize(90, 30);
    apply->setProperty("look", QStringLiteral("notes-apply"));
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    layout->addLayout(buttons);

    // The size box got its start value before this, so building the window changes no format.
    connect(_bold_btn, &QPushButton::clicked, this, [this] { _toggle_format(QStringLiteral("bold")); });
    // The buttons use clicked rather than toggled, because _update_toolbar_state calls setChecked
    // on them. toggled would fire then too, and merely moving the cursor would change the format.
    connect(_italic_btn, &QPushButton::clicked, this, [this] { _toggle_format(QStringLiteral("italic")); });
    connect(_underline_btn, &QPushButton::clicked, this, [this] { _toggle_format(QStringLiteral("underline")); });
    connect(_strike_btn, &QPushButton::clicked, this, [this] { _toggle_format(QStringLiteral("strike")); });
    // valueChanged also fires when code sets the value, so _update_toolbar_state has to block it.
    connect(_font_size_spin, &QSpinBox::valueChanged, this, &NotesEditorDialog::_set_font_size);
    connect(_color_btn, &QPushButton::clicked, this, &NotesEditorDialog::_pick_color);
    connect(_bullet_btn, &QPushButton::clicked, this, [this] { _toggle_list(QStringLiteral("bullet")); });
    connect(_number_btn, &QPushButton::clicked, this, [this] { _toggle_list(QStringLiteral("number")); });
    connect(_align_left, &QPushButton::clicked, this, [this] { _set_alignment(Qt::AlignLeft); });
    connect(_align_center, &QPushButton::clicked, this, [this] { _set_alignment(Qt::AlignCenter); });
    connect(_align_right, &QPushButton::clicked, this, [this] { _set_alignment(Qt::AlignRight); });
    connect(_clear_btn, &QPushButton::clicked, this, &NotesEditorDialog::_clear_formatting);
    // Keeps the toolbar right when the cursor is moved by keyboard or mouse, not just after a
    // button.
    connect(_editor, &QTextEdit::cursorPositionChanged, this, &NotesEditorDialog::_update_toolbar_state);
    keep_typing_in_text(toolbar, _font_size_spin, _editor);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(apply, &QPushButton::clicked, this, &NotesEditorDialog::_on_apply);

    // A window of the minimum size opens centred on the click.
    if (pos && !pos->isNull()) move(pos->x() - 260, pos->y() - 210);
}

// The new state is decided once, from the format at the cursor, and applied to the whole
// selection, so a mixed selection becomes uniform. Any weight other than Bold turns into Bold.
void NotesEditorDialog::_toggle_format(const QString& fmt)
{
    QTextCursor cursor = _editor->textCursor();
    const QTextCharFormat current = cursor.charFormat();
    // Starts empty and receives a single property. Merging then leaves colour, size and the rest
    // of the text's format alone.
    QTextCharFormat change;
    if (fmt == QLatin1String("bold")) {
        change.setFontWeight(current.fontWeight() == QFont::Bold ? QFont::Normal : QFont::Bold);
    } else if (fmt == QLatin1String("italic")) {
        change.setFontItalic(!current.fontItalic());
    } else if (fmt == QLatin1String("underline")) {
        change.setFontUnderline(!current.fontUnderline());
    } else if (fmt == QLatin1String("strike")) {
        change.setFontStrikeOut(!current.fontStrikeOut());
    }
    cursor.mergeCharFormat(change);
    // textCursor() returned a copy. With nothing selected, the new format lives only in that copy,
    // so it has to be put back to affect what is typed next.
    _editor->setTextCursor(cursor);
    _update_toolbar_state();
}

// Runs only when the user changes the box, as the toolbar update blocks its signal. The box
// already shows the new size, so no update follows.
void NotesEditorDialog::_set_font_size(int size)
{
    QTextCursor cursor = _editor->textCursor();
    QTextCharFormat change;
    change.setFontPointSize(size);
    cursor.mergeCharFormat(change);
    _editor->setTextCursor(cursor);
}

void NotesEditorDialog::_pick_color()
{
    const QColor chosen = colour_chooser()(this, QColor(PRINTED_INK), QStringLiteral("Text Color"), {});
    // An invalid colour means none was chosen; the text then keeps its own.
    if (!chosen.isValid()) return;
    QTextCursor cursor = _editor->textCursor();
    QTextCharFormat change;
    change.setForeground(QBrush(chosen));
    cursor.mergeCharFormat(change);
    _editor->setTextCursor(cursor);
}

void NotesEditorDialog::_toggle_list(const QString& list_type)
{
    QTextCursor cursor = _editor->textCursor();
    if (cursor.currentList()) {
        // A paragraph already in a list keeps it, with its style; only its indent goes.
        QTextBlockFormat block = cursor.blockFormat();
        block.setIndent(0);
        cursor.setBlockFormat(block);
    } else {
        QTextListFormat format;
        // The list type matters only for a paragraph not yet in a list; "bullet" gives discs and
        // anything else gives decimal numbers.
        format.setStyle(list_type == QLatin1String("bullet") ? QTextListFormat::ListDisc
                                                             : QTextListFormat::ListDecimal);
        cursor.createList(format);
    }
    // A checkable button flips itself when clicked. After a click on a paragraph that stays in its
    // list, this puts the button back to showing that list.
    _update_toolbar_state();
}

void NotesEditorDialog::_set_alignment(Qt::Alignment alignment)
{
    _editor->setAlignment(alignment);
    // The three alignment buttons are not tied together, so this update is what releases the
    // others. It also checks the active one again if it was clicked a second time.
    _update_toolbar_state();
}

// Resets character formats in the whole document, not just the selection. Lists and alignment
// belong to paragraphs and stay.
void NotesEditorDialog::_clear_formatting()
{
    const QTextCursor before = _editor->textCursor();
    QTextCursor whole(_editor->document());
    whole.select(QTextCursor::Document);
    whole.setCharFormat(QTextCharFormat());
    // A fresh cursor over the user's selection: the old one would still carry a format picked
    // with nothing selected into what is typed next.
    QTextCursor restored(_editor->document());
    // The anchor is set first and the position moved with KeepAnchor, so a selection made
    // backwards, say from 5 to 2, keeps its direction. Changing formats moves no characters, so
    // the old positions still fit.
    restored.setPosition(before.anchor());
    restored.setPosition(before.position(), QTextCursor::KeepAnchor);
    _editor->setTextCursor(restored);
    _update_toolbar_state();
}

void NotesEditorDialog::_update_toolbar_state()
{
    const QTextCursor cursor = _editor->textCursor();
    const QTextCharFormat fmt = cursor.charFormat();
    _bold_btn->setChecked(fmt.fontWeight() == QFont::Bold);
    _italic_btn->setChecked(fmt.fontItalic());
    _underline_btn->setChecked(fmt.fontUnderline());
    _strike_btn->setChecked(fmt.fontStrikeOut());
    {
        // Without the blocker, moving the cursor from 11 point text into 18 point text would emit
        // valueChanged, and _set_font_size would write the size into the text.
        const QSignalBlocker blocker(_font_size_spin);
        // fontPointSize is 0 for text without a size of its own, which shows the default.
        // Fractions are dropped, so 10.5 shows as 10.
        _font_size_spin->setValue(fmt.fontPointSize() > 0 ? static_cast<int>(fmt.fontPointSize()) : DEFAULT_FONT_SIZE);
    }

    const QTextList* list = cursor.currentList();
    // Outside a list the style is undefined, so neither list button is checked.
    const QTextListFormat::Style style = list ? list->format().style() : QTextListFormat::ListStyleUndefined;
    const bool bullets = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
                         || style == QTextListFormat::ListSquare;
    _bullet_btn->setChecked(bullets);
    // Every list style that is not a bullet, letters and Roman numerals included, counts as
    // numbered.
    _number_btn->setChecked(list && !bullets);

    // Written HTML reads back as absolute alignments; the buttons do not tell them apart.
    const Qt::Alignment alignment = cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    _align_left->setChecked(alignment == Qt::AlignLeft);
    // Compared with AlignHCenter although the button sets AlignCenter, because the mask above
    // removes the vertical part. Justified text checks none of the three.
    _align_center->setChecked(alignment == Qt::AlignHCenter);
    _align_right->setChecked(alignment == Qt::AlignRight);
}

void NotesEditorDialog::_on_apply()
{
    // Emitted before closing, so directly connected receivers run while the window is still open.
    // toHtml writes a complete document even when there is no text, so the string is not empty.
    emit applied(_editor->toHtml());
    close();
}
