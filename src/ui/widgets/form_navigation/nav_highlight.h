#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The mark that Enter navigation puts on the field it reaches: the dynamic property `navFocus`
// and a rule appended to the widget's own style sheet. The sheet the widget had at its first
// mark is kept in the property `_nav_orig_style` and put back when the mark goes.

struct NavColors {
    QString primary;
    QString background;
    QString text;
};

// The live theme's primary, surface and text colours, or fixed ones when any is missing.
NavColors nav_theme_colors();

// The type selector of `widget` for the mark's rule: the nearest of the field classes forms
// use, else the widget's own class name.
QString nav_selector_class(const QWidget* widget);

// The editor inside a spin box or date edit (Qt keeps that accessor protected); null otherwise.
QLineEdit* inner_line_edit(QWidget* widget);

// The widget that shows the mark for a focused target: the combo box, date edit or spin box
// around an inner line editor, else the target itself.
QWidget* nav_visual_widget(QWidget* target);

// Takes the widget's own sheet once, sets `navFocus` and shows that sheet followed by `rule`.
void apply_nav_highlight(QWidget* widget, const QString& rule);

// Sets `navFocus` false and puts the sheet taken at the first mark back.
void clear_nav_highlight(QWidget* widget);
