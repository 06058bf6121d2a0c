#pragma once

#include <QString>

struct Theme;

// The sheets some windows carry on themselves rather than take from the application sheet. A
// window opened over a page is reached by that page's sheets, which outrank the application's
// rules; a sheet on the window outranks the page's.

// The form dialog's card: its catch-all for the frames inside, which the forms shown in it are
// drawn with, and its header, title, close button, scroll area and footer by name (the catch-all
// would outrank application rules for them).
QString modern_dialog_card_sheet(const Theme& t);

// The faint circles behind the styled message and input boxes' icons, by the "accent" property.
QString dialog_icon_sheet(const Theme& t);

// What a focused button of a small question wears, as declarations for a rule of its own: a ring
// in the inputs' focus colour, a gap of the window between ring and fill so that the ring shows
// around a fill of the same colour too.
QString focus_ring_declarations(const Theme& t);

// The header and footer question of a report's download or print: its surface and its label.
QString header_footer_question_sheet(const Theme& t);

// The template previews' bar under the page and its Close button.
QString template_preview_bar_rules(const Theme& t);

// The splash: it is shown before the application sheet is built.
QString splash_sheet();

// The pick-a-test dialog of the report form: its card, captions, test list and buttons.
QString select_test_dialog_sheet(const Theme& t);

// The share dialog: the page colour behind everything, its title, and its buttons.
QString share_report_dialog_sheet(const Theme& t);
