#pragma once

#include <QString>

// Shortening user text without splitting what a reader sees as one character: a surrogate pair,
// a letter with its marks, an emoji sequence (grapheme clusters).

// The first whole character of `text`; empty for an empty text.
QString first_character(const QString& text);

// The longest beginning of `text` of at most `units` UTF-16 units that ends between whole
// characters; the whole text when it is no longer.
QString cut_at_whole_characters(const QString& text, qsizetype units);
