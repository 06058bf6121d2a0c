#pragma once

#include "pages/forms/ai_note_inputs.h"
#include "services/ai/ai_note_stream.h"

#include <QObject>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <functional>
#include <memory>

class SettingsService;
class QLabel;
class QPushButton;
class QWidget;
class RichTextEditorWidget;

// The AI-written note of a form's notes editor. A click streams the note into a block of its own,
// marked by an invisible anchor, at the end of the notes or where the earlier note stood;
// "Regenerate" replaces that block and nothing else. A run that fails leaves the notes as they
// were before it. While a note streams the editor is read-only and generating_changed(true)
// tells the host to hold its Save. A run writes only into the notes that started it: hiding
// the host, or the host putting other notes into the editor, stops it.
class AiNoteController : public QObject {
    Q_OBJECT

public:
    struct Parts {
        QWidget* host = nullptr;  // parent of the message boxes; hiding it stops a run
        RichTextEditorWidget* notes = nullptr;
        QPushButton* button = nullptr;
        QLabel* status_label = nullptr;
        QString error_title;  // title of the box that shows a failed run
    };

    AiNoteController(const SettingsService& settings, Parts parts, std::function<AiNoteInputs()> inputs,
                     int transfer_timeout_ms = AiNoteStream::kDefaultTimeoutMs);

    // The click of the form's AI note button.
    void _generate_ai_note();
    // Ends a running note and puts the notes back as they were before it; the editor takes
    // input again.
    void stop();
    bool is_generating() const { return generating_; }

signals:
    void generating_changed(bool generating);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _handle_chunk(const QString& chunk);
    void show_pending();
    void put_back_notes();
    void end_run(bool put_back);
    void _on_success();
    void _on_error(const QString& err);
    void begin_block();
    void set_generating(bool generating);
    // `state` (streaming, written, failed) picks the text's colour; `color` is the icon's.
    void set_status(const QString& state, const QString& icon, const QString& color, const QString& text);
    void on_contents_change(int position, int removed, int added);
    QString heading_html() const;

    const SettingsService& settings_;
    Parts parts_;
    std::function<AiNoteInputs()> inputs_;
    AiNoteStream stream_;
    QString _ai_text_buffer;
    QString pending_;       // arrived, not yet shown
    QTimer show_timer_;
    std::unique_ptr<QTextDocument> notes_before_;  // the notes as they were when the run started
    QTextCursor insert_at_;  // the end of the note's block while it streams
    bool generating_ = false;
    bool writing_ = false;  // the editor is being changed by this controller
};
