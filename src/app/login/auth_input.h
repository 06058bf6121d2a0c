#pragma once

#include <QFrame>
#include <QString>

class QLineEdit;
class QPushButton;

// A rounded 46 px input row: a left icon, the text field and, for passwords, an eye button that
// shows or masks the text. The row's border follows the pointer and the field's keyboard focus.
class AuthInput : public QFrame {
    Q_OBJECT

public:
    AuthInput(const QString& placeholder, const QString& left_icon_path, bool is_password = false);

    // The windows connect returnPressed, give it the focus and fill it directly.
    QLineEdit* input_field;
    // Password rows only; null otherwise.
    QPushButton* eye_btn = nullptr;
    QString eye_closed_path;
    QString eye_open_path;

    // The field's text as typed (not trimmed).
    QString text() const;
    // Switches a password row between masked and shown.
    void toggle_echo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
