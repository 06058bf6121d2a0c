#pragma once

#include "ui/widgets/form_navigation/nav_highlight.h"

#include <QString>

class QWidget;

// The report form's mark on the field Enter reached: a 2 px border in the primary colour, the
// padding and font size of the field's kind, and for an editable combo box its selected text in
// white on the primary colour. A combo box no taller than 36 px gets the compact mark, without
// padding. The rule text is appended to the widget's own sheet (apply_nav_highlight).
QString report_field_highlight_rule(const QWidget* widget, const NavColors& colors);
