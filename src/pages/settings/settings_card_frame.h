#pragma once

#include <QString>

#include <functional>

class QFormLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The scaffolding every card of the settings page is built from, in the live theme.

// Gives `card` the surface background and returns its vertical layout (margins 30, 20, 30, 30,
// spacing 16).
QVBoxLayout* settings_card_layout(QWidget* card);

// A 22 px icon in the primary colour and a bold title, at the left.
QWidget* create_section_header(const QString& title, const QString& icon_name);

QFrame* create_divider();

// A row with the save button at its right end; `button` receives the button.
QHBoxLayout* save_section_footer(const QString& label, QPushButton*& button, const std::function<void()>& callback);

// A form label in the secondary text colour, at least 150 px wide; 140 px in a framed part and
// 180 px beside the backup card's switches.
enum class FormLabelWidth { narrow, standard, wide };
QLabel* settings_form_label(const QString& text, FormLabelWidth width = FormLabelWidth::standard);

// A form with its labels left and the given row spacing.
QFormLayout* settings_form(int vertical_spacing);

// Colours a status line of a card by `tone` ("good", "bad", "pending", "idle", "muted", or empty for
// the line's resting colour), as the application sheet words it, and shows it at once.
void show_status_tone(QWidget* line, const QString& tone);
