#pragma once

#include <QString>

struct DialogColors;
struct Theme;

// The styled message box and input dialog's own sheet: their card, title bar, sections, buttons,
// prompt and field. It sits on the dialog rather than in the application sheet because the forms
// these boxes open over carry catch-all sheets of their own, which would otherwise outrank the
// application's rules for the box's widgets.
QString dialog_shell_sheet(const Theme& theme, const DialogColors& colors);
