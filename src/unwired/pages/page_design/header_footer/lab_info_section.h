#pragma once

#include "data/json_text.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QTextEdit;

// The laboratory's identity in one titled box: name, address, contact, e-mail and web site.
// It checks and stores nothing; `info_changed` follows every change of a field's text.
class LabInfoSection : public QWidget {
    Q_OBJECT

public:
    explicit LabInfoSection(QWidget* parent = nullptr);

    // name, address (plain text), phone, email, website: each trimmed.
    Json get_data() const;
    // Each field from its key, as given; a missing key (or a value that is no text) empties it.
    void set_data(const Json& data);

    QLineEdit* lab_name;
    QTextEdit* lab_address;
    QLineEdit* contact;
    QLineEdit* email;
    QLineEdit* website;

signals:
    void info_changed();

private:
    void _build_ui();
    static QLabel* _label(const QString& text);
};
