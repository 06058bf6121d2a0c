#include "pages/page_design/pagination_engine/notes_editor_dialog.h"

#include "ui/colour_chooser.h"
#include "ui/style_sheet_images.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/color_tint.h"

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
    const QString trimmed = html.trimmed();
    return !trimmed.isEmpty() && trimmed != QLatin1String("<p></p>")
           && trimmed != QLatin1String("<html><body></body></html>");
}

QFrame* separator(const Theme& t)
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFixedHeight(20);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(t.border));
    return line;
}

}  // namespace

NotesEditorDialog::NotesEditorDialog(const QString& initial_html, QWidget* parent, std::optional<QPoint> pos)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    const Theme& t = current_theme;
    setAttribute(Qt::WA_StyledBackground);
    setMinimumSize(520, 420);
    setStyleSheet(QStringLiteral("NotesEditorDialog { background: %1; border: 2px solid %2; border-radius: 10px; }")
                      .arg(t.bg_surface, t.primary));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);
    auto* title_row = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("📝 Notes Editor"));
    title->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: 700; color: %1;").arg(t.text_primary));
    title_row->addWidget(title);
    title_row->addStretch();
    layout->addLayout(title_row);

    auto* toolbar = new QFrame;
    toolbar->setFixedHeight(36);
    toolbar->setStyleSheet(QStringLiteral("QFrame { background: %1; border: 1px solid %2; border-radius: 6px; }")
                               .arg(t.bg_main, t.border));
    auto* tools = new QHBoxLayout(toolbar);
    tools->setContentsMargins(6, 2, 6, 2);
    tools->setSpacing(2);
    // Style-sheet colours read #AARRGGBB, so the primary colour's tints go as rgba().
    const QString btn_style =
        QStringLiteral(
            "QPushButton { background: transparent; border: 1px solid transparent; border-radius: 4px;"
            " padding: 2px 6px; font-size: 13px; color: %1; min-width: 28px; min-height: 26px; }"
            "QPushButton:hover { background: %2; border-color: %3; }"
            "QPushButton:checked { background: %4; border-color: %5; font-weight: 700; }")
            .arg(t.text_primary, color_tint(t.primary, 0x20), color_tint(t.primary, 0x40), color_tint(t.primary, 0x30),
                 t.primary);
    const auto _tb_btn = [&](const QString& text, const QString& tooltip, bool checkable = true) {
        auto* button = new QPushButton(text);
        button->setToolTip(tooltip);
        button->setCheckable(checkable);
        button->setStyleSheet(btn_style);
        tools->addWidget(button);
        return button;
    };
    _bold_btn = _tb_btn(QStringLiteral("\U0001D401"), QStringLiteral("Bold"));
    _italic_btn = _tb_btn(QStringLiteral("\U0001D43C"), QStringLiteral("Italic"));
    _underline_btn = _tb_btn(QStringLiteral("U\u0332"), QStringLiteral("Underline"));
    _strike_btn = _tb_btn(QStringLiteral("S\u0336"), QStringLiteral("Strikethrough"));
    tools->addWidget(separator(t));
    auto* size_label = new QLabel(QStringLiteral("Size:"));
    // A label is a frame, so the toolbar's frame rule would box it.
    size_label->setStyleSheet(
        QStringLiteral("QLabel { color: %1; font-size: 10px; background: transparent; border: none; }")
            .arg(t.text_secondary));
    tools->addWidget(size_label);
    _font_size_spin = new QSpinBox;
    _font_size_spin->setRange(7, 28);
    _font_size_spin->setValue(DEFAULT_FONT_SIZE);
    _font_size_spin->setFixedWidth(50);
    // Its own border leaves the arrows undrawn; the small box names the program's caret icons.
    _font_size_spin->setStyleSheet(
        QStringLiteral("QSpinBox { background: %1; border: 1px solid %2; border-radius: 3px;"
                       " padding: 1px 2px; padding-right: 14px; color: %3; font-size: 10px; }"
                       "QSpinBox::up-button, QSpinBox::down-button { subcontrol-origin: border; width: 13px;"
                       " border: none; border-left: 1px solid %2; background: transparent; }"
                       "QSpinBox::up-button { subcontrol-position: top right; }"
                       "QSpinBox::down-button { subcontrol-position: bottom right; }"
                       "QSpinBox::up-arrow { image: url(\"%4\"); width: 9px; height: 9px; }"
                       "QSpinBox::down-arrow { image: url(\"%5\"); width: 9px; height: 9px; }")
            .arg(t.bg_surface, t.border, t.text_primary,
                 style_sheet_icon_file(QStringLiteral("caret-up"), t.text_secondary),
                 style_sheet_icon_file(QStringLiteral("caret-down"), t.text_secondary)));
    tools->addWidget(_font_size_spin);
    tools->addWidget(separator(t));
    _color_btn = new QPushButton(QStringLiteral("🎨"));
    _color_btn->setToolTip(QStringLiteral("Text Color"));
    _color_btn->setStyleSheet(btn_style);
    tools->addWidget(_color_btn);
    tools->addWidget(separator(t));
    _bullet_btn = _tb_btn(QStringLiteral("•"), QStringLiteral("Bullet List"));
    _number_btn = _tb_btn(QStringLiteral("1."), QStringLiteral("Numbered List"));
    tools->addWidget(separator(t));
    _align_left = _tb_btn(QStringLiteral("⫷"), QStringLiteral("Align Left"));
    _align_center = _tb_btn(QStringLiteral("☰"), QStringLiteral("Align Center"));
    _align_right = _tb_btn(QStringLiteral("⫸"), QStringLiteral("Align Right"));
    tools->addWidget(separator(t));
    _clear_btn = _tb_btn(QStringLiteral("✕"), QStringLiteral("Clear Formatting"), false);
    tools->addStretch();
    layout->addWidget(toolbar);

    _editor = new QTextEdit;
    _editor->setAcceptRichText(true);
    if (holds_notes(initial_html)) _editor->setHtml(initial_html);
    // The page prints dark text on white in every theme; the editing area shows it so.
    _editor->setStyleSheet(QStringLiteral("QTextEdit { background: %2; border: 1px solid %1; border-radius: 6px;"
                                          " padding: 8px; font-size: 11px; color: %3; }")
                               .arg(t.border, PRINTED_PAPER, PRINTED_INK));
    layout->addWidget(_editor, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setFixedSize(80, 30);
    cancel->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 6px; color: %3;"
                       " font-size: 11px; } QPushButton:hover { background: %4; }")
            .arg(t.bg_main, t.border, t.text_primary, color_tint(t.primary, 0x15)));
    auto* apply = new QPushButton(QStringLiteral("✓ Apply"));
    apply->setObjectName(QStringLiteral("applyBtn"));
    apply->setFixedSize(90, 30);
    apply->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: none; border-radius: 6px; color: %3;"
                       " font-weight: 600; font-size: 11px; } QPushButton:hover { background: %2; }")
            .arg(t.primary, t.secondary, ON_ACCENT));
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    layout->addLayout(buttons);

    // The size box got its start value before this, so building the window changes no format.
    connect(_bold_btn, &QPushButton::clicked, this, [this] { _toggle_format(QStringLiteral("bold")); });
    connect(_italic_btn, &QPushButton::clicked, this, [this] { _toggle_format(QStringLiteral("italic")); });
    connect(_underline_btn, &QPushButton::clicked, this, [this] { _toggle_format(QStringLiteral("underline")); });
    connect(_strike_btn, &QPushButton::clicked, this, [this] { _toggle_format(QStringLiteral("strike")); });
    connect(_font_size_spin, &QSpinBox::valueChanged, this, &NotesEditorDialog::_set_font_size);
    connect(_color_btn, &QPushButton::clicked, this, &NotesEditorDialog::_pick_color);
    connect(_bullet_btn, &QPushButton::clicked, this, [this] { _toggle_list(QStringLiteral("bullet")); });
    connect(_number_btn, &QPushButton::clicked, this, [this] { _toggle_list(QStringLiteral("number")); });
    connect(_align_left, &QPushButton::clicked, this, [this] { _set_alignment(Qt::AlignLeft); });
    connect(_align_center, &QPushButton::clicked, this, [this] { _set_alignment(Qt::AlignCenter); });
    connect(_align_right, &QPushButton::clicked, this, [this] { _set_alignment(Qt::AlignRight); });
    connect(_clear_btn, &QPushButton::clicked, this, &NotesEditorDialog::_clear_formatting);
    connect(_editor, &QTextEdit::cursorPositionChanged, this, &NotesEditorDialog::_update_toolbar_state);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(apply, &QPushButton::clicked, this, &NotesEditorDialog::_on_apply);

    // A window of the minimum size opens centred on the click.
    if (pos && !pos->isNull()) move(pos->x() - 260, pos->y() - 210);
}

void NotesEditorDialog::_toggle_format(const QString& fmt)
{
    QTextCursor cursor = _editor->textCursor();
    const QTextCharFormat current = cursor.charFormat();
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
    _editor->setTextCursor(cursor);
    _update_toolbar_state();
}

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
        format.setStyle(list_type == QLatin1String("bullet") ? QTextListFormat::ListDisc
                                                             : QTextListFormat::ListDecimal);
        cursor.createList(format);
    }
    _update_toolbar_state();
}

void NotesEditorDialog::_set_alignment(Qt::Alignment alignment)
{
    _editor->setAlignment(alignment);
    _update_toolbar_state();
}

void NotesEditorDialog::_clear_formatting()
{
    const QTextCursor before = _editor->textCursor();
    QTextCursor whole(_editor->document());
    whole.select(QTextCursor::Document);
    whole.setCharFormat(QTextCharFormat());
    // A fresh cursor over the user's selection: the old one would still carry a format picked
    // with nothing selected into what is typed next.
    QTextCursor restored(_editor->document());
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
        const QSignalBlocker blocker(_font_size_spin);
        _font_size_spin->setValue(fmt.fontPointSize() > 0 ? static_cast<int>(fmt.fontPointSize()) : DEFAULT_FONT_SIZE);
    }

    const QTextList* list = cursor.currentList();
    const QTextListFormat::Style style = list ? list->format().style() : QTextListFormat::ListStyleUndefined;
    const bool bullets = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
                         || style == QTextListFormat::ListSquare;
    _bullet_btn->setChecked(bullets);
    _number_btn->setChecked(list && !bullets);

    // Written HTML reads back as absolute alignments; the buttons do not tell them apart.
    const Qt::Alignment alignment = cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    _align_left->setChecked(alignment == Qt::AlignLeft);
    _align_center->setChecked(alignment == Qt::AlignHCenter);
    _align_right->setChecked(alignment == Qt::AlignRight);
}

void NotesEditorDialog::_on_apply()
{
    emit applied(_editor->toHtml());
    close();
}
