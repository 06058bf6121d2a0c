#include "pages/forms/ai_note_controller.h"

#include "operations/settings/settings_service.h"
#include "services/ai/ai_messages.h"
#include "services/ai/ai_note_block.h"
#include "services/ai/ai_note_format.h"
#include "ui/icon_loader.h"
#include "ui/message_box.h"
#include "ui/restyle.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/rich_text_editor/rich_text_editor_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <utility>

namespace {

const QString kNotePrompt = QStringLiteral(
    "Analyze the following abnormal lab results. Write a concise, professional 2-3 sentence clinical impression. "
    "Highlight the core pathological problem. DO NOT list the patient demographics. DO NOT use lists. Use Markdown "
    "formatting (**bold**, *italic*, __underline__) to highlight key conditions or critical values.");

QString plain_text_of(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// The block of the document that holds the note's anchor; invalid when there is none.
QTextBlock note_block(const QTextDocument* document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(kAiNoteAnchor)) return block;
        }
    }
    return {};
}

// Pieces are shown together at this pace: laying out the note's block again for every piece
// would hold the window when an answer comes in many small ones.
constexpr int kShowEveryMs = 50;

QString body_html(const QString& formatted)
{
    return QStringLiteral("<span style='color:%1;'>%2</span>").arg(current_theme.text_primary, formatted);
}

}  // namespace

AiNoteController::AiNoteController(const SettingsService& settings, Parts parts, std::function<AiNoteInputs()> inputs,
                                   int transfer_timeout_ms)
    : QObject(parts.host), settings_(settings), parts_(std::move(parts)), inputs_(std::move(inputs)),
      stream_(nullptr, transfer_timeout_ms)
{
    show_timer_.setSingleShot(true);
    show_timer_.setInterval(kShowEveryMs);
    connect(&show_timer_, &QTimer::timeout, this, &AiNoteController::show_pending);
    connect(parts_.button, &QPushButton::clicked, this, &AiNoteController::_generate_ai_note);
    connect(&stream_, &AiNoteStream::chunk_received, this, &AiNoteController::_handle_chunk);
    connect(&stream_, &AiNoteStream::finished_success, this, &AiNoteController::_on_success);
    connect(&stream_, &AiNoteStream::finished_error, this, &AiNoteController::_on_error);
    connect(parts_.notes->_editor->document(), &QTextDocument::contentsChange, this,
            &AiNoteController::on_contents_change);
    parts_.host->installEventFilter(this);
    parts_.status_label->setProperty("look", QStringLiteral("ai-note-status"));
}

void AiNoteController::_generate_ai_note()
{
    const AiConfig ai_cfg = settings_.ai_config();
    const AiMode mode = resolve_ai_mode(ai_cfg.mode);
    if (mode == AiMode::Off || mode == AiMode::Unknown) {
        show_warning(parts_.host, QStringLiteral("AI Not Configured"), kAiNotConfiguredMessage);
        return;
    }
    const AiNoteInputs inputs = inputs_();
    const QString context = build_note_context(inputs.patient, inputs.rows);
    if (context.trimmed().isEmpty()) {
        show_warning(parts_.host, QStringLiteral("No Data"),
                     QStringLiteral("Please fill in test parameter values before generating an AI note."));
        return;
    }
    set_generating(true);
    set_status(QStringLiteral("streaming"), {}, AI_NOTE_STREAMING, QStringLiteral("Generating..."));
    notes_before_.reset(parts_.notes->_editor->document()->clone());
    begin_block();
    _ai_text_buffer.clear();
    stream_.start(ai_cfg, kNotePrompt, context);
}

QString AiNoteController::heading_html() const
{
    return QStringLiteral(
               "<span style='font-weight:600; color:%1;'><img src='%2' width='14' height='14'> AI Summary</span><br>")
        .arg(current_theme.primary, get_svg_data_uri(QStringLiteral("sparkles"), current_theme.primary));
}

void AiNoteController::begin_block()
{
    QTextEdit* editor = parts_.notes->_editor;
    QString html = editor->toHtml();
    // Notes holding nothing but empty lines would stand above the note as blank space.
    if (plain_text_of(remove_ai_note(html)).trimmed().isEmpty()) {
        static const QRegularExpression empty_paragraph(QStringLiteral("<p[^>]*>\\s*<br\\s*/?>\\s*</p>"));
        html.remove(empty_paragraph);
    }
    writing_ = true;
    // An earlier note is replaced where it stands, so text the user wrote after it stays after it.
    editor->setHtml(replace_ai_note(html, ai_note_paragraph(heading_html())));
    insert_at_ = QTextCursor(note_block(editor->document()));
    insert_at_.movePosition(QTextCursor::EndOfBlock);
    writing_ = false;
    QTextCharFormat body;
    body.setForeground(QColor(current_theme.text_primary));
    body.setFontWeight(QFont::Normal);
    insert_at_.setCharFormat(body);
    editor->moveCursor(QTextCursor::End);
}

void AiNoteController::_handle_chunk(const QString& chunk)
{
    if (!generating_) return;
    const QString piece = clean_ai_piece(chunk);
    _ai_text_buffer += piece;
    pending_ += piece;
    if (!show_timer_.isActive()) show_timer_.start();
}

void AiNoteController::show_pending()
{
    if (!generating_ || pending_.isEmpty()) return;
    // Line breaks stay inside the note's block, so the block remains one piece to replace.
    QString shown = std::exchange(pending_, {});
    shown.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator))
        .replace(QLatin1Char('\n'), QChar::LineSeparator);
    writing_ = true;
    insert_at_.insertText(shown);
    writing_ = false;
}

void AiNoteController::put_back_notes()
{
    // Copied back from the document itself: the notes' HTML read in again would not come out
    // the same.
    QTextCursor all(parts_.notes->_editor->document());
    all.select(QTextCursor::Document);
    writing_ = true;
    all.insertFragment(QTextDocumentFragment(notes_before_.get()));
    writing_ = false;
    parts_.notes->moveCursorToEnd();
}

void AiNoteController::_on_success()
{
    if (!generating_) return;
    QTextEdit* editor = parts_.notes->_editor;
    const QString note = ai_note_paragraph(heading_html() + body_html(format_ai_note(_ai_text_buffer)));
    writing_ = true;
    editor->setHtml(replace_ai_note(editor->toHtml(), note));
    writing_ = false;
    parts_.notes->moveCursorToEnd();
    set_generating(false);
    parts_.button->setText(QStringLiteral(" Regenerate"));
    parts_.button->setIcon(load_svg_icon(QStringLiteral("sparkles"), ON_ACCENT, 16));
    set_status(QStringLiteral("written"), QStringLiteral("check"), AI_NOTE_WRITTEN, QStringLiteral(" Generated"));
}

void AiNoteController::_on_error(const QString& err)
{
    if (!generating_) return;
    // Nothing of a failed answer stays: the notes, an earlier note included, are as they were.
    put_back_notes();
    set_generating(false);
    set_status(QStringLiteral("failed"), QStringLiteral("x"), AI_NOTE_FAILED, QStringLiteral(" Failed"));
    show_error(parts_.host, parts_.error_title, err);
}

void AiNoteController::stop() { end_run(true); }

void AiNoteController::end_run(bool put_back)
{
    stream_.cancel();
    if (!generating_) return;
    // An unfinished note is no note.
    if (put_back) put_back_notes();
    set_generating(false);
    parts_.status_label->clear();
}

void AiNoteController::set_generating(bool generating)
{
    generating_ = generating;
    if (!generating) {
        insert_at_ = QTextCursor();
        show_timer_.stop();
        pending_.clear();
    }
    parts_.button->setEnabled(!generating);
    parts_.notes->_editor->setReadOnly(generating);
    // The formatting tools would change the notes behind the stream's back.
    QHBoxLayout* toolbar = parts_.notes->toolbar_layout;
    for (int i = 0; i < toolbar->count(); ++i) {
        QWidget* tool = toolbar->itemAt(i)->widget();
        if (tool && tool != parts_.button && tool != parts_.status_label) tool->setEnabled(!generating);
    }
    emit generating_changed(generating);
}

void AiNoteController::set_status(const QString& state, const QString& icon, const QString& color, const QString& text)
{
    QString shown = text;
    if (!icon.isEmpty()) {
        shown = QStringLiteral("<img src='%1' width='14' height='14'>").arg(get_svg_data_uri(icon, color)) + text;
    }
    parts_.status_label->setText(shown);
    // The text takes the state's colour from the application sheet.
    restyle(parts_.status_label, "state", state);
}

void AiNoteController::on_contents_change(int, int, int)
{
    // The editor is read-only while a note streams, so any other change is the host loading
    // other notes: the run must not write into them, nor put the earlier ones back.
    if (generating_ && !writing_) end_run(false);
}

bool AiNoteController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parts_.host && event->type() == QEvent::Hide && !event->spontaneous()) stop();
    return QObject::eventFilter(watched, event);
}
