#pragma once

#include "services/ai/ai_providers.h"
#include "services/ai/sse_reader.h"

#include <QByteArray>
#include <QString>

// The streamed request for a report note and the reading of each event of its reply.

inline const QString kNoteSystemMessage = QStringLiteral(
    "You are an expert pathologist. Provide a concise, highly specific diagnostic summary focusing ONLY on the "
    "medical problems indicated by the abnormal lab results. Do NOT include introductory text, patient names, "
    "or general disclaimers.");
inline constexpr int kNoteMaxTokens = 600;
// A note asks for 600 tokens, a few thousand characters: an answer far beyond that is no note,
// and holding it would only fill the memory and the editor.
inline constexpr qint64 kNoteReplyByteLimit = 1024 * 1024;
inline constexpr qsizetype kNoteTextLimit = 8000;

// The path appended to the provider's base address.
QString note_path(AiProvider provider, const QString& model);
// The JSON body; the user message is the context, a blank line and the instruction.
QByteArray note_body(AiProvider provider, const QString& model, const QString& prompt, const QString& context);

struct NoteEventReading {
    QString text;       // the generated text the event carries; empty when none
    QString error;      // the provider's own message when the event reports a failure
    bool ends = false;  // the provider's mark that the answer is complete
};

// Events that are not JSON and events without text read as empty. The end is marked by "[DONE]"
// or a finish reason (OpenAI, OpenRouter), "message_stop" (Anthropic) or a candidate's
// finishReason (Gemini): a stream that closes without it was cut off.
NoteEventReading read_note_event(AiProvider provider, const SseEvent& event);
