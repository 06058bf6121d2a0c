#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// Installed on the application: a left click into an editable combo box's text field opens its
// suggestions, and name-like text fields get a capital at the start of every word as the user
// types. Fields whose letter case matters are left alone. It never consumes an event.
class GlobalBehaviorFilter : public QObject {
    Q_OBJECT

public:
    explicit GlobalBehaviorFilter(QObject* parent = nullptr);

    bool eventFilter(QObject* obj, QEvent* event) override;
    // The casing of one user edit of `line_edit`.
    void _apply_title_case(const QString& text, QLineEdit* line_edit);

private:
    void open_combo_suggestions(QLineEdit* field);
    void examine_field(QLineEdit* field);
};
