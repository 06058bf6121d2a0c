#pragma once

#include "services/ai/ai_providers.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// Reading a provider's answer to a machine report: the model's text, out of its code fence,
// decoded into the map of extracted tests.

struct ExtractionReading {
    QVariantMap tests;  // the decoded reply; a bare list comes as {"parameters": list}
    QString error;      // empty on success
};

// `text` without a code fence that opens it ("```json" or "```"), trimmed.
QString strip_code_fence(const QString& text);

// The body of a successful (below 400) reply.
ExtractionReading read_extraction_reply(AiProvider provider, const QByteArray& body);

// The model's own answer text: out of its code fence, decoded into the tests.
ExtractionReading read_extracted_tests(const QString& text);

// The message for a reply with status 400 or more: the provider's prefix and the first 300
// characters of its error message, or of the body when it carries none.
QString extraction_status_error(AiProvider provider, const QByteArray& body);
