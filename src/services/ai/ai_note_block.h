#pragma once

#include <QString>

// The AI note inside a notes editor's HTML is one paragraph that starts with an invisible anchor.
// Regenerating finds the note by that anchor, never by its words, so text the user typed
// elsewhere (even "AI Summary") is never touched.

inline const QString kAiNoteAnchor = QStringLiteral("corvun-ai-note");

// The paragraph for a note: the anchor, then `content_html` (heading and body).
QString ai_note_paragraph(const QString& content_html);

// `html` with its AI note paragraph replaced by `paragraph_html`; without one, the paragraph is
// added at the end of the body.
QString replace_ai_note(const QString& html, const QString& paragraph_html);

// `html` without its AI note paragraph (unchanged when it has none).
QString remove_ai_note(const QString& html);
