/*
 * Lays out the notes popup, a title, a rich text editor and a button row, and wires the two
 * buttons. The starting HTML goes in through the constructor and comes back through _on_apply, as
 * the editor's own toHtml. The constructor does not show the popup; that is left to its creator,
 * who also connects `applied`.
 */
#include "ui/page_design/pagination_engine/notes_editor_dialog.h"

#include "ui/theme.h"
#include "ui/widgets/color_tint.h"
#include "ui/widgets/rich_text_editor/rich_text_editor_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Texts that hold no note: the editor then starts empty rather than with a blank paragraph.
bool holds_notes(const QString& html)
{
    // The comparison is exact apart from outer white space: a `<p></p>` with a line break after it
    // counts as empty, while `<p> </p>` counts as a note.
    const QString trimmed = html.trimmed();
    return !trimmed.isEmpty() && trimmed != QLatin1String("<p></p>")
           && trimmed != QLatin1String("<html><body></body></html>");
}

}  // namespace

NotesEditorDialog::NotesEditorDialog(const QString& initial_html, QWidget* parent, std::optional<QPoint> pos)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    const Theme& t = current_theme;
    // A QWidget subclass does not paint a style sheet's background or border without this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    // The move at the end uses half of this size, 260 and 210, so the numbers must change
    // together: a click at (800, 500) puts the corner at (540, 290). A position of (0, 0) is null
    // to QPoint and counts as none.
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

    // Has no parent until layout->addWidget gives it to the popup.
    _editor = new RichTextEditorWidget(holds_notes(initial_html) ? initial_html : QString());
    // The page prints dark text on white in every theme; the editing area shows it so.
    _editor->_editor->setStyleSheet(
        QStringLiteral("QTextEdit { background: #FFFFFF; border: 1px solid %1; border-radius: 6px;"
                       " padding: 8px; font-size: 11px; color: #222222; }")
            .arg(t.border));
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
        QStringLiteral("QPushButton { background: %1; border: none; border-radius: 6px; color: #FFFFFF;"
                       " font-weight: 600; font-size: 11px; } QPushButton:hover { background: %2; }")
            .arg(t.primary, t.secondary));
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    layout->addLayout(buttons);
    // Cancel leaves the text in the editor, so the same popup shown again still holds the unsent
    // edits.
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(apply, &QPushButton::clicked, this, &NotesEditorDialog::_on_apply);

    // A window of the minimum size opens centred on the click.
    if (pos && !pos->isNull()) move(pos->x() - 260, pos->y() - 210);
}

void NotesEditorDialog::_on_apply()
{
    // Sent before closing, so a directly connected slot runs while the popup is still open.
    emit applied(_editor->toHtml());
    close();
}
