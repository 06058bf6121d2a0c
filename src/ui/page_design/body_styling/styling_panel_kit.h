#pragma once

#include "data/json_text.h"

#include <QString>
#include <QStringList>

class ColorPicker;
class QCheckBox;
class QComboBox;
class QSpinBox;

// What the three body styling panels share: their spin boxes and lists, and how one value of
// a settings map reaches its control. A value of another kind than the control holds (text
// for a number, a number for a colour) leaves the control as it is, as an option that matches
// no entry does.
namespace body_styling {

// A new spin box from `minimum` to `maximum` at `value`, showing " px" after the number.
QSpinBox* px_spin_box(int minimum, int maximum, int value);
// A new, not editable list of `options` at its first entry.
QComboBox* option_list(const QStringList& options);

// The value that set_config applies for `key`: the one `cfg` holds when it has the key (a cfg
// that is not a map holds none), else the one in `defaults`.
const Json& chosen_value(const Json& cfg, const Json& defaults, const char* key);

// Text → set_color (always announced).
void apply_colour(ColorPicker* picker, const Json& value);
// A whole number → setValue, clamped to the spin box's range.
void apply_size(QSpinBox* spin, const Json& value);
// Text → setCurrentText: a text that is no entry keeps the current one.
void apply_option(QComboBox* list, const Json& value);
// A whole number or a text → the entry of that decimal text, if there is one.
void apply_number_option(QComboBox* list, const Json& value);
// A boolean → setChecked.
void apply_flag(QCheckBox* box, const Json& value);

// The text and the whole number under `key` of a panel's own defaults.
QString default_text(const Json& defaults, const char* key);
int default_int(const Json& defaults, const char* key);

}  // namespace body_styling
