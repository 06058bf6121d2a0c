#pragma once

#include <QString>

// Every blank-separated word with its first letter in upper case and the rest in lower case;
// the blanks stay as they are ("super admin" -> "Super Admin").
QString capitalise_words(const QString& text);

// The upper-cased first whole characters (an emoji or a letter with its marks stays one) of the
// first two words (split at runs of white space), joined; empty for a text without words.
QString initials_of(const QString& name);
