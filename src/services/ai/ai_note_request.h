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

// The path appended to the provider's base address.
QString note_path(AiProvider provider, const QString& model);
// The JSON body; the user message is the context, a blank line and the instruction.
QByteArray note_body(AiProvider provider, const QString& model, const QString& prompt, const QString& context);

struct NoteEventReading {
    QString text;   // the generated text the event carries; empty when none
    QString error;  // the provider's own message when the event reports a failure
};

// Events that are not JSON, the "[DONE]" marker and events without text read as empty.
NoteEventReading read_note_event(AiProvider provider, const SseEvent& event);
