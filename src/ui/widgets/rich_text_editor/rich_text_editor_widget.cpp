/*
 * Builds the toolbar and text area and keeps them in step in both directions. A toolbar action
 * makes a QTextCharFormat holding just the changed property and passes it to _merge_format, while
 * lists and alignment act on paragraphs directly. When the text cursor moves,
 * _update_toolbar_state copies the format found there back to the buttons, size box and colour
 * without triggering those actions again. The widget's minimum height follows the document's size,
 * never going below the height it started with.
 */
#include "ui/widgets/rich_text_editor/rich_text_editor_widget.h"

#include "ui/colour_chooser.h"
#include "ui/text_tool_focus.h"
#include "ui/theme.h"
#include "ui/widgets/color_tint.h"

#include <QAbstractTextDocumentLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QTextList>
#include <QVBoxLayout>

namespace {

// `font_rule` is what sets the button's face: bold, italic or underlined.
QString toolbar_button_style(const QString& font_rule)
{
    // The colours are read from current_theme at the moment of the call and fixed in the returned
    // sheet. Hover and checked use the same primary colour with different tint values, 0x22 and
    // 0x44, so a pressed-in button differs from a hovered one.
    return QStringLiteral(
               "QPushButton { background-color: %1; border: 1px solid %2; border-radius: 4px; padding: 4px 8px; "
               "font-size: 13px; %3; color: %4; }"
               "QPushButton:hover { background-color: %5; }"
               "QPushButton:checked { background-color: %6; border-color: %7; }")
        .arg(current_theme.bg_main, current_theme.border, font_rule, current_theme.text_primary,
             color_tint(current_theme.primary, 0x22), color_tint(current_theme.primary, 0x44), current_theme.primary);
}

QPushButton* toolbar_button(const QString& text, const QString& tooltip, const QString& style)
{
    auto* button = new QPushButton(text);
    button->setToolTip(tooltip);
    button->setFixedSize(28, 28);
    button->setStyleSheet(style);
    return button;
}

QFrame* separator()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFixedHeight(24);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(current_theme.border));
    return line;
}

}  // namespace

RichTextEditorWidget::RichTextEditorWidget(const QString& html_content, QWidget* parent, int min_height)
    : QWidget(parent)
{
    // Must come before the content is loaded: the first run of _adjust_height takes this value as
    // the lower limit for all later ones.
    setMinimumHeight(min_height);
    // Set before the toolbar is built, because _update_color_btn_style draws the colour button
    // from it.
    _current_color = QColor::fromString(current_theme.text_primary);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(8);
    auto* toolbar = new QWidget;
    toolbar_layout = new QHBoxLayout(toolbar);
    toolbar_layout->setContentsMargins(0, 0, 0, 0);
    toolbar_layout->setSpacing(4);
    toolbar_layout->setAlignment(Qt::AlignVCenter);

    const QString bold_style = toolbar_button_style(QStringLiteral("font-weight: bold"));
    btn_bold = toolbar_button(QStringLiteral("B"), QStringLiteral("Bold (Ctrl+B)"), bold_style);
    btn_italic = toolbar_button(QStringLiteral("I"), QStringLiteral("Italic (Ctrl+I)"),
                                toolbar_button_style(QStringLiteral("font-style: italic; font-weight: normal")));
    btn_underline =
        toolbar_button(QStringLiteral("U"), QStringLiteral("Underline (Ctrl+U)"),
                       toolbar_button_style(QStringLiteral("text-decoration: underline; font-weight: normal")));
    // Only these three buttons are checkable, since their state mirrors the format at the cursor.
    // The list and alignment buttons are plain commands and show no state.
    for (QPushButton* button : {btn_bold, btn_italic, btn_underline}) {
        button->setCheckable(true);
        toolbar_layout->addWidget(button);
    }
    toolbar_layout->addWidget(separator());

    auto* size_label = new QLabel(QStringLiteral("Size:"));
    size_label->setFixedHeight(28);
    size_label->setAlignment(Qt::AlignVCenter);
    size_label->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px; font-weight: normal;").arg(current_theme.text_secondary));
    toolbar_layout->addWidget(size_label);
    _font_size_spin = new QSpinBox;
    _font_size_spin->setRange(8, 36);
    // Set before valueChanged is connected, so the starting value formats no text.
    _font_size_spin->setValue(12);
    _font_size_spin->setToolTip(QStringLiteral("Font Size"));
    _font_size_spin->setFixedSize(55, 28);
    _font_size_spin->setStyleSheet(
        QStringLiteral(
            "QSpinBox { background-color: %1; border: 1px solid %2; border-radius: 4px; padding: 2px 4px; color: %3; "
            "font-size: 12px; }"
            "QSpinBox:hover { border-color: %4; }"
            "QSpinBox::up-button, QSpinBox::down-button { width: 14px; border: none; }")
            .arg(current_theme.bg_main, current_theme.border, current_theme.text_primary, current_theme.primary));
    toolbar_layout->addWidget(_font_size_spin);

    _color_btn = new QPushButton(QStringLiteral("A"));
    _color_btn->setToolTip(QStringLiteral("Text Color"));
    _color_btn->setFixedSize(28, 28);
    _color_btn->setCursor(Qt::PointingHandCursor);
    _update_color_btn_style();
    toolbar_layout->addWidget(_color_btn);
    toolbar_layout->addWidget(separator());

    btn_bullet = toolbar_button(QStringLiteral("•"), QStringLiteral("Bullet List"), bold_style);
    btn_numbered = toolbar_button(QStringLiteral("1."), QStringLiteral("Numbered List"), bold_style);
    toolbar_layout->addWidget(btn_bullet);
    toolbar_layout->addWidget(btn_numbered);
    toolbar_layout->addWidget(separator());
    btn_left = toolbar_button(QStringLiteral("≡L"), QStringLiteral("Align Left"), bold_style);
    btn_center = toolbar_button(QStringLiteral("≡C"), QStringLiteral("Align Center"), bold_style);
    btn_right = toolbar_button(QStringLiteral("≡R"), QStringLiteral("Align Right"), bold_style);
    for (QPushButton* button : {btn_left, btn_center, btn_right}) toolbar_layout->addWidget(button);
    toolbar_layout->addStretch();
    root->addWidget(toolbar);

    _editor = new QTextEdit;
    _editor->setStyleSheet(
        QStringLiteral("QTextEdit { background-color: %1; color: %2; border: 1px solid %3; border-radius: 6px; "
                       "padding: 10px; font-size: 12px; font-family: 'Segoe UI', sans-serif; }")
            .arg(current_theme.bg_main, current_theme.text_primary, current_theme.border));
    root->addWidget(_editor, 1);

    connect(btn_bold, &QPushButton::clicked, this, &RichTextEditorWidget::_toggle_bold);
    connect(btn_italic, &QPushButton::clicked, this, &RichTextEditorWidget::_toggle_italic);
    connect(btn_underline, &QPushButton::clicked, this, &RichTextEditorWidget::_toggle_underline);
    connect(_font_size_spin, &QSpinBox::valueChanged, this, &RichTextEditorWidget::_set_font_size);
    connect(_color_btn, &QPushButton::clicked, this, &RichTextEditorWidget::_pick_color);
    connect(btn_bullet, &QPushButton::clicked, this, [this] { _toggle_list(QTextListFormat::ListDisc); });
    connect(btn_numbered, &QPushButton::clicked, this, [this] { _toggle_list(QTextListFormat::ListDecimal); });
    connect(btn_left, &QPushButton::clicked, this, [this] { _set_alignment(Qt::AlignLeft); });
    connect(btn_center, &QPushButton::clicked, this, [this] { _set_alignment(Qt::AlignCenter); });
    connect(btn_right, &QPushButton::clicked, this, [this] { _set_alignment(Qt::AlignRight); });
    connect(_editor, &QTextEdit::cursorPositionChanged, this, &RichTextEditorWidget::_update_toolbar_state);
    keep_typing_in_text(toolbar, _font_size_spin, _editor);
    // This connects to the layout of the document the editor holds now. setHtml keeps that
    // document, but giving the editor another one with setDocument would need this connection made
    // again.
    connect(_editor->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &RichTextEditorWidget::_adjust_height);
    // Loaded last, once the signals are connected, so that the initial content can already set the
    // toolbar state and the height.
    _editor->setHtml(html_content);
}

QString RichTextEditorWidget::toHtml() const { return _editor->toHtml(); }
QString RichTextEditorWidget::toPlainText() const { return _editor->toPlainText(); }
void RichTextEditorWidget::setHtml(const QString& html) { _editor->setHtml(html); }
void RichTextEditorWidget::setPlaceholderText(const QString& text) { _editor->setPlaceholderText(text); }
void RichTextEditorWidget::insertPlainText(const QString& text) { _editor->insertPlainText(text); }
// Insertions go to the editor's cursor, so a caller that wants to append calls this first.
void RichTextEditorWidget::moveCursorToEnd() { _editor->moveCursor(QTextCursor::End); }
void RichTextEditorWidget::moveCursor(QTextCursor::MoveOperation operation, QTextCursor::MoveMode mode)
{
    _editor->moveCursor(operation, mode);
}
void RichTextEditorWidget::insertHtml(const QString& html) { _editor->insertHtml(html); }
// Returns a copy: moving it does not move the editor's own cursor, though edits made through it do
// change the document.
QTextCursor RichTextEditorWidget::textCursor() const { return _editor->textCursor(); }

void RichTextEditorWidget::_toggle_bold()
{
    // By the time clicked arrives the checkable button has already flipped, so isChecked is the
    // wanted new state. Only the weight is set in the format, which leaves italic, size and colour
    // of the text alone when it is merged.
    QTextCharFormat fmt;
    fmt.setFontWeight(btn_bold->isChecked() ? QFont::Bold : QFont::Normal);
    _merge_format(fmt);
}

void RichTextEditorWidget::_toggle_italic()
{
    QTextCharFormat fmt;
    fmt.setFontItalic(btn_italic->isChecked());
    _merge_format(fmt);
}

void RichTextEditorWidget::_toggle_underline()
{
    QTextCharFormat fmt;
    fmt.setFontUnderline(btn_underline->isChecked());
    _merge_format(fmt);
}

// Runs when the user changes the size box; updates that come from the cursor moving are blocked in
// _update_toolbar_state and do not get here.
void RichTextEditorWidget::_set_font_size(int size)
{
    QTextCharFormat fmt;
    fmt.setFontPointSize(size);
    _merge_format(fmt);
}

void RichTextEditorWidget::_pick_color()
{
    // The chooser opens on _current_color, which is the last colour picked or the last one found
    // at the cursor, whichever came later.
    const QColor chosen = colour_chooser()(
        this, _current_color, QStringLiteral("Text Color"),
        QStringLiteral("QColorDialog, QColorDialog QWidget { background-color: %1; color: %2; }"
                       "QLabel { background: transparent; color: %2; }"
                       "QPushButton { background-color: %3; color: %2; border: 1px solid %4; padding: 6px 16px; "
                       "border-radius: 4px; }"
                       "QPushButton:hover { background-color: %5; }"
                       "QLineEdit, QSpinBox { background-color: %6; color: %2; border: 1px solid %4; }")
            .arg(current_theme.bg_main, current_theme.text_primary, current_theme.bg_surface, current_theme.border,
                 current_theme.bg_hover, current_theme.input_bg));
    // An invalid colour means that none was chosen, so the text, the button and _current_color
    // stay unchanged.
    if (!chosen.isValid()) return;
    _current_color = chosen;
    _update_color_btn_style();
    QTextCharFormat fmt;
    fmt.setForeground(_current_color);
    _merge_format(fmt);
}

// The style travels as an int and is compared with the style of the list the cursor is in, if
// there is one.
void RichTextEditorWidget::_toggle_list(int style)
{
    QTextCursor cursor = _editor->textCursor();
    QTextList* list = cursor.currentList();
    if (list && list->format().style() == style) {
        QTextBlockFormat block = cursor.blockFormat();
        block.setIndent(0);
        cursor.setBlockFormat(block);
        return;
    }
    // Reached when the paragraph is in no list or in one of another style. Pressing "1." inside a
    // bullet list therefore puts the paragraph in a new numbered list.
    QTextListFormat format;
    format.setStyle(static_cast<QTextListFormat::Style>(style));
    cursor.createList(format);
}

void RichTextEditorWidget::_set_alignment(Qt::Alignment alignment) { _editor->setAlignment(alignment); }

void RichTextEditorWidget::_merge_format(const QTextCharFormat& fmt)
{
    QTextCursor cursor = _editor->textCursor();
    // With nothing selected the format goes to the word under the cursor. The selection is made on
    // a copy of the cursor, so the user sees no highlight and the typing position stays put.
    if (!cursor.hasSelection()) cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(fmt);
    // Also merges into the editor's current format, so text typed next carries the change even
    // where there is no word to format, as in an empty paragraph.
    _editor->mergeCurrentCharFormat(fmt);
}

void RichTextEditorWidget::_update_toolbar_state()
{
    const QTextCharFormat fmt = _editor->currentCharFormat();
    // setChecked does not emit clicked, so showing the state here does not format the text again.
    btn_bold->setChecked(fmt.fontWeight() == QFont::Bold);
    btn_italic->setChecked(fmt.fontItalic());
    btn_underline->setChecked(fmt.fontUnderline());
    // The point size is 0 when the text sets none, and the box then keeps its last value.
    // Fractions are cut, so 10.5 shows as 10, and the box limits the result to its range: 48 shows
    // as 36.
    if (fmt.fontPointSize() > 0) {
        // Without the blocker setValue would emit valueChanged and _set_font_size would write the
        // rounded or limited size into the text just because the cursor moved there.
        const QSignalBlocker blocker(_font_size_spin);
        _font_size_spin->setValue(static_cast<int>(fmt.fontPointSize()));
    }
    // Text without a colour of its own has no foreground brush; the button then keeps the previous
    // colour.
    if (fmt.foreground().style() != Qt::NoBrush) {
        _current_color = fmt.foreground().color();
        _update_color_btn_style();
    }
}

void RichTextEditorWidget::_adjust_height()
{
    // With a base of 150, a document 200 high gives 280, and one 40 high gives 120, which the base
    // raises to 150.
    const int target = static_cast<int>(_editor->document()->size().height()) + 80;
    // Remembered once only. Reading minimumHeight on each call would return the value set by the
    // previous one, and the widget could grow but never shrink again when text is deleted.
    if (!_base_min_height) _base_min_height = minimumHeight();
    setMinimumHeight(qMax(*_base_min_height, target));
}

void RichTextEditorWidget::_update_color_btn_style()
{
    // name() gives "#rrggbb" without alpha. The same value colours the letter and the thick line
    // under it.
    const QString color = _current_color.name();
    _color_btn->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid %2; border-radius: 4px; color: %3; "
                       "font-size: 13px; font-weight: bold; padding: 4px 8px; border-bottom: 3px solid %3; }"
                       "QPushButton:hover { background-color: %4; }")
            .arg(current_theme.bg_main, current_theme.border, color, color_tint(current_theme.primary, 0x22)));
}
