#pragma once

#include <QString>

// The casing the input filter gives name-like fields: every blank-separated word starts with
// its upper-case letter; nothing else changes, blanks included ("mcDONALD" -> "McDONALD").
QString raise_word_initials(const QString& text);

// Whether a field's object name or placeholder marks it as holding text whose letter case
// matters: an e-mail address, URL, password, unit, range, code or ID.
bool marked_as_case_sensitive(const QString& object_name, const QString& placeholder);

// Whether fields inside a screen of class `class_name` keep their letter case: the sign-in
// and registration windows, the settings page, the user forms, the test catalogue form and
// its parameter rows, and the report result rows.
bool is_uncased_screen(const QString& class_name);
