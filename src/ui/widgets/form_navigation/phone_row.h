#pragma once

#include <QString>

class QComboBox;
class SettingsService;
class QWidget;
struct Theme;

struct PhoneRow {
    QWidget* container;
    QComboBox* combo;
};

// The dialling-code list of COUNTRY_CODES beside a form's phone input (moved into the row),
// starting at the default code. The list follows a broadcast new default while it still shows
// the previous one; a code the user picked stays. A hidden list is left alone.
PhoneRow build_phone_row(QWidget* phone_input, const SettingsService& settings, const Theme& theme);

// The number as a form stores it: trimmed, after the dialling code the row's list shows and one
// blank. An empty number stays empty; one that begins with "+" carries its own code and is kept.
QString phone_with_dialling_code(const QString& typed, const QComboBox* country_combo);
