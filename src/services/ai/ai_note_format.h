#pragma once

#include <QString>

// Turning a model's streamed answer into the note's text.

// A streamed piece with no-break spaces (U+00A0, U+202F) made plain blanks and zero-width
// spaces (U+200B) removed.
QString clean_ai_piece(const QString& piece);

// The whole answer as note HTML: leading white space dropped, HTML-escaped, line ends as <br>,
// and the model's **bold**, *italic* and __underline__ markers as tags.
QString format_ai_note(const QString& answer);
