#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QLineEdit;
class SettingsService;
struct Theme;

// A form's phone input (moved into the row) beside the dialling-code list of COUNTRY_CODES. A
// new entry starts at the laboratory's default code, which the list follows when a new default
// is broadcast while it still shows the previous one (a code the user picked stays; a hidden
// list is left alone). A stored number keeps its own code and goes back exactly as stored while
// neither its number nor its code is changed.
class PhoneRowWidget : public QWidget {
    Q_OBJECT

public:
    PhoneRowWidget(QLineEdit* phone_input, const SettingsService& settings, const Theme& theme);

    QComboBox* country_combo() const { return _combo; }

    // Add: an empty number under the default code as the laboratory has it set now.
    void show_new();
    // A stored number that begins with a code of COUNTRY_CODES and a blank shows that code in the
    // list and the rest, as stored, in the input; any other text stays whole in the input, under
    // the default code.
    void show_stored(const QString& stored);
    // The number to store: the stored text while the input and the list show what show_stored()
    // put there; else the input trimmed, after the listed code and one blank. An empty number
    // stays empty; one that begins with "+" carries its own code and is kept.
    QString phone() const;
    // The number show_stored() showed; none for a new entry.
    std::optional<QString> stored_phone() const;

private:
    struct Shown {
        QString stored;
        QString number;
        QString code;
    };

    void follow_default(const QString& new_code);
    // The list's entry of the default code, the first entry when the code is not listed.
    int default_index() const;

    QLineEdit* _input;
    QComboBox* _combo;
    const SettingsService& _settings;
    // The default the list shows and follows; none while it shows a stored number's code.
    std::optional<QString> _followed;
    std::optional<Shown> _shown;
};

struct PhoneRow {
    PhoneRowWidget* container;
    QComboBox* combo;
};

// The row around `phone_input`, starting at the default code.
PhoneRow build_phone_row(QLineEdit* phone_input, const SettingsService& settings, const Theme& theme);
